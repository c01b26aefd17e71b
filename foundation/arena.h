// Arena memory for trees that live as long as one compilation.
//
// Nodes of the syntax tree, their lists, cursors and texts are carved out of
// large chunks by advancing a pointer; nothing is freed one by one and no
// destructor runs, so everything placed here must be trivially destructible.
// Dropping the arena releases the whole tree at once.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace zrk {

class Arena {
 public:
  explicit Arena(std::size_t chunkSize = 64 * 1024) : chunkSize_(chunkSize) {}
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;

  // Raw storage of size bytes aligned to align; never fails short of
  // std::bad_alloc.
  void* allocate(std::size_t size, std::size_t align) {
    std::size_t pad = (align - reinterpret_cast<std::uintptr_t>(next_) % align) % align;
    if (next_ == nullptr || pad + size > remaining_) {
      std::size_t want = size + align > chunkSize_ ? size + align : chunkSize_;
      chunks_.push_back(std::make_unique<std::byte[]>(want));
      next_ = chunks_.back().get();
      remaining_ = want;
      pad = (align - reinterpret_cast<std::uintptr_t>(next_) % align) % align;
    }
    std::byte* p = next_ + pad;
    next_ = p + size;
    remaining_ -= pad + size;
    return p;
  }

  template <class T, class... Args>
  T* make(Args&&... args) {
    static_assert(std::is_trivially_destructible_v<T>, "arena objects are never destroyed");
    return ::new (allocate(sizeof(T), alignof(T))) T{std::forward<Args>(args)...};
  }

  // A copy of text that lives as long as the arena.
  std::u16string_view copy(std::u16string_view text) {
    if (text.empty()) return {};
    auto* p = static_cast<char16_t*>(allocate(text.size() * sizeof(char16_t), alignof(char16_t)));
    std::memcpy(p, text.data(), text.size() * sizeof(char16_t));
    return {p, text.size()};
  }

 private:
  std::size_t chunkSize_;
  std::vector<std::unique_ptr<std::byte[]>> chunks_;
  std::byte* next_ = nullptr;
  std::size_t remaining_ = 0;
};

}  // namespace zrk
