#include "runtime/chainDB/btree.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "runtime/chainDB/byteImage.h"
#include "runtime/chainDB/chainDBErrors.h"

namespace chainDB {
namespace {

[[noreturn]] void corrupt() { raiseError(chainDB_InvalidRefVal); }

// The node words and entries of one tree, over node bytes held in buffers.
class Tree {
 public:
  Tree(FILEDESCR& db, Selector& selector)
      : db_(db),
        selector_(selector),
        d_(selector.descriptor),
        layout_(d_.order, d_.keySize, db.layout(), db.kind()) {}

  FILEDESCR& db() { return db_; }
  Selector& selector() { return selector_; }
  BtreeDescriptor& descriptor() { return d_; }
  const NodeLayout& layout() const { return layout_; }
  int32_t capacity() const { return static_cast<int32_t>(layout_.capacity()); }
  int32_t order() const { return static_cast<int32_t>(d_.order); }

  // The node at position held in the buffer of a path level (read unless it
  // holds it already). Raises 1319 for a position outside the data or more
  // than 2n entries.
  uint8_t* load(int32_t level, Position position) {
    if (level >= cursorLevels) corrupt();
    return fill(selector_.levels[level], position);
  }
  uint8_t* loadSibling(Position position) { return fill(selector_.sibling, position); }
  uint8_t* levelNode(int32_t level) { return selector_.levels[level].bytes.data(); }
  Position levelPosition(int32_t level) const { return selector_.levels[level].position; }

  // A new empty node in the sibling buffer, at a newly allocated block.
  uint8_t* newNode() {
    Position position = db_.allocate(d_.nodeSize);
    forgetNodeEverywhere(db_, position);
    NodeBuffer& b = selector_.sibling;
    b.bytes.assign(d_.nodeSize, 0);
    b.position = position;
    ++d_.nodes;
    return b.bytes.data();
  }
  void store(const NodeBuffer& b) { db_.write(b.position, 0, b.bytes.data(), d_.nodeSize); }
  void storeLevel(int32_t level) { store(selector_.levels[level]); }
  void storeSibling() { store(selector_.sibling); }
  void releaseNode(Position position) {
    forgetNodeEverywhere(db_, position);
    db_.release(position, d_.nodeSize);
    --d_.nodes;
  }

  static uint32_t leftmost(const uint8_t* node) { return getU32(node); }
  static void setLeftmost(uint8_t* node, uint32_t child) { putU32(node, child); }
  static int32_t count(const uint8_t* node) { return static_cast<int32_t>(getU32(node + 4)); }
  void setCount(uint8_t* node, int32_t m) {
    // Entries beyond the count are kept zero, so that a node's bytes follow
    // from its entries alone.
    int32_t old = count(node);
    if (m < old) std::memset(entry(node, m), 0, (old - m) * layout_.entryBytes());
    putU32(node + 4, static_cast<uint32_t>(m));
  }
  uint8_t* entry(uint8_t* node, int32_t i) const { return node + layout_.entryOffset(i); }
  const uint8_t* entry(const uint8_t* node, int32_t i) const { return node + layout_.entryOffset(i); }
  static Ref refOf(const uint8_t* e) { return getU32(e); }
  static Position childOfEntry(const uint8_t* e) { return getU32(e + 4); }
  static void setChild(uint8_t* e, Position child) { putU32(e + 4, child); }
  static const uint8_t* keyOf(const uint8_t* e) { return e + 8; }
  // The child left of entry i + 1: the leftmost child for -1.
  Position child(const uint8_t* node, int32_t i) const {
    return i < 0 ? leftmost(node) : childOfEntry(entry(node, i));
  }

  void copyEntries(uint8_t* to, int32_t at, const uint8_t* from, int32_t first, int32_t n) const {
    if (n > 0) std::memmove(entry(to, at), entry(from, first), n * layout_.entryBytes());
  }
  // Opens a gap of one entry at i (the count is the caller's).
  void openGap(uint8_t* node, int32_t i, int32_t m) const { copyEntries(node, i + 1, node, i, m - i); }
  void closeGap(uint8_t* node, int32_t i, int32_t m) const { copyEntries(node, i, node, i + 1, m - i - 1); }
  // Key and reference of an entry, its child kept.
  void setKeyAndRef(uint8_t* to, const uint8_t* from) const {
    putU32(to, refOf(from));
    std::memcpy(to + 8, from + 8, layout_.keyBytes());
  }

