// Arena memory for trees that live as long as one compilation.
//
// Nodes of the syntax tree, their lists, cursors and texts are carved out of
// large chunks by advancing a pointer; nothing is freed one by one and no
// destructor runs, so everything placed here must be trivially destructible.
// Dropping the arena releases the whole tree at once.
//
// Chunks are not cleared: whoever places an object writes every byte it
// later reads. They grow geometrically (each new chunk twice the last, up to
// maxChunkSize), so a large tree takes few chunks and a small one little
// memory. An arena made over an ArenaPool takes its chunks from the pool and
// gives them back when it goes, so the parses of one compilation reuse
// memory that is already mapped instead of faulting in fresh pages. Chunks
// come from the C++ heap unless the arena or pool is given another source
// (platform's pageArenaChunks: whole pages, advised for huge pages).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace zrk {

// A block of raw memory that an arena carves.
struct ArenaChunk {
  std::byte* data = nullptr;
  std::size_t size = 0;
};

inline constexpr std::size_t arenaChunkAlignment = 64;

inline ArenaChunk newArenaChunk(std::size_t size) {
  return {static_cast<std::byte*>(::operator new(size, std::align_val_t{arenaChunkAlignment})), size};
}
// The unsized form: compilers that leave sized deallocation off by default
// (clang before 19) do not declare the sized aligned one.
inline void deleteArenaChunk(ArenaChunk chunk) {
  ::operator delete(chunk.data, std::align_val_t{arenaChunkAlignment});
}

// Where chunks come from and go back to. allocate answers a chunk of at
// least the size asked (its size says how much), aligned to
// arenaChunkAlignment, or raises std::bad_alloc.
struct ArenaChunkSource {
  ArenaChunk (*allocate)(std::size_t size);
  void (*release)(ArenaChunk chunk);
};
inline constexpr ArenaChunkSource heapArenaChunks{newArenaChunk, deleteArenaChunk};

// The chunks arenas have given back, kept for the next arena of the same
// owner (one compilation, one parser object). Not shared between threads.
// The pool must outlive every arena made over it; it frees what it keeps
// when it goes.
class ArenaPool {
 public:
  explicit ArenaPool(ArenaChunkSource source = heapArenaChunks) : source_(source) {}
  ArenaPool(const ArenaPool&) = delete;
  ArenaPool& operator=(const ArenaPool&) = delete;
  ~ArenaPool() {
    for (ArenaChunk c : free_) source_.release(c);
  }

  // A kept chunk of at least size bytes (the largest kept one when several
  // fit), else a new one from the source.
  ArenaChunk take(std::size_t size) {
    std::size_t best = free_.size();
    for (std::size_t i = 0; i < free_.size(); ++i)
      if (free_[i].size >= size && (best == free_.size() || free_[i].size > free_[best].size)) best = i;
    if (best == free_.size()) return source_.allocate(size);
    ArenaChunk c = free_[best];
    free_[best] = free_.back();
    free_.pop_back();
    return c;
  }
  void give(ArenaChunk chunk) { free_.push_back(chunk); }

 private:
  ArenaChunkSource source_;
  std::vector<ArenaChunk> free_;
};

class Arena {
 public:
  static constexpr std::size_t maxChunkSize = std::size_t{4} << 20;

  // firstChunkSize is the size of the first chunk; later ones double up to
  // maxChunkSize. With a pool, chunks come from it and go back to it;
  // without, from source and back to it when the arena goes.
  explicit Arena(std::size_t firstChunkSize = 64 * 1024, ArenaPool* pool = nullptr,
                 ArenaChunkSource source = heapArenaChunks)
      : nextChunkSize_(firstChunkSize), pool_(pool), source_(source) {}
  explicit Arena(ArenaPool* pool) : Arena(64 * 1024, pool) {}
  explicit Arena(ArenaChunkSource source) : Arena(64 * 1024, nullptr, source) {}
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;
  ~Arena() {
    for (ArenaChunk c : chunks_) {
      if (pool_) pool_->give(c);
      else source_.release(c);
    }
  }

  // The pool the chunks come from (null when none).
  ArenaPool* pool() const { return pool_; }

  // Raw, uninitialized storage of size bytes aligned to align (a power of
  // two); never fails short of std::bad_alloc.
  void* allocate(std::size_t size, std::size_t align) {
    std::uintptr_t at = (reinterpret_cast<std::uintptr_t>(next_) + align - 1) & ~(std::uintptr_t{align} - 1);
    if (next_ == nullptr || at + size > reinterpret_cast<std::uintptr_t>(limit_)) {
      grow(size + align);
      at = (reinterpret_cast<std::uintptr_t>(next_) + align - 1) & ~(std::uintptr_t{align} - 1);
    }
    next_ = reinterpret_cast<std::byte*>(at + size);
    return reinterpret_cast<void*>(at);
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
  void grow(std::size_t atLeast) {
    std::size_t size = nextChunkSize_ > atLeast ? nextChunkSize_ : atLeast;
    if (nextChunkSize_ < maxChunkSize) nextChunkSize_ = nextChunkSize_ * 2 < maxChunkSize ? nextChunkSize_ * 2 : maxChunkSize;
    ArenaChunk c = pool_ ? pool_->take(size) : source_.allocate(size);
    chunks_.push_back(c);
    next_ = c.data;
    limit_ = c.data + c.size;
  }

  std::size_t nextChunkSize_;
  ArenaPool* pool_;
  ArenaChunkSource source_;
  std::vector<ArenaChunk> chunks_;
  std::byte* next_ = nullptr;
  std::byte* limit_ = nullptr;
};

}  // namespace zrk
