// Compiled resource files (.res) built entry by entry for the tests, in
// both formats.
#pragma once

#include <cstdint>
#include <string>

#include "linker/byteView.h"

namespace zrk::link::testing {

// A type or name as a .res file writes it: a number, or a name.
struct Id {
  Id(uint16_t number) : number(number) {}  // NOLINT: ids are written as numbers or texts alike
  Id(const char16_t* name) : named(true), name(name) {}  // NOLINT
  bool named = false;
  uint16_t number = 0;
  std::u16string name;
};

std::string bytesOf(const ByteBuffer& buffer);

// The 32-bit empty entry that opens a 32-bit file.
std::string wideFileStart();

// One 32-bit entry, padded to a multiple of 4 behind its data.
std::string wideEntry(const Id& type, const Id& name, const std::string& data, uint16_t language = 0);

// One 16-bit entry: 8-bit names, the data right behind the header.
std::string narrowEntry(const Id& type, const Id& name, const std::string& data);

}  // namespace zrk::link::testing
