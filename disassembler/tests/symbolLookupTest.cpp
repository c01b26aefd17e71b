// Names of addresses: the debugger's, through import thunks, within bounds.
#include "disassembler/applicationBounds.h"

#include <cstdio>
#include <string>

#include "disassembler/tests/decoderTestSupport.h"

namespace zrk::opcodeLens::testing {
namespace {

constexpr uint64_t thunk = 0x00402000;
constexpr uint64_t slot = 0x00405000;
constexpr uint64_t routine = 0x10001000;

// call thunk, from 00401000
const char* callThunk = "e8 fb 0f 00 00";

void writeThunk(uint64_t at, uint64_t slotAddress) {
  debuggee().write(at, {0xFF, 0x25});
  debuggee().writeDword(at + 2, static_cast<uint32_t>(slotAddress));
  debuggee().write(at + 6, {0x90});
}

TEST_F(DecoderTest, ThunkShowsTheNameItsSlotPointsTo) {
  debuggee().names[thunk] = u"???";
  writeThunk(thunk, slot);
  debuggee().writeDword(slot, routine);
  debuggee().names[routine] = u"Sleep";
  expectGoldens({{callThunk, "call", "Sleep (00402000) \u2193", 5}});
}

TEST_F(DecoderTest, ThunkChainsAreFollowed) {
  writeThunk(thunk, slot);
  debuggee().writeDword(slot, 0x00403000);
  writeThunk(0x00403000, 0x00405010);
  debuggee().writeDword(0x00405010, routine);
  debuggee().names[routine] = u"Sleep";
  expectGoldens({{callThunk, "call", "Sleep (00402000) \u2193", 5}});
}

TEST_F(DecoderTest, ThunkCycleEndsWithoutAName) {
  writeThunk(thunk, slot);
  debuggee().writeDword(slot, static_cast<uint32_t>(thunk));
  expectGoldens({{callThunk, "call", "00402000 \u2193", 5}});
  EXPECT_LE(debuggee().namesAsked.size(), 10u);
}

TEST_F(DecoderTest, UnreadableSlotOrOtherBytesGiveNoName) {
  writeThunk(thunk, slot);  // the slot itself is not readable
  expectGoldens({{callThunk, "call", "00402000 \u2193", 5}});
  debuggee() = {};
  debuggee().write(thunk, {0xFF, 0x15, 0, 0, 0, 0, 0});  // an indirect call is no thunk
  expectGoldens({{callThunk, "call", "00402000 \u2193", 5}});
  debuggee() = {};
  debuggee().write(thunk, {0xFF, 0x25, 0, 0x50});  // fewer than 7 bytes readable
  expectGoldens({{callThunk, "call", "00402000 \u2193", 5}});
}

// push imm32 of `value`.
std::string pushImmediate(uint64_t value) {
  char hex[32];
  std::snprintf(hex, sizeof hex, "68 %02x %02x %02x %02x", static_cast<unsigned>(value & 0xFF),
                static_cast<unsigned>(value >> 8 & 0xFF), static_cast<unsigned>(value >> 16 & 0xFF),
                static_cast<unsigned>(value >> 24 & 0xFF));
  return hex;
}

TEST_F(DecoderTest, OnlyPlausibleAddressesAreNamed) {
  const uint64_t lowest = static_cast<uint64_t>(applicationBounds().lowest);
  exportLine("68 10 00 00 00");
  exportLine(pushImmediate(lowest));  // the lowest application address itself
  EXPECT_TRUE(debuggee().namesAsked.empty());
  exportLine(pushImmediate(lowest + 1));
  EXPECT_EQ(debuggee().namesAsked, std::vector<uint64_t>{lowest + 1});
}

TEST_F(DecoderTest, TheHighestApplicationAddressIsNeverNamed) {
  const uint64_t highest = static_cast<uint64_t>(applicationBounds().highest);
  exportLine("eb fe", highest);
  EXPECT_TRUE(debuggee().namesAsked.empty());
  exportLine("eb fe", highest - 1);
  EXPECT_EQ(debuggee().namesAsked, std::vector<uint64_t>{highest - 1});
}

TEST_F(DecoderTest, LongModeThunkSlotIsRelativeToTheThunk) {
  const uint64_t base = 0x0000000140001000ull;
  debuggee().write(base + 0x100, {0xFF, 0x25, 0xFA, 0x0F, 0x00, 0x00, 0x90});  // slot at +0x1100
  debuggee().writeDword(base + 0x1100, routine);
  debuggee().names[routine] = u"Sleep";
  expectGoldens({{"e8 fb 00 00 00", "call", "Sleep (0000000140001100) \u2193", 5}}, base, longModeFlag);
}

TEST_F(DecoderTest, AddressesWithTheTopBitSetAreNeverNamed) {
  exportLine("eb fe", 0x8000000000000000ull, longModeFlag);
  EXPECT_TRUE(debuggee().namesAsked.empty());
}

TEST_F(DecoderTest, ALongNameIsCutAtTheOperandBuffer) {
  debuggee().names[0x00403000] = std::u16string(300, u'n');
  Line line = exportLine("a1 00 30 40 00");
  EXPECT_EQ(line.length, 5);
  EXPECT_EQ(line.text, shown("mov", "eax, [" + std::string(199 - 6, 'n')));
}

}  // namespace
}  // namespace zrk::opcodeLens::testing
