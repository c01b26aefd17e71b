// libFuzzer target: random sequences of calls on the databases of both
// interfaces, as compiled programs make them through the exports (the host
// build has no exports: the target calls what they call, the interfaces'
// lifecycle and the engine's operations on the database behind a handle or
// id, with the same lookups).
//
// Input: a list of operations, each an opcode byte and four argument
// bytes. The arguments choose among a few names (of databases, chains and
// trees), handles (the live ones, closed ones, a cell that no interface
// made) and ids, and give selectors, references, keys, modes, orders and
// key lengths outright, so wrong ones come up as often as right ones.
// Databases are in memory or in one scratch file per process; retries of
// shared files are kept short so that a begin never waits long.
//
// Every call either returns, fails (an empty result), or raises a code of
// the library's error table; any other code, a crash, a sanitizer report or
// a hang is a finding.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "foundation/path.h"
#include "runtime/chainDB/blockAllocator.h"
#include "runtime/chainDB/btree.h"
#include "runtime/chainDB/chainDBErrors.h"
#include "runtime/chainDB/chains.h"
#include "runtime/chainDB/narrowInterface.h"
#include "runtime/chainDB/referenceText.h"
#include "runtime/chainDB/references.h"
#include "runtime/chainDB/statistics.h"
#include "runtime/chainDB/wideInterface.h"
#include "runtime/kernel/runTimeError.h"

namespace {

using namespace chainDB;

const std::set<unsigned> tableCodes = {777,  1111, 1112, 1302, 1303, 1304, 1306, 1308, 1310, 1311,
                                       1315, 1317, 1318, 1319, 1320, 1321, 1322, 1323, 1324, 1326,
                                       1327, 1328, 1330, 1331, 1332, 1333, 1334, 1336};

std::string scratchPath(int which) {
  return (std::filesystem::temp_directory_path() /
          ("zrk-chainDB-calls-" + std::to_string(::getpid()) + "-" + std::to_string(which) + ".zdb"))
      .string();
}

std::u16string scratchName(int which) { return zrk::path::fromHostPath(scratchPath(which)); }

struct Arguments {
  uint8_t a, b, c, d;
};

class Session {
 public:
  void run(uint8_t op, Arguments x) {
    switch (op % 24) {
      case 0: handles_.push_back(wide_.Create(databaseName(x.a), kind(x.b))); break;
      case 1: handles_.push_back(wide_.Open(databaseName(x.a), kind(x.b))); break;
      case 2: handles_.push_back(wide_.OpenRead(databaseName(x.a), kind(x.b))); break;
      case 3: handles_.push_back(wide_.OpenInvalid(databaseName(x.a), kind(x.b))); break;
      case 4: {
        Handle h = wide_.OpenShare(databaseName(x.a), kind(x.b), x.c % 3, x.d % 4);
        handles_.push_back(h);
        wide_.database(h).SetRetry(x.c % 2, x.d % 3);
        break;
      }
      case 5: wide_.Close(handle(x.a)); break;
      case 6: wide_.Copy(handle(x.a), databaseName(x.b), kind(x.c)); break;
      case 7: wide_.Delete(databaseName(x.a), kind(x.b)); break;
      case 8: wide_.Load(databaseName(x.a), databaseName(x.b)); break;
      case 9: transaction(wide_.database(handle(x.a)), x); break;
      case 10: statistics(wide_.database(handle(x.a)), x); break;
      case 11: chains(wide_.database(handle(x.a)), x, name(x.b)); break;
      case 12: trees(wide_.database(handle(x.a)), x, name(x.b), key(x)); break;
      case 13: narrowLifecycle(x); break;
      case 14: chains(narrow_.database(x.a % 4), x, narrow_.texts().toDatabase(name(x.b))); break;
      case 15: {
        FILEDESCR& db = narrow_.database(x.a % 4);
        trees(db, x, narrow_.texts().toDatabase(name(x.b)), narrow_.key(x.a % 4, x.c % 6, key(x)));
        break;
      }
      case 16: transaction(narrow_.database(x.a % 4), x); break;
      case 17: statistics(narrow_.database(x.a % 4), x); break;
      case 18: narrow_.texts().setCodePage(x.a % 2 ? 65001 : 0); break;
      case 19: ConvertStr2Ref(u"~" + key(x)); break;
      case 20: ConvertStr2Ref(ConvertRef2Str(reference(x))); break;
      default: chains(wide_.database(handle(x.a)), x, name(x.b)); break;
    }
  }

  void closeAll() {
    for (Handle h : handles_) raisedOnly([&] { wide_.Close(h); });
    for (uint32_t id = 0; id < 4; ++id) {
      raisedOnly([&] {
        FILEDESCR& db = narrow_.database(id);
        if (!db.isShared()) raisedOnly([&] { db.BeginTransaction(2); });
        narrow_.Close(id);
      });
    }
  }

  template <typename Call>
  static void raisedOnly(Call&& call) {
    try {
      call();
    } catch (const ZRK::Kernel::RunTimeErrorException& e) {
      if (tableCodes.count(e.code()) == 0) std::abort();
    }
  }

