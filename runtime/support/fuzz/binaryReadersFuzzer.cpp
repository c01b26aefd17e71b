// libFuzzer target for the readers of outside bytes: the binary expander
// (current and older formats), the compact-text reader and the string
// lexer, plus the compressor's round trip. The first input byte picks the
// reader; the rest is its input. A numbered run-time error is an accepted
// outcome; a crash, a hang, an out-of-bounds read or a round trip that
// changes the data is a finding.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "runtime/kernel/runTimeError.h"
#include "runtime/support/binaryAccess.h"
#include "runtime/support/binaryCompression.h"
#include "runtime/support/stringLexer.h"

namespace {

using namespace ZRK::RunTime;

std::u16string unitsOf(std::span<const uint8_t> bytes) {
  std::u16string text;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) text.push_back(static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8));
  return text;
}

void lexAll(std::u16string text) {
  stringLexerState state;
  state.current = text.c_str();
  state.cursor = 1 << 12 | 1;
  for (;;) {
    token t = stringLexerGetNextToken(state);
    if (state.current > text.c_str() + text.size()) std::abort();
    if (t == token::other && *state.tokenStart == 0) return;
    if (state.current == state.tokenStart && !stringLexerTryMatch(state, std::u16string_view(state.tokenStart, 1)))
      std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::span<const uint8_t> input(data + 1, size - 1);
  try {
    switch (data[0] % 4) {
      case 0:
        ExpandBinary(input);
        break;
      case 1:
        toBinaryCompact(unitsOf(input));
        break;
      case 2: {
        Binary compressed = CompressBinary(input);
        Binary expanded = ExpandBinary(compressed.bytes());
        if (!std::equal(input.begin(), input.end(), expanded.bytes().begin(), expanded.bytes().end())) std::abort();
        break;
      }
      case 3:
        lexAll(unitsOf(input));
        break;
    }
  } catch (const ZRK::Kernel::RunTimeErrorException&) {
    // Corrupt input: reported, not a finding.
  }
  return 0;
}
