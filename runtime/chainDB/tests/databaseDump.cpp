#include "runtime/chainDB/tests/databaseDump.h"

#include <cstdio>

#include "runtime/chainDB/btree.h"
#include "runtime/chainDB/chains.h"

namespace chainDB::testing {
namespace {

std::string hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%x", value);
  return text;
}

std::string printable(std::u16string_view text) {
  std::string out;
  for (char16_t c : text) out += c < 0x80 && c >= 0x20 ? std::string(1, static_cast<char>(c)) : "\\u" + hex(c);
  return out;
}

}  // namespace

std::string dumpOf(FILEDESCR& db) {
  std::string out = "terms " + std::to_string(db.header.liveReferences) + "\n";
  for (const std::u16string& chain : Chains(db)) {
    out += "chain " + printable(chain) + "\n";
    for (auto r = ChainFirst(db, chain); r; r = ChainNext(db, *r)) {
      ZRK::Kernel::TBinary image = termImage(db, *r);
      out += "  " + hex(*r) + ":";
      for (size_t i = 0; i < ZRK::Kernel::binaryByteCount(image); ++i) out += " " + hex(image[i]);
      out += "\n";
    }
  }
  for (const std::u16string& tree : BTrees(db)) {
    SelectorId s = BtOpen(db, tree);
    BtreeStatistics statistics = BtStatistics(db, s);
    out += "tree " + printable(tree) + " key length " + std::to_string(statistics.keyLength) + " order " +
           std::to_string(statistics.order) + "\n";
    for (auto r = KeyFirst(db, s); r; r = KeyNext(db, s)) {
      out += "  " + printable(KeyCurrent(db, s)->key) + " " + hex(*r) + "\n";
    }
    BtClose(db, s);
  }
  return out;
}

}  // namespace chainDB::testing
