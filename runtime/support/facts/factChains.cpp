#include "runtime/support/facts/factChains.h"

#include <cstddef>

#include "runtime/kernel/collectedHeap.h"
#include "runtime/kernel/runTimeError.h"

#if defined(ZRK_X86)
#include "runtime/kernel/x86/executionModel.h"
#endif

namespace ZRK::RunTime {
namespace {

using descriptors::Word;

constexpr uintptr_t scannedMap = 3;
constexpr unsigned heapExhaustedError = 206;

// The item whose next field is link; null for a chain's first field.
rFactItem* itemOfNextField(rFactList* chain, rFactItem** link) {
  if (link == &chain->first) return nullptr;
  return reinterpret_cast<rFactItem*>(reinterpret_cast<uint8_t*>(link) - offsetof(rFactItem, next));
}

#if !defined(ZRK_X86)
// The newest standing cursor of the thread, as the backtrack top is in the
// x86 build.
thread_local StandingFactCursor* standingCursors = nullptr;
#endif

}  // namespace

rFactItem* newFactItem(uintptr_t map, Word value, uintptr_t kind, uintptr_t argument) {
  void* block;
  if (map == scannedMap) {
    block = ZRK::Kernel::AllocHeapWithContext(sizeof(rFactItem), kind, argument);
  } else {
    block = ZRK::Kernel::AllocHeapWCTS(map, sizeof(rFactItem), kind, argument);
    if (block == nullptr) ZRK::Kernel::RunTimeError(heapExhaustedError, {sizeof(rFactItem), sizeof(rFactItem)});
  }
  auto* item = static_cast<rFactItem*>(block);
  *item = {value, nullptr};
  return item;
}

void linkFirst(rFactList* chain, rFactItem* item) {
  item->next = chain->first;
  chain->first = item;
  if (chain->last == nullptr) chain->last = item;
}

void linkLast(rFactList* chain, rFactItem* item) {
  item->next = nullptr;
  if (chain->last != nullptr)
    chain->last->next = item;
  else
    chain->first = item;
  chain->last = item;
}

void unlinkAt(rFactList* chain, rFactItem** link) {
  rFactItem* item = *link;
  *link = item->next;
  if (item->next == nullptr) chain->last = itemOfNextField(chain, link);
}

void AssertANonDetermFactWCTS(uintptr_t map, Word value, rFactList* chain, uintptr_t context, uintptr_t information) {
  linkFirst(chain, newFactItem(map, value, context, information));
}

void AssertZNonDetermFactWCTS(uintptr_t map, Word value, rFactList* chain, uintptr_t context, uintptr_t information) {
  linkLast(chain, newFactItem(map, value, context, information));
}

#if defined(ZRK_X86)
void FinishRetractWCTS(rFactItem* item, rFactItem** link) {
  ZRK::Kernel::CheckRetract(reinterpret_cast<const uint32_t*>(item), reinterpret_cast<uint32_t>(link));
}
#else
StandingFactCursor::StandingFactCursor(Word* cell) : cell_(cell), previous_(standingCursors) { standingCursors = this; }

StandingFactCursor::~StandingFactCursor() { standingCursors = previous_; }

void FinishRetractWCTS(rFactItem* item, rFactItem** link) {
  auto node = reinterpret_cast<Word>(item);
  auto nextField = reinterpret_cast<Word>(&item->next);
  for (StandingFactCursor* c = standingCursors; c != nullptr; c = c->previous_) {
    if (*c->cell_ == node)
      *c->cell_ = reinterpret_cast<Word>(item->next);
    else if (*c->cell_ == nextField)
      *c->cell_ = reinterpret_cast<Word>(link);
  }
}
#endif

}  // namespace ZRK::RunTime
