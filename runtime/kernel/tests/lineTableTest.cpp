// Reading a module's line table from its image in memory, and finding the
// line of a code offset in it; tables that are truncated or spoilt give no
// table, never a fault.
#include "runtime/kernel/lineTable.h"

#include <sys/mman.h>

#include <cstring>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "runtime/kernel/tests/testImage.h"

namespace ZRK::Kernel {
namespace {

using namespace testing;

// Two modules; the second overlaps the first (the first range wins) and
// has a nameless file; one range starts before its first line.
const std::vector<TestModule> modules = {
    {{"main.zrk", {{0x10, 0x3F, {{0x10, 5}, {0x20, 7}, {0x30, 9}}}, {0x100, 0x10F, {{0x100, 20}}}}},
     {"lib.zrk", {{0x40, 0x7F, {{0x40, 1}, {0x44, 2}}}}}},
    {{"other.zrk", {{0x30, 0x50, {{0x30, 70}}}, {0x200, 0x20F, {{0x208, 3}}}}}, {"", {{0x300, 0x300, {{0x300, 4}}}}}},
};

struct LookupCase {
  uint32_t offset;
  const char* file;  // null: no range holds it
  unsigned line;
};

const LookupCase lookups[] = {
    {0x0F, nullptr, 0},       // before every range
    {0x10, "main.zrk", 5},    // a range's start
    {0x1F, "main.zrk", 5},    // between two offsets
    {0x20, "main.zrk", 7},    // on an offset
    {0x3F, "main.zrk", 9},    // a range's last byte: the last line
    {0x40, "lib.zrk", 1},     // the next file
    {0x48, "lib.zrk", 2},     // overlapped by a later module: the first range wins
    {0x7F, "lib.zrk", 2},
    {0x80, nullptr, 0},       // between ranges
    {0x105, "main.zrk", 20},  // a file's second range
    {0x204, "other.zrk", 0},  // before the range's first line: no line
    {0x208, "other.zrk", 3},
    {0x300, "", 4},           // a nameless file
    {0x301, nullptr, 0},      // past the last range
    {0xFFFFFFFF, nullptr, 0},
};

void expectLookups(const LineTable& table) {
  for (const LookupCase& c : lookups) {
    SCOPED_TRACE(c.offset);
    std::optional<SourceLine> found = findSourceLine(table, c.offset);
    ASSERT_EQ(found.has_value(), c.file != nullptr);
    if (!found) continue;
    EXPECT_STREQ(found->name, c.file);
    EXPECT_EQ(found->line, c.line);
  }
}

TEST(LineTable, LookupsInBothHeaderWidths) {
  for (bool wide : {false, true}) {
    SCOPED_TRACE(wide);
    MappedImage image(imageWith(modules, wide));
    LineTable* table = loadLineTable(image.base());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rangeCount, 6u);
    expectLookups(*table);
  }
}

TEST(LineTable, ImageWithoutSubsectionsHasAnEmptyTable) {
  MappedImage image(imageWith(std::vector<TestModule>{}));
  LineTable* table = loadLineTable(image.base());
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->rangeCount, 0u);
  EXPECT_FALSE(findSourceLine(*table, 0x10));
}

TEST(LineTable, OtherSubsectionKindsArePassedOver) {
  TableLayout layout{};
  std::vector<uint8_t> bytes = imageWith(modules, false, &layout);
  put16(bytes, layout.directory + 16, 0x120);  // the first module becomes another kind
  MappedImage image(bytes);
  LineTable* table = loadLineTable(image.base());
  ASSERT_NE(table, nullptr);
  EXPECT_STREQ(findSourceLine(*table, 0x48)->name, "other.zrk");
}

// A field of the image and the value that spoils it.
struct Spoiler {
  const char* what;
  size_t (*at)(const TableLayout&);
  unsigned width;
  uint32_t value;
};

