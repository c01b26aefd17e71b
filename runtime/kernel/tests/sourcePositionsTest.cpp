// Source positions of addresses: the module that holds an address, the
// cache, the program's image as the last resort, the names of the run
// time's own sources, and the table the linker writes.
#include "runtime/kernel/sourcePositions.h"

#include <sys/mman.h>

#include <string>

#include <gtest/gtest.h>

#include "linker/layout.h"
#include "linker/lineTables.h"
#include "platform/imageBase.h"
#include "runtime/kernel/tests/testImage.h"

namespace ZRK::Kernel {
namespace {

using namespace testing;

const std::vector<TestModule> modules = {
    {{"main.zrk", {{0x10, 0x3F, {{0x10, 5}, {0x20, 7}, {0x30, 9}}}}}, {"helper.cpp", {{0x40, 0x4F, {{0x40, 3}}}}}},
    {{"far.zrk", {{0x3000, 0x3FFF, {{0x3000, 99}}}}}},
};

void expectPosition(std::optional<SourcePosition> position, std::u16string_view file, unsigned line) {
  ASSERT_TRUE(position);
  EXPECT_EQ(std::u16string_view(position->file), file);
  EXPECT_EQ(position->line, line);
}

TEST(SourcePositions, AddressesOfAMappedImage) {
  MappedImage image(imageWith(modules));
  expectPosition(GetLineFromAddrZarnik(image.code(0x10)), u"main.zrk", 5);
  expectPosition(GetLineFromAddrZarnik(image.code(0x2F)), u"main.zrk", 7);
  expectPosition(GetLineFromAddrZarnik(image.code(0x3F)), u"main.zrk", 9);
  expectPosition(GetLineFromAddrZarnik(image.code(0x44)), u"helper.cpp", 3);
  EXPECT_FALSE(GetLineFromAddrZarnik(image.code(0x50)));
  EXPECT_FALSE(GetLineFromAddrZarnik(reinterpret_cast<uintptr_t>(image.base()) + 0x10)) << "before the code";
}

TEST(SourcePositions, CacheAnswersWithoutTheImage) {
  MappedImage image(imageWith(modules));
  std::optional<SourcePosition> first = GetLineFromAddrZarnik(image.code(0x20));
  ASSERT_TRUE(first);
  // Unreadable now: only the cache can answer, and only what it was asked.
  auto* base = const_cast<uint8_t*>(image.base());
  ASSERT_EQ(::mprotect(base, 0x4000, PROT_NONE), 0);
  std::optional<SourcePosition> again = GetLineFromAddrZarnik(image.code(0x20));
  ASSERT_TRUE(again);
  EXPECT_EQ(again->file, first->file) << "the same entry";
  EXPECT_EQ(again->line, 7u);
  forgetSourcePositions();
  EXPECT_FALSE(GetLineFromAddrZarnik(image.code(0x20)));
  EXPECT_FALSE(GetLineFromAddrZarnik(image.code(0x10)));
  ::mprotect(base, 0x4000, PROT_READ);
}

TEST(SourcePositions, AddressInNoModuleIsLookedUpInTheProgramImage) {
  // The image is followed by a read-write page that no module holds.
  std::vector<uint8_t> bytes = imageWith(modules);
  const size_t dataPage = bytes.size();
  bytes.resize(dataPage + 0x1000);
  MappedImage image(bytes);
  zrk::platform::forgetMappedImage(image.base());
  auto* page = const_cast<uint8_t*>(image.base()) + dataPage;
  ASSERT_EQ(::mprotect(page, 0x1000, PROT_READ | PROT_WRITE), 0);
  const uintptr_t inData = reinterpret_cast<uintptr_t>(page) + 0x10;
  EXPECT_FALSE(GetLineFromAddrZarnik(inData)) << "the executable has no table";
  zrk::platform::recordProgramImage(image.base());
  expectPosition(GetLineFromAddrZarnik(inData), u"far.zrk", 99);
  zrk::platform::recordProgramImage(nullptr);
}

TEST(SourcePositions, NamesOfTheRunTimesOwnSources) {
  struct Case {
    const char16_t* name;
    bool runTime;
  };
  const Case cases[] = {
      {u"main.cpp", true},   {u"MAIN.CPP", true},   {u"kernel.h", true},  {u"alloc.C", true},
      {u"a.cpp", false},     {u"abc.h", false},     {u"abcd.h", true},    {u"prog.cs", false},
      {u"main.zrk", false},  {u"main.cpp.zrk", false}, {u"", false},   {nullptr, false},
  };
  for (const Case& c : cases) EXPECT_EQ(isRunTimeSourceName(c.name), c.runTime) << (c.name ? "" : "null");
}

// The linker's own writer against this reader: a block of two functions'
// lines placed at 0x30 in the first section.
TEST(SourcePositions, TableWrittenByTheLinker) {
  using namespace zrk::link;
  OutputSection text;
  text.number = 1;
  text.address = 0x1000;
  Segment segment;
  segment.section = &text;
  segment.offset = 0x10;
  Contribution code;
  code.offset = 0x20;
  ModuleLines module;
  module.files = {"first.zrk", "second.zrk"};
  module.blocks.push_back({0, &segment, &code, 0, 0x1F, {{0, 10}, {8, 11}, {0x10, 12}}});
  module.blocks.push_back({1, &segment, &code, 0x20, 0x2F, {{0x20, 40}}});
  module.blocks.push_back({0, &segment, &code, 0x30, 0x3F, {{0x30, 60}}});
  ByteBuffer written = buildLineTables({module}, 0x600, 0x1000);
  ASSERT_GT(written.size(), debugDirectoryEntrySize);
  std::vector<uint8_t> data(written.bytes.begin() + debugDirectoryEntrySize, written.bytes.end());
  MappedImage image(imageWith(data));
  expectPosition(GetLineFromAddrZarnik(image.code(0x30)), u"first.zrk", 10);
  expectPosition(GetLineFromAddrZarnik(image.code(0x3F)), u"first.zrk", 11);
  expectPosition(GetLineFromAddrZarnik(image.code(0x40)), u"first.zrk", 12);
  expectPosition(GetLineFromAddrZarnik(image.code(0x50)), u"second.zrk", 40);
  expectPosition(GetLineFromAddrZarnik(image.code(0x6F)), u"first.zrk", 60);
  EXPECT_FALSE(GetLineFromAddrZarnik(image.code(0x70)));
  EXPECT_FALSE(GetLineFromAddrZarnik(image.code(0x2F)));
}

}  // namespace
}  // namespace ZRK::Kernel
