// The stored forms of a B+tree: its 248-byte header and its nodes.
//
// B+tree header (one block; also the descriptor an open selector holds):
//   0    4  owning descriptor (live pointer, written as 0)
//   4    1  descriptor changed (live)
//   8    4  key size in characters, terminator included (key length + 1)
//   12   4  order n
//   16   1  duplicate keys allowed
//   20   4  node size in bytes
//   24   4  position of the root node (0 = empty tree)
//   28 200  cursor path: 25 pairs (node position, entry index) (live)
//   228  4  cursor level: -1 no position, -2 past the end (live)
//   232  8  node buffer and its position (live, written as 0)
//   240  4  number of keys
//   244  4  number of nodes
//
// Node (one block of the node size): position of the leftmost child (0 in a
// leaf), number of entries m, then 2n entries of: reference (4), position of
// the child right of the entry (4), key of key-size characters (UTF-16
// wide, bytes narrow), zero-padded. Node size = 8 + 2n * (8 + key size *
// character size): 4n(key size + 4) + 8 wide, 2n(key size + 8) + 8 narrow.
// In a memory database the key size used for the layout is rounded up to a
// multiple of 2 characters (wide) or 4 (narrow), as the words after each
// key were kept aligned in memory; the descriptor keeps the real key size.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "runtime/chainDB/fileHeader.h"

namespace chainDB {

inline constexpr uint32_t descriptorBytes = 248;
inline constexpr int32_t cursorLevels = 25;
inline constexpr int32_t noPosition = -1;
inline constexpr int32_t pastTheEnd = -2;
inline constexpr uint32_t maximalKeyLength = 255;
inline constexpr uint32_t maximalOrder = 255;

// One level of a cursor path: a node and, at the deepest level, the entry
// under the cursor; above it, the child taken (-1 = the leftmost child).
struct CursorStep {
  uint32_t node = 0;
  int32_t index = 0;
  friend bool operator==(const CursorStep&, const CursorStep&) = default;
};

struct BtreeDescriptor {
  bool changed = false;
  uint32_t keySize = 0;
  uint32_t order = 0;
  bool duplicates = false;
  uint32_t nodeSize = 0;
  uint32_t root = 0;
  std::array<CursorStep, cursorLevels> path{};
  int32_t level = noPosition;
  uint32_t keys = 0;
  uint32_t nodes = 0;
  friend bool operator==(const BtreeDescriptor&, const BtreeDescriptor&) = default;
};

void encodeDescriptor(const BtreeDescriptor& descriptor, std::span<uint8_t> out);
// Raises 1319 when the key size, order or node size cannot be those of a
// tree of this layout and kind. The live fields come back cleared.
BtreeDescriptor decodeDescriptor(std::span<const uint8_t> in, Layout layout, Kind kind);

// Where entries and keys lie in the nodes of one tree.
class NodeLayout {
 public:
  NodeLayout(uint32_t order, uint32_t keySize, Layout layout, Kind kind);

  uint32_t order() const { return order_; }
  uint32_t capacity() const { return 2 * order_; }
  // Characters compared, terminator included.
  uint32_t keySize() const { return keySize_; }
  uint32_t keyBytes() const { return layoutKeySize_ * unit_; }
  uint32_t entryBytes() const { return 8 + keyBytes(); }
  uint32_t nodeBytes() const { return 8 + capacity() * entryBytes(); }
  uint32_t entryOffset(uint32_t i) const { return 8 + i * entryBytes(); }

  // The key in node form: cut to key size - 1 characters, zero-padded to the
  // key field's bytes.
  std::basic_string<uint8_t> encodeKey(std::u16string_view key) const;
  // The characters of a stored key, up to its terminator or the key size.
  std::u16string decodeKey(const uint8_t* key) const;
  // Compares two keys of node form over at most key size characters,
  // stopping at a terminator (code-unit order).
  int compareKeys(const uint8_t* a, const uint8_t* b) const;

 private:
  uint32_t order_;
  uint32_t keySize_;
  uint32_t layoutKeySize_;
  uint32_t unit_;
};

}  // namespace chainDB