  // Entry order: key, then (with duplicates) the reference as a signed number.
  int compare(const uint8_t* e, const uint8_t* key, Ref r, bool withRef) const {
    int order = layout_.compareKeys(keyOf(e), key);
    if (order != 0 || !withRef) return order;
    int32_t a = static_cast<int32_t>(refOf(e)), b = static_cast<int32_t>(r);
    return a < b ? -1 : a > b ? 1 : 0;
  }

  // Binary search of a node: the index of an equal entry, or (not found)
  // the last entry below the target (-1 if none). With equalGoesRight an
  // equal entry counts as below.
  struct Search {
    bool found;
    int32_t index;
  };
  Search search(const uint8_t* node, const uint8_t* key, Ref r, bool withRef, bool equalGoesRight) const {
    int32_t low = 0, high = count(node) - 1;
    while (low <= high) {
      int32_t mid = (low + high) / 2;
      int order = compare(entry(node, mid), key, r, withRef);
      if (order < 0 || (order == 0 && equalGoesRight)) {
        low = mid + 1;
      } else if (order > 0) {
        high = mid - 1;
      } else {
        return {true, mid};
      }
    }
    return {false, high};
  }

 private:
  uint8_t* fill(NodeBuffer& b, Position position) {
    // Position 0 (no node) matches an empty buffer: it must be refused here.
    if (position == 0) corrupt();
    if (b.position != position) {
      // A node is held by one buffer only: a path that moved between levels
      // (a root split or merge) must not leave an old copy behind.
      selector_.forgetNode(position);
      db_.checkBlock(position, d_.nodeSize);
      b.position = 0;  // a read that raises leaves no half-read node behind
      b.bytes.resize(d_.nodeSize);
      db_.read(position, 0, b.bytes.data(), d_.nodeSize);
      b.position = position;
    }
    if (count(b.bytes.data()) > capacity() || count(b.bytes.data()) < 0) {
      b.position = 0;
      corrupt();
    }
    return b.bytes.data();
  }

