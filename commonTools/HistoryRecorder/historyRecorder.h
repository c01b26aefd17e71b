// The event history: the latest events of the running environment (what
// the user and the environment did just before a failure), written into
// error reports. Nothing goes to disk.
//
// One recorder per run, owned by the environment's context and passed
// down. Recording is safe from any thread: one critical section guards the
// ring of events; writing takes a snapshot under it and formats outside.
#pragma once

#include <deque>
#include <exception>
#include <functional>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include "commonTools/HistoryRecorder/programPoint.h"
#include "foundation/exception.h"
#include "foundation/program/outputStream.h"
#include "foundation/threads/criticalSection.h"

namespace zrk {

class historyRecorder {
 public:
  // The trace of a caught exception: the exception itself, kept for the
  // dump (null: no trace).
  using traceId = std::exception_ptr;
  // Writes the application's own information ahead of the history.
  using addInfo_proc = std::function<void(program::outputStream&)>;

  static constexpr unsigned capacity = 100;

  struct historyEntry {  // eventEntry
    programPoint point;
    std::u16string text;
    traceId trace;
  };

  // Records an event (with the trace of a caught exception, when given).
  // Never fails; any thread.
  void event_explicit(const programPoint& point, std::u16string_view text, traceId trace = nullptr);
  // The same, with the caller's own program point.
  void event(std::u16string_view text, traceId trace = nullptr,
             std::source_location where = std::source_location::current()) {
    event_explicit(programPoint::of(where), text, trace);
  }

  // Replaces the additional-information writer (initially one that writes
  // nothing).
  void setAdditionalInfo(addInfo_proc writer) { addInfo_ = std::move(writer); }

  // Writes the additional information (its exceptions ignored), the header
  // line and one line "text in class::predicate" per event, oldest first,
  // each event with a trace followed by the exception's dump. Failures of
  // the stream reach the caller.
  void writeExtraInfo(program::outputStream& stream) const;

  // The index (1 to 100, reused cyclically) of the latest event; 0 before
  // the first.
  unsigned lastRecordedEntry() const;
  // The recorded events, oldest first.
  std::vector<historyEntry> snapshot() const;

 private:
  unsigned _getNewIndex();
  unsigned _clearAndGetIndex();

  struct record {
    historyEntry entry;
    unsigned index;
  };
  mutable threads::criticalSection criticalSection_;
  std::deque<record> entry_;
  unsigned lastRecordedEntry_ = 0;
  addInfo_proc addInfo_ = [](program::outputStream&) {};
};

// The exception behind a trace as the library's exception, whatever its
// C++ type (another type becomes the library's internal error).
Exception exceptionOfTrace(const std::exception_ptr& trace);

// The header that opens the written history.
inline constexpr std::u16string_view historyHeader = u"\n--------------- History Information ----------------\n";

}  // namespace zrk
