#include <gtest/gtest.h>

#include <random>

#include "runtime/support/randomNumbers.h"

namespace ZRK::RunTime {
namespace {

TEST(RandomNumbers, ReferenceSequenceOfSeed5489) {
  randomInit(5489);
  EXPECT_EQ(random_0(), 3499211612.0 / 4294967296.0);
  // The standard library's mt19937 is the reference generator; compare
  // beyond one regeneration of the state.
  std::mt19937 reference(5489);
  reference();
  for (int i = 1; i < 2 * 624; ++i) ASSERT_EQ(random_0(), reference() / 4294967296.0) << "draw " << i;
}

TEST(RandomNumbers, ReseedRestartsTheSequence) {
  randomInit(42);
  double first = random_0();
  random_0();
  randomInit(42);
  EXPECT_EQ(random_0(), first);
}

TEST(RandomNumbers, BoundedDraws) {
  randomInit(1);
  EXPECT_EQ(random_1(0), 0u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(random_1(1), 0u);
  std::mt19937 reference(1);
  reference();
  reference();
  reference();
  reference();
  randomInit(1);
  for (int i = 0; i < 4; ++i) random_1(6);
  for (int i = 0; i < 1000; ++i) {
    uint32_t n = random_1(6);
    ASSERT_LT(n, 6u);
    ASSERT_EQ(n, static_cast<uint32_t>(reference() / 4294967296.0 * 6));
  }
}

TEST(RandomNumbers, UnseededGeneratorDraws) {
  // Whatever the clock seeds, draws lie in [0, 1).
  for (int i = 0; i < 10; ++i) {
    double r = random_0();
    EXPECT_GE(r, 0.0);
    EXPECT_LT(r, 1.0);
  }
}

}  // namespace
}  // namespace ZRK::RunTime
