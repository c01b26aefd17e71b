#include "disassembler/tests/decoderTestSupport.h"

#include <cstring>

#include "disassembler/exportTable.h"
#include "foundation/ustring.h"

namespace zrk::opcodeLens::testing {

namespace {

boolean ZRK_STDCALL readFake(int64_t address, void* buffer, int32_t size) {
  auto* out = static_cast<uint8_t*>(buffer);
  for (int32_t i = 0; i < size; ++i) {
    auto found = debuggee().memory.find(static_cast<uint64_t>(address) + static_cast<uint64_t>(i));
    if (found == debuggee().memory.end()) return boolean::False;
    out[i] = found->second;
  }
  return boolean::True;
}

const char16_t* ZRK_STDCALL nameFake(int64_t address) {
  debuggee().namesAsked.push_back(static_cast<uint64_t>(address));
  auto found = debuggee().names.find(static_cast<uint64_t>(address));
  return found == debuggee().names.end() ? nullptr : found->second.c_str();
}

}  // namespace

void FakeDebuggee::write(uint64_t address, const std::vector<uint8_t>& bytes) {
  for (size_t i = 0; i < bytes.size(); ++i) memory[address + i] = bytes[i];
}

void FakeDebuggee::writeDword(uint64_t address, uint32_t value) {
  write(address, {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                  static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)});
}

FakeDebuggee& debuggee() {
  static FakeDebuggee fake;
  return fake;
}

std::vector<uint8_t> hexBytes(const std::string& hex) {
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i < hex.size();) {
    if (hex[i] == ' ') {
      ++i;
      continue;
    }
    bytes.push_back(static_cast<uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
    i += 2;
  }
  return bytes;
}

Line exportLine(const std::string& hex, uint64_t address, dbg_Disasm_Flags flags) {
  using Export = decltype(&debug_GetAssemblerCommand);
  static const auto call = reinterpret_cast<Export>(opcodeLens_findExport(getAssemblerCommandLinkName));
  std::vector<uint8_t> bytes = hexBytes(hex);
  uint8_t window[instructionWindow] = {};
  std::memcpy(window, bytes.data(), std::min(bytes.size(), sizeof window));
  char16_t* text = nullptr;
  int64_t next = 0;
  call(readFake, nameFake, static_cast<int64_t>(address), flags, window, &text, &next);
  return {toUtf8(text), static_cast<int>(static_cast<uint64_t>(next) - address)};
}

std::string shown(const std::string& mnemonic, const std::string& operands) {
  std::string line = mnemonic;
  if (line.size() < 12) line.resize(12, ' ');
  return line + " " + operands;
}

void expectGoldens(const std::vector<GoldenCase>& cases, uint64_t address, dbg_Disasm_Flags flags) {
  for (const GoldenCase& c : cases) {
    SCOPED_TRACE(c.hex);
    Line line = exportLine(c.hex, address, flags);
    EXPECT_EQ(line.text, shown(c.mnemonic, c.operands));
    EXPECT_EQ(line.length, c.length);
  }
}

}  // namespace zrk::opcodeLens::testing
