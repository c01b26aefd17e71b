// Images with line tables, built in memory for the tests of source
// positions: the PE headers a module's image starts with, the debug
// directory entry and the CodeView NB09 data behind it, mapped read-only
// and recorded as a mapped image.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ZRK::Kernel::testing {

struct TestRange {
  uint32_t start;
  uint32_t end;  // inclusive
  std::vector<std::pair<uint32_t, uint16_t>> lines;  // code offset, line
};

struct TestFile {
  std::string name;
  std::vector<TestRange> ranges;
};

using TestModule = std::vector<TestFile>;

// Where the fields of a built table lie in the image, for the tests that
// spoil them.
struct TableLayout {
  size_t debugEntry;      // the 28-byte debug directory entry
  size_t signature;       // "NB09"
  size_t directory;       // the subsection directory
  size_t firstSubsection;
  size_t firstFileHeader;  // the first file's range count
  size_t firstLineBlock;   // the first file's first block
};

inline constexpr uint32_t debugDataAddress = 0x3000;

// The CodeView data (from the signature on) of modules, each one
// source-module subsection; layout gets the offsets relative to the
// signature.
std::vector<uint8_t> codeViewData(const std::vector<TestModule>& modules, TableLayout* layout = nullptr);

// A whole image: headers (32-bit or 64-bit optional header), the debug
// entry at debugDataAddress followed by data, the image size rounded up to
// pages. layout gets image offsets.
std::vector<uint8_t> imageWith(const std::vector<uint8_t>& data, bool wide = false, TableLayout* layout = nullptr);
std::vector<uint8_t> imageWith(const std::vector<TestModule>& modules, bool wide = false,
                               TableLayout* layout = nullptr);

void put16(std::vector<uint8_t>& bytes, size_t at, uint16_t value);
void put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value);

// The image mapped read-only (and executable when asked) and recorded as
// one mapped image; forgotten with every remembered source position and
// unmapped when the object goes.
class MappedImage {
 public:
  explicit MappedImage(const std::vector<uint8_t>& bytes, bool executable = false);
  ~MappedImage();
  MappedImage(const MappedImage&) = delete;
  MappedImage& operator=(const MappedImage&) = delete;

  const uint8_t* base() const { return base_; }
  // The address of a code offset.
  uintptr_t code(uint32_t offset) const { return reinterpret_cast<uintptr_t>(base_) + 0x1000 + offset; }

 private:
  uint8_t* base_;
  size_t size_;
};

}  // namespace ZRK::Kernel::testing
