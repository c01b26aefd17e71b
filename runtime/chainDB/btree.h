// Keys and cursors of one B+tree, through a selector.
//
// The tree has order n: every node holds n to 2n entries (the root 1 to
// 2n), and every entry, in inner nodes too, carries a key and a reference.
// Keys compare over their key size in code-unit order, and with duplicate
// keys allowed entries are ordered by (key, reference), the reference as a
// signed number. Keys passed in are cut to the key length.
//
// A cursor is a path of at most 25 (node, index) pairs from the root: the
// deepest pair holds the entry under the cursor, each pair above it the
// child taken (-1 the leftmost). Its level is -1 without a position and -2
// past an end. A tree deeper than the path, a node with more than 2n
// entries, a node position outside the data or a node met twice on one
// path (a cycle) is error 1319.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/chainDB/btreeCatalog.h"

namespace chainDB {

// 1333 for a key already present when duplicates are not allowed.
void KeyInsert(FILEDESCR& db, SelectorId selector, std::u16string_view key, Ref r);
// Deletes the entry with this key and reference; 1324 when there is none.
void KeyDelete(FILEDESCR& db, SelectorId selector, std::u16string_view key, Ref r);

// The first entry with the key; fails when there is none, leaving the
// cursor on the next larger entry (or past the end).
std::optional<Ref> KeySearch_o(FILEDESCR& db, SelectorId selector, std::u16string_view key);
// The entry with the key and the reference; fails when there is none.
bool KeySearch_i(FILEDESCR& db, SelectorId selector, std::u16string_view key, Ref r);

// Fail on an empty tree, past either end, and (Next, Prev) past an end again.
std::optional<Ref> KeyFirst(FILEDESCR& db, SelectorId selector);
std::optional<Ref> KeyLast(FILEDESCR& db, SelectorId selector);
std::optional<Ref> KeyNext(FILEDESCR& db, SelectorId selector);
std::optional<Ref> KeyPrev(FILEDESCR& db, SelectorId selector);

struct KeyEntry {
  std::u16string key;
  Ref ref;
};
// The entry under the cursor; fails without a position.
std::optional<KeyEntry> KeyCurrent(FILEDESCR& db, SelectorId selector);

struct BtreeStatistics {
  uint32_t keys;
  uint32_t nodes;
  // Nodes on the leftmost path (0 for an empty tree).
  uint32_t depth;
  uint32_t keyLength;
  uint32_t order;
  uint32_t nodeSize;
};
BtreeStatistics BtStatistics(FILEDESCR& db, SelectorId selector);

// The positions of every node of a tree, each checked (BtDelete releases
// them): a node met twice or deeper than the cursor path is 1319.
std::vector<Position> treeNodes(FILEDESCR& db, const BtreeDescriptor& descriptor);

}  // namespace chainDB
