#include "platform/jui/juiLists.h"

#include "runtime/kernel/runTimeError.h"

namespace ZRK_JUI {

namespace {

constexpr unsigned heapExhausted = 206;

ListCell* integerCell() {
  ListCell* cell = ZRK::Kernel::MEM_alloc_listElementWCAP();
  // The typed cell routine answers null where the others raise.
  if (cell == nullptr) ZRK::Kernel::RunTimeError(heapExhausted, {sizeof(ListCell), sizeof(ListCell)});
  return cell;
}

}  // namespace

size_t listLength(const ListCell* list) {
  size_t n = 0;
  forEachHead(list, [&](const void*) { ++n; });
  return n;
}

const char16_t* newString(std::u16string_view text) {
  auto* copy = static_cast<char16_t*>(ZRK::Kernel::AllocAtomicHeap((text.size() + 1) * sizeof(char16_t)));
  text.copy(copy, text.size());
  copy[text.size()] = 0;
  return copy;
}

void ListBuilder::link(ListCell* cell) {
  cell->tail = emptyList;
  (last_ ? last_->tail : first_) = cell;
  last_ = cell;
}

void ListBuilder::appendPointer(const void* head) {
  ListCell* cell = ZRK::Kernel::MEM_alloc_listElementP();
  cell->head = const_cast<void*>(head);
  link(cell);
}

void ListBuilder::appendInteger(intptr_t value) {
  ListCell* cell = integerCell();
  cell->head = reinterpret_cast<void*>(value);
  link(cell);
}

ListCell* prependPointer(const void* head, ListCell* tail) {
  ListCell* cell = ZRK::Kernel::MEM_alloc_listElementP();
  cell->head = const_cast<void*>(head);
  cell->tail = tail;
  return cell;
}

ListCell* prependInteger(intptr_t value, ListCell* tail) {
  ListCell* cell = integerCell();
  cell->head = reinterpret_cast<void*>(value);
  cell->tail = tail;
  return cell;
}

}  // namespace ZRK_JUI
