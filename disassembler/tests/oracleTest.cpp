// The decoder beside capstone, a decoder we did not write, over real code
// and random bytes: lengths and mnemonics must agree (through aliases, other
// names of the same instruction), and every disagreement must fall in a
// named divergence class (divergenceClasses.cpp). Each run prints the count
// of every class, "???" lines included.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <string_view>

#include "disassembler/instructionDecoder.h"
#include "disassembler/tests/codeCorpus.h"
#include "disassembler/tests/divergenceClasses.h"
#include "foundation/ustring.h"

#if ZRK_HAVE_CAPSTONE
#include <capstone/capstone.h>
#endif

namespace zrk::opcodeLens::testing {
namespace {

#if ZRK_HAVE_CAPSTONE

Reading decodeOurs(const uint8_t* bytes, size_t available, uint64_t address, bool x64) {
  InstructionDecoder decoder({nullptr, nullptr}, address, x64 ? longModeFlag : 0,
                             {bytes, std::min<size_t>(available, instructionWindow)});
  try {
    decoder.decodeInstruction();
  } catch (const BytesExhausted&) {
    return {"", "", 0};
  }
  return {toUtf8(decoder.mnemonicText.view()), toUtf8(decoder.operandText.view()), decoder.position};
}

struct Tally {
  size_t count = 0;
  size_t unknown = 0;   // of them, lines whose mnemonic holds "???"
  std::string example;  // the bytes of the first one
};

struct Comparison {
  size_t instructions = 0;
  size_t agreeing = 0;
  std::map<const DivergenceClass*, Tally> classes;
  std::map<std::string, Tally> unexplained;  // by "theirs / ours (lengths)"
  size_t unexplainedTotal() const {
    size_t total = 0;
    for (auto& [pair, tally] : unexplained) total += tally.count;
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
  Reading ours = decodeOurs(p, available, insn.address, x64);
  Reading theirs{insn.mnemonic, insn.op_str, insn.size};
  if (sameInstruction(theirs, ours)) {
    ++result.agreeing;
    return;
  }
  auto note = [&](Tally& tally) {
    if (tally.count++ == 0) tally.example = hexOf(p, insn.size);
    if (ours.mnemonic.find("???") != std::string::npos) ++tally.unknown;
  };
  Encoding encoding = splitEncoding({p, std::min<size_t>(available, 16)}, x64);
  if (const DivergenceClass* divergence = explainDivergence(encoding, theirs, ours)) {
    note(result.classes[divergence]);
    return;
  }
  note(result.unexplained[theirs.mnemonic + " / " + ours.mnemonic + " (" + std::to_string(theirs.length) + "/" +
                          std::to_string(ours.length) + ")"]);
}

// Every class with its count, so that a reader sees what is excluded.
void report(const Comparison& result, const char* corpus) {
  std::printf("%s: %zu instructions, %zu agree\n", corpus, result.instructions, result.agreeing);
  for (const DivergenceClass& divergence : divergenceClasses()) {
    auto found = result.classes.find(&divergence);
    Tally tally = found == result.classes.end() ? Tally{} : found->second;
    std::printf("  %-45s %7zu (??? %zu)%s%s\n", divergence.name, tally.count, tally.unknown,
                tally.example.empty() ? "" : ", e.g. ", tally.example.c_str());
  }
  for (auto& [pair, tally] : result.unexplained)
    std::printf("  UNEXPLAINED %s x%zu, e.g. %s\n", pair.c_str(), tally.count, tally.example.c_str());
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
  EXPECT_EQ(result.unexplainedTotal(), 0u);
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
  EXPECT_EQ(result.unexplainedTotal(), 0u);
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
