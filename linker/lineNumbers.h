// Source line numbers of COFF objects, read for the line tables of the
// image (.kwbdeb).
//
// In an object, a function symbol (class 2 or 3, type "function", in a
// section) with a function-definition auxiliary record names its ".bf"
// record, its code size and the file offset of its 6-byte line entries. The
// records from ".bf" to ".ef" give the base line (".bf"'s auxiliary record),
// the entry count (".lf"'s value) and changes of source (".file"). The first
// entry of a function stands for the function's own address and its base
// line; every further entry is {offset in the section, line minus the base
// line}, the line taken modulo 2^16 as the compiler writes it.
//
// The result per module is its list of source names (no duplicates, in the
// order met) and its line blocks. A block covers one contiguous code range
// of one source file inside one contribution: consecutive functions of the
// same source whose ranges follow on share a block. The counts of the
// written format are 16-bit, so a block holds at most 65535 entries and a
// module at most 65535 blocks and source names; lines beyond are not kept.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "linker/byteView.h"
#include "linker/linkModel.h"
#include "linker/reporter.h"

namespace zrk::link {

struct LineEntry {
  uint32_t offset;  // within the contribution
  uint16_t line;
};

struct LineBlock {
  uint16_t file = 0;  // index in ModuleLines::files
  const Segment* segment = nullptr;
  const Contribution* code = nullptr;
  uint32_t first = 0;  // the range's first and last byte, within the contribution
  uint32_t last = 0;
  std::vector<LineEntry> entries;
};

struct ModuleLines {
  const Name* module = nullptr;
  std::vector<std::string> files;
  std::vector<LineBlock> blocks;  // in the order met
};

// One COFF section as the line reader needs it: what it became in the model
// (both null for a section that was skipped or is a later COMDAT copy).
struct LineSection {
  const Segment* segment = nullptr;
  const Contribution* contribution = nullptr;
};

struct LineSource {
  std::u16string fileName;  // for messages
  const Name* module = nullptr;
  ByteView object;
  uint64_t symbolTable = 0;  // offset of the symbol table, checked to hold symbolCount records
  uint32_t symbolCount = 0;
  std::vector<LineSection> sections;  // by section number - 1
};

// Reads the line numbers of one object. Every index, pointer and count is
// checked: a corrupt record is fatal 2514 on the file. Functions of skipped
// sections (a COMDAT copy that lost to an earlier one) give no lines.
ModuleLines readLineNumbers(const LineSource& source, Reporter& reporter);

}  // namespace zrk::link
