// A selector: an open view of one B+tree with its own cursor.
//
// Each selector holds a private copy of its tree's descriptor (kept equal
// across the selectors of one tree by every change) and the nodes it read,
// one buffer per level of a path, so that a walk down the same path reads
// each node once. A buffer is trusted only while its position matches; any
// change of the tree through another selector, and any release or new
// allocation of a node's block, forgets the buffers that could hold it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "runtime/chainDB/btreeLayout.h"

namespace chainDB {

struct NodeBuffer {
  uint32_t position = 0;  // 0: holds nothing
  std::vector<uint8_t> bytes;
};

struct Selector {
  bool inUse = false;
  // The tree's slot in the B+tree table; for a free selector, the next free
  // selector (noFreeSelector = none).
  uint32_t slot = 0;
  BtreeDescriptor descriptor;
  std::array<NodeBuffer, cursorLevels> levels;
  // A neighbour of a path node, or a node being made, during a change.
  NodeBuffer sibling;
  // Room for 2n + 1 entries while a node splits.
  std::vector<uint8_t> scratch;

  void forgetNodes() {
    for (auto& level : levels) level.position = 0;
    sibling.position = 0;
  }
  void forgetNode(uint32_t position) {
    for (auto& level : levels) {
      if (level.position == position) level.position = 0;
    }
    if (sibling.position == position) sibling.position = 0;
  }
};

}  // namespace chainDB
