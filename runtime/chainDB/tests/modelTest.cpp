// Model-based tests: seeded random sequences of chain and B+tree operations
// checked against a model (vectors of terms, std::multiset of entries),
// across flushes and reopenings, with the invariant walk after each batch.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "platform/nameCollation.h"
#include "runtime/chainDB/btree.h"
#include "runtime/chainDB/chainDBErrors.h"
#include "runtime/chainDB/chains.h"
#include "runtime/chainDB/tests/databaseFixture.h"
#include "runtime/chainDB/tests/invariantWalk.h"

namespace chainDB::testing {
namespace {

struct Setting {
  Kind kind;
  Layout layout;
  uint32_t seed;
  int batches;
  int operationsPerBatch;
  // Share of chain operations that insert before the usual mix is drawn.
  double insertBias;
  // File pages held in memory (0: the default).
  size_t cachePages;
};

struct Term {
  Ref ref;
  std::vector<uint8_t> image;
};

struct EntryOrder {
  bool operator()(const std::pair<std::u16string, Ref>& a, const std::pair<std::u16string, Ref>& b) const {
    if (a.first != b.first) return a.first < b.first;
    return static_cast<int32_t>(a.second) < static_cast<int32_t>(b.second);
  }
};

struct TreeModel {
  std::u16string name;
  uint32_t keyLength;
  uint32_t order;
  bool duplicates;
  SelectorId selector = 0;
  std::multiset<std::pair<std::u16string, Ref>, EntryOrder> entries;
};

class Model : public ::testing::TestWithParam<Setting> {
 protected:
  void SetUp() override {
    rng.seed(GetParam().seed);
    db = FILEDESCR::Create(files.name(), GetParam().kind, GetParam().layout);
    if (GetParam().cachePages != 0) db->setCachePages(GetParam().cachePages);
    trees = {{u"deep", 3, 1, true, 0, {}}, {u"unique", 6, 2, false, 0, {}}, {u"wide", 20, 3, true, 0, {}}};
    for (TreeModel& t : trees) t.selector = BtCreate6(*db, t.name, t.keyLength, t.order, t.duplicates);
  }

  uint32_t pick(uint32_t n) { return std::uniform_int_distribution<uint32_t>(0, n - 1)(rng); }
  bool chance(double p) { return std::bernoulli_distribution(p)(rng); }

  std::u16string chainName() {
    static const std::u16string wide[] = {u"alpha", u"Beta", u"beta", u"\u03b3amma"};
    static const std::u16string narrow[] = {u"alpha", u"Beta", u"beta", u"gamma"};
    return (GetParam().layout == Layout::wide ? wide : narrow)[pick(4)];
  }
  std::vector<uint8_t> image() {
    uint32_t n = chance(0.1) ? 1000 + pick(2500) : pick(200);
    std::vector<uint8_t> bytes(n);
    for (auto& b : bytes) b = static_cast<uint8_t>(pick(256));
    return bytes;
  }
  std::u16string key(const TreeModel& t) {
    uint32_t n = 1 + pick(t.keyLength + 2);
    std::u16string k;
    for (uint32_t i = 0; i < n; ++i) k.push_back(u"abc"[pick(t.duplicates ? 3 : 2)]);
    return k;
  }
  // Any live term, with its chain.
  std::optional<std::pair<std::u16string, size_t>> liveTerm() {
    std::vector<std::pair<std::u16string, size_t>> all;
    for (auto& [name, terms] : chains) {
      for (size_t i = 0; i < terms.size(); ++i) all.emplace_back(name, i);
    }
    if (all.empty()) return std::nullopt;
    return all[pick(static_cast<uint32_t>(all.size()))];
  }
  // A new reference is the most recently freed one while any waits.
  void expectNewReference(Ref r) {
    if (!freed.empty()) {
      EXPECT_EQ(r, freed.back());
      freed.pop_back();
    }
  }
  void forget(const std::u16string& chain, size_t index) {
    freed.push_back(chains[chain][index].ref);
    chains[chain].erase(chains[chain].begin() + static_cast<ptrdiff_t>(index));
    if (chains[chain].empty()) chains.erase(chain);
  }

