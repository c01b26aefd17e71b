#include "runtime/kernel/imageHeaders.h"

namespace ZRK::Kernel {

namespace {
constexpr uint32_t peSignature = 0x00004550;  // "PE\0\0"
constexpr uint64_t dosHeaderSize = 0x40;
constexpr uint64_t fileHeaderEnd = 24;  // signature and file header
constexpr uint64_t sizeOfImageAt = 56;  // in the optional header, both forms
}  // namespace

const uint8_t* ImageMemory::readable(uint64_t offset, uint64_t length) const {
  if (offset > UINTPTR_MAX - base_ || length > UINTPTR_MAX - (base_ + offset)) return nullptr;
  const uintptr_t at = base_ + static_cast<uintptr_t>(offset);
  return map_.isReadable(at, static_cast<size_t>(length)) ? reinterpret_cast<const uint8_t*>(at) : nullptr;
}

std::optional<PeHeaders> peHeaders(const ImageMemory& memory) {
  const uint8_t* dos = memory.readable(0, dosHeaderSize);
  if (!dos || dos[0] != 'M' || dos[1] != 'Z') return std::nullopt;
  const uint64_t peAt = Bytes(dos, dosHeaderSize).u32(0x3C);
  const uint8_t* fileHeader = memory.readable(peAt, fileHeaderEnd);
  if (!fileHeader) return std::nullopt;
  Bytes file(fileHeader, fileHeaderEnd);
  if (file.u32(0) != peSignature) return std::nullopt;
  const uint16_t sectionCount = file.u16(6);
  const uint16_t optionalSize = file.u16(20);
  const uint8_t* optional = memory.readable(peAt + fileHeaderEnd, optionalSize);
  if (!optional) return std::nullopt;
  Bytes header(optional, optionalSize);
  if (!header.has(0, 2)) return std::nullopt;
  const uint16_t magic = header.u16(0);
  if ((magic != pe32Magic && magic != pe32PlusMagic) || !header.has(sizeOfImageAt, 4)) return std::nullopt;
  const uint32_t sizeOfImage = header.u32(sizeOfImageAt);
  const uint64_t tableAt = peAt + fileHeaderEnd + optionalSize;
  const uint64_t tableSize = uint64_t{sectionHeaderSize} * sectionCount;
  if (tableAt + tableSize > sizeOfImage) return std::nullopt;
  const uint8_t* table = tableSize == 0 ? optional : memory.readable(tableAt, tableSize);
  if (!table) return std::nullopt;
  return PeHeaders{header, magic, sizeOfImage, Bytes(table, tableSize), sectionCount};
}

}  // namespace ZRK::Kernel
