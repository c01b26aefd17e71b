#include "resources/resWriter.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/fileTime.h"
#include "resources/resErrors.h"
#include "resources/resHeap.h"

namespace ZrkResource {

namespace {

constexpr size_t copyChunk = 64 * 1024;

}  // namespace

ResWriter::~ResWriter() { close(); }

void ResWriter::close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

void ResWriter::begin(std::u16string_view resFile) {
  close();
  nextIconId_ = 1;
  nextCursorId_ = 1;
  queue_ = nullptr;
  queueSize_ = queueCapacity_ = 0;
  failed_ = false;
  auto attributes = zrk::platform::getFileAttributes(resFile);
  if (attributes && (attributes->attributes & zrk::platform::fileAttribute::readOnly))
    raiseResourceError(u"begin_resgen: RES file is read-only");
  file_ = createFile(resFile).release();
  if (!file_) raiseResourceError(u"begin_resgen: Cannot open file");
  writeHeader(EntryHeader{});
}

bool ResWriter::end() {
  if (!file_) return false;
  if (queueSize_ > 0) write({queue_, queueSize_});
  queue_ = nullptr;
  queueSize_ = queueCapacity_ = 0;
  bool written = !failed_ && !std::ferror(file_);
  bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  return written && closed;
}

void ResWriter::write(std::span<const uint8_t> bytes) {
  if (!file_ || bytes.empty()) return;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) failed_ = true;
}

void ResWriter::writeHeader(const EntryHeader& header) {
  ByteWriter head;
  appendEntryHeader(head, header);
  write(head.view());
}

void ResWriter::writeEntry(const EntryHeader& header, std::span<const uint8_t> data) {
  writeHeader(header);
  write(data);
  static constexpr uint8_t padding[3] = {0, 0, 0};
  write({padding, (4 - data.size() % 4) % 4});
}

void ResWriter::writeRange(const ByteSource& source, uint64_t offset, uint64_t count) {
  std::vector<uint8_t> chunk(static_cast<size_t>(std::min<uint64_t>(count, copyChunk)));
  while (count > 0) {
    size_t n = static_cast<size_t>(std::min<uint64_t>(count, chunk.size()));
    std::fill(chunk.begin(), chunk.end(), 0);
    uint64_t inside = source.has(offset, 0) ? std::min<uint64_t>(n, source.size() - offset) : 0;
    if (inside > 0) source.read(offset, {chunk.data(), static_cast<size_t>(inside)});
    write({chunk.data(), n});
    offset += n;
    count -= n;
  }
}

void ResWriter::copyFileRange(uint64_t offset, std::u16string_view file, uint64_t count) {
  if (auto source = FileSource::open(file)) writeRange(*source, offset, count);
}

void ResWriter::appendResFile(std::u16string_view resFile) {
  constexpr uint64_t leadingEntry = 32;
  uint64_t size = getFileSize(resFile);
  if (size > leadingEntry - 1) copyFileRange(leadingEntry, resFile, size - leadingEntry);
}

void ResWriter::queueGroup(std::span<const uint8_t> entry) {
  if (queueSize_ + entry.size() > queueCapacity_) {
    size_t capacity = std::max(queueCapacity_ * 2, queueSize_ + entry.size());
    uint8_t* grown = inResContext([&] { return newBytes(capacity); });
    if (queueSize_ > 0) std::memcpy(grown, queue_, queueSize_);
    queue_ = grown;
    queueCapacity_ = capacity;
  }
  std::memcpy(queue_ + queueSize_, entry.data(), entry.size());
  queueSize_ += entry.size();
}

uint64_t getFileSize(std::u16string_view file) {
  if (auto source = FileSource::open(file)) return source->size();
  raiseResourceFileError(u"getFileSize: file not open", file);
}

}  // namespace ZrkResource
