#include "runtime/kernel/interlocked.h"

#include <atomic>

namespace {

template <typename T, typename Operation>
T updateLoop(T* target, Operation operation) {
  std::atomic_ref<T> cell(*target);
  T old = cell.load();
  while (!cell.compare_exchange_weak(old, static_cast<T>(operation(old)))) {
  }
  return old;
}

template <typename T>
T compareExchange(T* target, T exchange, T comparand) {
  std::atomic_ref<T>(*target).compare_exchange_strong(comparand, exchange);
  return comparand;
}

int8_t bitTest(int32_t* dwords, int32_t b, bool set) {
  int32_t mask = int32_t(uint32_t(1) << (b & 31));
  std::atomic_ref<int32_t> cell(dwords[b >> 5]);
  int32_t old = set ? cell.fetch_or(mask) : cell.fetch_and(~mask);
  return (old & mask) ? 1 : 0;
}

}  // namespace

extern "C" {
int8_t ZRK_STDCALL _InterlockedBitTestAndSetA(int32_t* d, int32_t b) { return bitTest(d, b, true); }
int8_t ZRK_STDCALL _InterlockedBitTestAndResetA(int32_t* d, int32_t b) { return bitTest(d, b, false); }
int8_t ZRK_STDCALL _InterlockedAnd8A(int8_t* t, int8_t v) { return updateLoop(t, [v](int8_t o) { return o & v; }); }
int8_t ZRK_STDCALL _InterlockedOr8A(int8_t* t, int8_t v) { return updateLoop(t, [v](int8_t o) { return o | v; }); }
int8_t ZRK_STDCALL _InterlockedXor8A(int8_t* t, int8_t v) { return updateLoop(t, [v](int8_t o) { return o ^ v; }); }
int8_t ZRK_STDCALL _InterlockedExchange8A(int8_t* t, int8_t v) { return std::atomic_ref<int8_t>(*t).exchange(v); }
int16_t ZRK_STDCALL _InterlockedAnd16A(int16_t* t, int16_t v) { return updateLoop(t, [v](int16_t o) { return o & v; }); }
int16_t ZRK_STDCALL _InterlockedOr16A(int16_t* t, int16_t v) { return updateLoop(t, [v](int16_t o) { return o | v; }); }
int16_t ZRK_STDCALL _InterlockedXor16A(int16_t* t, int16_t v) { return updateLoop(t, [v](int16_t o) { return o ^ v; }); }
int16_t ZRK_STDCALL _InterlockedCompareExchange16A(int16_t* t, int16_t e, int16_t c) { return compareExchange(t, e, c); }
int16_t ZRK_STDCALL _InterlockedIncrement16A(int16_t* t) { return int16_t(std::atomic_ref<int16_t>(*t).fetch_add(1) + 1); }
int16_t ZRK_STDCALL _InterlockedDecrement16A(int16_t* t) { return int16_t(std::atomic_ref<int16_t>(*t).fetch_sub(1) - 1); }
int32_t ZRK_STDCALL _InterlockedAndA(int32_t* t, int32_t v) { return updateLoop(t, [v](int32_t o) { return o & v; }); }
int32_t ZRK_STDCALL _InterlockedOrA(int32_t* t, int32_t v) { return updateLoop(t, [v](int32_t o) { return o | v; }); }
int32_t ZRK_STDCALL _InterlockedXorA(int32_t* t, int32_t v) { return updateLoop(t, [v](int32_t o) { return o ^ v; }); }
int32_t ZRK_STDCALL _InterlockedCompareExchangeA(int32_t* t, int32_t e, int32_t c) { return compareExchange(t, e, c); }
int32_t ZRK_STDCALL _InterlockedExchangeA(int32_t* t, int32_t v) { return std::atomic_ref<int32_t>(*t).exchange(v); }
int32_t ZRK_STDCALL _InterlockedExchangeAddA(int32_t* t, int32_t v) { return std::atomic_ref<int32_t>(*t).fetch_add(v); }
int32_t ZRK_STDCALL _InterlockedIncrementA(int32_t* t) { return std::atomic_ref<int32_t>(*t).fetch_add(1) + 1; }
int32_t ZRK_STDCALL _InterlockedDecrementA(int32_t* t) { return std::atomic_ref<int32_t>(*t).fetch_sub(1) - 1; }
int64_t ZRK_STDCALL _InterlockedCompareExchange64A(int64_t* t, uint32_t el, uint32_t eh, uint32_t cl, uint32_t ch) {
  return compareExchange(t, int64_t(uint64_t(eh) << 32 | el), int64_t(uint64_t(ch) << 32 | cl));
}
}
