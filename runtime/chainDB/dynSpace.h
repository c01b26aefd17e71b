// DYNSPACE: a name index, a binary search tree of names kept in one byte
// image with offsets instead of pointers, held and stored as that image.
//
// Image: total byte size, bytes used, growth step (bytes), offset of the root
// node (0 = empty), then name nodes. A node: offset of the left node, offset
// of the right node (0 = none), value (an index into the table the index
// belongs to), the name with a zero terminator (UTF-16 in the wide layout,
// 8-bit in the narrow one). Offsets count from the start of the image. New
// nodes are appended at the used end, each padded to 4 bytes so that the
// words of the next one stay aligned; the image grows to the larger of size
// + step and the size needed. Names are ordered by the platform's name
// collation (the wide or the 8-bit rule).
//
// Texts: names are UTF-16 units; in a narrow index each unit holds one byte
// of the code page.
//
// Reading an image from a file trusts nothing: every offset is checked
// against the used bytes, every name must end inside them, and walks are
// bounded by the number of nodes the used bytes can hold, so a cycle is
// error 1319 rather than a hang.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/chainDB/fileHeader.h"

namespace chainDB_Common {

class DYNSPACE {
 public:
  static constexpr uint32_t headerBytes = 16;
  static constexpr uint32_t initialStep = 64;

  struct Entry {
    std::u16string name;
    uint32_t value;
  };

  // An empty index of 16 bytes.
  explicit DYNSPACE(chainDB::Layout layout, uint32_t step = initialStep);

  // Takes a stored image; raises 1319 when its header words contradict each
  // other or its growth step is 0 or above DYNARRAY's largest.
  static DYNSPACE fromImage(std::vector<uint8_t> image, chainDB::Layout layout);

  // What a lookup found: the value, or the link field (the root field or a
  // node's left or right field) where the missing name would be hooked.
  struct Lookup {
    std::optional<uint32_t> value;
    uint32_t hook;
  };
  Lookup find(std::u16string_view name) const;
  // Adds a name at the hook of its failed lookup (nothing changed since).
  void insert(uint32_t hook, std::u16string_view name, uint32_t value);

  // Every entry in the tree's sorted order (in-order walk).
  std::vector<Entry> inOrder() const;
  // Every entry, node before its left subtree before its right subtree.
  std::vector<Entry> preOrder() const;

  uint32_t step() const;
  chainDB::Layout layout() const { return layout_; }
  std::span<const uint8_t> image() const { return image_; }
  uint32_t byteSize() const { return static_cast<uint32_t>(image_.size()); }

 private:
  DYNSPACE(std::vector<uint8_t> image, chainDB::Layout layout) : image_(std::move(image)), layout_(layout) {}

  struct Node {
    uint32_t left, right, value;
    uint32_t nameOffset, nameUnits;
  };
  uint32_t word(uint32_t offset) const;
  uint32_t used() const;
  uint32_t root() const;
  uint32_t maxNodes() const;
  // Raises 1319 unless a whole node with its terminated name lies at offset.
  Node node(uint32_t offset) const;
  std::u16string nameOf(const Node& n) const;
  int compareWith(std::u16string_view name, const std::string& narrowName, const Node& n) const;
  template <typename Visit>
  void walk(bool inOrderWalk, Visit&& visit) const;

  std::vector<uint8_t> image_;
  chainDB::Layout layout_;
};

// The value stored under name, or -1.
int32_t HASH_DynLookup(const DYNSPACE& space, std::u16string_view name);

// Removes name from the index (an absent name changes nothing): the space is
// rebuilt, with the old growth step, from the remaining entries taken in
// pre-order and inserted by halving (the middle entry of a range, then the
// lower half, then the upper half), which keeps the new tree shallow.
void HASH_DynDelKey(DYNSPACE& space, std::u16string_view name);

}  // namespace chainDB_Common
