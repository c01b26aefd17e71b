// The singly linked lists of the syntax tree.
//
// A list is a pointer to its first cell; the empty list is the null pointer.
// Cells hold untyped element pointers so that the grammar can build lists of
// any domain with one cell type; List<T> is the typed view readers use. T is
// always a pointer type (a node of some domain). Cells live in an arena and
// are shared: appending to a finished list is never done, new lists are made.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <iterator>

#include "foundation/arena.h"

namespace zrk {

struct ListCell {
  const void* value;
  const ListCell* next;
};

template <class T>
class List {
  static_assert(std::is_pointer_v<T>, "lists hold node pointers");

 public:
  class iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = const T*;
    using reference = T;
    iterator() = default;
    explicit iterator(const ListCell* c) : cell_(c) {}
    T operator*() const { return static_cast<T>(const_cast<void*>(cell_->value)); }
    iterator& operator++() { cell_ = cell_->next; return *this; }
    iterator operator++(int) { iterator old = *this; cell_ = cell_->next; return old; }
    bool operator==(const iterator&) const = default;

   private:
    const ListCell* cell_ = nullptr;
  };

  constexpr List() = default;
  explicit constexpr List(const ListCell* first) : first_(first) {}

  iterator begin() const { return iterator(first_); }
  iterator end() const { return iterator(); }
  bool empty() const { return first_ == nullptr; }
  std::size_t size() const {
    std::size_t n = 0;
    for (auto c = first_; c; c = c->next) ++n;
    return n;
  }
  T front() const { return *begin(); }
  T back() const {
    auto c = first_;
    while (c->next) c = c->next;
    return static_cast<T>(const_cast<void*>(c->value));
  }
  // The list without its first element (the empty list stays empty).
  List tail() const { return List(first_ ? first_->next : nullptr); }
  const ListCell* cells() const { return first_; }

 private:
  const ListCell* first_ = nullptr;
};

// Builds a list front to back: one cell per element, linked after the last.
class ListBuilder {
 public:
  explicit ListBuilder(Arena& arena) : arena_(arena) {}
  void append(const void* value) {
    auto* cell = arena_.make<ListCell>(value, nullptr);
    if (last_) last_->next = cell; else first_ = cell;
    last_ = cell;
  }
  template <class T>
  void appendAll(List<T> list) { for (T x : list) append(x); }
  const ListCell* first() const { return first_; }
  template <class T>
  List<T> list() const { return List<T>(first_); }

 private:
  Arena& arena_;
  ListCell* first_ = nullptr;
  ListCell* last_ = nullptr;
};

template <class T>
List<T> makeList(Arena& arena, std::initializer_list<T> elements) {
  ListBuilder b(arena);
  for (T x : elements) b.append(x);
  return b.list<T>();
}

// a followed by b; b's cells are shared, a's are copied.
template <class T>
List<T> concat(Arena& arena, List<T> a, List<T> b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  ListBuilder out(arena);
  out.appendAll(a);
  auto* first = const_cast<ListCell*>(out.first());
  auto* last = first;
  while (last->next) last = const_cast<ListCell*>(last->next);
  last->next = b.cells();
  return List<T>(first);
}

}  // namespace zrk
