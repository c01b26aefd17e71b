// Reading and writing one browse record, both through the record's one
// field sequence (browseRecords.h), and the record's text form.
#pragma once

#include <cstdint>
#include <string>

#include "symbolAtlas/browseRecords.h"
#include "symbolAtlas/inputRecordStream.h"
#include "symbolAtlas/outputRecordStream.h"

namespace zrk::browseRecord {

struct readResult {
  record value;
  uint32_t identifier = 0;
};

// Reads the fields of a record whose header was just read with _readKind,
// which gave kind. A plain record ends at its end (fields a later producer
// appended are passed over); an opening record stops after its own fields,
// where its nested records begin. A kind without a reader skips the rest of
// the record and gives unknownKind with the bytes skipped and identifier 0.
readResult readRecord(inputRecordStream& stream, int32_t kind);

struct writeResult {
  int32_t kind = 0;
  uint32_t identifier = 0;
};

// Writes a whole record: header, fields, and the end of a plain record or
// the start of an opening record's nesting, which the caller ends later
// with endwithNested. unknownKind raises "unknown records cannot be written"
// and writes nothing. Out is outputRecordStream_length or
// outputRecordStream; a writer passes each record through its calculator
// first.
template <class Out>
writeResult writeRecord(Out& stream, const record& value);

extern template writeResult writeRecord(outputRecordStream_length&, const record&);
extern template writeResult writeRecord(outputRecordStream&, const record&);

// Whether the record opens a nesting.
bool isOpening(const record& value);

// The alternative's name and its fields, as in
// predicateInfoStart("run", 5, 0, cursorRange(4097, 8193)).
std::u16string recordText(const record& value);

}  // namespace zrk::browseRecord
