// What the decoder tests share: a small fake debuggee (memory and symbol
// names the callbacks serve) and calls of the export by its link name.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "disassembler/opcodeLens.h"

namespace zrk::opcodeLens::testing {

// The fake debuggee the callbacks read; reset by each test.
struct FakeDebuggee {
  std::map<uint64_t, uint8_t> memory;
  std::map<uint64_t, std::u16string> names;
  std::vector<uint64_t> namesAsked;  // every address the name callback saw

  void write(uint64_t address, const std::vector<uint8_t>& bytes);
  void writeDword(uint64_t address, uint32_t value);
};

FakeDebuggee& debuggee();

std::vector<uint8_t> hexBytes(const std::string& hex);

struct Line {
  std::string text;  // UTF-8
  int length;
};

// Calls the export found by its link name with a 30-byte window holding the
// bytes of `hex` (zero after them).
Line exportLine(const std::string& hex, uint64_t address = 0x00401000, dbg_Disasm_Flags flags = 0);

// The line shape without columns: mnemonic padded to 12, one space, operands.
std::string shown(const std::string& mnemonic, const std::string& operands);

// One golden case: bytes, the mnemonic and operands they print, and how many
// bytes they take.
struct GoldenCase {
  const char* hex;
  const char* mnemonic;
  const char* operands;
  int length;
};

void expectGoldens(const std::vector<GoldenCase>& cases, uint64_t address = 0x00401000,
                   dbg_Disasm_Flags flags = 0);

class DecoderTest : public ::testing::Test {
 protected:
  void SetUp() override { debuggee() = {}; }
};

}  // namespace zrk::opcodeLens::testing
