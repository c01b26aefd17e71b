#include "runtime/chainDB/tests/invariantWalk.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "runtime/chainDB/blockAllocator.h"
#include "runtime/chainDB/btreeLayout.h"
#include "runtime/chainDB/byteImage.h"
#include "runtime/chainDB/references.h"

namespace chainDB::testing {
namespace {

struct Block {
  uint64_t start;
  uint64_t size;
  std::string what;
};

class Walk {
 public:
  Walk(FILEDESCR& db, bool justSaved) : db_(db), justSaved_(justSaved) {}

  std::vector<std::string> run() {
    if (db_.kind() == Kind::file) {
      live(0, headerBytes(db_.layout()), "header");
      live(headerBytes(db_.layout()), lockAreaBytes, "lock area");
    }
    chains();
    references();
    trees();
    if (db_.kind() == Kind::file) freeBlocks();
    if (db_.kind() == Kind::file && justSaved_) storedTables();
    blocks();
    return problems_;
  }

 private:
  template <typename... Parts>
  void problem(const Parts&... parts) {
    std::ostringstream text;
    (text << ... << parts);
    problems_.push_back(text.str());
  }

  uint32_t taken(uint32_t size) const {
    return db_.kind() == Kind::file ? blockBytes(size, db_.header.version) : size;
  }
  void live(uint64_t start, uint64_t size, const std::string& what) {
    blocks_.push_back({start, size, what});
    inUse_ += size;
  }

  void chains() {
    uint32_t terms = 0;
    for (const auto& entry : db_.chainNames.inOrder()) {
      std::string name(entry.name.begin(), entry.name.end());
      if (entry.value >= db_.chainTable.count()) {
        problem("chain ", name, ": slot ", entry.value, " beyond the table");
        continue;
      }
      Ref first = db_.chainTable.word(entry.value, 0), last = db_.chainTable.word(entry.value, 1);
      if (first == 0) problem("chain ", name, " is empty but named");
      Ref previous = 0;
      uint32_t steps = 0;
      for (Ref r = first; r != 0; ++steps) {
        if (steps > db_.header.liveReferences) {
          problem("chain ", name, " does not end");
          break;
        }
        Position p = referencePosition(db_, r);
        if (p == 0) {
          problem("chain ", name, ": reference ", r, " has no term");
          break;
        }
        uint32_t size = db_.readWord(p, 0);
        if (db_.readWord(p, 4) != previous) problem("chain ", name, ": term ", r, " has the wrong previous");
        live(p, taken(size), "record");
        liveRefs_.insert(r);
        previous = r;
        r = db_.readWord(p, 8);
      }
      if (previous != last) problem("chain ", name, ": last is ", last, ", the walk ends at ", previous);
      terms += steps;
    }
    if (terms != db_.header.liveReferences) {
      problem("chains hold ", terms, " terms, the header counts ", db_.header.liveReferences);
    }
  }

  void references() {
    std::set<Ref> freeRefs;
    for (Ref r = db_.header.freeReferenceHead; r != 0; r = referencePosition(db_, r)) {
      if (!freeRefs.insert(r).second) {
        problem("free reference list has a cycle at ", r);
        break;
      }
      if (liveRefs_.count(r)) problem("reference ", r, " is live and free");
    }
    if (db_.header.blockMode) {
      for (uint32_t b = 0; b < db_.directory.count(); ++b) {
        live(db_.directory.word(b), taken(referenceBlockBytes), "reference block");
      }
    }
  }

  void trees() {
    for (const auto& entry : db_.btreeNames.inOrder()) {
      std::string name(entry.name.begin(), entry.name.end());
      Position header = db_.btreeTable.word(entry.value, 3);
      if (header == 0) {
        problem("tree ", name, " names a deleted slot");
        continue;
      }
      live(header, taken(descriptorBytes), "tree header");
      std::vector<uint8_t> bytes(descriptorBytes);
      db_.read(header, 0, bytes.data(), descriptorBytes);
      BtreeDescriptor d = decodeDescriptor(bytes, db_.layout(), db_.kind());
      for (const Selector& s : db_.selectors) {
        if (s.inUse && s.slot == entry.value) d = s.descriptor;
      }
      tree(name, d);
    }
  }

