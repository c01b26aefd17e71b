// Builds COFF objects, short import members and archives byte by byte for
// the tests, so that every reader case is written down next to its test.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zrk::link::testing {

struct CoffBuilder {
  struct Relocation {
    uint32_t address;
    uint32_t symbol;
    uint16_t type;
  };
  struct Section {
    std::string name;
    uint32_t characteristics;
    std::string data;         // raw data (empty for uninitialised data)
    uint32_t bssSize = 0;     // SizeOfRawData of uninitialised data
    std::vector<Relocation> relocations;
    std::string lineNumbers;  // 6-byte line entries, placed after every section's data and relocations
  };
  struct Symbol {
    std::string name;
    uint32_t value;
    int16_t section;
    uint8_t storageClass;
    std::vector<std::array<uint8_t, 18>> aux;
    uint16_t type = 0;
    // When lineSection is set, build() writes the file offset of that
    // section's line entry lineEntry into bytes 8-11 of the first auxiliary
    // record (a function definition's PointerToLinenumber).
    int lineSection = 0;
    uint32_t lineEntry = 0;
  };

  uint16_t machine = 0x14C;
  std::vector<Section> sections;
  std::vector<Symbol> symbols;

  // Returns the 1-based section number.
  int section(std::string name, uint32_t characteristics, std::string data, std::vector<Relocation> relocations = {});
  // Returns the symbol's index in the symbol table (aux records count).
  uint32_t symbol(std::string name, uint32_t value, int16_t section, uint8_t storageClass = 2,
                  std::vector<std::array<uint8_t, 18>> aux = {});
  std::string build() const;
};

// Characteristics used by the tests.
inline constexpr uint32_t textSection = 0x60500020;   // code, 16-byte aligned, execute and read
inline constexpr uint32_t dataSection = 0xC0300040;   // initialised, 4-byte aligned, read and write
inline constexpr uint32_t rdataSection = 0x40300040;  // initialised, 4-byte aligned, read only
inline constexpr uint32_t comdatFlag = 0x1000;

// A short import member: name and DLL, name type (0 ordinal, 1 name,
// 2 no prefix, 3 undecorate).
std::string shortImportMember(uint16_t machine, const std::string& name, const std::string& dll, int nameType,
                              uint16_t ordinalOrHint = 0);

struct ArchiveMember {
  std::string name;
  std::string bytes;
  std::vector<std::string> symbols;  // names the first linker member lists
};

// "!<arch>\n", the first linker member, "//" long names when needed, members.
std::string buildArchive(const std::vector<ArchiveMember>& members);

// A little-endian 32-bit value as four bytes.
std::string le32(uint32_t value);

}  // namespace zrk::link::testing
