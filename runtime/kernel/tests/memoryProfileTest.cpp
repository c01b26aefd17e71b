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

namespace ZRK::Kernel {
namespace {

using ZRK::Kernel::testing::raisedBy;

using Words = std::vector<uint32_t>;

// The expected file, built word by word from the record layouts.
struct ExpectedFile {
  Words words;
  void record(uint32_t type, Words body) {
    words.push_back(type << 16 | static_cast<uint32_t>(body.size()));
    words.insert(words.end(), body.begin(), body.end());
  }
  static void text(Words& body, std::u16string_view value) {
    // UTF-16 with its terminator, zero-padded to a word.
    std::u16string units(value);
    units.push_back(0);
    if (units.size() % 2) units.push_back(0);
    for (size_t i = 0; i < units.size(); i += 2) body.push_back(units[i] | uint32_t(units[i + 1]) << 16);
  }
  void opening() {
    record(0xFF, {7});
    for (auto kind : {5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18, 20, 50, 51, 52, 55, 56, 59, 60, 62}) {
      Words body{uint32_t(kind)};
      for (const auto& c : predefinedContexts())
        if (c.kind == unsigned(kind)) text(body, c.name);
      record(4, body);
    }
  }
};

Words readWords(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
  Words words(bytes.size() / 4);
  std::memcpy(words.data(), bytes.data(), words.size() * 4);
  return words;
}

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
