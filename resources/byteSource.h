// The bytes the readers take apart: a file opened for shared reading, or
// bytes in memory (tests and fuzzing). Every read is checked against the
// size: what does not lie wholly inside fails and reads nothing.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace ZrkResource {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual uint64_t size() const = 0;
  // Copies out.size() bytes from offset; fails when they do not all lie inside.
  virtual bool read(uint64_t offset, std::span<uint8_t> out) const = 0;

  bool has(uint64_t offset, uint64_t count) const { return offset <= size() && count <= size() - offset; }
  std::optional<std::vector<uint8_t>> bytes(uint64_t offset, uint64_t count) const;
  std::optional<uint16_t> u16(uint64_t offset) const;
  std::optional<uint32_t> u32(uint64_t offset) const;
};

class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  uint64_t size() const override { return bytes_.size(); }
  bool read(uint64_t offset, std::span<uint8_t> out) const override;

 private:
  std::span<const uint8_t> bytes_;
};

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePointer = std::unique_ptr<std::FILE, FileCloser>;

class FileSource : public ByteSource {
 public:
  // Fails (nullptr) when the file (a text name) cannot be opened for reading.
  static std::unique_ptr<FileSource> open(std::u16string_view name);
  uint64_t size() const override { return size_; }
  bool read(uint64_t offset, std::span<uint8_t> out) const override;

 private:
  FileSource(FilePointer file, uint64_t size) : file_(std::move(file)), size_(size) {}
  FilePointer file_;
  uint64_t size_;
};

// The whole file; fails when it cannot be opened or read.
std::optional<std::vector<uint8_t>> readWholeFile(std::u16string_view name);

// Creates (or truncates) the file for writing; fails (nullptr) when it
// cannot be created.
FilePointer createFile(std::u16string_view name);

// Opens an existing file for reading and writing; nullptr when it cannot.
FilePointer openForUpdate(std::u16string_view name);

}  // namespace ZrkResource
