#include "runtime/kernel/memoryProfile.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/path.h"
#include "platform/tests/scratchFolder.h"
#include "runtime/kernel/runTimeError.h"
#include "runtime/kernel/tests/errorExpectation.h"
#include "runtime/kernel/tests/memoryProfileExpectation.h"

namespace ZRK::Kernel {
namespace {

using ZRK::Kernel::testing::address32;
using ZRK::Kernel::testing::allocationRecord;
using ZRK::Kernel::testing::ExpectedFile;
using ZRK::Kernel::testing::profileBetweenMarks;
using ZRK::Kernel::testing::raisedBy;
using ZRK::Kernel::testing::readWords;
using ZRK::Kernel::testing::Words;

class MemoryProfile : public ::testing::Test {
 protected:
  void open() { memProf_Open(zrk::path::fromHostPath(file).c_str()); }
  void TearDown() override {
    memProf_Close();
    memProf_SetContextsBuilder(nullptr);
    setRecursiveContextCheck(0);
  }
  zrk::platform::testing::ScratchFolder scratch;
  std::string file = scratch.file("profile.zrkmp");
};

TEST_F(MemoryProfile, PredefinedContextTableIsAscendingAndComplete) {
  auto table = predefinedContexts();
  ASSERT_EQ(table.size(), 22u);
  for (size_t i = 1; i < table.size(); ++i) EXPECT_LT(table[i - 1].kind, table[i].kind);
}

TEST_F(MemoryProfile, FileMatchesTheRecordLayouts) {
  open();
  EXPECT_EQ(IsMemoryProfilingON(), 1);
  memProf_WriteAlloc(0x1001, 24);
  unsigned outer = memProf_ContextOpen(3, 0x4444);
  unsigned inner = memProf_ContextOpen(11, 0);
  EXPECT_TRUE(IsMemoryProfilingDeep());
  memProf_WriteAlloc(0x2000, 16);
  memProf_ContextClose(inner);
  memProf_ContextClose(outer);
  memProf_WriteDeAlloc(0x2000);
  memProf_WriteBookMark(u"ab");
  memProf_WriteContextDefineEmpty(77, u"Mine");
  memProf_Close();
  EXPECT_EQ(IsMemoryProfilingON(), 0);
  memProf_WriteBookMark(u"lost");

  ExpectedFile expected;
  expected.opening();
  expected.record(1, {0x1001, 24});
  expected.record(1, {0x2000, 16, 3, 0x4444, 11, 0});
  expected.record(2, {0x2000});
  expected.record(3, {'a' | 'b' << 16, 0});
  Words define{77};
  ExpectedFile::text(define, u"Mine");
  expected.record(4, define);
  EXPECT_EQ(readWords(file), expected.words);
}

TEST_F(MemoryProfile, BookmarkOfTwoCharactersIsPadded) {
  open();
  memProf_WriteBookMark(u"xy");
  memProf_Close();
  Words words = readWords(file);
  Words tail(words.end() - 3, words.end());
  EXPECT_EQ(tail, (Words{0x00030002, 'x' | 'y' << 16, 0}));
}

TEST_F(MemoryProfile, FullContextStackWritesItsRecord) {
  open();
  for (unsigned i = 0; i < 100; ++i) EXPECT_EQ(memProf_ContextOpen(9, i), i);
  EXPECT_EQ(memProf_ContextOpen(9, 100), 100u);
  memProf_ContextClose(100);
  EXPECT_EQ(memProf_ContextDepth(), 100u);
  memProf_ContextClose(200);
  EXPECT_EQ(memProf_ContextDepth(), 100u);
  memProf_ContextClose(0);
  EXPECT_EQ(memProf_ContextDepth(), 0u);
  memProf_Close();
  Words words = readWords(file);
  Words tail(words.end() - 2, words.end());
  EXPECT_EQ(tail, (Words{0x00FE0001, 1}));
}

TEST_F(MemoryProfile, RecursiveContextRaises1049WhenChecked) {
  open();
  unsigned depth = memProf_ContextOpen(3, 5);
  EXPECT_EQ(memProf_ContextOpen(3, 5), depth + 1);
  setRecursiveContextCheck(1);
  if (auto raised = raisedBy([&] {
    memProf_ContextOpen(3, 5);
      })) {
    const auto& e = *raised;
    EXPECT_EQ(e.code(), 1049u);
    EXPECT_EQ(e.description(), u"Profile contexts recursion");
  } else {
    FAIL() << "no error";
  }
}

TEST_F(MemoryProfile, NotRecordingPushesNothing) {
  EXPECT_EQ(IsMemoryProfilingON(), 0);
  EXPECT_EQ(memProf_ContextOpen(3, 1), 0u);
  EXPECT_EQ(memProf_ContextDepth(), 0u);
}

TEST_F(MemoryProfile, AllocationsCarryTheirContext) {
  open();
  void* block = AllocAtomicHeapWithContext(20, 3, 0x77);
  EXPECT_EQ(memProf_ContextDepth(), 0u);
  memProf_Close();
  uint32_t address = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(block));
  Words words = readWords(file);
  Words tail(words.end() - 5, words.end());
  EXPECT_EQ(tail, (Words{0x00010004, address, 24, 3, 0x77}));
}

// What the profile holds for one allocation routine: the records written
// between two bookmarks, compared with those the record layout gives.
struct AllocationCase {
  const char* name;
  void* (*allocate)(size_t size);
  size_t size;
  // The allocation record's bit 0 and context, or no record at all.
  bool recorded;
  uint32_t flag;
  Words context;
};

const AllocationCase allocationCases[] = {
    {"small scanned", [](size_t n) { return AllocHeap(n); }, 20, true, 1, {}},
    {"small atomic", [](size_t n) { return AllocAtomicHeap(n); }, 20, true, 0, {}},
    {"large scanned", [](size_t n) { return AllocHeap(n); }, 5000, true, 0, {}},
    // Either side of the collector's largest small object.
    {"scanned just small", [](size_t n) { return AllocHeap(n); }, 2040, true, 1, {}},
    {"scanned just large", [](size_t n) { return AllocHeap(n); }, 2100, true, 0, {}},
    {"large atomic", [](size_t n) { return AllocAtomicHeap(n); }, 5000, true, 0, {}},
    {"small typed", [](size_t n) { return AllocHeapWCTS(5, n, 3, 0x33); }, 24, false, 0, {}},
    {"large typed", [](size_t n) { return AllocHeapWCTS(5, n, 3, 0x33); }, 6000, true, 0, {3, 0x33}},
    {"typed beyond the cache", [](size_t n) { return AllocHeapWCTS(4096, n, 3, 0x34); }, 24, true, 1, {3, 0x34}},
    {"small uncollectable", AllocUncollectableHeap, 40, false, 0, {}},
    {"large uncollectable", AllocUncollectableHeap, 9000, true, 0, {}},
    {"list cell with a scanned tail only", [](size_t) -> void* { return MEM_alloc_listElementWCAP(); }, 8, false, 0,
     {}},
    {"list cell in its context", [](size_t) -> void* { return MEM_alloc_listElementWithContextP(); }, sizeof(ListCell),
     true, 1, {62, 0}},
};

TEST_F(MemoryProfile, EachAllocationRoutineIsRecordedAsTheCollectorWould) {
  for (const auto& c : allocationCases) {
    SCOPED_TRACE(c.name);
    void* block = nullptr;
    Words words = profileBetweenMarks(file, [&] { block = c.allocate(c.size); });
    ExpectedFile expected;
    expected.opening();
    expected.mark('<');
    if (c.recorded) expected.record(1, allocationRecord(block, c.flag, c.size, c.context));
    expected.mark('>');
    EXPECT_EQ(words, expected.words);
  }
}

TEST_F(MemoryProfile, FailedLargeRequestIsRecordedWithTheFlagAlone) {
  size_t request = SIZE_MAX - 0xFF;
  open();
  EXPECT_EQ(AllocHeapWCTS(1, request, 3, 7), nullptr);
  // The raise makes its own blocks after the failed request's record.
  EXPECT_TRUE(raisedBy([&] { AllocAtomicHeap(request); }));
  memProf_Close();
  ExpectedFile expected;
  expected.opening();
  expected.record(1, {0, 0xFFFFFF00, 3, 7});
  expected.record(1, {0, 0xFFFFFF00});
  Words words = readWords(file);
  ASSERT_GE(words.size(), expected.words.size());
  EXPECT_EQ(Words(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(expected.words.size())), expected.words);
}

TEST_F(MemoryProfile, MovedBlockIsAnAllocationThenARelease) {
  void* small = AllocAtomicHeap(16);
  open();
  void* grown = ReAllocHeap(small, 4000);
  void* same = ReAllocHeap(grown, 3900);
  EXPECT_EQ(ReAllocHeap(same, 0), nullptr);
  memProf_Close();
  ExpectedFile expected;
  expected.opening();
  ASSERT_NE(grown, small);
  EXPECT_EQ(same, grown);
  expected.record(1, allocationRecord(grown, 0, 4000, {}));
  expected.record(2, {address32(small)});
  expected.record(2, {address32(grown)});
  EXPECT_EQ(readWords(file), expected.words);
}

TEST_F(MemoryProfile, ContextOfARunIsClosedAlsoWhenItRaises) {
  open();
  unsigned outer = memProf_ContextOpen(3, 1);
  auto raised = raisedBy([] {
    memProf_RunInContext(11, 0, [](void*) {
      EXPECT_EQ(memProf_ContextDepth(), 2u);
      RunTimeError(1049);
    }, nullptr);
  });
  EXPECT_TRUE(raised.has_value());
  EXPECT_EQ(memProf_ContextDepth(), 1u);
  EXPECT_EQ(inProfileContext(10, 0, [] { return memProf_ContextDepth(); }), 2u);
  memProf_ContextClose(outer);
}

TFullCursor builderCursor{(12u << 12) | 5, u"a.zrk"};

void ZRK_STDCALL describeModule(IPredefinedContextsBuilder* builder) {
  builder->methods->addTerm(builder, 0x30, u"scope", &builderCursor, u"type", u"mod");
  builder->methods->addFact(builder, 1, 0x10, u"fact", &builderCursor, u"db", u"mod");
  builder->methods->addFact(builder, 7, 0x11, u"ignored", &builderCursor, u"db", u"mod");
  builder->methods->addObjectInstance(builder, 0x40, u"class", &builderCursor, u"iface", u"mod");
}

void defineDynamic(ExpectedFile& expected, uint32_t kind, std::u16string_view name, std::u16string_view fourth,
                   std::u16string_view fifth) {
  Words body{kind};
  for (auto t : {name, std::u16string_view(u"Module name"), std::u16string_view(u"File name"),
                 std::u16string_view(u"File position"), fourth, fifth})
    ExpectedFile::text(body, t);
  expected.record(4, body);
}

void mapEntry(ExpectedFile& expected, uint32_t kind, uint32_t key, std::u16string_view second,
              std::u16string_view first) {
  Words body{kind, key};
  for (auto t : {std::u16string_view(u"mod"), std::u16string_view(u"a.zrk"), std::u16string_view(u"12:5"), second,
                 first})
    ExpectedFile::text(body, t);
  expected.record(5, body);
}

TEST_F(MemoryProfile, BuilderDefinesDynamicContextsOncePerProcess) {
  memProf_SetContextsBuilder(describeModule);
  open();
  memProf_Close();
  ExpectedFile expected;
  expected.opening();
  defineDynamic(expected, 1, u"Class fact", u"Database name", u"Fact name");
  mapEntry(expected, 1, 0x10, u"db", u"fact");
  defineDynamic(expected, 4, u"Object instance", u"Interface name", u"Class name");
  mapEntry(expected, 4, 0x40, u"iface", u"class");
  defineDynamic(expected, 3, u"Term", u"Type name", u"Scope name");
  mapEntry(expected, 3, 0x30, u"type", u"scope");
  EXPECT_EQ(readWords(file), expected.words);

  // A second profile of the process writes the entries only.
  open();
  memProf_Close();
  ExpectedFile again;
  again.opening();
  mapEntry(again, 1, 0x10, u"db", u"fact");
  mapEntry(again, 4, 0x40, u"iface", u"class");
  mapEntry(again, 3, 0x30, u"type", u"scope");
  EXPECT_EQ(readWords(file), again.words);
}

TEST_F(MemoryProfile, ContextDefineWalksTheLanguagesLists) {
  auto cell = [](void* head, ListCell* tail) {
    ListCell* c = MEM_alloc_listElementP();
    c->head = head;
    c->tail = tail;
    return c;
  };
  ListCell* columns = cell(const_cast<char16_t*>(u"c1"), cell(const_cast<char16_t*>(u"c2"), emptyList));
  ContextMapEntry entry{0x99, cell(const_cast<char16_t*>(u"v"), emptyList)};
  ListCell* entries = cell(&entry, emptyList);
  open();
  memProf_WriteContextDefine(2, u"K", columns, entries);
  memProf_Close();
  ExpectedFile expected;
  expected.opening();
  Words define{2};
  for (auto t : {u"K", u"c1", u"c2"}) ExpectedFile::text(define, t);
  expected.record(4, define);
  Words map{2, 0x99};
  ExpectedFile::text(map, u"v");
  expected.record(5, map);
  EXPECT_EQ(readWords(file), expected.words);
}

TEST_F(MemoryProfile, FailedWriteStopsRecordingAndSaysWhy) {
  setenv("ZRK_DEBUG_OUTPUT", "1", 1);
  ::testing::internal::CaptureStderr();
  memProf_Open(u"/dev/full");
  std::string said = ::testing::internal::GetCapturedStderr();
  unsetenv("ZRK_DEBUG_OUTPUT");
  EXPECT_EQ(IsMemoryProfilingON(), 0);
  EXPECT_NE(said.find("!!! API Error: Statistics::writeBuffer. rc=28\n"), std::string::npos) << said;
  // A new profile may follow.
  open();
  EXPECT_EQ(IsMemoryProfilingON(), 1);
}

TEST_F(MemoryProfile, UncreatableFileRecordsNothing) {
  memProf_Open(zrk::path::fromHostPath(scratch.file("missing/folder/p.zrkmp")).c_str());
  EXPECT_EQ(IsMemoryProfilingON(), 0);
}

}  // namespace
}  // namespace ZRK::Kernel
