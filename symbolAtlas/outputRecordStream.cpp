#include "symbolAtlas/outputRecordStream.h"

#include <algorithm>

#include "foundation/format.h"
#include "symbolAtlas/atlasErrors.h"

namespace zrk {

using namespace recordStreamLayout;

outputRecordStream_length::outputRecordStream_length(binaryOutputStream& stream, stringStorage strings)
    : stream_(stream), stringTableStorage_(strings == stringStorage::table) {}

void outputRecordStream_length::grow(uint64_t bytes) {
  position_current_ += bytes;
  if (position_current_ > maximumStreamSize)
    atlasError::raise(
        u"outputRecordStream_length::grow",
        format(std::u16string_view(u"The stream would grow to %I64u bytes, beyond 2147483647"), position_current_));
}

// Nothing of the record has reached the stream yet, so the stream's position
// is where it begins; taking it there also drops what a record refused in
// this pass had counted.
void outputRecordStream_length::beginRecord() {
  position_current_ = stream_.position();
  grow(headerSize);
  position_start_ = position_current_;
}

uint32_t outputRecordStream_length::_kind(int32_t) {
  beginRecord();
  return 0;
}

void outputRecordStream_length::endRecord(uint32_t) {
  length_ = static_cast<uint32_t>(position_current_ - position_start_);
}

uint32_t outputRecordStream_length::_kindWithNested(int32_t) {
  position_lengthField_ = stream_.position();
  beginRecord();
  grow(ownLengthSize);
  return 0;
}

void outputRecordStream_length::startNested(uint32_t) {
  uint64_t ownLength = position_current_ - position_start_;
  if (ownLength > maximumOwnLength)
    atlasError::raise(u"outputRecordStream_length::startNested",
                      format(std::u16string_view(u"An own part of %I64u bytes cannot be written"), ownLength));
  length_ = static_cast<uint32_t>(ownLength);
}

void outputRecordStream_length::write_string(std::u16string_view text) {
  grow(text.empty() || stringTableStorage_ ? 2 : 2 * (text.size() + 1));
}

void outputRecordStream_length::write_binary(const browseCommonTypes::binary& bytes) {
  if (bytes.size() > maximumBinarySize)
    atlasError::raise(
        u"outputRecordStream_length::write_binary",
        format(std::u16string_view(u"A binary of %I64u bytes cannot be written"), static_cast<uint64_t>(bytes.size())));
  grow(2 + bytes.size());
}

uint32_t outputRecordStream_length::_writeVersion(const browseCommonTypes::version& version) {
  grow(2 * (version.name.size() + 1) + 8);
  auto offsetField = static_cast<uint32_t>(position_current_);
  grow(4);
  return offsetField;
}

uint64_t outputRecordStream_length::endWithNested_data() {
  position_current_ = stream_.position();
  return position_current_;
}

outputRecordStream::outputRecordStream(binaryOutputStream& stream, outputRecordStream_length& lengthStream,
                                       stringStorage strings, uint32_t firstIdentifier)
    : stream_(stream),
      lengthStream_(lengthStream),
      thisRecordId_(firstIdentifier),
      stringTable_(strings == stringStorage::table) {}

void outputRecordStream::checkWhole(std::u16string_view operation) const {
  if (torn_)
    atlasError::raise(u"outputRecordStream::" + std::u16string(operation),
                      format(std::u16string_view(u"Record %u was left unfinished"), thisRecordId_));
}

uint32_t outputRecordStream::_kind(int32_t kind) {
  checkWhole(u"kind");
  uint32_t length = lengthStream_.kind_data();
  ++thisRecordId_;
  torn_ = true;
  stream_.writeInteger(static_cast<int32_t>(length));
  stream_.writeWord(static_cast<uint16_t>(kind));
  return thisRecordId_;
}

void outputRecordStream::endRecord(uint32_t identifier) {
  if (identifier != thisRecordId_)
    atlasError::raise(
        u"outputRecordStream::endRecord",
        format(std::u16string_view(u"Unmatched endRecord %u should have been %u"), identifier, thisRecordId_));
  torn_ = false;
}

uint32_t outputRecordStream::_kindWithNested(int32_t kind) {
  checkWhole(u"kindWithNested");
  if (openRecord_stack_.size() >= maximumNestingDepth)
    atlasError::raise(u"outputRecordStream::kindWithNested",
                      format(std::u16string_view(u"Nestings deeper than %u levels cannot be written"),
                             static_cast<unsigned>(maximumNestingDepth)));
  auto data = lengthStream_.kindWitNested_data();
  ++thisRecordId_;
  torn_ = true;
  openRecord_stack_.push_back({thisRecordId_, data.position_lengthField, data.position_start});
  stream_.writeInteger(0);
  stream_.writeWord(static_cast<uint16_t>(kind));
  stream_.writeWord(static_cast<uint16_t>(data.length));
  return thisRecordId_;
}

void outputRecordStream::startNested(uint32_t identifier) {
  if (identifier != thisRecordId_)
    atlasError::raise(u"outputRecordStream::startNested",
                      format(std::u16string_view(u"Unmatched startNested %u should have been %u, or not nested kind"),
                             identifier, thisRecordId_));
  torn_ = false;
}

void outputRecordStream::endwithNested(uint32_t identifier) {
  checkWhole(u"endwithNested");
  uint64_t end = lengthStream_.endWithNested_data();
  auto open = std::find_if(openRecord_stack_.rbegin(), openRecord_stack_.rend(),
                           [&](const openRecord& r) { return r.identifier == identifier; });
  if (open == openRecord_stack_.rend())
    atlasError::raise(u"outputRecordStream::closeRecord",
                      format(std::u16string_view(u"Unmatched endRecord %u"), identifier));
  openRecord record = *open;
  openRecord_stack_.erase(std::next(open).base());
  uint64_t current = stream_.position();
  stream_.seek(record.position);
  stream_.writeUnsigned(static_cast<uint32_t>(end - record.start));
  stream_.seek(current);
}

uint16_t outputRecordStream::_putStringToStringTable(std::u16string_view text) {
  if (auto known = stringTableStorage_.find(text); known != stringTableStorage_.end()) return known->second;
  if (stringTableStorage_.size() >= maximumStrings)
    atlasError::raise(u"outputRecordStream::putStringToStringTable",
                      u"A string table cannot hold more than 65535 strings");
  uint16_t identifier = lastId_++;
  stringTableStorage_.emplace(text, identifier);
  return identifier;
}

void outputRecordStream::write_string(std::u16string_view text) {
  if (text.empty())
    stream_.writeWord(0);
  else if (stringTable_)
    stream_.writeWord(_putStringToStringTable(text));
  else
    stream_.writeString(text);
}

void outputRecordStream::write_binary(const browseCommonTypes::binary& bytes) {
  if (bytes.size() > maximumBinarySize)
    atlasError::raise(
        u"outputRecordStream::write_binary",
        format(std::u16string_view(u"A binary of %I64u bytes cannot be written"), static_cast<uint64_t>(bytes.size())));
  stream_.writeWord(static_cast<uint16_t>(bytes.size()));
  stream_.writeBytes(bytes.data(), bytes.size());
}

uint32_t outputRecordStream::_writeVersion(const browseCommonTypes::version& version) {
  stream_.writeString(version.name);
  stream_.writeUnsigned(version.major);
  stream_.writeUnsigned(version.minor);
  stream_.writeUnsigned(version.stringTableOffset);
  return 0;
}

void outputRecordStream::flushStringTable(uint64_t offsetField) {
  checkWhole(u"flushStringTable");
  if (!stringTable_)
    atlasError::raise(u"outputRecordStream::flushStringTable", u"The stream keeps its strings in place");
  std::vector<const std::pair<const std::u16string, uint16_t>*> entries;
  entries.reserve(stringTableStorage_.size());
  uint64_t tableSize = headerSize;
  for (const auto& entry : stringTableStorage_) {
    entries.push_back(&entry);
    tableSize += 2 + 2 * (entry.first.size() + 1);
  }
  std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->first < b->first; });
  if (stream_.position() + tableSize > maximumStreamSize)
    atlasError::raise(u"outputRecordStream::flushStringTable",
                      format(std::u16string_view(u"The stream would grow to %I64u bytes, beyond 2147483647"),
                             stream_.position() + tableSize));
  stream_.writeInteger(0);
  stream_.writeWord(stringTableKind);
  uint64_t table = stream_.position();
  for (const auto* entry : entries) {
    stream_.writeWord(entry->second);
    stream_.writeString(entry->first);
  }
  stream_.seek(offsetField);
  stream_.writeUnsigned(static_cast<uint32_t>(table));
}

}  // namespace zrk