  void tree(const std::string& name, const BtreeDescriptor& d) {
    NodeLayout layout(d.order, d.keySize, db_.layout(), db_.kind());
    uint32_t keys = 0, nodes = 0;
    int leafDepth = -1;
    std::vector<uint8_t> previousKey;
    Ref previousRef = 0;
    // In-order walk, recursive: trees here are shallow.
    auto visit = [&](auto&& self, Position p, int depth) -> void {
      if (depth > cursorLevels) {
        problem("tree ", name, " is deeper than the cursor path");
        return;
      }
      ++nodes;
      live(p, taken(d.nodeSize), "node");
      std::vector<uint8_t> node(d.nodeSize);
      db_.read(p, 0, node.data(), d.nodeSize);
      uint32_t m = getU32(node.data() + 4);
      uint32_t minimum = depth == 0 ? 1 : d.order;
      if (m < minimum || m > 2 * d.order) problem("tree ", name, ": node of ", m, " entries at depth ", depth);
      Position left = getU32(node.data());
      if (left == 0 && leafDepth < 0) leafDepth = depth;
      if (left == 0 && depth != leafDepth) problem("tree ", name, ": leaves at depths ", leafDepth, " and ", depth);
      if (left != 0) self(self, left, depth + 1);
      for (uint32_t i = 0; i < m && i < 2 * d.order; ++i) {
        const uint8_t* e = node.data() + layout.entryOffset(i);
        Ref r = getU32(e);
        if (keys > 0) {
          int order = layout.compareKeys(previousKey.data(), e + 8);
          bool inOrder = order < 0 || (order == 0 && d.duplicates && static_cast<int32_t>(previousRef) <= static_cast<int32_t>(r));
          if (!inOrder) problem("tree ", name, ": entry ", keys, " out of order");
        }
        previousKey.assign(e + 8, e + 8 + layout.keyBytes());
        previousRef = r;
        ++keys;
        Position child = getU32(e + 4);
        if ((child == 0) != (left == 0)) problem("tree ", name, ": a node mixes children and none");
        if (child != 0) self(self, child, depth + 1);
      }
    };
    if (d.root != 0) visit(visit, d.root, 0);
    if (keys != d.keys || nodes != d.nodes) {
      problem("tree ", name, ": ", keys, " keys in ", nodes, " nodes, the descriptor says ", d.keys, " in ", d.nodes);
    }
  }

  void freeBlocks() {
    for (uint32_t slot = 0; slot < FreeLists::slotCount; ++slot) {
      if (db_.freeLists.heads[slot] != 0 && slot > db_.header.highestSlot) {
        problem("free slot ", slot, " above the highest slot ", db_.header.highestSlot);
      }
      uint32_t steps = 0;
      for (Position p = db_.freeLists.heads[slot]; p != 0; p = db_.readWord(p, 4)) {
        if (++steps > 1000000) {
          problem("free list ", slot, " does not end");
          break;
        }
        uint32_t size = db_.readWord(p, 0);
        if (freeListSlot(size) != slot) problem("free block of ", size, " bytes in slot ", slot);
        blocks_.push_back({p, size, "free block"});
      }
    }
  }

  void storedTables() {
    const FileHeader& h = db_.header;
    for (const StoredPart* part : {&h.chainNames, &h.chainTable, &h.directory, &h.btreeTable, &h.btreeNames}) {
      live(part->position, taken(db_.readWord(part->position, 0)), "stored table");
    }
    live(h.freeList.position, FreeLists::tableBytes, "free-list table");
  }

  void blocks() {
    std::sort(blocks_.begin(), blocks_.end(), [](const Block& a, const Block& b) { return a.start < b.start; });
    uint64_t end = db_.kind() == Kind::file ? db_.header.endOfData : UINT64_MAX;
    for (size_t i = 0; i < blocks_.size(); ++i) {
      const Block& b = blocks_[i];
      if (db_.kind() == Kind::file && b.start + b.size > end) problem(b.what, " at ", b.start, " passes the end of data");
      if (db_.kind() == Kind::file && i + 1 < blocks_.size() && b.start + b.size > blocks_[i + 1].start) {
        problem(b.what, " at ", b.start, " overlaps ", blocks_[i + 1].what, " at ", blocks_[i + 1].start);
      }
      if (db_.kind() == Kind::memory && i + 1 < blocks_.size() && b.start == blocks_[i + 1].start) {
        problem(b.what, " and ", blocks_[i + 1].what, " share position ", b.start);
      }
    }
    if (justSaved_ && inUse_ != db_.header.bytesInUse) problem("live blocks take ", inUse_, " bytes, the header counts ", db_.header.bytesInUse);
  }

  FILEDESCR& db_;
  bool justSaved_;
  std::vector<std::string> problems_;
  std::vector<Block> blocks_;
  std::set<Ref> liveRefs_;
  uint64_t inUse_ = 0;
};

}  // namespace

std::vector<std::string> invariantWalk(FILEDESCR& db, bool justSaved) { return Walk(db, justSaved).run(); }

}  // namespace chainDB::testing
