// Real machine code for the oracle test: the executable section of an ELF
// file of the host (its own libraries are ordinary system files).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zrk::opcodeLens::testing {

struct CodeSection {
  uint64_t address;
  std::vector<uint8_t> bytes;
};

// The ".text" section of the ELF file at `path`, 32-bit or 64-bit
// little-endian. Fails when the file is missing, not such an ELF file, or
// any header or offset in it lies outside the file.
std::optional<CodeSection> readTextSection(const std::string& path);

}  // namespace zrk::opcodeLens::testing
