// The exports as compiled programs call them: found by link name, failing
// back into the caller's backtrack point, enumerating through backtrack
// points of their own, raising the library's codes.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/chainDB/chainDBErrors.h"
#include "runtime/chainDB/tests/databaseFixture.h"
#include "runtime/chainDB/x86/exportTable.h"
#include "runtime/chainDB/x86/exportedLibrary.h"
#include "runtime/chainDB/x86/exports.h"
#include "runtime/kernel/collectedHeap.h"

extern "C" {
// runtime/support/tests/backtrackPoint.S
int runUnderFactCursor(uintptr_t* cell, void (*body)(void*), void* argument);
int forEachSolution(void (*routine)(), const uintptr_t* arguments, size_t count, int (*onSolution)(void*),
                    void* context);
}

namespace chainDB::exported {
namespace {

using chainDB::testing::DatabaseFiles;
using chainDB::testing::raisedCode;

constexpr uint32_t inMemory = 1, inFile = 2;

template <typename T>
uintptr_t word(T value) {
  if constexpr (std::is_pointer_v<T>) {
    return reinterpret_cast<uintptr_t>(value);
  } else {
    return static_cast<uintptr_t>(value);
  }
}

// Whether the call failed back into the backtrack point left before it.
template <typename Call>
bool fails(Call&& call) {
  using Body = std::remove_reference_t<Call>;
  return runUnderFactCursor(nullptr, [](void* c) { (*static_cast<Body*>(c))(); }, &call) == 1;
}

// Every solution of an enumerating export: after each, collect() reads
// the output cells; then the caller fails back for the next.
template <typename Collect>
void eachSolution(void (*entry)(), std::vector<uintptr_t> arguments, Collect&& collect) {
  forEachSolution(entry, arguments.data(), arguments.size(),
                  [](void* c) -> int {
                    (*static_cast<Collect*>(c))();
                    return 1;
                  },
                  &collect);
}

std::vector<std::u16string> namesOf(void (*entry)(), uintptr_t database) {
  std::vector<std::u16string> names;
  const char16_t* name = nullptr;
  eachSolution(entry, {database, word(&name)}, [&] { names.emplace_back(name); });
  return names;
}

// Terms here are binaries of the collected heap, stored as they are.
class BinaryCodec : public TermCodec {
 public:
  ZRK::Kernel::TBinary toImage(TermFormat, const ZRK::RunTime::typeLibrary*, void* term) const override {
    return static_cast<ZRK::Kernel::TBinary>(term);
  }
  void* fromImage(TermFormat, const ZRK::RunTime::typeLibrary*, ZRK::Kernel::TBinary image) const override {
    return image;
  }
};

void* termOf(std::string_view text) {
  ZRK::Kernel::TBinary b = ZRK::Kernel::CreateBinary(text.size(), true);
  std::memcpy(b, text.data(), text.size());
  return b;
}

std::string textOfTerm(void* term) {
  auto b = static_cast<ZRK::Kernel::TBinary>(term);
  return std::string(reinterpret_cast<const char*>(b), ZRK::Kernel::binaryByteCount(b));
}

TEST(ChainDBExportTable, EveryEntryIsFoundByItsUniqueName) {
  std::set<std::string> names;
  for (const auto& entry : exportTable()) {
    EXPECT_NE(entry.routine, nullptr) << entry.linkName;
    EXPECT_TRUE(names.insert(entry.linkName).second) << entry.linkName;
    EXPECT_EQ(zrkChainDB_findExport(entry.linkName), entry.routine) << entry.linkName;
  }
  EXPECT_EQ(zrkChainDB_findExport("?ZRK_DB_Create@chainDB@@YGXPAPAPAUFILEDESCR@1@PBGI@Z"), nullptr);
  EXPECT_EQ(zrkChainDB_findExport("?ZRK_DB_Create@chainDB@@YAXPAPAPAUFILEDESCR@1@PBGI@Z"),
            reinterpret_cast<void*>(&ZRK_DB_Create));
}

// The MSVC demangler reads every name as a routine of chainDB or chainDB8:
// the 48 operations of each interface, the two code-page calls and the
// eight helpers.
TEST(ChainDBExportTable, DecoratedNamesDemangle) {
  const char* undname = "/usr/bin/llvm-undname";
  if (access(undname, X_OK) != 0) GTEST_SKIP() << "no llvm-undname";
  DatabaseFiles files;
  std::string names = files.hostPath("names"), demangled = files.hostPath("demangled");
  {
    std::ofstream out(names);
    for (const auto& entry : exportTable()) out << entry.linkName << '\n';
  }
  std::string command = std::string(undname) + " < " + names + " > " + demangled + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << "a name the demangler refuses";
  std::ifstream in(demangled);
  size_t wideOps = 0, narrowOps = 0, helpers = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.find("__cdecl chainDB::ZRK_DB_") != std::string::npos) ++wideOps;
    else if (line.find("__cdecl chainDB8::ZRK_DB8_") != std::string::npos) ++narrowOps;
    else if (line.find("__cdecl chainDB::") != std::string::npos) ++helpers;
  }
  EXPECT_EQ(wideOps, 48u);
  EXPECT_EQ(narrowOps, 50u);
  EXPECT_EQ(helpers, 8u);
  EXPECT_EQ(exportTable().size(), 106u);
}

