// The kernel's atomic operations, exported under plain names for compiled
// code: each is one atomic read-modify-write of the addressed memory.
// "Old" results are the value before the operation, "new" after it. The
// and, or and xor forms are compare-and-exchange loops.
#pragma once

#include <cstdint>

#include "foundation/callingConvention.h"

extern "C" {
// Bit b & 31 of dword b >> 5; the old bit.
int8_t ZRK_STDCALL _InterlockedBitTestAndSetA(int32_t* dwords, int32_t b);
int8_t ZRK_STDCALL _InterlockedBitTestAndResetA(int32_t* dwords, int32_t b);
int8_t ZRK_STDCALL _InterlockedAnd8A(int8_t* target, int8_t value);
int8_t ZRK_STDCALL _InterlockedOr8A(int8_t* target, int8_t value);
int8_t ZRK_STDCALL _InterlockedXor8A(int8_t* target, int8_t value);
int8_t ZRK_STDCALL _InterlockedExchange8A(int8_t* target, int8_t value);
int16_t ZRK_STDCALL _InterlockedAnd16A(int16_t* target, int16_t value);
int16_t ZRK_STDCALL _InterlockedOr16A(int16_t* target, int16_t value);
int16_t ZRK_STDCALL _InterlockedXor16A(int16_t* target, int16_t value);
int16_t ZRK_STDCALL _InterlockedCompareExchange16A(int16_t* target, int16_t exchange, int16_t comparand);
int16_t ZRK_STDCALL _InterlockedIncrement16A(int16_t* target);
int16_t ZRK_STDCALL _InterlockedDecrement16A(int16_t* target);
int32_t ZRK_STDCALL _InterlockedAndA(int32_t* target, int32_t value);
int32_t ZRK_STDCALL _InterlockedOrA(int32_t* target, int32_t value);
int32_t ZRK_STDCALL _InterlockedXorA(int32_t* target, int32_t value);
int32_t ZRK_STDCALL _InterlockedCompareExchangeA(int32_t* target, int32_t exchange, int32_t comparand);
int32_t ZRK_STDCALL _InterlockedExchangeA(int32_t* target, int32_t value);
int32_t ZRK_STDCALL _InterlockedExchangeAddA(int32_t* target, int32_t value);
int32_t ZRK_STDCALL _InterlockedIncrementA(int32_t* target);
int32_t ZRK_STDCALL _InterlockedDecrementA(int32_t* target);
// The exchange and comparand as (low, high) word pairs.
int64_t ZRK_STDCALL _InterlockedCompareExchange64A(int64_t* target, uint32_t exchangeLow, uint32_t exchangeHigh,
                                                   uint32_t comparandLow, uint32_t comparandHigh);
}