constexpr size_t optionalHeader = 0x80 + 24;
const Spoiler spoilers[] = {
    {"no MZ", [](const TableLayout&) { return size_t(0); }, 2, 0x5A4E},
    {"PE header far outside", [](const TableLayout&) { return size_t(0x3C); }, 4, 0x7FFFFFF0},
    {"PE header in the last bytes", [](const TableLayout&) { return size_t(0x3C); }, 4, 0x3FF0},
    {"no PE signature", [](const TableLayout&) { return size_t(0x80); }, 4, 0x4551},
    {"optional header too short", [](const TableLayout&) { return size_t(0x80 + 4 + 16); }, 2, 90},
    {"unknown magic", [](const TableLayout&) { return optionalHeader; }, 2, 0x107},
    {"six directories", [](const TableLayout&) { return optionalHeader + 92; }, 4, 6},
    {"debug directory too small", [](const TableLayout&) { return optionalHeader + 96 + 48 + 4; }, 4, 27},
    {"debug directory outside the image", [](const TableLayout&) { return optionalHeader + 96 + 48; }, 4, 0x10000},
    {"debug directory at the image's end", [](const TableLayout&) { return optionalHeader + 96 + 48; }, 4, 0x3FF0},
    {"debug directory wraps", [](const TableLayout&) { return optionalHeader + 96 + 48; }, 4, 0xFFFFFFF0},
    {"not CodeView", [](const TableLayout& l) { return l.debugEntry + 12; }, 4, 1},
    {"data larger than the image", [](const TableLayout& l) { return l.debugEntry + 16; }, 4, 0x10000},
    {"data size wraps", [](const TableLayout& l) { return l.debugEntry + 16; }, 4, 0xFFFFFFFF},
    {"data too small", [](const TableLayout& l) { return l.debugEntry + 16; }, 4, 4},
    {"not NB09", [](const TableLayout& l) { return l.signature; }, 4, 0x3131424E},
    {"directory outside", [](const TableLayout& l) { return l.signature + 4; }, 4, 0x7FFFFFFF},
    {"directory header", [](const TableLayout& l) { return l.directory; }, 4, 0x000C0014},
    {"directory count", [](const TableLayout& l) { return l.directory + 4; }, 4, 0x40000000},
    {"subsection outside", [](const TableLayout& l) { return l.directory + 16 + 4; }, 4, 0xFFFFFFF0},
    {"subsection too long", [](const TableLayout& l) { return l.directory + 16 + 8; }, 4, 0x10000},
    {"file count", [](const TableLayout& l) { return l.firstSubsection; }, 2, 0xFFFF},
    {"file offset", [](const TableLayout& l) { return l.firstSubsection + 4; }, 4, 0x8000},
    {"range count", [](const TableLayout& l) { return l.firstFileHeader; }, 2, 0xFFFF},
    {"line block offset", [](const TableLayout& l) { return l.firstFileHeader + 4; }, 4, 0xFFFFFFFF},
    {"pair count", [](const TableLayout& l) { return l.firstLineBlock + 2; }, 2, 0xFFFF},
};

TEST(LineTable, SpoiltTablesAreNoTables) {
  for (const Spoiler& s : spoilers) {
    SCOPED_TRACE(s.what);
    TableLayout layout{};
    std::vector<uint8_t> bytes = imageWith(modules, false, &layout);
    const size_t at = s.at(layout);
    if (s.width == 2)
      put16(bytes, at, static_cast<uint16_t>(s.value));
    else
      put32(bytes, at, s.value);
    MappedImage image(bytes);
    EXPECT_EQ(loadLineTable(image.base()), nullptr);
  }
}

TEST(LineTable, NameRunningPastItsSubsectionIsNoTable) {
  // The last file's name is the last thing of the last subsection.
  TestModule one = {{"abc", {}}};
  TableLayout layout{};
  std::vector<uint8_t> bytes = imageWith({one}, false, &layout);
  put16(bytes, layout.firstFileHeader, 0);  // no ranges: the name length byte follows the header
  bytes[layout.firstFileHeader + 4] = 200;
  MappedImage image(bytes);
  EXPECT_EQ(loadLineTable(image.base()), nullptr);
}

