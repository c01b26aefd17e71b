// The two directions of the record code: one sequence of field operations
// (browseRecords.h) reads a record from an input record stream or writes it
// to a length calculator or an output record stream. The streamer is the
// template parameter of that code; `reading` tells the compound encodings
// (browseRecordFields.h) which way they go.
//
// Reading uses the mandatory reads throughout: a record that ends before
// one of its fields raises the record stream's error. An unsigned value is
// written and read through the integer operations.
#pragma once

#include <cstdint>
#include <string>

#include "symbolAtlas/browseCommonTypes.h"
#include "symbolAtlas/inputRecordStream.h"
#include "symbolAtlas/outputRecordStream.h"

namespace zrk::recordStreamer {

class in {
 public:
  static constexpr bool reading = true;
  explicit in(inputRecordStream& stream) : s_(stream) {}

  // The kind has been read already by _readKind.
  uint32_t kind(int32_t kind) { return s_._kind(kind); }
  uint32_t kindWithNested(int32_t kind) { return s_._kindWithNested(kind); }
  void endRecord(uint32_t identifier) { s_.endRecord(identifier); }
  void startNested(uint32_t identifier) { s_.startNested(identifier); }

  void value(int32_t& v) { v = s_._readIntegerWithCheck(); }
  void value(uint32_t& v) { v = static_cast<uint32_t>(s_._readIntegerWithCheck()); }
  void value(int64_t& v) { v = s_._readInteger64WithCheck(); }
  void value(uint64_t& v) { v = static_cast<uint64_t>(s_._readInteger64WithCheck()); }
  void value(uint8_t& v) { v = s_._readByteWithCheck(); }
  void value(uint16_t& v) { v = s_._readWordWithCheck(); }
  void value(std::u16string& v) { v = s_._readStringWithCheck(); }
  void value(browseCommonTypes::binary& v) { v = s_._readBinaryWithCheck(); }
  void value(browseCommonTypes::cursorRange& v) {
    value(v.start);
    value(v.end);
  }

  // The record's bytes that no field took (kinds without a reader).
  int32_t unknown() { return s_._unknown(); }

 private:
  inputRecordStream& s_;
};

// Out is outputRecordStream_length or outputRecordStream.
template <class Out>
class out {
 public:
  static constexpr bool reading = false;
  explicit out(Out& stream) : s_(stream) {}

  uint32_t kind(int32_t kind) { return s_._kind(kind); }
  uint32_t kindWithNested(int32_t kind) { return s_._kindWithNested(kind); }
  void endRecord(uint32_t identifier) { s_.endRecord(identifier); }
  void startNested(uint32_t identifier) { s_.startNested(identifier); }

  void value(int32_t v) { s_.write_integer(v); }
  void value(uint32_t v) { s_.write_integer(static_cast<int32_t>(v)); }
  void value(int64_t v) { s_.write_integer64(v); }
  void value(uint64_t v) { s_.write_integer64(static_cast<int64_t>(v)); }
  void value(uint8_t v) { s_.write_byte(v); }
  void value(uint16_t v) { s_.write_word(v); }
  void value(const std::u16string& v) { s_.write_string(v); }
  void value(const browseCommonTypes::binary& v) { s_.write_binary(v); }
  void value(const browseCommonTypes::cursorRange& v) {
    value(v.start);
    value(v.end);
  }

 private:
  Out& s_;
};

}  // namespace zrk::recordStreamer
