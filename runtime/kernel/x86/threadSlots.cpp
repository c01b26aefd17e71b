// Accessors of the two thread slots, and the walks over the backtrack chain
// that conventional code makes.
#include "runtime/kernel/x86/executionModel.h"

namespace ZRK::Kernel {

TBackTrackBlock* GetBackTrackTop() {
  TBackTrackBlock* top;
  asm volatile("movl %%fs:0x14, %0" : "=r"(top));
  return top;
}

void SetBackTrackTop(TBackTrackBlock* record) { asm volatile("movl %0, %%fs:0x14" : : "r"(record) : "memory"); }

TBackTrackBlock* GetTrapTop() {
  TBackTrackBlock* top;
  asm volatile("movl %%fs:0, %0" : "=r"(top));
  return top;
}

void SetTrapTop(TBackTrackBlock* record) { asm volatile("movl %0, %%fs:0" : : "r"(record) : "memory"); }

unsigned GetBackTrackPoints() {
  unsigned n = 0;
  for (auto* record = GetBackTrackTop(); record != nullptr; record = record->previous) ++n;
  return n;
}

void CheckRetract(const uint32_t* node, uint32_t replacement) {
  auto nodeAddress = reinterpret_cast<uint32_t>(node);
  auto linkAddress = reinterpret_cast<uint32_t>(node + 1);
  for (auto* record = GetBackTrackTop(); record != nullptr; record = record->previous) {
    uint32_t* cell = record->factCursorCell;
    if (cell == nullptr) continue;
    if (*cell == nodeAddress)
      *cell = node[1];
    else if (*cell == linkAddress)
      *cell = replacement;
  }
}

}  // namespace ZRK::Kernel
