#include "runtime/kernel/interlocked.h"

#include <gtest/gtest.h>

namespace {

TEST(Interlocked, BitTests) {
  int32_t dwords[2] = {0, 0};
  EXPECT_EQ(_InterlockedBitTestAndSetA(dwords, 33), 0);
  EXPECT_EQ(dwords[1], 2);
  EXPECT_EQ(_InterlockedBitTestAndSetA(dwords, 33), 1);
  EXPECT_EQ(_InterlockedBitTestAndResetA(dwords, 33), 1);
  EXPECT_EQ(dwords[1], 0);
}

TEST(Interlocked, OperationsAnswerOldOrNew) {
  struct Case {
    const char* name;
    int32_t start;
    int32_t (*operation)(int32_t*);
    int32_t result;
    int32_t after;
  };
  const Case cases[] = {
      {"and", 0b1100, [](int32_t* t) { return _InterlockedAndA(t, 0b1010); }, 0b1100, 0b1000},
      {"or", 0b1100, [](int32_t* t) { return _InterlockedOrA(t, 0b1010); }, 0b1100, 0b1110},
      {"xor", 0b1100, [](int32_t* t) { return _InterlockedXorA(t, 0b1010); }, 0b1100, 0b0110},
      {"exchange", 5, [](int32_t* t) { return _InterlockedExchangeA(t, 9); }, 5, 9},
      {"add", 5, [](int32_t* t) { return _InterlockedExchangeAddA(t, 3); }, 5, 8},
      {"increment", 5, [](int32_t* t) { return _InterlockedIncrementA(t); }, 6, 6},
      {"decrement", 5, [](int32_t* t) { return _InterlockedDecrementA(t); }, 4, 4},
      {"cas hit", 5, [](int32_t* t) { return _InterlockedCompareExchangeA(t, 7, 5); }, 5, 7},
      {"cas miss", 5, [](int32_t* t) { return _InterlockedCompareExchangeA(t, 7, 6); }, 5, 5},
  };
  for (const auto& c : cases) {
    int32_t value = c.start;
    EXPECT_EQ(c.operation(&value), c.result) << c.name;
    EXPECT_EQ(value, c.after) << c.name;
  }
}

TEST(Interlocked, NarrowAndWideForms) {
  int8_t byte = 0x0F;
  EXPECT_EQ(_InterlockedAnd8A(&byte, 0x3C), 0x0F);
  EXPECT_EQ(byte, 0x0C);
  EXPECT_EQ(_InterlockedOr8A(&byte, 0x01), 0x0C);
  EXPECT_EQ(_InterlockedXor8A(&byte, 0x0D), 0x0D);
  EXPECT_EQ(_InterlockedExchange8A(&byte, 7), 0);
  int16_t half = 0x00FF;
  EXPECT_EQ(_InterlockedAnd16A(&half, 0x0F0F), 0x00FF);
  EXPECT_EQ(_InterlockedOr16A(&half, 0x1000), 0x000F);
  EXPECT_EQ(_InterlockedXor16A(&half, 0x100F), 0x100F);
  EXPECT_EQ(_InterlockedIncrement16A(&half), 1);
  EXPECT_EQ(_InterlockedDecrement16A(&half), 0);
  EXPECT_EQ(_InterlockedCompareExchange16A(&half, 4, 0), 0);
  EXPECT_EQ(half, 4);
  alignas(8) int64_t wide = 0x100000002;
  EXPECT_EQ(_InterlockedCompareExchange64A(&wide, 9, 8, 2, 1), 0x100000002);
  EXPECT_EQ(wide, 0x800000009);
}

}  // namespace
