// The candidate rules of the stack search, on a stack and a memory map
// made up by the test: which words count as return addresses, where the
// search starts, how far it goes.
#include "runtime/kernel/stackSourceSearch.h"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace ZRK::Kernel {
namespace {

using zrk::platform::MemoryMap;
using zrk::platform::MemoryMapping;

constexpr uintptr_t w = sizeof(uintptr_t);
constexpr size_t stackWords = 64;  // searched: (63 * w) / (4 * w) - 2 = 13 words
constexpr uintptr_t code = 0x400000;  // executable, outside the stack
constexpr uintptr_t runTimeCode = 0x480000;  // positions in a .cpp source
constexpr uintptr_t data = 0x600000;  // readable and writable, not code
constexpr uintptr_t fill = static_cast<uintptr_t>(0xCCCCCCCCCCCCCCCCull);

struct FakeStack {
  std::vector<uintptr_t> words = std::vector<uintptr_t>(stackWords, 0);
  uintptr_t at(size_t i) const { return reinterpret_cast<uintptr_t>(words.data() + i); }
  StackExtent extent() const { return {at(0), at(stackWords)}; }
  // A saved frame pointer at i - 1 and return address v at i.
  void frame(size_t i, uintptr_t v, uintptr_t f) { words[i - 1] = f, words[i] = v; }
};

// The stack's words are writable up to word 48, read-only above; the
// stack is executable when asked (to tell the stack rule from the code
// rule).
MemoryMap memoryFor(const FakeStack& stack, bool stackIsCode = false) {
  return MemoryMap({{code, code + 0x10000, true, false, true},
                    {runTimeCode, runTimeCode + 0x1000, true, false, true},
                    {data, data + 0x1000, true, true, false},
                    {fill & ~uintptr_t(0xFFF), (fill & ~uintptr_t(0xFFF)) + 0x1000, true, false, true},
                    {stack.at(0), stack.at(48), true, true, stackIsCode},
                    {stack.at(48), stack.at(stackWords), true, false, stackIsCode}});
}

// Answers "prog.zrk" with the address's low bits as the line, or a run-time
// source for runTimeCode; records what was asked.
struct Lookup {
  std::vector<uintptr_t> asked;
  PositionLookup function() {
    return [this](uintptr_t address) -> std::optional<SourcePosition> {
      asked.push_back(address);
      if (address >= runTimeCode && address < runTimeCode + 0x1000) return SourcePosition{1, u"kernel.cpp"};
      return SourcePosition{static_cast<unsigned>(address & 0xFFF), u"prog.zrk"};
    };
  }
};

struct Case {
  const char* what;
  std::function<void(FakeStack&)> build;
  bool stackIsCode;
  unsigned line;  // 0: nothing found
};

const Case cases[] = {
    {"a frame link and a code address", [](FakeStack& s) { s.frame(4, code + 0x11, s.at(20)); }, false, 0x10},
    {"the first of two", [](FakeStack& s) { s.frame(4, code + 0x21, s.at(20)), s.frame(8, code + 0x31, s.at(30)); },
     false, 0x20},
    {"below the lowest code address", [](FakeStack& s) { s.frame(4, 0x8000, s.at(20)); }, false, 0},
    {"the fill pattern", [](FakeStack& s) { s.frame(4, fill, s.at(20)); }, false, 0},
    {"not code", [](FakeStack& s) { s.frame(4, data + 0x10, s.at(20)); }, false, 0},
    {"an address in the stack", [](FakeStack& s) { s.frame(4, s.at(30), s.at(20)); }, true, 0},
    {"a frame link not aligned", [](FakeStack& s) { s.frame(4, code + 0x11, s.at(20) + 1); }, false, 0},
    {"a frame link below its slot", [](FakeStack& s) { s.frame(4, code + 0x11, s.at(2)); }, false, 0},
    {"a frame link at its own slot", [](FakeStack& s) { s.frame(4, code + 0x11, s.at(4)); }, false, 0},
    {"a frame link at the base", [](FakeStack& s) { s.frame(4, code + 0x11, s.at(stackWords)); }, false, 0},
    {"a frame link of fill", [](FakeStack& s) { s.frame(4, code + 0x11, fill); }, false, 0},
    {"a frame link to read-only memory", [](FakeStack& s) { s.frame(4, code + 0x11, s.at(50)); }, false, 0},
    {"a frame link whose second word is read-only", [](FakeStack& s) { s.frame(4, code + 0x11, s.at(47)); }, false, 0},
    {"a run-time source is passed over",
     [](FakeStack& s) { s.frame(4, runTimeCode + 0x11, s.at(20)), s.frame(6, code + 0x41, s.at(20)); }, false, 0x40},
    {"the last word searched", [](FakeStack& s) { s.frame(12, code + 0x51, s.at(20)); }, false, 0x50},
    {"past the searched words", [](FakeStack& s) { s.frame(13, code + 0x51, s.at(20)); }, false, 0},
    {"the word at the top has no link below it", [](FakeStack& s) { s.words[0] = code + 0x11; }, false, 0},
};

TEST(StackSourceSearch, CandidateRules) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeStack stack;
    c.build(stack);
    Lookup lookup;
    auto found = searchStackForSourcePosition(stack.extent(), 0, memoryFor(stack, c.stackIsCode), lookup.function());
    if (c.line == 0) {
      EXPECT_FALSE(found) << (found ? "a position was found" : "");
      continue;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(found->line, c.line) << "the line of the address before the return address";
    EXPECT_EQ(lookup.asked.back() & 0xFFF, c.line);
  }
}

TEST(StackSourceSearch, StartsAtTheStackPositionInsideTheStack) {
  FakeStack stack;
  stack.frame(4, code + 0x11, stack.at(20));
  stack.frame(12, code + 0x21, stack.at(20));
  Lookup lookup;
  MemoryMap memory = memoryFor(stack);
  auto found = searchStackForSourcePosition(stack.extent(), stack.at(10), memory, lookup.function());
  ASSERT_TRUE(found);
  EXPECT_EQ(found->line, 0x20u) << "the word below the stack position is not searched";
  found = searchStackForSourcePosition(stack.extent(), stack.at(stackWords) + 64, memory, lookup.function());
  ASSERT_TRUE(found);
  EXPECT_EQ(found->line, 0x10u) << "a position outside the stack starts at its top";
}

TEST(StackSourceSearch, NeverReadsPastTheBase) {
  // Started near the base, the count of words would run past it; the
  // vector's end is where a sanitised build would notice.
  FakeStack stack;
  stack.frame(stackWords - 1, code + 0x61, stack.at(stackWords - 1));
  Lookup lookup;
  EXPECT_FALSE(searchStackForSourcePosition(stack.extent(), stack.at(stackWords - 3), memoryFor(stack),
                                            lookup.function()));
}

TEST(StackSourceSearch, TinyOrEmptyStacksAreNotSearched) {
  FakeStack stack;
  Lookup lookup;
  for (size_t words : {size_t(0), size_t(1), size_t(8)}) {
    StackExtent extent{stack.at(0), stack.at(words)};
    EXPECT_FALSE(searchStackForSourcePosition(extent, 0, memoryFor(stack), lookup.function()));
  }
  EXPECT_TRUE(lookup.asked.empty());
}

}  // namespace
}  // namespace ZRK::Kernel
