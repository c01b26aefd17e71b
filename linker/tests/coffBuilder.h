// Builds COFF objects, short import members and archives byte by byte for
// the tests, so that every reader case is written down next to its test.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "linker/coffFormat.h"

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

  uint16_t machine = coffMachine::i386;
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
inline constexpr uint32_t align2 = 0x200000, align4 = 0x300000, align16 = 0x500000;
inline constexpr uint32_t textSection = sectionFlag::codeSection | align16;
inline constexpr uint32_t dataSection = sectionFlag::writableData | align4;
inline constexpr uint32_t rdataSection = sectionFlag::readOnlyData | align4;
inline constexpr uint32_t comdatFlag = sectionFlag::comdat;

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

// The members of an import library as GNU dlltool makes it: plain objects
// whose grouped sections hold the import data. A head "<stem>h.o" holds the
// descriptor (".idata$2") and refers to the empty starts of the lookup and
// address tables; one member "<stem>s<n>.o" per function holds its thunk
// (".text", symbol name), its slot (".idata$5", symbol "__imp_" name), its
// lookup entry (".idata$4") and hint/name entry (".idata$6"); a tail
// "<stem>t.o" ends both tables and holds the DLL name (".idata$7"). On x86
// every symbol gets the C underscore.
std::vector<ArchiveMember> dlltoolMembers(uint16_t machine, const std::string& stem, const std::string& dll,
                                          const std::vector<std::string>& functions);

// A little-endian 32-bit value as four bytes.
std::string le32(uint32_t value);

}  // namespace zrk::link::testing