TEST(ChainDBExports, WideCallsFailEnumerateAndRaise) {
  BinaryCodec codec;
  setTermCodec(&codec);
  Handle h = nullptr;
  ZRK_DB_Create(&h, u"exported", inMemory);
  ASSERT_NE(h, nullptr);
  uint32_t a = 0, b = 0, c = 0, x = 0, selector = 0, second = 0;
  ZRK_DB_ChainInsertz(nullptr, h, u"letters", termOf("a"), &a);
  ZRK_DB_ChainInsertz(nullptr, h, u"letters", termOf("b"), &b);
  ZRK_DB_ChainInsertz(nullptr, h, u"letters", termOf("c"), &c);
  ZRK_DB_ChainInsertz(nullptr, h, u"other", termOf("x"), &x);
  ZRK_DB_BtCreate6(h, u"index", &selector, 8, 4, 0);
  ZRK_DB_BtCreate5(h, u"second", &second, 8, 4);
  ZRK_DB_KeyInsert(h, selector, u"key", a);

  uint32_t found = 0;
  EXPECT_FALSE(fails([&] { ZRK_DB_KeySearch_o(h, selector, u"key", &found); }));
  EXPECT_EQ(found, a);
  EXPECT_TRUE(fails([&] { ZRK_DB_KeySearch_o(h, selector, u"none", &found); }));
  EXPECT_TRUE(fails([&] { ZRK_DB_ChainNext(h, c, &found); }));
  EXPECT_TRUE(fails([&] { ZRK_DB_Updated(h); }));

  EXPECT_EQ(namesOf(zrkChainDB_ZRK_DB_Chains, word(h)), (std::vector<std::u16string>{u"letters", u"other"}));
  EXPECT_EQ(namesOf(zrkChainDB_ZRK_DB_BTrees, word(h)), (std::vector<std::u16string>{u"index", u"second"}));
  std::vector<std::string> terms;
  std::vector<uint32_t> refs;
  void* term = nullptr;
  uint32_t ref = 0;
  eachSolution(zrkChainDB_ZRK_DB_ChainTerms, {0, word(h), word(u"letters"), word(&term), word(&ref)}, [&] {
    terms.push_back(textOfTerm(term));
    refs.push_back(ref);
  });
  EXPECT_EQ(terms, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(refs, (std::vector<uint32_t>{a, b, c}));
  // An empty or absent chain has no solution.
  EXPECT_TRUE(fails([&] {
    uintptr_t args[] = {0, word(h), word(u"absent"), word(&term), word(&ref)};
    forEachSolution(zrkChainDB_ZRK_DB_ChainTerms, args, 5, [](void*) { return 1; }, nullptr);
    ZRK::Kernel::Run_Fail();
  }));

  // A caller that takes the first solution and cuts the rest away.
  const char16_t* first = nullptr;
  uintptr_t chainsArgs[] = {word(h), word(&first)};
  EXPECT_EQ(forEachSolution(zrkChainDB_ZRK_DB_Chains, chainsArgs, 2, [](void*) { return 0; }, nullptr), 1);
  EXPECT_EQ(std::u16string(first), u"letters");
  EXPECT_EQ(ZRK::Kernel::GetBackTrackPoints(), 0u);

  uint32_t counts[4] = {};
  ZRK_DB_Statistics(h, &counts[0], &counts[1], &counts[2], &counts[3]);
  EXPECT_EQ(counts[0], 4u);

  // Codes through the kernel; a handle that is no cell is never followed.
  HandleCell stranger{nullptr, nullptr};
  EXPECT_EQ(raisedCode([&] { ZRK_DB_Flush(&stranger); }), chainDB_NotOpenDB);
  EXPECT_EQ(raisedCode([&] { namesOf(zrkChainDB_ZRK_DB_Chains, word(&stranger)); }), chainDB_NotOpenDB);
  EXPECT_EQ(raisedCode([&] { ZRK_DB_KeyInsert(h, selector, u"key", a); }), chainDB_DuplicateKey);
  EXPECT_EQ(raisedCode([&] { ZRK_DB_KeyFirst(h, 99, &found); }), chainDB_InvalidBTreeSel);
  EXPECT_EQ(raisedCode([&] { DB_seek_rdbin(reinterpret_cast<FILEDESCR*>(&stranger), 0, &found, 4); }),
            chainDB_NotOpenDB);
  EXPECT_EQ(raisedCode([&] { HASH_DynLookup(nullptr, u"letters"); }), chainDB_NotOpenDB);
  EXPECT_GE(HASH_DynLookup(&wide().database(h).chainNames, u"letters"), 0);

  // References as texts serve both interfaces.
  EXPECT_EQ(ConvertStr2Ref(ConvertRef2Str(b)), b);
  EXPECT_TRUE(fails([&] { ConvertStr2Ref(u"no reference"); }));

  ZRK_DB_Close(h);
  ZRK_DB_Close(h);  // closed: ignored
  ZRK_DB_Close(nullptr);
  EXPECT_EQ(raisedCode([&] { ZRK_DB_EndTransaction(h); }), chainDB_NotOpenDB);
  ZRK_DB_Delete(u"exported", inMemory);
  EXPECT_EQ(raisedCode([&] { ZRK_DB_Delete(u"exported", inMemory); }), chainDB_UnableDeleteDB);
  setTermCodec(nullptr);
}

// A database closed between two solutions is looked up again, not
// followed: the next solution raises 1304.
TEST(ChainDBExports, AnEnumerationOfAClosedDatabaseRaises) {
  Handle h = nullptr;
  ZRK_DB_Create(&h, u"closing", inMemory);
  uint32_t selector = 0;
  ZRK_DB_BtCreate6(h, u"first", &selector, 4, 2, 0);
  ZRK_DB_BtCreate6(h, u"second", &selector, 4, 2, 0);
  int solutions = 0;
  unsigned code = raisedCode([&] {
    const char16_t* name = nullptr;
    eachSolution(zrkChainDB_ZRK_DB_BTrees, {word(h), word(&name)}, [&] {
      ++solutions;
      ZRK_DB_Close(h);
    });
  });
  EXPECT_EQ(solutions, 1);
  EXPECT_EQ(code, chainDB_NotOpenDB);
  ZRK_DB_Delete(u"closing", inMemory);
}

TEST(ChainDBExports, EightBitIdsAndCodePage) {
  DatabaseFiles files;
  EXPECT_EQ(ZRK_DB8_GetCodePage(), 0u);
  ZRK_DB8_SetCodePage(65001);
  EXPECT_EQ(ZRK_DB8_GetCodePage(), 65001u);
  ZRK_DB8_Create(7, files.name().c_str(), inFile);
  EXPECT_EQ(raisedCode([&] { ZRK_DB8_Create(7, u"again", inMemory); }), chainDB_DBAlreadyOpen);
  EXPECT_EQ(raisedCode([&] { ZRK_DB8_Flush(8); }), chainDB_NotOpenDB);
  uint32_t selector = 0, ref = 0;
  ZRK_DB8_BtCreate6(7, u"\u00fcber", &selector, 4, 2, 1);
  ZRK_DB8_KeyInsert(7, selector, u"\u20ac\u20ac", 5);  // cut to one character of 3 bytes
  char16_t* key = nullptr;
  ZRK_DB8_KeyFirst(7, selector, &ref);
  ZRK_DB8_KeyCurrent(7, selector, &key, &ref);
  EXPECT_EQ(std::u16string(key), u"\u20ac");
  EXPECT_EQ(ref, 5u);
  EXPECT_EQ(namesOf(zrkChainDB_ZRK_DB8_Btrees, 7), (std::vector<std::u16string>{u"\u00fcber"}));
  EXPECT_TRUE(fails([&] { ZRK_DB8_ChainFirst(7, u"absent", &ref); }));
  // Chain names pass through the code page both ways.
  BinaryCodec codec;
  setTermCodec(&codec);
  uint32_t first = 0, second = 0;
  ZRK_DB8_ChainInsertz(nullptr, 7, u"b\u00e4ume", termOf("oak"), &first);
  ZRK_DB8_ChainInsertz(nullptr, 7, u"b\u00e4ume", termOf("ash"), &second);
  EXPECT_EQ(namesOf(zrkChainDB_ZRK_DB8_Chains, 7), (std::vector<std::u16string>{u"b\u00e4ume"}));
  std::vector<std::string> terms;
  std::vector<uint32_t> refs;
  void* term = nullptr;
  eachSolution(zrkChainDB_ZRK_DB8_ChainTerms, {0, 7, word(u"b\u00e4ume"), word(&term), word(&ref)}, [&] {
    terms.push_back(textOfTerm(term));
    refs.push_back(ref);
  });
  EXPECT_EQ(terms, (std::vector<std::string>{"oak", "ash"}));
  EXPECT_EQ(refs, (std::vector<uint32_t>{first, second}));
  setTermCodec(nullptr);
  ZRK_DB8_EndTransaction(7);
  EXPECT_EQ(raisedCode([&] { ZRK_DB8_Close(7); }), chainDB_NotInTransaction);
  ZRK_DB8_BeginTransaction(7, 2);
  ZRK_DB8_Close(7);
  EXPECT_EQ(raisedCode([&] { ZRK_DB8_Flush(7); }), chainDB_NotOpenDB);
  // The wide interface refuses the narrow file.
  Handle h = nullptr;
  unsigned code = raisedCode([&] { ZRK_DB_Open(&h, files.name().c_str(), inFile); });
  EXPECT_TRUE(code == chainDB_InvalidDB || code == chainDB_IncorrectDBVersion) << code;
  ZRK_DB8_SetCodePage(0);
}

}  // namespace
}  // namespace chainDB::exported
