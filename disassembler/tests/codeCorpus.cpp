#include "disassembler/tests/codeCorpus.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace zrk::opcodeLens::testing {

namespace {

// Little-endian field of `size` bytes at `offset`; false when it is not
// wholly inside the file.
bool field(const std::vector<uint8_t>& file, uint64_t offset, int size, uint64_t& value) {
  if (offset > file.size() || file.size() - offset < static_cast<uint64_t>(size)) return false;
  value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | file[offset + static_cast<uint64_t>(i)];
  return true;
}

}  // namespace

std::optional<CodeSection> readTextSection(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (file.size() < 16 || std::memcmp(file.data(), "\x7f" "ELF", 4) != 0 || file[5] != 1) return std::nullopt;
  bool elf64 = file[4] == 2;
  if (!elf64 && file[4] != 1) return std::nullopt;
  int word = elf64 ? 8 : 4;

  // ELF header: e_shoff, e_shentsize, e_shnum, e_shstrndx.
  uint64_t sectionTable, entrySize, count, namesIndex;
  if (!field(file, elf64 ? 0x28 : 0x20, word, sectionTable) || !field(file, elf64 ? 0x3A : 0x2E, 2, entrySize) ||
      !field(file, elf64 ? 0x3C : 0x30, 2, count) || !field(file, elf64 ? 0x3E : 0x32, 2, namesIndex))
    return std::nullopt;
  // Section header: sh_name, then sh_addr, sh_offset and sh_size.
  auto header = [&](uint64_t index, uint64_t& name, uint64_t& address, uint64_t& offset, uint64_t& size) {
    uint64_t at = sectionTable + index * entrySize;
    return field(file, at, 4, name) && field(file, at + (elf64 ? 0x10 : 0x0C), word, address) &&
           field(file, at + (elf64 ? 0x18 : 0x10), word, offset) &&
           field(file, at + (elf64 ? 0x20 : 0x14), word, size);
  };
  uint64_t ignored, namesOffset, namesSize;
  if (namesIndex >= count || !header(namesIndex, ignored, ignored, namesOffset, namesSize)) return std::nullopt;
  for (uint64_t i = 0; i < count; ++i) {
    uint64_t name, address, offset, size;
    if (!header(i, name, address, offset, size)) return std::nullopt;
    if (name >= namesSize || namesOffset + name + 6 > file.size()) continue;
    if (std::memcmp(file.data() + namesOffset + name, ".text", 6) != 0) continue;
    if (offset > file.size() || file.size() - offset < size) return std::nullopt;
    return CodeSection{address, std::vector<uint8_t>(file.begin() + static_cast<ptrdiff_t>(offset),
                                                     file.begin() + static_cast<ptrdiff_t>(offset + size))};
  }
  return std::nullopt;
}

}  // namespace zrk::opcodeLens::testing
