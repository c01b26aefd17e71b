// Interned names: equal byte strings are one record, so names compare by
// identity everywhere else in the linker, and the tables of the link model
// index their records by a name's identity instead of hashing its bytes.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "linker/blockPool.h"

namespace zrk::link {

struct Name {
  uint32_t id;      // 1, 2, ... in interning order: a stable identity
  uint32_t length;
  size_t hash;      // of the bytes, as the table computes it
  const char* bytes;  // NUL-terminated

  std::string_view text() const { return {bytes, length}; }
};

// An open-addressing table that doubles when half full, so that interning
// stays constant time per name however many names a link has; the hash
// covers every byte, so names that share long prefixes or tails (decorated
// C++ names) spread as well as any others.
class NameTable {
 public:
  explicit NameTable(BlockPools& pools) : pools_(pools), slots_(initialSlots, nullptr) {}

  // With case folding (-C) the letters a-z become A-Z before interning; every
  // other byte stays as it is.
  void setFoldCase(bool fold) { fold_ = fold; }
  bool foldCase() const { return fold_; }

  const Name* intern(std::string_view bytes);
  const Name* find(std::string_view bytes) const;
  // The number of names interned; ids run from 1 to count().
  uint32_t count() const { return count_; }

 private:
  static constexpr size_t initialSlots = 4096;

  std::string_view folded(std::string_view bytes, std::string& scratch) const;
  // The slot that holds the name, or the empty slot where it belongs.
  size_t slotOf(std::string_view bytes, size_t hash) const;
  void grow();

  BlockPools& pools_;
  std::vector<Name*> slots_;  // a power of two in size
  uint32_t count_ = 0;
  bool fold_ = false;
};

}  // namespace zrk::link
