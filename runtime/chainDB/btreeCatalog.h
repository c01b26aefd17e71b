// The B+trees of a database: the B+tree name index, the B+tree table and the
// selectors open on the trees.
//
// B+tree table entry (16 bytes): change counter (12), position of the tree's
// header (0 = deleted slot). A deleted slot joins the free slot list, whose
// head is in the header and whose links are kept in the slots' open counts
// (in memory only, so after a reopen only the stored head is reused; slot 0
// never joins the list). Selectors are numbered from 0; a closed one joins
// the free selector list.
//
// Each operation checks, in this order: open (1304), inside a transaction
// (1327), a selector in use (1322), a change outside a read transaction
// (1331); changes set the update marker before their first write.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/chainDB/database.h"

namespace chainDB {

using SelectorId = uint32_t;

// Creates a tree and opens a selector on it. A key length of 15 is taken as
// 16; the key length must be 1..255 (1311), the order 1..255 (1310), the
// name new (1306).
SelectorId BtCreate6(FILEDESCR& db, std::u16string_view name, uint32_t keyLength, uint32_t order, bool duplicates);
// The same with duplicate keys allowed.
SelectorId BtCreate5(FILEDESCR& db, std::u16string_view name, uint32_t keyLength, uint32_t order);
// 1321 when the tree is absent.
SelectorId BtOpen(FILEDESCR& db, std::u16string_view name);
void BtClose(FILEDESCR& db, SelectorId selector);
// A second selector on the same tree, with a copy of the cursor.
SelectorId BtCopySelector(FILEDESCR& db, SelectorId selector);
// Deletes a tree with no selector open (else 1323) and frees its blocks; an
// absent name does nothing.
void BtDelete(FILEDESCR& db, std::u16string_view name);
// Tree names in the index's order.
std::vector<std::u16string> BTrees(FILEDESCR& db);
// Whether another process changed the tree (set when a shared database
// reloads it).
bool BtUpdated(FILEDESCR& db, SelectorId selector);

// What the engine's tree operations share.
// The selector in use under that number, on a tree that exists, else 1322.
Selector& selectorFor(FILEDESCR& db, SelectorId selector);
// The descriptor stored in a tree's header block.
BtreeDescriptor readDescriptor(FILEDESCR& db, Position position);
// Writes every changed selector's descriptor to its tree's header block,
// counting the change in the tree's table entry (part of save).
void saveSelectors(FILEDESCR& db);
// After a change through `acting`: its descriptor is changed and its cursor
// gone; the other selectors of the tree take the new root and counts, and
// lose their cursors and buffered nodes.
void treeChanged(FILEDESCR& db, Selector& acting);
// A node's block was released: no selector may keep it buffered.
void forgetNodeEverywhere(FILEDESCR& db, Position position);

}  // namespace chainDB