 private:
  static uint32_t kind(uint8_t b) { return b % 5 == 0 ? 3 : b % 2 + 1; }
  static std::u16string databaseName(uint8_t a) {
    switch (a % 5) {
      case 0: return scratchName(0);
      case 1: return scratchName(1);
      case 2: return u"";
      case 3: return u"m";
      default: return u"9:bad";
    }
  }
  static std::u16string name(uint8_t b) {
    static const char16_t* names[] = {u"a", u"b", u"c", u"", u"\u00e4", u"long name of a chain or a tree"};
    return names[b % 6];
  }
  static std::u16string key(Arguments x) {
    std::u16string k;
    for (uint8_t i = 0; i < x.d % 12; ++i) k.push_back(static_cast<char16_t>(u'a' + (x.c + i * x.d) % 30));
    if (x.d & 0x80) k.push_back(u'\u20ac');
    return k;
  }
  // A reference of a term inserted here, or any number.
  Ref reference(Arguments x) const {
    if (x.c % 4 != 0 && !refs_.empty()) return refs_[x.d % refs_.size()];
    return static_cast<Ref>(x.c) << 16 | x.d;
  }
  Handle handle(uint8_t a) {
    if (a % 8 == 7) return &stranger_;
    if (a % 8 == 6 || handles_.empty()) return nullptr;
    return handles_[a % handles_.size()];
  }

  void narrowLifecycle(Arguments x) {
    uint32_t id = x.a % 4;
    switch (x.b % 6) {
      case 0: narrow_.Create(id, databaseName(x.c), kind(x.d)); break;
      case 1: narrow_.Open(id, databaseName(x.c), kind(x.d)); break;
      case 2:
        narrow_.OpenShare(id, databaseName(x.c), kind(x.d), x.d % 3, x.c % 4);
        narrow_.database(id).SetRetry(0, 1);
        break;
      case 3: narrow_.Close(id); break;
      case 4: narrow_.Copy(id, databaseName(x.c), kind(x.d)); break;
      default: narrow_.Delete(databaseName(x.c), kind(x.d)); break;
    }
  }

  static void transaction(FILEDESCR& db, Arguments x) {
    switch (x.b % 6) {
      case 0: db.BeginTransaction(x.c % 3); break;
      case 1: db.EndTransaction(); break;
      case 2: db.Flush(); break;
      case 3: db.Updated(); break;
      case 4: db.SetRetry(x.c % 2, x.d % 3); break;
      default: ReUseRef(db, x.c % 2); break;
    }
  }

  static void statistics(FILEDESCR& db, Arguments x) {
    switch (x.b % 3) {
      case 0: Statistics(db); break;
      case 1: GarbageCollect(db); break;
      default: BtStatistics(db, x.c % 6); break;
    }
  }

  void chains(FILEDESCR& db, Arguments x, const std::u16string& chain) {
    std::vector<uint8_t> image(x.d % 3 == 0 ? 300u + x.c * 7u : x.c % 40, x.d);
    Ref r = reference(x);
    switch (x.c % 13) {
      case 0: refs_.push_back(ChainInsertz(db, chain, image)); break;
      case 1: refs_.push_back(ChainInserta(db, chain, image)); break;
      case 2: refs_.push_back(ChainInsertAfter(db, chain, r, image)); break;
      case 3: ChainFirst(db, chain); break;
      case 4: ChainLast(db, chain); break;
      case 5: ChainNext(db, r); break;
      case 6: ChainPrev(db, r); break;
      case 7: termImage(db, r); break;
      case 8: TermReplace(db, r, image); break;
      case 9: TermDelete(db, chain, r); break;
      case 10: ChainDelete(db, chain); break;
      case 11: Chains(db); break;
      default: DB_delete_dbaseref(db, r); break;
    }
  }

  void trees(FILEDESCR& db, Arguments x, const std::u16string& tree, const std::u16string& k) {
    SelectorId s = x.c % 6;
    switch (x.d % 16) {
      case 0: BtCreate6(db, tree, x.c % 40, x.c % 5, x.d & 0x10); break;
      case 1: BtCreate5(db, tree, 1 + x.c % 30, 1 + x.c % 4); break;
      case 2: BtOpen(db, tree); break;
      case 3: BtClose(db, s); break;
      case 4: BtCopySelector(db, s); break;
      case 5: BtDelete(db, tree); break;
      case 6: KeyInsert(db, s, k, reference(x)); break;
      case 7: KeyDelete(db, s, k, reference(x)); break;
      case 8: KeySearch_o(db, s, k); break;
      case 9: KeySearch_i(db, s, k, reference(x)); break;
      case 10: KeyFirst(db, s); break;
      case 11: KeyLast(db, s); break;
      case 12: KeyNext(db, s); break;
      case 13: KeyPrev(db, s); break;
      case 14: KeyCurrent(db, s); break;
      default: BTrees(db); BtUpdated(db, s); break;
    }
  }

  WideInterface wide_;
  NarrowInterface narrow_;
  std::vector<Handle> handles_;
  std::vector<Ref> refs_;
  HandleCell stranger_{nullptr, nullptr};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    Session session;
    for (size_t at = 0; at + 5 <= size; at += 5) {
      Session::raisedOnly([&] { session.run(data[at], {data[at + 1], data[at + 2], data[at + 3], data[at + 4]}); });
    }
    session.closeAll();
  }
  for (int which = 0; which < 2; ++which) {
    std::error_code ignored;
    std::filesystem::remove(scratchPath(which), ignored);
  }
  return 0;
}
