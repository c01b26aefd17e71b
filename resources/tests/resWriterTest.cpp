// The writing session: the leading entry, header sizes, appended files,
// session counters, and the session's errors.
#include <sys/stat.h>

#include <filesystem>

#include "resources/tests/resTestSupport.h"
#include "resources/zrkResource.h"
#include "runtime/kernel/tests/errorExpectation.h"

namespace ZrkResource::testing {
namespace {

using ZRK::Kernel::testing::raisedBy;

using ResWriterTest = ResFileTest;

const Bytes leadingEntry{0, 0, 0, 0, 0x20, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0,
                         0, 0, 0, 0, 0,    0, 0, 0, 0,    0,    0, 0, 0,    0,    0, 0};

TEST_F(ResWriterTest, BeginThenEndGivesTheEmptyEntryAlone) {
  EXPECT_EQ(begin_resgen(res.c_str(), u"ignored"), 1);
  EXPECT_NE(end_resgen(), 0);
  EXPECT_EQ(readBytes(path("out.res")), leadingEntry);
}

TEST_F(ResWriterTest, NamesOfThreeAndFourCharactersGiveHeaderSizes36And40) {
  begin_resgen(res.c_str(), nullptr);
  gen_manifestInfo("x");  // an ordinal-named entry between them: 32
  gen_menu(dynMenu(emptyList), 7, u"ABC");
  gen_menu(dynMenu(emptyList), 7, u"ABCD");
  end_resgen();
  Bytes file = readBytes(path("out.res"));
  auto entries = entriesOf(file);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].header.headerSize, 32u);
  EXPECT_EQ(entries[1].header.headerSize, 36u);
  EXPECT_EQ(entries[2].header.headerSize, 40u);
  EXPECT_EQ(entries[2].header.name.text, u"ABCD");
  // The 4-character name: 10 bytes with its terminator, 2 of padding, then
  // DataVersion, MemoryFlags 0x1030, language 0.
  size_t at = entries[2].header.start;
  EXPECT_EQ(word(file, at + 8), 0xFFFF);
  EXPECT_EQ(word(file, at + 10), 4);
  EXPECT_EQ(word(file, at + 12), 'A');
  EXPECT_EQ(word(file, at + 20), 0);  // terminator
  EXPECT_EQ(word(file, at + 22), 0);  // padding
  EXPECT_EQ(dword(file, at + 24), 0u);
  EXPECT_EQ(word(file, at + 28), 0x1030);
  EXPECT_EQ(word(file, at + 30), 0);
}

TEST_F(ResWriterTest, AddResFileAppendsEntriesUnchangedAndSmallFilesNotAtAll) {
  begin_resgen(name("other.res").c_str(), nullptr);
  gen_manifestInfo("hello");
  end_resgen();
  writeBytes(path("tiny.res"), Bytes(32, 7));
  Bytes other = readBytes(path("other.res"));

  begin_resgen(res.c_str(), nullptr);
  add_ResFile(name("tiny.res").c_str());
  add_ResFile(name("other.res").c_str());
  end_resgen();
  Bytes expected = leadingEntry;
  expected.insert(expected.end(), other.begin() + 32, other.end());
  EXPECT_EQ(readBytes(path("out.res")), expected);
}

TEST_F(ResWriterTest, AddResFileOfAMissingFileRaisesGetFileSize) {
  begin_resgen(res.c_str(), nullptr);
  std::u16string missing = name("missing.res");
  auto e = raisedBy([&] { add_ResFile(missing.c_str()); });
  end_resgen();
  ASSERT_TRUE(e);
  EXPECT_EQ(e->code(), 6005u);
  EXPECT_EQ(e->description(), u"getFileSize: file not open : '" + missing + u"'");
}

TEST_F(ResWriterTest, ReadOnlyFileIsLeftUntouched) {
  writeBytes(path("out.res"), Bytes{1, 2, 3});
  ::chmod(path("out.res").c_str(), 0444);
  auto e = raisedBy([&] { begin_resgen(res.c_str(), nullptr); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->code(), 6005u);
  EXPECT_EQ(e->description(), u"begin_resgen: RES file is read-only");
  EXPECT_EQ(readBytes(path("out.res")), (Bytes{1, 2, 3}));
}

TEST_F(ResWriterTest, FileThatCannotBeCreatedRaises) {
  std::filesystem::create_directory(path("folder.res"));
  auto e = raisedBy([&] { begin_resgen(name("folder.res").c_str(), nullptr); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->description(), u"begin_resgen: Cannot open file");
  EXPECT_EQ(end_resgen(), 0);  // no session is open
}

TEST_F(ResWriterTest, FailedWritesAreReportedByTheEnd) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full to fail the writes";
  begin_resgen(u"/dev/full", nullptr);
  for (int i = 0; i < 200; ++i) gen_manifestInfo("a manifest of some length, written again and again");
  EXPECT_EQ(end_resgen(), 0);
}

TEST_F(ResWriterTest, EntriesWrittenWhileClosedGoNowhere) {
  EXPECT_EQ(end_resgen(), 0);
  gen_manifestInfo("lost");
  begin_resgen(res.c_str(), nullptr);
  end_resgen();
  EXPECT_EQ(readBytes(path("out.res")).size(), 32u);
}

}  // namespace
}  // namespace ZrkResource::testing