  void chainOperation() {
    uint32_t what = chance(GetParam().insertBias) ? 0 : pick(100);
    auto live = liveTerm();
    if (what < 35 || !live) {
      std::u16string name = chainName();
      Term t{0, image()};
      bool front = chance(0.5);
      t.ref = front ? ChainInserta(*db, name, t.image) : ChainInsertz(*db, name, t.image);
      expectNewReference(t.ref);
      auto& terms = chains[name];
      terms.insert(front ? terms.begin() : terms.end(), t);
    } else if (what < 50) {
      auto [name, i] = *live;
      Term t{0, image()};
      t.ref = ChainInsertAfter(*db, name, chains[name][i].ref, t.image);
      expectNewReference(t.ref);
      chains[name].insert(chains[name].begin() + static_cast<ptrdiff_t>(i) + 1, t);
    } else if (what < 70) {
      auto [name, i] = *live;
      Term& t = chains[name][i];
      std::vector<uint8_t> replaced = chance(0.5) ? std::vector<uint8_t>(t.image.size(), uint8_t(pick(256))) : image();
      TermReplace(*db, t.ref, replaced);
      t.image = replaced;
    } else if (what < 99 || chains[live->first].size() > 20) {
      auto [name, i] = *live;
      TermDelete(*db, name, chains[name][i].ref);
      forget(name, i);
    } else {
      auto [name, i] = *live;
      EXPECT_TRUE(ChainDelete(*db, name));
      while (chains.count(name)) forget(name, 0);
    }
  }

  void treeOperation() {
    TreeModel& t = trees[pick(static_cast<uint32_t>(trees.size()))];
    if (t.entries.empty() || chance(0.6)) {
      std::u16string k = key(t);
      std::u16string cut = k.substr(0, t.keyLength);
      Ref r = chance(0.1) ? 0x80000000u | pick(100) : pick(5000);
      bool present = std::any_of(t.entries.begin(), t.entries.end(), [&](const auto& e) { return e.first == cut; });
      if (!t.duplicates && present) {
        EXPECT_EQ(raisedCode([&] { KeyInsert(*db, t.selector, k, r); }), chainDB_DuplicateKey);
        return;
      }
      KeyInsert(*db, t.selector, k, r);
      t.entries.insert({cut, r});
    } else if (chance(0.9)) {
      auto it = std::next(t.entries.begin(), pick(static_cast<uint32_t>(t.entries.size())));
      KeyDelete(*db, t.selector, it->first, it->second);
      t.entries.erase(it);
    } else {
      EXPECT_EQ(raisedCode([&] { KeyDelete(*db, t.selector, u"zz", 1); }), chainDB_NotFoundKeyAndRef);
    }
  }

