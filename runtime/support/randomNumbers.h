// The language's random numbers: one Mersenne Twister (MT19937, reference
// form) shared by all threads of the process.
//
// Every seeding and draw holds one process-wide lock. The generator starts
// unseeded; the first draw seeds it from the monotonic clock. randomInit
// restarts the sequence of its seed from the first word.
#pragma once

#include <cstdint>

namespace ZRK::RunTime {

void randomInit(uint32_t seed);
// A real in [0, 1): the next word divided by 2^32.
double random_0();
// An unsigned in [0, n): floor(random_0() * n); 0 when n is 0.
uint32_t random_1(uint32_t n);

}  // namespace ZRK::RunTime
