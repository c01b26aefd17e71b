// Reading and building the GUI library's lists and structures on the
// collected heap.
//
// Blocks are allocated plainly: they are booked under whatever memory-profile
// context the caller has open. A ListBuilder holds collected pointers and
// must live on the stack, where the collector sees it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/jui/juiStructures.h"

namespace ZRK_JUI {

inline bool isEmptyList(const ListCell* list) { return list == nullptr || list == emptyList; }

// Calls visit(head) for every cell, in list order.
template <typename Visit>
void forEachHead(const ListCell* list, Visit visit) {
  for (; !isEmptyList(list); list = list->tail) visit(list->head);
}

size_t listLength(const ListCell* list);

// The integer a cell of an integer list holds.
inline intptr_t integerHead(const void* head) { return reinterpret_cast<intptr_t>(head); }

// A terminated copy of text.
const char16_t* newString(std::u16string_view text);

// A cleared block for one structure that may hold collected pointers.
template <typename T>
T* newRecord() {
  return static_cast<T*>(ZRK::Kernel::AllocHeap(sizeof(T)));
}

// Appends cells at the end of a list that starts empty.
class ListBuilder {
 public:
  // A cell whose head is a collected pointer (scanned).
  void appendPointer(const void* head);
  // A cell whose head is a plain integer (not scanned).
  void appendInteger(intptr_t value);
  ListCell* list() const { return first_; }

 private:
  void link(ListCell* cell);
  ListCell* first_ = emptyList;
  ListCell* last_ = nullptr;
};

// Cells put in front of a list.
ListCell* prependPointer(const void* head, ListCell* tail);
ListCell* prependInteger(intptr_t value, ListCell* tail);

}  // namespace ZRK_JUI
