// Builds OMF records, modules and libraries byte by byte for the tests.
// Every record gets its length and a correct checksum; indexes take one
// byte below 0x80 and two bytes above.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "linker/tests/coffBuilder.h"  // le32

namespace zrk::link::testing {

std::string le16(uint16_t value);
std::string omfIndex(uint16_t index);
std::string counted(const std::string& text);

// type, length, data, checksum.
std::string omfRecord(uint8_t type, const std::string& data);

std::string theadr(const std::string& module);
std::string lnames(const std::vector<std::string>& names);
// Attributes: alignment in bits 7-5, combination in bits 4-2, use32 bit 0.
std::string segdef(uint8_t attributes, uint32_t length, uint16_t name, uint16_t className, bool is32 = false);
std::string grpdef(uint16_t name, const std::vector<uint16_t>& segments);
std::string extdef(const std::vector<std::string>& names);
std::string pubdef(uint16_t segment, const std::vector<std::pair<std::string, uint32_t>>& publics, bool is32 = false);
std::string ledata(uint16_t segment, uint32_t offset, const std::string& bytes, bool is32 = false);
// A FIXUP subrecord with explicit frame and target (no threads); a
// displacement is written unless noDisplacement (P).
std::string fixupSubrecord(int m, int location, uint16_t offset, uint8_t frameMethod, uint16_t frameDatum,
                           uint8_t targetMethod, uint16_t targetDatum, uint32_t displacement = 0, bool is32 = false);
std::string fixupp(const std::string& subrecords, bool is32 = false);
// Extension comments: an import definition (by ordinal when ordinal >= 0,
// else by the internal name) and an export definition with its ordinal.
std::string importDefinition(const std::string& internal, const std::string& module, int ordinal = -1);
std::string exportDefinition(const std::string& name, uint16_t ordinal);
std::string modend();
// MODEND with a start address: frame by target, target segment with its
// displacement.
std::string modendStart(uint16_t segment, uint16_t offset);

// A library of modules, each at a page boundary, with its dictionary:
// every module's public names point at its page. Entries are placed from
// the last bucket of a block down, so that a reader that stops early or
// trusts the hash misses them.
std::string omfLibrary(const std::vector<std::pair<std::string, std::vector<std::string>>>& modules,
                       uint16_t pageSize = 16);

}  // namespace zrk::link::testing
