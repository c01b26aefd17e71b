// Helpers of the record layer's tests: a record stream written in memory
// (every record through the length calculator, then the writer), a replay
// of a stream into a list of events, and the errors a call raises.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "foundation/exception.h"
#include "foundation/ustring.h"
#include "runtime/kernel/runTimeError.h"
#include "symbolAtlas/binaryStreams.h"
#include "symbolAtlas/browseRecord.h"

namespace zrk::testing {

using recordStreamLayout::stringStorage;

inline const browseCommonTypes::version scopeVersion{u"Zarnik Scope Info", 17, 1, 0};
inline const browseCommonTypes::version browseVersion{u"Zarnik Browse Info", 17, 1, 0};

class recordFile {
 public:
  // Without a version, a stream with a table is a scope file and one
  // without a browse file.
  explicit recordFile(stringStorage strings, uint32_t firstIdentifier = 0,
                      std::optional<browseCommonTypes::version> version = std::nullopt)
      : strings_(strings), length_(out_, strings), writer_(out_, length_, strings, firstIdentifier) {
    const auto& v = version ? *version : strings == stringStorage::table ? scopeVersion : browseVersion;
    offsetField_ = length_._writeVersion(v);
    writer_._writeVersion(v);
  }

  uint32_t write(const browseRecord::record& r) {
    browseRecord::writeRecord(length_, r);
    return browseRecord::writeRecord(writer_, r).identifier;
  }
  void close(uint32_t identifier) { writer_.endwithNested(identifier); }
  std::vector<uint8_t> finish() {
    if (strings_ == stringStorage::table) writer_.flushStringTable(offsetField_);
    return {out_.bytes().begin(), out_.bytes().end()};
  }

  memoryOutputStream& out() { return out_; }
  outputRecordStream_length& length() { return length_; }
  outputRecordStream& writer() { return writer_; }
  uint32_t offsetField() const { return offsetField_; }

 private:
  stringStorage strings_;
  memoryOutputStream out_;
  outputRecordStream_length length_;
  outputRecordStream writer_;
  uint32_t offsetField_ = 0;
};

// A record read, or the end of the nesting of the record identifier.
struct replayed {
  std::optional<browseRecord::record> value;
  uint32_t identifier = 0;
  bool operator==(const replayed&) const = default;
};

// Reads a whole stream, entering every nesting; stops after the string
// table record.
inline std::vector<replayed> replay(const std::vector<uint8_t>& bytes) {
  memoryInputStream in(bytes);
  inputRecordStream stream(in);
  stream._readVersion();
  std::vector<replayed> events;
  if (stream.endOfStream()) return events;
  for (;;) {
    int32_t kind = stream._readKind();
    auto [value, identifier] = browseRecord::readRecord(stream, kind);
    bool opening = browseRecord::isOpening(value);
    bool table = kind == recordStreamLayout::stringTableKind;
    events.push_back({std::move(value), identifier});
    if (table) return events;
    if (opening)
      stream.nested(browseCommonTypes::readSkipResponse::read, [&](uint32_t id) {
        events.push_back({std::nullopt, id});
      });
    if (stream.endOfStream()) return events;
  }
}

template <class F>
Exception atlasErrorOf(F&& call) {
  try {
    call();
  } catch (const Exception& e) {
    return e;
  }
  ADD_FAILURE() << "no error was raised";
  return Exception(u"none");
}

template <class F>
ZRK::Kernel::RunTimeErrorException runTimeErrorOf(F&& call) {
  try {
    call();
  } catch (const ZRK::Kernel::RunTimeErrorException& e) {
    return e;
  }
  ADD_FAILURE() << "no run-time error was raised";
  return ZRK::Kernel::RunTimeErrorException(0, u"");
}

// One exception of a trace: its kind (for a run-time error "error" and its
// code) and its description.
struct traced {
  std::u16string kind;
  std::u16string text;
  bool operator==(const traced&) const = default;
};

// The exceptions of a trace, the outermost first.
inline std::vector<traced> traceOf(std::exception_ptr e) {
  std::vector<traced> trace;
  while (e) {
    try {
      std::rethrow_exception(e);
    } catch (const Exception& x) {
      auto d = x.extra(extraName::errorDescription);
      trace.push_back({x.kind(), d ? std::u16string(*d) : std::u16string()});
      e = nullptr;
      try {
        std::rethrow_if_nested(x);
      } catch (...) {
        e = std::current_exception();
      }
    } catch (const ZRK::Kernel::RunTimeErrorException& x) {
      trace.push_back({u"error " + fromUtf8(std::to_string(x.code())), x.description()});
      e = nullptr;
    } catch (...) {
      trace.push_back({u"?", u""});
      e = nullptr;
    }
  }
  return trace;
}

template <class F>
std::vector<traced> traceOfCall(F&& call) {
  try {
    call();
  } catch (...) {
    return traceOf(std::current_exception());
  }
  ADD_FAILURE() << "no exception was raised";
  return {};
}

// The description of an error, or "" without one.
inline std::u16string textOf(const Exception& e) {
  auto d = e.extra(extraName::errorDescription);
  return d ? std::u16string(*d) : std::u16string();
}

}  // namespace zrk::testing
