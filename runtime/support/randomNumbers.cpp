#include "runtime/support/randomNumbers.h"

#include <array>
#include <chrono>
#include <cmath>
#include <mutex>

namespace ZRK::RunTime {
namespace {

constexpr int stateSize = 624;
constexpr int shift = 397;

struct Generator {
  std::array<uint32_t, stateSize> mt{};
  int index = 0;
  int countdown = 1;  // words left before the next regeneration
  bool seeded = false;
};

// Static storage, no destructor to run: the lock and the state stay valid
// for draws made while the process ends.
std::mutex generatorLock;
Generator generator;

void seed(Generator& g, uint32_t s) {
  g.mt[0] = s;
  for (int i = 1; i < stateSize; ++i) g.mt[i] = 0x6C078965u * (g.mt[i - 1] ^ (g.mt[i - 1] >> 30)) + i;
  g.countdown = 1;
  g.seeded = true;
}

void twist(Generator& g) {
  for (int i = 0; i < stateSize; ++i) {
    uint32_t y = (g.mt[i] & 0x80000000u) | (g.mt[(i + 1) % stateSize] & 0x7FFFFFFFu);
    uint32_t next = y >> 1;
    if (y & 1) next ^= 0x9908B0DFu;
    g.mt[i] = g.mt[(i + shift) % stateSize] ^ next;
  }
}

uint32_t nextWord(Generator& g) {
  if (--g.countdown == 0) {
    if (!g.seeded) {
      auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
      seed(g, static_cast<uint32_t>(ticks));
    }
    twist(g);
    g.countdown = stateSize;
    g.index = 0;
  }
  uint32_t y = g.mt[g.index++];
  y ^= y >> 11;
  y ^= (y << 7) & 0x9D2C5680u;
  y ^= (y << 15) & 0xEFC60000u;
  y ^= y >> 18;
  return y;
}

double nextReal(Generator& g) { return nextWord(g) / 4294967296.0; }

}  // namespace

void randomInit(uint32_t s) {
  std::lock_guard lock(generatorLock);
  seed(generator, s);
}

double random_0() {
  std::lock_guard lock(generatorLock);
  return nextReal(generator);
}

uint32_t random_1(uint32_t n) {
  std::lock_guard lock(generatorLock);
  return static_cast<uint32_t>(std::floor(nextReal(generator) * n));
}

}  // namespace ZRK::RunTime
