#include "disassembler/tests/divergenceClasses.h"

#include <array>
#include <map>

namespace zrk::opcodeLens::testing {

namespace {

bool isLegacyPrefix(uint8_t b) {
  switch (b) {
    case 0x26:
    case 0x2E:
    case 0x36:
    case 0x3E:
    case 0x64:
    case 0x65:
    case 0x66:
    case 0x67:
    case 0xF0:
    case 0xF2:
    case 0xF3:
      return true;
    default:
      return false;
  }
}

// Prefix words as bits; "rep", "repe" and "repz" are one prefix, and so
// are "repne" and "repnz".
enum PrefixWord : unsigned {
  lockWord = 1,
  repWord = 2,
  repneWord = 4,
  bndWord = 8,
  notrackWord = 16,
  xacquireWord = 32,
  xreleaseWord = 64,
};

struct Words {
  unsigned prefixes = 0;
  std::string_view base;
};

Words splitWords(std::string_view mnemonic) {
  static const std::array<std::pair<std::string_view, PrefixWord>, 10> words{{
      {"lock ", lockWord},
      {"repe ", repWord},
      {"repz ", repWord},
      {"rep ", repWord},
      {"repne ", repneWord},
      {"repnz ", repneWord},
      {"bnd ", bndWord},
      {"notrack ", notrackWord},
      {"xacquire ", xacquireWord},
      {"xrelease ", xreleaseWord},
  }};
  Words result;
  for (bool again = true; again;) {
    again = false;
    for (auto& [word, bit] : words) {
      if (mnemonic.starts_with(word)) {
        mnemonic.remove_prefix(word.size());
        result.prefixes |= bit;
        again = true;
      }
    }
  }
  result.base = mnemonic;
  return result;
}

// capstone's names for which the decoder prints another name of the same
// instruction: condition codes with two names, the forms with and without
// the FPU wait that capstone names by the no-wait form, and spellings.
const std::map<std::string_view, std::string_view>& aliases() {
  static const std::map<std::string_view, std::string_view> table{
      {"je", "jz"},           {"jne", "jnz"},         {"jae", "jnb"},       {"jp", "jpe"},       {"jnp", "jpo"},
      {"sete", "setz"},       {"setne", "setnz"},     {"setae", "setnb"},   {"setp", "setpe"},   {"setnp", "setpo"},
      {"cmove", "cmovz"},     {"cmovne", "cmovnz"},   {"cmovae", "cmovnb"}, {"cmovp", "cmovpe"}, {"cmovnp", "cmovpo"},
      {"fcmovae", "fcmovnb"}, {"hlt", "halt"},        {"retf", "ret far"},  {"lcall", "call"},   {"ljmp", "jmp"},
      {"xlatb", "xlat"},      {"fnstsw", "fstsw"},    {"fnstcw", "fstcw"},  {"fnsave", "fsave"}, {"fnstenv", "fstenv"},
      {"fnclex", "fclex"},    {"fninit", "finit"},    {"pushal", "pushad"}, {"popal", "popad"},  {"pushaw", "pusha"},
      {"popaw", "popa"},      {"fucompi", "fucomip"}, {"fcompi", "fcomip"}, {"movabs", "mov"},
  };
  return table;
}

bool sameBase(std::string_view theirs, const Reading& ours, std::string_view oursBase) {
  if (theirs == oursBase) return true;
  if (theirs == "int3") return oursBase == "int" && ours.operands == "3";
  auto alias = aliases().find(theirs);
  return alias != aliases().end() && alias->second == oursBase;
}

bool unknown(const Reading& r) { return r.mnemonic.find("???") != std::string::npos; }
std::string_view baseOf(const Reading& r) { return splitWords(r.mnemonic).base; }
bool sameLength(const Reading& theirs, const Reading& ours) { return theirs.length == ours.length; }
bool inSet(std::string_view name, std::initializer_list<std::string_view> names) {
  for (std::string_view n : names)
    if (name == n) return true;
  return false;
}
bool twoByte(const Encoding& e, uint8_t opcode) { return e.escape && e.opcode == opcode; }
bool oneByte(const Encoding& e, uint8_t opcode) { return !e.escape && e.opcode == opcode; }
bool mandatoryPrefix(const Encoding& e) { return e.operandPrefix || e.repPrefix || e.repnePrefix; }

using E = const Encoding&;
using R = const Reading&;

// Ordered: the first class that applies explains a disagreement.
constexpr DivergenceClass classes[] = {
    {"REX before a prefix",
     "a REX byte ends the prefix scan, so a prefix or a second REX byte after it is read as an opcode "
     "(the second REX as inc or dec)",
     [](E e, R, R) { return e.rexBeforePrefix; }},
    {"three-byte opcode maps", "0F 38 xx and 0F 3A xx print ??? with reg, r/m (and the immediate of 0F 3A)",
     [](E e, R theirs, R ours) {
       return e.escape && (e.opcode == 0x38 || e.opcode == 0x3A) && unknown(ours) && sameLength(theirs, ours);
     }},
    {"VEX and EVEX prefixes", "C4h, C5h and 62h are les, lds and bound in every mode",
     [](E e, R, R) {
       return !e.escape && (e.opcode == 0xC4 || e.opcode == 0xC5 || e.opcode == 0x62) && (e.x64 || e.mod() == 3);
     }},
    {"hint nops", "0F 19 to 0F 1F (multi-byte nop, endbr32/endbr64) print ??? with their r/m operand",
     [](E e, R theirs, R ours) {
       return e.escape && e.opcode >= 0x19 && e.opcode <= 0x1F && unknown(ours) && sameLength(theirs, ours);
     }},
    {"opcodes read without their ModRM byte",
     "0F B9 prints \"invalid opcode\", 0F C3 (movnti), 0F FF (ud0) and 0F A6/A7 take no ModRM byte",
     [](E e, R, R) {
       return e.escape &&
              (e.opcode == 0xB9 || e.opcode == 0xC3 || e.opcode == 0xFF || e.opcode == 0xA6 || e.opcode == 0xA7);
     }},
    {"82h", "82h prints ??? after its ModRM byte and reads no immediate", [](E e, R, R) { return oneByte(e, 0x82); }},
    {"test alias F6/F7 /1", "group 3 reg 1 prints ??? with the r/m operand and no immediate",
     [](E e, R, R) { return (oneByte(e, 0xF6) || oneByte(e, 0xF7)) && e.reg() == 1; }},
    {"size prefixes on branches",
     "relative targets of call and jmp and far pointers are sized by the address size, not the operand size",
     [](E e, R, R) {
       return (e.operandPrefix || e.addressPrefix) &&
              ((!e.escape && (e.opcode == 0xE8 || e.opcode == 0xE9 || e.opcode == 0x9A || e.opcode == 0xEA)) ||
               (e.escape && (e.opcode & 0xF0) == 0x80));
     }},
    {"REX.B 90h", "90h is nop whatever REX says, so xchg r8, rax reads as nop",
     [](E e, R theirs, R ours) { return sameLength(theirs, ours) && e.x64 && e.rexB() && oneByte(e, 0x90); }},
    {"TSX xbegin and xabort", "C6h and C7h are mov whatever reg says",
     [](E e, R theirs, R ours) {
       return sameLength(theirs, ours) && (oneByte(e, 0xC6) || oneByte(e, 0xC7)) && e.next == 0xF8;
     }},
    {"SSE2 and later forms selected by a prefix",
     "66h, F2h and F3h before 0F do not select other instructions: the table's entry prints (packed single, "
     "MMX or ??? names; F2h/F3h give the scalar suffix)",
     [](E e, R theirs, R ours) { return e.escape && mandatoryPrefix(e) && sameLength(theirs, ours); }},
    {"0F 78-7D", "0F 78 to 0F 7D print ??? with reg, r/m (no immediate)",
     [](E e, R, R ours) { return e.escape && e.opcode >= 0x78 && e.opcode <= 0x7D && unknown(ours); }},
    {"unnamed entries of the two-byte table",
     "entries the table has no name for print ??? with the operands they read (0F 00 /6-7, 0F 01 /5 /7 and "
     "register forms outside the named ones, 0F 0D /2-7, 0F 18 /4-7, 0F 24-27, 0F 36-3F, 0F 5A/5B, 0F 6C/6D, "
     "0F 71-73 outside their names, 0F AE /4-7, 0F BA /0-3, 0F C7 outside /1 /6 /7, 0F D0/D4/D6/E6/F0/F4/FB)",
     [](E e, R theirs, R ours) { return e.escape && unknown(ours) && sameLength(theirs, ours); }},
    {"unnamed entries of the floating-point table",
     "x87 encodings the table has no name for print ??? (fisttp, ffreep, the DB E0-E4 no-ops and the "
     "register forms that repeat fxch, fstp, fcom and fcomp under other escapes)",
     [](E e, R theirs, R ours) {
       return !e.escape && e.opcode >= 0xD8 && e.opcode <= 0xDF && unknown(ours) && sameLength(theirs, ours);
     }},
    {"shift group reg 6", "group 2 prints ??? for reg 6 (sal, another encoding of shl)",
     [](E e, R theirs, R ours) {
       return !e.escape && (e.opcode == 0xC0 || e.opcode == 0xC1 || (e.opcode >= 0xD0 && e.opcode <= 0xD3)) &&
              e.reg() == 6 && unknown(ours) && sameLength(theirs, ours);
     }},
    {"movups", "0F 10 and 0F 11 print mov with the packed suffix: movps",
     [](E e, R theirs, R ours) {
       return e.escape && (e.opcode == 0x10 || e.opcode == 0x11) && baseOf(theirs) == "movups" &&
              baseOf(ours) == "movps";
     }},
    {"SSE compare predicates above 7", "0F C2 names the predicate by the low three bits of its immediate",
     [](E e, R theirs, R ours) { return sameLength(theirs, ours) && twoByte(e, 0xC2); }},
    {"pause", "F3h before 90h is a repe prefix word: pause prints as repe nop",
     [](E e, R theirs, R ours) {
       return sameLength(theirs, ours) && oneByte(e, 0x90) && e.repPrefix && baseOf(theirs) == "pause";
     }},
    {"DE register forms without p",
     "the DE register forms print fadd, fmul, fsub, fsubr, fdiv and fdivr without the p of faddp etc.",
     [](E e, R theirs, R ours) {
       return sameLength(theirs, ours) && oneByte(e, 0xDE) && e.mod() == 3 &&
              inSet(baseOf(theirs), {"faddp", "fmulp", "fsubp", "fsubrp", "fdivp", "fdivrp"});
     }},
    {"16-bit names of 98h, 99h, CFh and E3h",
     "98h is cbw whatever the operand size, E3h is jcxz whatever the address size, CFh is iret",
     [](E e, R theirs, R ours) {
       return sameLength(theirs, ours) && !e.escape &&
              inSet(baseOf(theirs), {"cwde", "cdqe", "jecxz", "jrcxz", "iretd", "iretq", "cqo"});
     }},
    {"x64 size letters",
     "size letters of string and flag instructions follow 66h only, so 64-bit forms keep their 32-bit names",
     [](E e, R theirs, R ours) {
       return sameLength(theirs, ours) && e.x64 && !e.escape &&
              inSet(baseOf(theirs), {"movsq", "cmpsq", "lodsq", "scasq", "stosq", "pushfq", "popfq", "retfq"});
     }},
    {"movsxd", "63h is arpl in every mode",
     [](E e, R theirs, R ours) { return sameLength(theirs, ours) && e.x64 && oneByte(e, 0x63); }},
    {"prefix words",
     "F0h, F2h and F3h print lock, repne and repe wherever they stand; capstone shows them only where they "
     "apply and names some otherwise (bnd, xacquire, xrelease; notrack for 3Eh, which prints nothing here)",
     [](E, R theirs, R ours) {
       return sameLength(theirs, ours) && sameBase(splitWords(theirs.mnemonic).base, ours, baseOf(ours));
     }},
};

}  // namespace

Encoding splitEncoding(std::span<const uint8_t> bytes, bool x64) {
  Encoding e;
  e.bytes = bytes;
  e.x64 = x64;
  size_t i = 0;
  for (; i < bytes.size(); ++i) {
    uint8_t b = bytes[i];
    if (x64 && (b & 0xF0) == 0x40) {
      // A REX byte applies only right before the opcode.
      if (i + 1 < bytes.size() && (isLegacyPrefix(bytes[i + 1]) || (bytes[i + 1] & 0xF0) == 0x40)) {
        e.rexBeforePrefix = true;
        continue;
      }
      e.rex = b;
      continue;
    }
    if (!isLegacyPrefix(b)) break;
    if (e.rex != 0) break;
    if (b == 0x66) e.operandPrefix = true;
    if (b == 0x67) e.addressPrefix = true;
    if (b == 0xF3) e.repPrefix = true;
    if (b == 0xF2) e.repnePrefix = true;
    if (b == 0xF0) e.lockPrefix = true;
  }
  auto at = [&](size_t k) -> uint8_t { return k < bytes.size() ? bytes[k] : 0; };
  if (at(i) == 0x0F) {
    e.escape = true;
    ++i;
  }
  e.opcode = at(i);
  e.next = at(i + 1);
  e.nextButOne = at(i + 2);
  return e;
}

bool sameInstruction(const Reading& theirs, const Reading& ours) {
  Words t = splitWords(theirs.mnemonic);
  Words o = splitWords(ours.mnemonic);
  return theirs.length == ours.length && t.prefixes == o.prefixes && sameBase(t.base, ours, o.base);
}

std::span<const DivergenceClass> divergenceClasses() { return classes; }

const DivergenceClass* explainDivergence(const Encoding& encoding, const Reading& theirs, const Reading& ours) {
  for (const DivergenceClass& c : classes)
    if (c.applies(encoding, theirs, ours)) return &c;
  return nullptr;
}

}  // namespace zrk::opcodeLens::testing
