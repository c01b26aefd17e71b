// The decoder beside capstone, a decoder we did not write, over real code
// and random bytes: instruction lengths must agree and mnemonics must agree
// through a table of aliases, except where the debugger's decoder is known to
// read x86 differently (each such class is named below).
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <string_view>

#include "disassembler/instructionDecoder.h"
#include "disassembler/tests/codeCorpus.h"
#include "foundation/ustring.h"

#if ZRK_HAVE_CAPSTONE
#include <capstone/capstone.h>
#endif

namespace zrk::opcodeLens::testing {
namespace {

#if ZRK_HAVE_CAPSTONE

struct OurDecoding {
  std::string mnemonic;
  int length;
};

OurDecoding decodeOurs(const uint8_t* bytes, size_t available, uint64_t address, bool x64) {
  InstructionDecoder decoder({nullptr, nullptr}, address, x64 ? longModeFlag : 0,
                             {bytes, std::min<size_t>(available, instructionWindow)});
  try {
    decoder.decodeInstruction();
  } catch (const BytesExhausted&) {
    return {"", 0};
  }
  return {toUtf8(decoder.mnemonicText.view()), decoder.position};
}

// Where the decoder reads an instruction differently from the processor, by
// design; the result names the class, or is empty.
std::string_view knownDivergence(const uint8_t* p, size_t n, bool x64) {
  size_t i = 0;
  bool operandPrefix = false, addressPrefix = false, rexW = false, rexB = false;
  for (; i < n; ++i) {
    uint8_t b = p[i];
    if (b == 0x66) operandPrefix = true;
    else if (b == 0x67) addressPrefix = true;
    else if (b == 0x26 || b == 0x2E || b == 0x36 || b == 0x3E || b == 0x64 || b == 0x65 || b == 0xF0 ||
             b == 0xF2 || b == 0xF3) {
    } else break;
  }
  if (x64 && i < n && (p[i] & 0xF0) == 0x40) {
    rexW = (p[i] & 8) != 0;
    rexB = (p[i] & 1) != 0;
    ++i;
    if (i < n && ((p[i] & 0xF0) == 0x40 || p[i] == 0x26 || p[i] == 0x2E || p[i] == 0x36 || p[i] == 0x3E ||
                  p[i] == 0x64 || p[i] == 0x65 || p[i] == 0x66 || p[i] == 0x67 || p[i] == 0xF0 ||
                  p[i] == 0xF2 || p[i] == 0xF3))
      return "REX ends the prefix scan: a prefix after it is read as an opcode";
  }
  if (i + 1 >= n) return {};
  uint8_t op = p[i], op2 = p[i + 1];
  uint8_t modRm = i + 2 < n ? p[i + 2] : 0;
  if (op == 0x0F) {
    if (op2 == 0x38 || op2 == 0x3A) return "three-byte opcode maps";
    if (op2 >= 0x19 && op2 <= 0x1F) return "hint nops (multi-byte nop, endbr) read without ModRM";
    if (op2 == 0xB8) return "popcnt read without ModRM";
    if (op2 == 0xB9) return "ud1 read without ModRM";
    if (op2 == 0xFF) return "ud0 read without ModRM";
    if (op2 == 0xC3) return "movnti read without ModRM";
    if (op2 == 0x78 && operandPrefix) return "SSE4a extrq with immediates";
    if (op2 >= 0x20 && op2 <= 0x26 && (modRm >> 6) != 3) return "moves of special registers read mod as memory";
    if (op2 == 0xA6 || op2 == 0xA7) return "VIA PadLock instructions";
    if (op2 == 0x01 && (modRm == 0xD5 || modRm == 0xD6)) return "TSX xend/xtest read as group 7";
    return {};
  }
  if ((op == 0xC4 || op == 0xC5) && (x64 || (op2 >> 6) == 3)) return "VEX prefixes read as les/lds";
  if (op == 0x62 && (x64 || (op2 >> 6) == 3)) return "EVEX prefix read as bound";
  if (op == 0x82) return "82h read without its immediate";
  if ((op == 0xC6 || op == 0xC7) && op2 == 0xF8) return "TSX xabort/xbegin read as mov";
  if ((op == 0xF6 || op == 0xF7) && ((op2 >> 3) & 7) == 1) return "test alias /1 read without its immediate";
  if ((operandPrefix || addressPrefix) &&
      (op == 0xE8 || op == 0xE9 || op == 0x9A || op == 0xEA || (op == 0x0F && (op2 & 0xF0) == 0x80)))
    return "size prefixes on branches: the decoder sizes them by the address size";
  if (x64 && rexW && op >= 0xB8 && op <= 0xBF) return "REX.W B8+r: 64-bit immediate read as 32 bits";
  if (x64 && rexW && operandPrefix) return "66h beside REX.W: the decoder sizes operands by 66h";
  if (x64 && rexB && op == 0x90) return "REX.B 90h (xchg r8, rax) read as nop";
  if (x64 && op >= 0xA0 && op <= 0xA3) return "64-bit memory offsets read as 32 bits";
  if (x64 && addressPrefix) return "address-size prefix in 64-bit mode selects 16-bit forms";
  return {};
}

// capstone's names for what the decoder names otherwise.
const std::map<std::string, std::string, std::less<>>& aliases() {
  static const std::map<std::string, std::string, std::less<>> table{
      {"je", "jz"},          {"jne", "jnz"},         {"jae", "jnb"},        {"jp", "jpe"},
      {"jnp", "jpo"},        {"sete", "setz"},       {"setne", "setnz"},    {"setae", "setnb"},
      {"setp", "setpe"},     {"setnp", "setpo"},     {"cmove", "cmovz"},    {"cmovne", "cmovnz"},
      {"cmovae", "cmovnb"},  {"cmovp", "cmovpe"},    {"cmovnp", "cmovpo"},  {"hlt", "halt"},
      {"int3", "int"},       {"retf", "ret far"},    {"iretd", "iret"},     {"jecxz", "jcxz"},
      {"xlatb", "xlat"},     {"fnstsw", "fstsw"},    {"fnstcw", "fstcw"},   {"fnsave", "fsave"},
      {"fnstenv", "fstenv"}, {"fnclex", "fclex"},    {"fninit", "finit"},   {"cwde", "cbw"},
      {"pushal", "pushad"},  {"popal", "popad"},     {"fucompi", "fucomip"}, {"fcompi", "fcomip"},
      {"pause", "nop"},      {"fcmovae", "fcmovnb"}, {"lcall", "call"},     {"ljmp", "jmp"},
      {"pushaw", "pusha"},   {"popaw", "popa"},      {"movups", "movps"},
      // register forms of DEh print without the p
      {"faddp", "fadd"},     {"fmulp", "fmul"},      {"fsubp", "fsub"},     {"fsubrp", "fsubr"},
      {"fdivp", "fdiv"},     {"fdivrp", "fdivr"},
      // x64 forms the decoder names by their 32-bit counterparts
      {"cdqe", "cbw"},       {"cqo", "cdq"},         {"jrcxz", "jcxz"},     {"movsq", "movsd"},
      {"cmpsq", "cmpsd"},    {"lodsq", "lodsd"},     {"scasq", "scasd"},    {"stosq", "stosd"},
      {"iretq", "iret"},     {"popfq", "popfd"},     {"pushfq", "pushfd"},  {"retfq", "ret far"},
      {"movsxd", "arpl"},
  };
  return table;
}

std::string_view withoutPrefixWords(std::string_view mnemonic) {
  for (bool again = true; again;) {
    again = false;
    for (std::string_view word : {"lock ", "repe ", "repne ", "rep ", "repz ", "repnz ", "bnd ", "notrack ", "xacquire ", "xrelease "}) {
      if (mnemonic.starts_with(word)) {
        mnemonic.remove_prefix(word.size());
        again = true;
      }
    }
  }
  return mnemonic;
}

bool sameMnemonic(std::string_view theirs, std::string_view ours) {
  theirs = withoutPrefixWords(theirs);
  ours = withoutPrefixWords(ours);
  if (theirs == ours) return true;
  // cmpps with a predicate above 7: the decoder names the low three bits
  for (std::string_view generic : {"cmpps", "cmpss", "cmpsd"})
    if (theirs == generic && ours.starts_with("cmp") && ours.ends_with(generic.substr(3))) return true;
  auto alias = aliases().find(theirs);
  return alias != aliases().end() && alias->second == ours;
}

// SSE forms chosen by 66h, F2h or F3h are not told apart by the decoder.
bool selectedByMandatoryPrefix(const uint8_t* p, size_t n) {
  bool mandatory = false;
  for (size_t i = 0; i < n; ++i) {
    if (p[i] == 0x66 || p[i] == 0xF2 || p[i] == 0xF3) mandatory = true;
    else if (p[i] == 0x0F) return mandatory;
    else if (!(p[i] == 0x26 || p[i] == 0x2E || p[i] == 0x36 || p[i] == 0x3E || p[i] == 0x64 || p[i] == 0x65 ||
               p[i] == 0x67 || p[i] == 0xF0 || (p[i] & 0xF0) == 0x40))
      return false;
  }
  return false;
}

struct Mismatch {
  size_t count = 0;
  std::string example;  // the bytes of the first instance
};

struct Comparison {
  size_t instructions = 0;
  size_t divergent = 0;
  size_t outsideVocabulary = 0;
  std::map<std::string, Mismatch> lengthMismatches;   // by "theirs / ours (lengths)"
  std::map<std::string, Mismatch> mnemonicMismatches; // by "theirs / ours"
  size_t mismatchTotal() const {
    size_t total = 0;
    for (auto& [pair, mismatch] : lengthMismatches) total += mismatch.count;
    for (auto& [pair, mismatch] : mnemonicMismatches) total += mismatch.count;
    return total;
  }
};

std::string hexOf(const uint8_t* p, size_t n) {
  std::string text;
  for (size_t i = 0; i < n; ++i) {
    char digits[4];
    std::snprintf(digits, sizeof digits, "%02x", p[i]);
    text += digits;
  }
  return text;
}

void compareOne(Comparison& result, const cs_insn& insn, const uint8_t* p, size_t available, bool x64) {
  ++result.instructions;
  if (!knownDivergence(p, std::min<size_t>(available, 16), x64).empty()) {
    ++result.divergent;
    return;
  }
  OurDecoding ours = decodeOurs(p, available, insn.address, x64);
  std::string pair = std::string(insn.mnemonic) + " / " + ours.mnemonic;
  auto note = [&](std::map<std::string, Mismatch>& mismatches, const std::string& key) {
    Mismatch& mismatch = mismatches[key];
    if (mismatch.count++ == 0) mismatch.example = hexOf(p, insn.size);
  };
  if (ours.length != insn.size) {
    note(result.lengthMismatches, pair + " (" + std::to_string(insn.size) + "/" + std::to_string(ours.length) + ")");
    return;
  }
  if (ours.mnemonic.find("???") != std::string::npos || ours.mnemonic == "invalid opcode") {
    ++result.outsideVocabulary;
    return;
  }
  if (selectedByMandatoryPrefix(p, insn.size)) return;
  if (!sameMnemonic(insn.mnemonic, ours.mnemonic)) note(result.mnemonicMismatches, pair);
}

void report(const Comparison& result, const char* corpus) {
  std::printf("%s: %zu instructions, %zu in known divergences, %zu outside the vocabulary\n", corpus,
              result.instructions, result.divergent, result.outsideVocabulary);
  for (auto& [pair, mismatch] : result.lengthMismatches)
    std::printf("  length differs: %s x%zu, e.g. %s\n", pair.c_str(), mismatch.count, mismatch.example.c_str());
  for (auto& [pair, mismatch] : result.mnemonicMismatches)
    std::printf("  mnemonic differs: %s x%zu, e.g. %s\n", pair.c_str(), mismatch.count, mismatch.example.c_str());
}

class Capstone {
 public:
  explicit Capstone(bool x64) {
    ok_ = cs_open(CS_ARCH_X86, x64 ? CS_MODE_64 : CS_MODE_32, &handle_) == CS_ERR_OK;
    if (ok_) insn_ = cs_malloc(handle_);
  }
  ~Capstone() {
    if (insn_) cs_free(insn_, 1);
    if (ok_) cs_close(&handle_);
  }
  bool ok() const { return ok_; }

