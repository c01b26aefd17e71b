// libFuzzer target: opens damaged database files and walks them.
//
// Input: byte 0 picks the layout (bit 0: narrow) and whether a file marked
// invalid is accepted (bit 1). With bit 2 set the rest of the input is the
// whole file; otherwise it is a list of 8-byte patches (a 32-bit offset,
// taken modulo the file's size, and a 32-bit value written there) applied
// to a valid database made once per layout: block-mode references, several
// chains, trees of orders 1 and 3 with duplicates, free blocks of several
// slots.
//
// The walk reads every chain and term, every tree forwards and backwards,
// then changes the database (inserts, a replace, deletes, key changes, a
// flush and a close). The codes damage gives (1111, 1317, 1319, 1326), and
// those of operations that meet damaged contents (1320 and 1321 a chain or
// tree that a name index out of order lists but cannot find, 1324 and 1333
// keys the damage removed or added, 1334 chain links that contradict), are
// accepted outcomes; any other code, a crash, a sanitizer
// report or a hang is a finding.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/path.h"
#include "runtime/chainDB/btree.h"
#include "runtime/chainDB/byteImage.h"
#include "runtime/chainDB/chainDBErrors.h"
#include "runtime/chainDB/chains.h"
#include "runtime/kernel/runTimeError.h"

namespace {

using namespace chainDB;

std::string scratchPath(const char* what) {
  return (std::filesystem::temp_directory_path() / ("zrk-chainDB-fuzz-" + std::to_string(::getpid()) + what)).string();
}

std::vector<uint8_t> readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void writeAll(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> image(uint32_t n, uint32_t seed) {
  std::vector<uint8_t> bytes(n);
  for (uint32_t i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>(seed * 7 + i);
  return bytes;
}

std::u16string keyOf(uint32_t i) {
  std::string text = std::to_string(i * 37 % 101);
  return std::u16string(text.begin(), text.end());
}

std::vector<uint8_t> validDatabase(Layout layout) {
  std::string path = scratchPath("-base.zdb");
  auto db = FILEDESCR::Create(zrk::path::fromHostPath(path), Kind::file, layout);
  SelectorId deep = BtCreate6(*db, u"deep", 2, 1, true);
  SelectorId wide = BtCreate6(*db, u"wide", 6, 3, false);
  std::vector<Ref> refs;
  for (uint32_t i = 0; i < 1100; ++i) {
    std::u16string chain = i % 3 == 0 ? u"first" : i % 3 == 1 ? u"Second" : u"third";
    refs.push_back(ChainInsertz(*db, chain, image(i % 7 == 0 ? 1300 : i % 40, i)));
    if (i % 25 == 0) KeyInsert(*db, deep, keyOf(i), refs.back());
    if (i % 40 == 0) KeyInsert(*db, wide, keyOf(i), refs.back());
  }
  for (uint32_t i = 0; i < refs.size(); i += 9) TermDelete(*db, i % 3 == 0 ? u"first" : i % 3 == 1 ? u"Second" : u"third", refs[i]);
  BtCreate6(*db, u"empty", 8, 2, false);
  db->Close();
  std::vector<uint8_t> bytes = readAll(path);
  std::filesystem::remove(path);
  return bytes;
}

void walkAndChange(FILEDESCR& db) {
  std::vector<std::u16string> chains = Chains(db);
  for (const auto& chain : chains) {
    ChainTerms(db, chain, [](Ref, ZRK::Kernel::TBinary) {});
    if (auto last = ChainLast(db, chain)) ChainPrev(db, *last);
  }
  for (const auto& name : BTrees(db)) {
    SelectorId s = BtOpen(db, name);
    int steps = 0;
    for (auto r = KeyFirst(db, s); r && steps < 5000; r = KeyNext(db, s), ++steps) KeyCurrent(db, s);
    for (auto r = KeyLast(db, s); r && steps < 10000; r = KeyPrev(db, s), ++steps) {
    }
    BtStatistics(db, s);
    KeySearch_o(db, s, u"5");
    KeyInsert(db, s, u"zz", 7);
    KeyDelete(db, s, u"zz", 7);
    BtClose(db, s);
  }
  Ref added = ChainInsertz(db, u"added", image(2000, 1));
  ChainInserta(db, u"added", image(20, 2));
  TermReplace(db, added, image(300, 3));
  if (!chains.empty()) {
    if (auto first = ChainFirst(db, chains.front())) {
      ChainInsertAfter(db, chains.front(), *first, image(50, 4));
      TermDelete(db, chains.front(), *first);
    }
    ChainDelete(db, chains.back());
  }
  BtDelete(db, u"empty");
  db.Flush();
  db.Close();
}

bool damageCode(unsigned code) {
  switch (code) {
    case chainDB_ReadWrongNumberBytes:
    case chainDB_InvalidDB:
    case chainDB_InvalidRefVal:
    case chainDB_IncorrectDBVersion:
    case chainDB_AbsentChain:
    case chainDB_AbsentBTree:
    case chainDB_NotFoundKeyAndRef:
    case chainDB_DuplicateKey:
    case chainDB_WrongChainToDeleteTerm:
      return true;
    default:
      return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<uint8_t> wideBase = validDatabase(Layout::wide);
  static const std::vector<uint8_t> narrowBase = validDatabase(Layout::narrow);
  if (size == 0) return 0;
  Layout layout = data[0] & 1 ? Layout::narrow : Layout::wide;
  bool acceptInvalid = data[0] & 2;
  std::vector<uint8_t> file;
  if (data[0] & 4) {
    file.assign(data + 1, data + size);
  } else {
    file = layout == Layout::wide ? wideBase : narrowBase;
    for (size_t at = 1; at + 8 <= size; at += 8) {
      uint32_t offset = getU32(data + at) % static_cast<uint32_t>(file.size() - 3);
      putU32(&file[offset], getU32(data + at + 4));
    }
  }
  std::string path = scratchPath(".zdb");
  writeAll(path, file);
  try {
    auto db = FILEDESCR::Open(zrk::path::fromHostPath(path), layout, {.acceptInvalid = acceptInvalid});
    walkAndChange(*db);
  } catch (const ZRK::Kernel::RunTimeErrorException& e) {
    if (!damageCode(e.code())) {
      std::fprintf(stderr, "unexpected error: %s\n", e.what());
      std::abort();
    }
  }
  std::filesystem::remove(path);
  return 0;
}
