// Interned names: equal byte strings are one record, so names compare by
// identity everywhere else in the linker.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "linker/blockPool.h"

namespace zrk::link {

struct Name {
  Name* next;       // bucket chain
  uint32_t id;      // 1, 2, ... in interning order: a stable identity
  uint32_t length;
  const char* bytes;  // NUL-terminated

  std::string_view text() const { return {bytes, length}; }
};

// The hash of a byte string: start with its length; for each byte, taken as a
// signed value, the hash becomes the byte XOR twice the hash. Computed in
// uint32 so that it wraps instead of overflowing.
uint32_t nameHash(std::string_view bytes);

class NameTable {
 public:
  static constexpr uint32_t bucketCount = 2503;

  explicit NameTable(BlockPools& pools) : pools_(pools), buckets_(bucketCount, nullptr) {}

  // With case folding (-C) the letters a-z become A-Z before interning; every
  // other byte stays as it is.
  void setFoldCase(bool fold) { fold_ = fold; }
  bool foldCase() const { return fold_; }

  const Name* intern(std::string_view bytes);
  const Name* find(std::string_view bytes) const;

 private:
  std::string_view folded(std::string_view bytes, std::string& scratch) const;

  BlockPools& pools_;
  std::vector<Name*> buckets_;
  uint32_t count_ = 0;
  bool fold_ = false;
};

}  // namespace zrk::link
