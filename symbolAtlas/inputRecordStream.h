// Reading a record stream (layout in recordStreamLayout.h).
//
// The reader knows where the current record and its own part end, reads
// fields with a check (a field at or after the own part's end raises) or
// with a default (there it returns the default and reads nothing), skips
// what the caller did not read when a record ends, tracks the open nestings
// and calls each one's end callback when the position reaches its end,
// innermost first, and resolves string identifiers through the string
// table, loaded at the first string read.
//
// Positions count bytes from the start of the stream. Every header must
// move the reader forward: a record length below zero, an own length below
// its own field or an own part that ends after its record are refused, so a
// damaged stream can never make the reader seek back and read the same
// records again. Open nestings are limited to
// recordStreamLayout::maximumNestingDepth.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "symbolAtlas/binaryStreams.h"
#include "symbolAtlas/browseCommonTypes.h"

namespace zrk {

class inputRecordStream {
 public:
  explicit inputRecordStream(binaryInputStream& stream) : stream_(stream) {}

  // Reads the next record header, numbers the record and returns its kind.
  int32_t _readKind();
  // The identifier of the record whose header was read last; the nested
  // form also reads the own-length field.
  uint32_t _kind(int32_t kind);
  uint32_t _kindWithNested(int32_t kind);
  // Checks the identifier; nothing is skipped.
  void startNested(uint32_t identifier);
  // Checks the identifier and moves to the end of the record's own part,
  // passing over fields that were not read.
  void endRecord(uint32_t identifier);
  void endwithNested(uint32_t identifier);

  // The reads of a record's fields are inline: a record is many of them.
  int32_t _readInteger() {
    int32_t value = stream_.readInteger();
    accumulatedLength_ += 4;
    return value;
  }
  int64_t _readInteger64() {
    int64_t value = stream_.readInteger64();
    accumulatedLength_ += 8;
    return value;
  }
  uint16_t _readWord() {
    uint16_t value = stream_.readWord();
    accumulatedLength_ += 2;
    return value;
  }

  // Raise "Record is ended before mandatory parameter" at or after the end
  // of the own part.
  int32_t _readIntegerWithCheck() {
    checkMandatory(u"readIntegerWithCheck");
    return _readInteger();
  }
  int64_t _readInteger64WithCheck() {
    checkMandatory(u"readInteger64WithCheck");
    return _readInteger64();
  }
  uint16_t _readWordWithCheck() {
    checkMandatory(u"readWordWithCheck");
    return _readWord();
  }
  uint32_t _readPointerWithCheck() {
    checkMandatory(u"readPointerWithCheck");
    return static_cast<uint32_t>(_readInteger());
  }
  uint8_t _readByteWithCheck() {
    checkMandatory(u"readByteWithCheck");
    uint8_t value = stream_.readByte();
    accumulatedLength_ += 1;
    return value;
  }
  std::u16string _readStringWithCheck() {
    checkMandatory(u"readStringWithCheck");
    return readString();
  }
  browseCommonTypes::binary _readBinaryWithCheck();

  // Return the default and read nothing at or after the end of the own part.
  int32_t _readIntegerWithDefault(int32_t otherwise);
  int64_t _readInteger64WithDefault(int64_t otherwise);
  uint16_t _readWordWithDefault(uint16_t otherwise);
  uint32_t _readPointerWithDefault(uint32_t otherwise);
  std::u16string _readStringWithDefault(const std::u16string& otherwise);
  browseCommonTypes::binary _readBinaryWithDefault(const browseCommonTypes::binary& otherwise);
  uint8_t _readByteWithDefault(uint8_t otherwise);

  // After an opening record: skip its nested records, or enter its nesting
  // with onEnd to be called when the nesting ends.
  void nested(browseCommonTypes::readSkipResponse response, browseCommonTypes::endPredicate onEnd);
  // Skips the rest of the current record; returns the number of bytes
  // skipped.
  int32_t _unknown();
  // Closes every nesting that ends at the position, innermost first, then
  // succeeds when the stream is at its end.
  bool endOfStream();
  browseCommonTypes::version _readVersion();

  // A tracer is called for every nesting that ends, before its callback.
  void setEndNestingTracer(browseCommonTypes::endPredicate tracer) { tracer_db_ = std::move(tracer); }
  void removeEndNestingTracer() { tracer_db_ = nullptr; }

 private:
  struct openNesting {
    uint32_t recordId;
    int64_t endContaining;  // of the enclosing nesting
    browseCommonTypes::endPredicate onEnd;
  };

  bool inOwnPart() const { return accumulatedLength_ < thisPartEnd_; }
  void checkMandatory(std::u16string_view operation) const {
    if (!inOwnPart()) raiseEnded(operation);
  }
  [[noreturn]] void raiseEnded(std::u16string_view operation) const;
  void checkIdentifier(uint32_t identifier, std::u16string_view operation) const;
  void skipTo(int64_t position);
  std::u16string readString();
  void loadStringTable();

  binaryInputStream& stream_;
  uint32_t lastRecordId_ = 0;
  uint32_t recordId_ = 0;
  int64_t accumulatedLength_ = 0;
  int64_t recordEnd_ = 0;
  int64_t thisPartEnd_ = 0;
  int64_t endContaining_ = INT32_MAX;
  std::vector<openNesting> endCallback_stack_;
  // Indexed by identifier: the identifier is its own hash.
  std::vector<std::optional<std::u16string>> stringTable_;
  std::optional<uint32_t> stringOffset_;
  bool stringTableRead_ = false;
  browseCommonTypes::endPredicate tracer_db_;
};

}  // namespace zrk