  FILEDESCR& db_;
  Selector& selector_;
  BtreeDescriptor& d_;
  NodeLayout layout_;
};

Selector& selectorToRead(FILEDESCR& db, SelectorId id) {
  db.checkReadable();
  return selectorFor(db, id);
}

Selector& selectorToChange(FILEDESCR& db, SelectorId id) {
  Selector& s = selectorToRead(db, id);
  if (db.header.readTransaction) raiseError(chainDB_UpdatingROTransaction);
  return s;
}

// --- Insert -----------------------------------------------------------------

void insertEntry(Tree& t, const std::basic_string<uint8_t>& newEntry) {
  BtreeDescriptor& d = t.descriptor();
  const uint8_t* key = Tree::keyOf(newEntry.data());
  Ref r = Tree::refOf(newEntry.data());
  std::array<int32_t, cursorLevels> insertAt{};
  int32_t level = 0;
  for (Position p = d.root;; ++level) {
    uint8_t* node = t.load(level, p);
    // With duplicates an equal entry is passed (the new one goes after it);
    // without, it is the error.
    auto s = t.search(node, key, r, d.duplicates, d.duplicates);
    if (s.found) raiseError(chainDB_DuplicateKey);
    insertAt[level] = s.index + 1;
    p = t.child(node, s.index);
    if (p == 0) break;
  }

  t.db().markUpdating();
  uint32_t entryBytes = t.layout().entryBytes();
  std::basic_string<uint8_t> carried = newEntry;
  bool carrying = true;
  for (; level >= 0 && carrying; --level) {
    uint8_t* node = t.levelNode(level);
    int32_t m = Tree::count(node), at = insertAt[level];
    if (m < t.capacity()) {
      t.openGap(node, at, m);
      std::memcpy(t.entry(node, at), carried.data(), entryBytes);
      t.setCount(node, m + 1);
      t.storeLevel(level);
      carrying = false;
      break;
    }
    // Split: of the 2n + 1 entries the node keeps the first n, the next one
    // moves up and the last n go to a new right neighbour.
    std::vector<uint8_t>& all = t.selector().scratch;
    all.resize((t.capacity() + 1) * entryBytes);
    std::memcpy(all.data(), t.entry(node, 0), at * entryBytes);
    std::memcpy(all.data() + at * entryBytes, carried.data(), entryBytes);
    std::memcpy(all.data() + (at + 1) * entryBytes, t.entry(node, at), (m - at) * entryBytes);
    int32_t n = t.order();
    uint8_t* right = t.newNode();
    std::memcpy(t.entry(right, 0), all.data() + (n + 1) * entryBytes, n * entryBytes);
    putU32(right + 4, static_cast<uint32_t>(n));
    carried.assign(all.data() + n * entryBytes, entryBytes);
    Tree::setLeftmost(right, Tree::childOfEntry(carried.data()));
    Tree::setChild(carried.data(), t.selector().sibling.position);
    std::memcpy(t.entry(node, 0), all.data(), n * entryBytes);
    t.setCount(node, n);
    t.storeSibling();
    t.storeLevel(level);
  }
  if (carrying) {
    uint8_t* root = t.newNode();
    Tree::setLeftmost(root, d.root);
    std::memcpy(t.entry(root, 0), carried.data(), entryBytes);
    putU32(root + 4, 1);
    t.storeSibling();
    d.root = t.selector().sibling.position;
  }
}

// --- Delete -----------------------------------------------------------------

// Repairs the underflowing node at level from its parent and a neighbour:
// entries move over from a neighbour that can spare them, else the two
// nodes merge and the parent loses their separator.
void repairUnderflow(Tree& t, int32_t level, const std::array<int32_t, cursorLevels>& childTaken) {
  int32_t n = t.order();
  uint8_t* a = t.levelNode(level);
  uint8_t* c = t.levelNode(level - 1);
  int32_t taken = childTaken[level - 1];
  int32_t mc = Tree::count(c), ma = Tree::count(a);
  uint32_t entryBytes = t.layout().entryBytes();

  if (taken + 1 < mc) {
    int32_t sep = taken + 1;
    Position bPosition = Tree::childOfEntry(t.entry(c, sep));
    uint8_t* b = t.loadSibling(bPosition);
    int32_t mb = Tree::count(b);
    int32_t k = std::max(0, (mb - n + 1) / 2);
    if (k == 0 && ma + 1 + mb > t.capacity()) corrupt();
    uint8_t* down = t.entry(a, ma);
    std::memcpy(down, t.entry(c, sep), entryBytes);
    Tree::setChild(down, Tree::leftmost(b));
    if (k > 0) {
      t.copyEntries(a, ma + 1, b, 0, k - 1);
      const uint8_t* up = t.entry(b, k - 1);
      t.setKeyAndRef(t.entry(c, sep), up);
      Tree::setLeftmost(b, Tree::childOfEntry(up));
      t.copyEntries(b, 0, b, k, mb - k);
      t.setCount(b, mb - k);
      t.setCount(a, ma + k);
      t.storeSibling();
    } else {
      t.copyEntries(a, ma + 1, b, 0, mb);
      t.setCount(a, ma + 1 + mb);
      t.closeGap(c, sep, mc);
      t.setCount(c, mc - 1);
      t.releaseNode(bPosition);
    }
    t.storeLevel(level);
    t.storeLevel(level - 1);
    return;
  }

  int32_t sep = taken;
  if (sep < 0) corrupt();
  Position bPosition = t.child(c, sep - 1);
  uint8_t* b = t.loadSibling(bPosition);
  int32_t mb = Tree::count(b);
  int32_t k = std::max(0, (mb - n + 1) / 2);
  if (k == 0 && ma + 1 + mb > t.capacity()) corrupt();
  if (k > 0) {
    t.copyEntries(a, k, a, 0, ma);
    t.copyEntries(a, 0, b, mb - k + 1, k - 1);
    uint8_t* down = t.entry(a, k - 1);
    std::memcpy(down, t.entry(c, sep), entryBytes);
    Tree::setChild(down, Tree::leftmost(a));
    const uint8_t* up = t.entry(b, mb - k);
    t.setKeyAndRef(t.entry(c, sep), up);
    Tree::setLeftmost(a, Tree::childOfEntry(up));
    t.setCount(b, mb - k);
    putU32(a + 4, static_cast<uint32_t>(ma + k));
    t.storeSibling();
    t.storeLevel(level);
  } else {
    Position aPosition = t.levelPosition(level);
    uint8_t* down = t.entry(b, mb);
    std::memcpy(down, t.entry(c, sep), entryBytes);
    Tree::setChild(down, Tree::leftmost(a));
    t.copyEntries(b, mb + 1, a, 0, ma);
    t.setCount(b, mb + 1 + ma);
    t.closeGap(c, sep, mc);
    t.setCount(c, mc - 1);
    t.storeSibling();
    t.releaseNode(aPosition);
  }
  t.storeLevel(level - 1);
}

void deleteEntry(Tree& t, const uint8_t* key, Ref r) {
  BtreeDescriptor& d = t.descriptor();
  if (d.root == 0) raiseError(chainDB_NotFoundKeyAndRef);
  std::array<int32_t, cursorLevels> childTaken{};
  int32_t level = 0, foundIndex = -1;
  for (Position p = d.root;; ++level) {
    uint8_t* node = t.load(level, p);
    auto s = t.search(node, key, r, d.duplicates, false);
    if (s.found) {
      if (Tree::refOf(t.entry(node, s.index)) != r) raiseError(chainDB_NotFoundKeyAndRef);
      foundIndex = s.index;
      break;
    }
    childTaken[level] = s.index;
    p = t.child(node, s.index);
    if (p == 0) raiseError(chainDB_NotFoundKeyAndRef);
  }

  t.db().markUpdating();
  int32_t foundLevel = level;
  uint8_t* found = t.levelNode(foundLevel);
  if (Tree::leftmost(found) == 0) {
    int32_t m = Tree::count(found);
    t.closeGap(found, foundIndex, m);
    t.setCount(found, m - 1);
    t.storeLevel(foundLevel);
  } else {
    // An inner entry takes the place of the rightmost entry of its left
    // subtree, which leaves its leaf.
    childTaken[level] = foundIndex - 1;
    Position p = t.child(found, foundIndex - 1);
    uint8_t* leaf;
    for (++level;; ++level) {
      leaf = t.load(level, p);
      if (Tree::leftmost(leaf) == 0) break;
      int32_t last = Tree::count(leaf) - 1;
      childTaken[level] = last;
      p = t.child(leaf, last);
    }
    int32_t m = Tree::count(leaf);
    if (m == 0) corrupt();
    found = t.levelNode(foundLevel);
    t.setKeyAndRef(t.entry(found, foundIndex), t.entry(leaf, m - 1));
    t.setCount(leaf, m - 1);
    t.storeLevel(level);
    t.storeLevel(foundLevel);
  }

  for (; level > 0; --level) {
    if (Tree::count(t.levelNode(level)) >= t.order()) break;
    repairUnderflow(t, level, childTaken);
  }
  uint8_t* root = t.levelNode(0);
  if (Tree::count(root) == 0) {
    Position old = t.levelPosition(0);
    d.root = Tree::leftmost(root);
    t.releaseNode(old);
  }
}

// --- Cursor -----------------------------------------------------------------

// Goes down from the child below path[level] to the leaf, by the leftmost
// (toFirst) or the rightmost children, setting each level's child taken.
int32_t descend(Tree& t, int32_t level, Position child, bool toFirst) {
  BtreeDescriptor& d = t.descriptor();
  while (child != 0) {
    ++level;
    uint8_t* node = t.load(level, child);
    int32_t taken = toFirst ? -1 : Tree::count(node) - 1;
    d.path[level] = {child, taken};
    child = t.child(node, taken);
  }
  return level;
}

// From a child taken at level, the next entry in order: up the path until
// a node has an entry right of the child taken.
bool climbNext(Tree& t, int32_t level) {
  BtreeDescriptor& d = t.descriptor();
  for (;; --level) {
    uint8_t* node = t.load(level, d.path[level].node);
    if (d.path[level].index + 1 < Tree::count(node)) {
      ++d.path[level].index;
      d.level = level;
      return true;
    }
    if (level == 0) break;
  }
  d.level = pastTheEnd;
  return false;
}

bool climbPrev(Tree& t, int32_t level) {
  BtreeDescriptor& d = t.descriptor();
  for (;; --level) {
    uint8_t* node = t.load(level, d.path[level].node);
    int32_t taken = d.path[level].index;
    if (taken >= 0 && taken < Tree::count(node)) {
      d.level = level;
      return true;
    }
    if (level == 0) break;
  }
  d.level = pastTheEnd;
  return false;
}

// One entry on (forward) or back; from no position, the first or the last.
bool move(Tree& t, bool forward) {
  BtreeDescriptor& d = t.descriptor();
  if (d.level == pastTheEnd) return false;
  int32_t level = d.level;
  if (level == noPosition) {
    if (d.root == 0) {
      d.level = pastTheEnd;
      return false;
    }
    // Before the root's first entry, or in the gap after its last.
    d.path[0] = {d.root, forward ? -1 : Tree::count(t.load(0, d.root)) - 1};
    level = 0;
  } else if (!forward) {
    // The gap before the current entry.
    --d.path[level].index;
  }
  Position child = t.child(t.load(level, d.path[level].node), d.path[level].index);
  level = descend(t, level, child, forward);
  return forward ? climbNext(t, level) : climbPrev(t, level);
}

Ref currentRef(Tree& t) {
  BtreeDescriptor& d = t.descriptor();
  return Tree::refOf(t.entry(t.load(d.level, d.path[d.level].node), d.path[d.level].index));
}

// Walks down towards (key, r): the cursor ends on an equal entry, or on the
// next larger one (past the end when there is none).
bool position(Tree& t, const uint8_t* key, Ref r, bool withRef) {
  BtreeDescriptor& d = t.descriptor();
  d.level = noPosition;
  if (d.root == 0) {
    d.level = pastTheEnd;
    return false;
  }
  int32_t level = 0;
  for (Position p = d.root;; ++level) {
    uint8_t* node = t.load(level, p);
    auto s = t.search(node, key, r, withRef, false);
    d.path[level] = {p, s.index};
    if (s.found) {
      d.level = level;
      return true;
    }
    p = t.child(node, s.index);
    if (p == 0) break;
  }
  climbNext(t, level);
  return false;
}

// KeyFirst and KeyLast (restarting from no position), KeyNext, KeyPrev.
std::optional<Ref> moveCursor(FILEDESCR& db, SelectorId selector, bool restart, bool forward) {
  Selector& s = selectorToRead(db, selector);
  Tree t(db, s);
  if (restart) t.descriptor().level = noPosition;
  if (!move(t, forward)) return std::nullopt;
  return currentRef(t);
}

}  // namespace

void KeyInsert(FILEDESCR& db, SelectorId selector, std::u16string_view key, Ref r) {
  Selector& s = selectorToChange(db, selector);
  Tree t(db, s);
  BtreeDescriptor& d = t.descriptor();
  std::basic_string<uint8_t> entry(t.layout().entryBytes(), 0);
  putU32(entry.data(), r);
  auto encoded = t.layout().encodeKey(key);
  std::copy(encoded.begin(), encoded.end(), entry.begin() + 8);
  if (d.root == 0) {
    db.markUpdating();
    uint8_t* root = t.newNode();
    std::memcpy(t.entry(root, 0), entry.data(), entry.size());
    putU32(root + 4, 1);
    t.storeSibling();
    d.root = s.sibling.position;
  } else {
    insertEntry(t, entry);
  }
  ++d.keys;
  treeChanged(db, s);
}

void KeyDelete(FILEDESCR& db, SelectorId selector, std::u16string_view key, Ref r) {
  Selector& s = selectorToChange(db, selector);
  Tree t(db, s);
  auto encoded = t.layout().encodeKey(key);
  deleteEntry(t, encoded.data(), r);
  if (t.descriptor().keys > 0) --t.descriptor().keys;
  treeChanged(db, s);
}

std::optional<Ref> KeySearch_o(FILEDESCR& db, SelectorId selector, std::u16string_view key) {
  Selector& s = selectorToRead(db, selector);
  Tree t(db, s);
  BtreeDescriptor& d = t.descriptor();
  auto encoded = t.layout().encodeKey(key);
  if (position(t, encoded.data(), 0, d.duplicates)) return currentRef(t);
  if (d.level < 0) return std::nullopt;
  const uint8_t* e = t.entry(t.load(d.level, d.path[d.level].node), d.path[d.level].index);
  if (t.layout().compareKeys(Tree::keyOf(e), encoded.data()) != 0) return std::nullopt;
  return Tree::refOf(e);
}

bool KeySearch_i(FILEDESCR& db, SelectorId selector, std::u16string_view key, Ref r) {
  Selector& s = selectorToRead(db, selector);
  Tree t(db, s);
  auto encoded = t.layout().encodeKey(key);
  return position(t, encoded.data(), r, t.descriptor().duplicates) && currentRef(t) == r;
}

std::optional<Ref> KeyFirst(FILEDESCR& db, SelectorId selector) { return moveCursor(db, selector, true, true); }
std::optional<Ref> KeyLast(FILEDESCR& db, SelectorId selector) { return moveCursor(db, selector, true, false); }
std::optional<Ref> KeyNext(FILEDESCR& db, SelectorId selector) { return moveCursor(db, selector, false, true); }
std::optional<Ref> KeyPrev(FILEDESCR& db, SelectorId selector) { return moveCursor(db, selector, false, false); }

std::optional<KeyEntry> KeyCurrent(FILEDESCR& db, SelectorId selector) {
  Selector& s = selectorToRead(db, selector);
  Tree t(db, s);
  BtreeDescriptor& d = t.descriptor();
  if (d.level < 0) return std::nullopt;
  const uint8_t* e = t.entry(t.load(d.level, d.path[d.level].node), d.path[d.level].index);
  return KeyEntry{t.layout().decodeKey(Tree::keyOf(e)), Tree::refOf(e)};
}

BtreeStatistics BtStatistics(FILEDESCR& db, SelectorId selector) {
  Selector& s = selectorToRead(db, selector);
  Tree t(db, s);
  const BtreeDescriptor& d = t.descriptor();
  uint32_t depth = 0;
  for (Position p = d.root; p != 0; ++depth) p = Tree::leftmost(t.load(static_cast<int32_t>(depth), p));
  return {d.keys, d.nodes, depth, d.keySize - 1, d.order, d.nodeSize};
}

std::vector<Position> treeNodes(FILEDESCR& db, const BtreeDescriptor& d) {
  std::vector<Position> nodes;
  if (d.root == 0) return nodes;
  NodeLayout layout(d.order, d.keySize, db.layout(), db.kind());
  struct Pending {
    Position node;
    int32_t depth;
  };
  std::vector<Pending> pending{{d.root, 0}};
  std::unordered_set<Position> seen;
  std::vector<uint8_t> node(d.nodeSize);
  while (!pending.empty()) {
    Pending p = pending.back();
    pending.pop_back();
    if (p.depth >= cursorLevels || !seen.insert(p.node).second) corrupt();
    db.checkBlock(p.node, d.nodeSize);
    db.read(p.node, 0, node.data(), d.nodeSize);
    int32_t m = static_cast<int32_t>(getU32(node.data() + 4));
    if (m < 0 || m > static_cast<int32_t>(layout.capacity())) corrupt();
    if (Position left = getU32(node.data()); left != 0) {
      pending.push_back({left, p.depth + 1});
      for (int32_t i = 0; i < m; ++i) {
        if (Position child = getU32(node.data() + layout.entryOffset(i) + 4); child != 0) {
          pending.push_back({child, p.depth + 1});
        }
      }
    }
    nodes.push_back(p.node);
  }
  return nodes;
}

}  // namespace chainDB
