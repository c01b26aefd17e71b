#include "runtime/chainDB/databaseCopy.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <unordered_map>
#include <vector>

#include "foundation/path.h"
#include "runtime/chainDB/btree.h"
#include "runtime/chainDB/byteImage.h"
#include "runtime/chainDB/caughtError.h"
#include "runtime/chainDB/chainDBErrors.h"
#include "runtime/chainDB/references.h"
#include "runtime/kernel/runTimeError.h"

namespace chainDB {
namespace {

constexpr uint32_t recordHeaderBytes = 12;
constexpr uint32_t chunkBytes = 64 * 1024;
constexpr uint32_t positionWord = 3;

[[noreturn]] void corrupt() { raiseError(chainDB_InvalidRefVal); }

class Copier {
 public:
  Copier(FILEDESCR& source, FILEDESCR& destination) : from_(source), to_(destination) {}

  void run() {
    copyHeaderAndTables();
    if (from_.header.blockMode) copyReferenceBlocks();
    copyRecords();
    copyTrees();
  }

 private:
  void copyHeaderAndTables() {
    const FileHeader& s = from_.header;
    FileHeader& d = to_.header;
    d.version = s.version;
    d.noReuse = s.noReuse;
    // Closed right after the copy: no reference block cache.
    d.blocksCached = false;
    d.freeChainSlotHead = s.freeChainSlotHead;
    d.freeBtreeSlotHead = s.freeBtreeSlotHead;
    d.blockMode = s.blockMode;
    d.currentBlock = s.currentBlock;
    d.lastIndex = s.lastIndex;
    d.freeReferenceHead = s.freeReferenceHead;
    d.liveReferences = s.liveReferences;
    to_.chainTable = from_.chainTable;
    to_.chainNames = from_.chainNames;
    to_.btreeNames = from_.btreeNames;
    to_.btreeTable = from_.btreeTable;
    to_.directory = from_.directory;
    to_.openCounts.assign(to_.btreeTable.capacity(), 0);
    to_.treesUpdated.assign(to_.btreeTable.capacity(), 0);
    for (StoredPart* part : {&d.chainNames, &d.chainTable, &d.btreeNames, &d.btreeTable, &d.directory}) {
      part->dirty = true;
    }
  }

  void copyReferenceBlocks() {
    std::array<uint8_t, referenceBlockBytes> block{};
    for (uint32_t b = 0; b < from_.directory.count(); ++b) {
      from_.read(from_.directory.word(b), 0, block.data(), referenceBlockBytes);
      Position p = to_.allocate(referenceBlockBytes);
      to_.write(p, 0, block.data(), referenceBlockBytes);
      to_.directory.setWord(b, 0, p);
    }
    to_.header.currentBlockPosition = to_.directory.word(to_.header.currentBlock);
  }

  // Every chain's records, first to last: each into a new block of the
  // destination, its reference pointing there.
  void copyRecords() {
    std::vector<uint8_t> chunk;
    uint64_t budget = std::min<uint64_t>(from_.header.liveReferences, referenceSlots(from_));
    for (const auto& entry : from_.chainNames.inOrder()) {
      if (entry.value >= from_.chainTable.count()) corrupt();
      for (Ref r = from_.chainTable.word(entry.value, 0); r != 0;) {
        if (budget-- == 0) corrupt();
        Position p = termPosition(from_, r);
        uint32_t size = from_.readWord(p, 0);
        if (size < recordHeaderBytes) corrupt();
        from_.checkBlock(p, size);
        from_.checkHeld(p, size);
        Ref next = from_.readWord(p, 8);
        Position q = to_.allocate(size);
        for (uint32_t done = 0; done < size;) {
          uint32_t n = std::min(size - done, chunkBytes);
          chunk.resize(n);
          from_.read(p, done, chunk.data(), n);
          to_.write(q, done, chunk.data(), n);
          done += n;
        }
        setReferencePosition(to_, r, q);
        r = next;
      }
    }
  }

  void copyTrees() {
    for (const auto& entry : from_.btreeNames.inOrder()) {
      uint32_t slot = entry.value;
      if (slot >= from_.btreeTable.count()) corrupt();
      Position header = from_.btreeTable.word(slot, positionWord);
      if (header == 0) corrupt();
      BtreeDescriptor d = readDescriptor(from_, header);
      for (const Selector& s : from_.selectors) {
        if (s.inUse && s.slot == slot) d = s.descriptor;
      }
      to_.btreeTable.setWord(slot, positionWord, copyTree(d));
    }
  }

  // The tree's nodes into new blocks; answers its new header's position.
  Position copyTree(BtreeDescriptor d) {
    NodeLayout source(d.order, d.keySize, from_.layout(), from_.kind());
    NodeLayout destination(d.order, d.keySize, to_.layout(), to_.kind());
    std::vector<Position> nodes = treeNodes(from_, d);
    std::unordered_map<Position, Position> moved;
    for (Position node : nodes) moved[node] = to_.allocate(destination.nodeBytes());
    auto movedTo = [&](Position child) { return child == 0 ? 0 : moved.at(child); };
    std::vector<uint8_t> in(d.nodeSize), out(destination.nodeBytes());
    uint32_t keyBytes = d.keySize * unitBytes(from_.layout());
    for (Position node : nodes) {
      from_.read(node, 0, in.data(), d.nodeSize);
      std::fill(out.begin(), out.end(), uint8_t{0});
      uint32_t m = getU32(in.data() + 4);
      putU32(out.data(), movedTo(getU32(in.data())));
      putU32(out.data() + 4, m);
      for (uint32_t i = 0; i < m; ++i) {
        const uint8_t* e = in.data() + source.entryOffset(i);
        uint8_t* f = out.data() + destination.entryOffset(i);
        putU32(f, getU32(e));
        putU32(f + 4, movedTo(getU32(e + 4)));
        std::copy(e + 8, e + 8 + keyBytes, f + 8);
      }
      to_.write(moved.at(node), 0, out.data(), destination.nodeBytes());
    }
    BtreeDescriptor copied;
    copied.keySize = d.keySize;
    copied.order = d.order;
    copied.duplicates = d.duplicates;
    copied.nodeSize = destination.nodeBytes();
    copied.root = movedTo(d.root);
    copied.keys = d.keys;
    copied.nodes = d.nodes;
    std::array<uint8_t, descriptorBytes> bytes{};
    encodeDescriptor(copied, bytes);
    Position p = to_.allocate(descriptorBytes);
    to_.write(p, 0, bytes.data(), descriptorBytes);
    return p;
  }

  FILEDESCR& from_;
  FILEDESCR& to_;
};

}  // namespace

std::unique_ptr<FILEDESCR> Copy(FILEDESCR& source, std::u16string_view name, Kind kind) {
  source.checkReadable();
  std::unique_ptr<FILEDESCR> destination = FILEDESCR::CreateCopyDestination(name, kind, source.layout());
  FILEDESCR& to = *destination;
  auto failed = runCatching([&] {
    Copier(source, to).run();
    to.Close();
  });
  if (failed) {
    destination.reset();
    if (kind == Kind::file) {
      std::error_code ignored;
      std::filesystem::remove(zrk::path::hostPath(name), ignored);
    }
    ZRK::Kernel::ZRK_ErrorExit(copyFailed);
  }
  return destination;
}

}  // namespace chainDB
