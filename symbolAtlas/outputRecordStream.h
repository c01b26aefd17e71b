// Writing a record stream (layout in recordStreamLayout.h).
//
// Every record goes through the length calculator first, which only counts
// bytes, so that the writer knows a plain record's length before it writes
// the record's header: plain records are written once, front to back, and
// only a nested record's total length is patched, by one seek back, one
// 4-byte write and one seek forward, when its nesting ends.
//
// The two classes have the same operations, so that the record code
// (browseRecordFields.h) drives either through one template. The calculator
// and the writer of one stream are made over the same output stream, with
// the same string storage.
//
// What the layout cannot hold is refused before it is written: a binary or
// an own part of 65536 bytes or more and a stream of 2^31 bytes or more are
// refused by the calculator, before any byte of the record reaches the
// stream, a 65536th distinct string and a nesting deeper than
// recordStreamLayout::maximumNestingDepth by the writer. A record that the
// writer began and did not finish (a refused string, a failed write) leaves
// the stream torn: every later record, nesting end or string table raises,
// so a torn stream is never finished as if it were whole.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "symbolAtlas/binaryStreams.h"
#include "symbolAtlas/browseCommonTypes.h"
#include "symbolAtlas/recordStreamLayout.h"

namespace zrk {

// The length calculator.
class outputRecordStream_length {
 public:
  outputRecordStream_length(binaryOutputStream& stream, recordStreamLayout::stringStorage strings);

  // The calculator's identifiers are always 0.
  uint32_t _kind(int32_t kind);
  void endRecord(uint32_t identifier);
  uint32_t _kindWithNested(int32_t kind);
  void startNested(uint32_t identifier);
  void endwithNested(uint32_t) {}

  void write_integer(int32_t) { grow(4); }
  void write_integer64(int64_t) { grow(8); }
  void write_pointer(uint32_t) { grow(4); }
  void write_byte(uint8_t) { grow(1); }
  void write_word(uint16_t) { grow(2); }
  void write_string(std::u16string_view text);
  void write_binary(const browseCommonTypes::binary& bytes);

  // The position of the version header's string-table offset field.
  uint32_t _writeVersion(const browseCommonTypes::version& version);
  void flushStringTable(uint64_t) {}

  // What the writer takes: the last length computed; the header position,
  // start and length of the last nested record begun; the end of the
  // stream so far.
  uint32_t kind_data() const { return length_; }
  struct nestedData {
    uint64_t position_lengthField;
    uint64_t position_start;
    uint32_t length;
  };
  nestedData kindWitNested_data() const { return {position_lengthField_, position_start_, length_}; }
  uint64_t endWithNested_data();

 private:
  void grow(uint64_t bytes);
  void beginRecord();

  binaryOutputStream& stream_;
  uint64_t position_current_ = 0;
  uint64_t position_start_ = 0;
  uint64_t position_lengthField_ = 0;
  uint32_t length_ = 0;
  bool stringTableStorage_;
};

// The writer.
class outputRecordStream {
 public:
  // firstIdentifier + 1 is the identifier of the first record.
  outputRecordStream(binaryOutputStream& stream, outputRecordStream_length& lengthStream,
                     recordStreamLayout::stringStorage strings, uint32_t firstIdentifier = 0);

  // Begins a plain record; returns its identifier.
  uint32_t _kind(int32_t kind);
  // Ends the plain record just begun; raises when identifier is not its.
  void endRecord(uint32_t identifier);
  // Begins a nested record; returns its identifier.
  uint32_t _kindWithNested(int32_t kind);
  // The own fields are written; raises when identifier is not the record's.
  void startNested(uint32_t identifier);
  // Ends the nesting of the open record identifier, at any depth, and
  // patches its total length.
  void endwithNested(uint32_t identifier);

  void write_integer(int32_t value) { stream_.writeInteger(value); }
  void write_integer64(int64_t value) { stream_.writeInteger64(value); }
  void write_pointer(uint32_t value) { stream_.writeUnsigned(value); }
  void write_byte(uint8_t value) { stream_.writeByte(value); }
  void write_word(uint16_t value) { stream_.writeWord(value); }
  void write_string(std::u16string_view text);
  void write_binary(const browseCommonTypes::binary& bytes);

  // Writes the version header; the calculator's result is the one that
  // counts.
  uint32_t _writeVersion(const browseCommonTypes::version& version);
  // Writes the string table and patches its offset into the header field at
  // offsetField (the calculator's _writeVersion result). The last operation
  // on a stream; only for a stream with a string table.
  void flushStringTable(uint64_t offsetField);

 private:
  struct openRecord {
    uint32_t identifier;
    uint64_t position;  // of the record's header
    uint64_t start;     // the calculator's position_start for it
  };

  uint16_t _putStringToStringTable(std::u16string_view text);
  void checkWhole(std::u16string_view operation) const;

  binaryOutputStream& stream_;
  outputRecordStream_length& lengthStream_;
  uint32_t thisRecordId_;
  std::vector<openRecord> openRecord_stack_;
  bool stringTable_;
  // The string table: string to identifier; written in ascending string
  // order.
  struct textHash {
    using is_transparent = void;
    size_t operator()(std::u16string_view text) const { return std::hash<std::u16string_view>()(text); }
  };
  std::unordered_map<std::u16string, uint16_t, textHash, std::equal_to<>> stringTableStorage_;
  uint16_t lastId_ = 1;
  // A record was begun and not finished.
  bool torn_ = false;
};

}  // namespace zrk
