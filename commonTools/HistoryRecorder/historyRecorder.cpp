#include "commonTools/HistoryRecorder/historyRecorder.h"

#include <algorithm>

#include "foundation/exceptions/continuation.h"
#include "foundation/format.h"
#include "foundation/program/exceptionDump.h"

namespace zrk {
Exception exceptionOfTrace(const std::exception_ptr& trace) {
  try {
    std::rethrow_exception(trace);
  } catch (const Exception& e) {
    return e;
  } catch (const std::exception& other) {
    return internalOf(other);
  } catch (...) {
    return internalException(u"unknown exception");
  }
}

unsigned historyRecorder::_getNewIndex() {
  lastRecordedEntry_ = lastRecordedEntry_ < capacity ? lastRecordedEntry_ + 1 : 1;
  return lastRecordedEntry_;
}

unsigned historyRecorder::_clearAndGetIndex() {
  unsigned index = _getNewIndex();
  std::erase_if(entry_, [index](const record& r) { return r.index == index; });
  return index;
}

void historyRecorder::event_explicit(const programPoint& point, std::u16string_view text, traceId trace) {
  historyEntry made{point, std::u16string(text), std::move(trace)};
  threads::criticalSection::scope hold(criticalSection_);
  unsigned index = _clearAndGetIndex();
  entry_.push_back({std::move(made), index});
}

unsigned historyRecorder::lastRecordedEntry() const {
  threads::criticalSection::scope hold(criticalSection_);
  return lastRecordedEntry_;
}

std::vector<historyRecorder::historyEntry> historyRecorder::snapshot() const {
  threads::criticalSection::scope hold(criticalSection_);
  std::vector<historyEntry> events;
  events.reserve(entry_.size());
  for (const record& r : entry_) events.push_back(r.entry);
  return events;
}

void historyRecorder::writeExtraInfo(program::outputStream& stream) const {
  try {
    addInfo_(stream);
  } catch (...) {
    // The application's information is optional; the history still goes.
  }
  std::vector<historyEntry> events = snapshot();
  stream.write(historyHeader);
  for (const historyEntry& e : events) {
    stream.write(format(u"%s in %s::%s\n", e.text, e.point.className, e.point.predicateName));
    if (e.trace) program::dumpException(stream, exceptionOfTrace(e.trace));
  }
}

}  // namespace zrk
