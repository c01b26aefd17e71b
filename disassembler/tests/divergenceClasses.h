// How the decoder's line may differ from capstone's reading of the same
// bytes, and why: the oracle test's one list of what it tolerates.
//
// An alias is another name of the same instruction (jz and je). Everything
// else the debugger's vocabulary prints differently is a divergence class:
// a name, the rule of the vocabulary that causes it, and a test on the
// bytes and on both readings that is narrow enough to catch nothing else.
// A disagreement that no class explains fails the oracle test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zrk::opcodeLens::testing {

// One instruction as the processor's encoding rules split it.
struct Encoding {
  std::span<const uint8_t> bytes;  // from the instruction's first byte on
  bool x64 = false;
  bool operandPrefix = false;    // 66h
  bool addressPrefix = false;    // 67h
  bool repPrefix = false;        // F3h
  bool repnePrefix = false;      // F2h
  bool lockPrefix = false;       // F0h
  bool rexBeforePrefix = false;  // a REX byte not right before the opcode (x64)
  uint8_t rex = 0;               // the REX byte that applies, 0 for none
  bool escape = false;           // 0Fh before the opcode
  uint8_t opcode = 0;            // the (second, after 0Fh) opcode byte
  uint8_t next = 0;              // the byte after it (a ModRM byte where there is one)
  uint8_t nextButOne = 0;        // and the one after that

  int mod() const { return next >> 6; }
  int reg() const { return (next >> 3) & 7; }
  bool rexW() const { return (rex & 8) != 0; }
  bool rexB() const { return (rex & 1) != 0; }
};

Encoding splitEncoding(std::span<const uint8_t> bytes, bool x64);

struct Reading {
  std::string mnemonic;  // prefix words included
  std::string operands;
  int length;
};

// True when both name the same instruction with the same prefix words,
// through the aliases.
bool sameInstruction(const Reading& theirs, const Reading& ours);

struct DivergenceClass {
  const char* name;
  const char* rule;  // the vocabulary's rule that causes it
  bool (*applies)(const Encoding&, const Reading& theirs, const Reading& ours);
};

std::span<const DivergenceClass> divergenceClasses();

// The first class that explains a disagreement, or null.
const DivergenceClass* explainDivergence(const Encoding& encoding, const Reading& theirs, const Reading& ours);

}  // namespace zrk::opcodeLens::testing
