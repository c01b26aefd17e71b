#include "runtime/chainDB/tests/databaseFixture.h"

#include <fstream>
#include <iterator>

#include "foundation/path.h"
#include "runtime/chainDB/byteImage.h"

namespace chainDB::testing {

std::u16string DatabaseFiles::name(const std::string& file) const {
  return zrk::path::fromHostPath(folder_.file(file));
}

std::vector<uint8_t> imageOf(std::string_view text) { return std::vector<uint8_t>(text.begin(), text.end()); }

std::string textOf(ZRK::Kernel::TBinary image) {
  return std::string(reinterpret_cast<const char*>(image), ZRK::Kernel::binaryByteCount(image));
}

std::vector<uint8_t> fileBytes(const std::string& hostPath) {
  std::ifstream in(hostPath, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void patchFile(const std::string& hostPath, uint64_t offset, std::span<const uint8_t> bytes) {
  std::fstream file(hostPath, std::ios::binary | std::ios::in | std::ios::out);
  file.seekp(static_cast<std::streamoff>(offset));
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void patchWord(const std::string& hostPath, uint64_t offset, uint32_t value) {
  uint8_t bytes[4];
  putU32(bytes, value);
  patchFile(hostPath, offset, bytes);
}

FileHeader storedHeader(const std::string& hostPath, Layout layout) {
  return decodeHeader(fileBytes(hostPath), layout);
}

uint32_t fieldOffset(uint32_t wideOffset, Layout layout) {
  return layout == Layout::narrow && wideOffset >= 0x18 ? wideOffset - 8 : wideOffset;
}

}  // namespace chainDB::testing