TEST(LineTable, EveryTruncationIsNoTable) {
  std::vector<uint8_t> data = codeViewData(modules);
  for (size_t size = 0; size < data.size(); ++size) {
    SCOPED_TRACE(size);
    std::vector<uint8_t> shorter(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(size));
    MappedImage image(imageWith(shorter));
    EXPECT_EQ(loadLineTable(image.base()), nullptr);
  }
}

TEST(LineTable, TableRunningIntoUnreadableMemoryIsNoTable) {
  // Two more pages; the debug data claims to run into the last one.
  std::vector<uint8_t> bytes = imageWith(modules);
  bytes.resize(bytes.size() + 0x2000);
  put32(bytes, optionalHeader + 56, static_cast<uint32_t>(bytes.size()));
  put32(bytes, debugDataAddress + 16, static_cast<uint32_t>(bytes.size() - 0x800 - (debugDataAddress + 28)));
  MappedImage image(bytes);
  EXPECT_NE(loadLineTable(image.base()), nullptr) << "readable, the claim is harmless";
  auto* last = const_cast<uint8_t*>(image.base()) + bytes.size() - 0x1000;
  ASSERT_EQ(::mprotect(last, 0x1000, PROT_NONE), 0);
  EXPECT_EQ(loadLineTable(image.base()), nullptr);
  ::mprotect(last, 0x1000, PROT_READ);
}

// What a table answers must come from its own records: a range that
// holds the offset, that range's file name, and a line of that range's
// entries at or before the offset, or 0.
bool answerIsExplained(const LineTable& table, uint32_t offset, const SourceLine& found) {
  for (uint32_t i = 0; i < table.rangeCount; ++i) {
    const LineRange& range = table.ranges[i];
    if (offset < range.start || offset > range.end || found.name != table.names + range.name) continue;
    if (found.line == 0) return true;
    for (uint32_t e = range.firstEntry; e < range.firstEntry + range.entryCount; ++e)
      if (table.entries[e].line == found.line && table.entries[e].offset <= offset) return true;
  }
  return false;
}

// Damaged tables are either refused or answer only from their own records
// (and, under the sanitizers, read nothing outside them). Both outcomes
// occur in the rounds.
TEST(LineTable, RandomDamageIsRefusedOrAnsweredFromTheTable) {
  TableLayout layout{};
  const std::vector<uint8_t> good = imageWith(modules, false, &layout);
  std::mt19937 random(20261217);
  int refused = 0, loaded = 0;
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    std::vector<uint8_t> bytes = good;
    for (int k = 0; k < 4; ++k) {
      std::uniform_int_distribution<size_t> place(layout.signature, layout.directory + 40);
      bytes[place(random)] = static_cast<uint8_t>(random());
    }
    MappedImage image(bytes);
    LineTable* table = loadLineTable(image.base());
    if (!table) {
      ++refused;
      continue;
    }
    ++loaded;
    for (uint32_t offset = 0; offset < 0x310; offset += 7) {
      if (std::optional<SourceLine> found = findSourceLine(*table, offset)) {
        EXPECT_TRUE(answerIsExplained(*table, offset, *found)) << "offset " << offset;
        EXPECT_LT(std::strlen(found->name), 256u);
      }
    }
  }
  EXPECT_GT(refused, 0);
  EXPECT_GT(loaded, 0);
}

TEST(LineTable, NoImageNoTable) {
  EXPECT_EQ(loadLineTable(nullptr), nullptr);
  int notAnImage = 0;
  EXPECT_EQ(loadLineTable(&notAnImage), nullptr);
}

}  // namespace
}  // namespace ZRK::Kernel