  void verify(bool justSaved) {
    std::vector<std::u16string> names;
    for (const auto& [name, terms] : chains) names.push_back(name);
    std::sort(names.begin(), names.end(), [&](const auto& a, const auto& b) {
      if (GetParam().layout == Layout::wide) return zrk::platform::collateNames(a, b) < 0;
      return zrk::platform::collateNames8(std::string(a.begin(), a.end()), std::string(b.begin(), b.end())) < 0;
    });
    ASSERT_EQ(Chains(*db), names);
    for (const auto& [name, terms] : chains) {
      size_t i = 0;
      for (auto r = ChainFirst(*db, name); r; r = ChainNext(*db, *r), ++i) {
        ASSERT_LT(i, terms.size());
        ASSERT_EQ(*r, terms[i].ref);
        ZRK::Kernel::TBinary stored = termImage(*db, *r);
        ASSERT_EQ(std::vector<uint8_t>(stored, stored + ZRK::Kernel::binaryByteCount(stored)), terms[i].image);
      }
      ASSERT_EQ(i, terms.size());
      ASSERT_EQ(ChainLast(*db, name), terms.back().ref);
    }
    for (TreeModel& t : trees) {
      std::vector<std::pair<std::u16string, Ref>> stored;
      for (auto r = KeyFirst(*db, t.selector); r; r = KeyNext(*db, t.selector)) {
        stored.emplace_back(KeyCurrent(*db, t.selector)->key, *r);
      }
      std::vector<std::pair<std::u16string, Ref>> expected(t.entries.begin(), t.entries.end());
      ASSERT_EQ(stored, expected);
      ASSERT_EQ(BtStatistics(*db, t.selector).keys, t.entries.size());
      if (!t.entries.empty()) {
        auto probe = std::next(t.entries.begin(), pick(static_cast<uint32_t>(t.entries.size())));
        // The search starts at (key, 0) with duplicates: entries of the key
        // with negative references lie before it.
        auto from = t.entries.lower_bound({probe->first, t.duplicates ? 0u : 0x80000000u});
        std::optional<Ref> found;
        if (from != t.entries.end() && from->first == probe->first) found = from->second;
        ASSERT_EQ(KeySearch_o(*db, t.selector, probe->first), found);
        ASSERT_TRUE(KeySearch_i(*db, t.selector, probe->first, probe->second));
      }
    }
    auto problems = invariantWalk(*db, justSaved);
    ASSERT_TRUE(problems.empty()) << problems.front();
  }

  void reopen() {
    db->Close();
    db = FILEDESCR::Open(files.name(), GetParam().layout, {});
    if (GetParam().cachePages != 0) db->setCachePages(GetParam().cachePages);
    for (TreeModel& t : trees) t.selector = BtOpen(*db, t.name);
  }

  DatabaseFiles files;
  std::unique_ptr<FILEDESCR> db;
  std::mt19937 rng;
  std::map<std::u16string, std::vector<Term>> chains;
  std::vector<TreeModel> trees;
  std::vector<Ref> freed;
};

TEST_P(Model, RandomOperationsAgreeWithTheModel) {
  const Setting& setting = GetParam();
  for (int batch = 0; batch < setting.batches; ++batch) {
    for (int i = 0; i < setting.operationsPerBatch; ++i) {
      if (chance(0.5)) {
        chainOperation();
      } else {
        treeOperation();
      }
      if (HasFatalFailure()) return;
    }
    bool memory = setting.kind == Kind::memory;
    uint32_t after = pick(3);
    if (after == 1) db->Flush();
    if (after == 2 && !memory) reopen();
    verify(memory || after != 0);
    if (HasFatalFailure()) return;
  }
  if (setting.insertBias > 0) {
    EXPECT_TRUE(db->header.blockMode) << db->header.liveReferences << " live, last index " << db->header.lastIndex;
  }
}

INSTANTIATE_TEST_SUITE_P(ChainDB, Model,
                         ::testing::Values(Setting{Kind::file, Layout::wide, 1, 10, 80, 0, 0},
                                           Setting{Kind::file, Layout::narrow, 2, 10, 80, 0, 0},
                                           Setting{Kind::memory, Layout::wide, 3, 20, 300, 0, 0},
                                           Setting{Kind::memory, Layout::narrow, 4, 20, 300, 0, 0},
                                           // Grows past 1023 references into block mode, with
                                           // few pages in memory: written back between saves.
                                           Setting{Kind::file, Layout::wide, 5, 8, 500, 0.7, 3}),
                         [](const auto& info) {
                           return std::string(info.param.kind == Kind::file ? "File" : "Memory") +
                                  (info.param.layout == Layout::wide ? "Wide" : "Narrow") +
                                  std::to_string(info.param.seed);
                         });

}  // namespace
}  // namespace chainDB::testing
