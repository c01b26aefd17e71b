#include "symbolAtlas/inputRecordStream.h"

#include "foundation/format.h"
#include "symbolAtlas/atlasErrors.h"
#include "symbolAtlas/recordStreamLayout.h"

namespace zrk {

using namespace recordStreamLayout;
using browseCommonTypes::binary;
using browseCommonTypes::readSkipResponse;

namespace {
std::u16string raisePoint(std::u16string_view operation) { return u"inputRecordStream::" + std::u16string(operation); }
}  // namespace

int32_t inputRecordStream::_readKind() {
  int32_t length = _readInteger();
  int32_t kind = _readWord();
  if (length < 0)
    atlasError::raise(raisePoint(u"readKind"),
                      format(std::u16string_view(u"Record length %d does not move the reader forward"), length));
  recordEnd_ = thisPartEnd_ = accumulatedLength_ + length;
  recordId_ = ++lastRecordId_;
  return kind;
}

uint32_t inputRecordStream::_kind(int32_t) { return lastRecordId_; }

uint32_t inputRecordStream::_kindWithNested(int32_t) {
  int64_t field = accumulatedLength_;
  uint16_t ownLength = _readWord();
  thisPartEnd_ = field + ownLength;
  if (ownLength < ownLengthSize || thisPartEnd_ > recordEnd_)
    atlasError::raise(raisePoint(u"kindWithNested"),
                      format(std::u16string_view(u"Own length %u does not fit its record"), ownLength));
  return lastRecordId_;
}

void inputRecordStream::checkIdentifier(uint32_t identifier, std::u16string_view operation) const {
  if (identifier != lastRecordId_)
    atlasError::raise(
        raisePoint(operation),
        format(std::u16string_view(u"Unmatching end-record, ID = %u should have been %u"), identifier, lastRecordId_));
}

void inputRecordStream::startNested(uint32_t identifier) { checkIdentifier(identifier, u"startNested"); }

void inputRecordStream::endRecord(uint32_t identifier) { endwithNested(identifier); }

void inputRecordStream::endwithNested(uint32_t identifier) {
  checkIdentifier(identifier, u"endwithNested");
  if (accumulatedLength_ != thisPartEnd_) {
    stream_.seek(static_cast<uint64_t>(thisPartEnd_));
    accumulatedLength_ = thisPartEnd_;
  }
}

void inputRecordStream::skipTo(int64_t position) {
  if (position <= accumulatedLength_) return;
  stream_.seek(static_cast<uint64_t>(position));
  accumulatedLength_ = position;
}

void inputRecordStream::raiseEnded(std::u16string_view operation) const {
  atlasError::raise(raisePoint(operation), u"Record is ended before mandatory parameter");
}

binary inputRecordStream::_readBinaryWithCheck() {
  checkMandatory(u"readBinaryWithCheck");
  binary bytes(_readWord());
  stream_.readBytes(bytes.data(), bytes.size());
  accumulatedLength_ += static_cast<int64_t>(bytes.size());
  return bytes;
}

int32_t inputRecordStream::_readIntegerWithDefault(int32_t otherwise) {
  return inOwnPart() ? _readInteger() : otherwise;
}

int64_t inputRecordStream::_readInteger64WithDefault(int64_t otherwise) {
  return inOwnPart() ? _readInteger64() : otherwise;
}

uint16_t inputRecordStream::_readWordWithDefault(uint16_t otherwise) { return inOwnPart() ? _readWord() : otherwise; }

uint32_t inputRecordStream::_readPointerWithDefault(uint32_t otherwise) {
  return inOwnPart() ? static_cast<uint32_t>(_readInteger()) : otherwise;
}

std::u16string inputRecordStream::_readStringWithDefault(const std::u16string& otherwise) {
  return inOwnPart() ? readString() : otherwise;
}

binary inputRecordStream::_readBinaryWithDefault(const binary& otherwise) {
  return inOwnPart() ? _readBinaryWithCheck() : otherwise;
}

uint8_t inputRecordStream::_readByteWithDefault(uint8_t otherwise) {
  return inOwnPart() ? _readByteWithCheck() : otherwise;
}

void inputRecordStream::nested(readSkipResponse response, browseCommonTypes::endPredicate onEnd) {
  if (response == readSkipResponse::skip) {
    skipTo(recordEnd_);
    return;
  }
  if (endCallback_stack_.size() >= maximumNestingDepth)
    atlasError::raise(raisePoint(u"nested"), format(std::u16string_view(u"Nestings deeper than %u levels"),
                                                    static_cast<unsigned>(maximumNestingDepth)));
  endCallback_stack_.push_back({recordId_, endContaining_, std::move(onEnd)});
  endContaining_ = recordEnd_;
}

int32_t inputRecordStream::_unknown() {
  if (recordEnd_ < accumulatedLength_) atlasError::raise(raisePoint(u"unknown"), u"No kind");
  auto skipped = static_cast<int32_t>(recordEnd_ - accumulatedLength_);
  skipTo(recordEnd_);
  return skipped;
}

bool inputRecordStream::endOfStream() {
  while (accumulatedLength_ >= endContaining_) {
    if (endCallback_stack_.empty()) atlasError::raise(raisePoint(u"popRecordInfo"), u"Unmatched end nested");
    openNesting ended = std::move(endCallback_stack_.back());
    endCallback_stack_.pop_back();
    recordId_ = ended.recordId;
    endContaining_ = ended.endContaining;
    if (tracer_db_) tracer_db_(recordId_);
    if (ended.onEnd) ended.onEnd(recordId_);
  }
  return stream_.atEnd();
}

browseCommonTypes::version inputRecordStream::_readVersion() {
  browseCommonTypes::version version;
  version.name = stream_.readString();
  accumulatedLength_ += 2 * (static_cast<int64_t>(version.name.size()) + 1);
  version.major = static_cast<uint32_t>(_readInteger());
  version.minor = static_cast<uint32_t>(_readInteger());
  version.stringTableOffset = static_cast<uint32_t>(_readInteger());
  if (version.stringTableOffset != 0) stringOffset_ = version.stringTableOffset;
  return version;
}

std::u16string inputRecordStream::readString() {
  if (!stringOffset_) {
    std::u16string text = stream_.readString();
    accumulatedLength_ += 2 * (static_cast<int64_t>(text.size()) + 1);
    return text;
  }
  if (!stringTableRead_) {
    loadStringTable();
    stringTableRead_ = true;
  }
  uint16_t identifier = _readWord();
  if (identifier == 0) return {};
  if (identifier >= stringTable_.size() || !stringTable_[identifier])
    atlasError::raise(raisePoint(u"readStringAsId"),
                      format(std::u16string_view(u"String table does not contain identifier = %u"), identifier));
  return *stringTable_[identifier];
}

// Reads every entry from the table's offset to the end of the stream, then
// returns to where reading was. A table without entries loads empty.
void inputRecordStream::loadStringTable() {
  uint64_t resume = stream_.position();
  stream_.seek(*stringOffset_);
  while (!stream_.atEnd()) {
    uint16_t identifier = stream_.readWord();
    if (identifier >= stringTable_.size()) stringTable_.resize(identifier + 1);
    stringTable_[identifier] = stream_.readString();
  }
  stream_.seek(resume);
}

}  // namespace zrk
