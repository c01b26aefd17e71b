#include "resources/byteSource.h"

#include <cstring>

#include "foundation/path.h"

namespace ZrkResource {

std::optional<std::vector<uint8_t>> ByteSource::bytes(uint64_t offset, uint64_t count) const {
  if (!has(offset, count)) return std::nullopt;
  std::vector<uint8_t> out(count);
  if (!read(offset, out)) return std::nullopt;
  return out;
}

std::optional<uint16_t> ByteSource::u16(uint64_t offset) const {
  uint8_t b[2];
  if (!read(offset, b)) return std::nullopt;
  return static_cast<uint16_t>(b[0] | b[1] << 8);
}

std::optional<uint32_t> ByteSource::u32(uint64_t offset) const {
  uint8_t b[4];
  if (!read(offset, b)) return std::nullopt;
  return static_cast<uint32_t>(b[0] | b[1] << 8 | b[2] << 16) | static_cast<uint32_t>(b[3]) << 24;
}

bool MemorySource::read(uint64_t offset, std::span<uint8_t> out) const {
  if (!has(offset, out.size())) return false;
  if (!out.empty()) std::memcpy(out.data(), bytes_.data() + offset, out.size());
  return true;
}

std::unique_ptr<FileSource> FileSource::open(std::u16string_view name) {
  FilePointer file(std::fopen(zrk::path::hostPath(name).c_str(), "rb"));
  if (!file) return nullptr;
  if (fseeko(file.get(), 0, SEEK_END) != 0) return nullptr;
  off_t size = ftello(file.get());
  if (size < 0) return nullptr;
  return std::unique_ptr<FileSource>(new FileSource(std::move(file), static_cast<uint64_t>(size)));
}

bool FileSource::read(uint64_t offset, std::span<uint8_t> out) const {
  if (!has(offset, out.size())) return false;
  if (out.empty()) return true;
  if (fseeko(file_.get(), static_cast<off_t>(offset), SEEK_SET) != 0) return false;
  return std::fread(out.data(), 1, out.size(), file_.get()) == out.size();
}

std::optional<std::vector<uint8_t>> readWholeFile(std::u16string_view name) {
  auto file = FileSource::open(name);
  if (!file) return std::nullopt;
  return file->bytes(0, file->size());
}

FilePointer createFile(std::u16string_view name) {
  return FilePointer(std::fopen(zrk::path::hostPath(name).c_str(), "wb"));
}

FilePointer openForUpdate(std::u16string_view name) {
  return FilePointer(std::fopen(zrk::path::hostPath(name).c_str(), "r+b"));
}

}  // namespace ZrkResource