  // The first instruction of `bytes`, or null when capstone cannot decode it.
  const cs_insn* first(const std::vector<uint8_t>& bytes, uint64_t address) {
    const uint8_t* code = bytes.data();
    size_t size = bytes.size();
    return cs_disasm_iter(handle_, &code, &size, &address, insn_) ? insn_ : nullptr;
  }

  // Walks `bytes` linearly in capstone's instruction boundaries; a byte
  // capstone cannot decode is skipped.
  template <typename Visit>
  void walk(const std::vector<uint8_t>& bytes, uint64_t address, Visit visit) {
    size_t offset = 0;
    while (offset < bytes.size()) {
      const uint8_t* code = bytes.data() + offset;
      size_t size = bytes.size() - offset;
      uint64_t at = address + offset;
      const uint8_t* start = code;
      if (cs_disasm_iter(handle_, &code, &size, &at, insn_)) {
        visit(*insn_, start, bytes.size() - offset);
        offset += insn_->size;
      } else {
        ++offset;
      }
    }
  }

 private:
  csh handle_ = 0;
  cs_insn* insn_ = nullptr;
  bool ok_ = false;
};

void compareCorpus(const char* path, bool x64) {
  std::optional<CodeSection> section = readTextSection(path);
  if (!section) GTEST_SKIP() << "no code corpus: " << path << " is missing or has no .text section";
  Capstone capstone(x64);
  ASSERT_TRUE(capstone.ok());
  Comparison result;
  capstone.walk(section->bytes, section->address, [&](const cs_insn& insn, const uint8_t* p, size_t available) {
    compareOne(result, insn, p, available, x64);
  });
  report(result, path);
  EXPECT_GT(result.instructions, 10000u);
  EXPECT_EQ(result.mismatchTotal(), 0u);
}

TEST(CapstoneOracle, Real32BitCode) { compareCorpus("/usr/lib/i386-linux-gnu/libc.so.6", false); }

TEST(CapstoneOracle, Real64BitCode) { compareCorpus("/usr/lib/x86_64-linux-gnu/libc.so.6", true); }

void compareRandom(bool x64) {
  Capstone capstone(x64);
  ASSERT_TRUE(capstone.ok());
  std::mt19937 random(x64 ? 64 : 32);  // fixed seeds: the same bytes every run
  Comparison result;
  std::vector<uint8_t> bytes(16);
  for (int round = 0; round < 100000; ++round) {
    for (auto& b : bytes) b = static_cast<uint8_t>(random());
    if (const cs_insn* insn = capstone.first(bytes, 0x00401000))
      compareOne(result, *insn, bytes.data(), bytes.size(), x64);
  }
  report(result, x64 ? "random bytes, x64" : "random bytes, x86");
  EXPECT_EQ(result.mismatchTotal(), 0u);
}

TEST(CapstoneOracle, RandomBytes32Bit) { compareRandom(false); }

TEST(CapstoneOracle, RandomBytes64Bit) { compareRandom(true); }

#else

TEST(CapstoneOracle, NeedsCapstone) {
  GTEST_SKIP() << "capstone (libcapstone-dev for this build's architecture) is not installed: "
                  "the decoder was not compared with it";
}

#endif

}  // namespace
}  // namespace zrk::opcodeLens::testing
