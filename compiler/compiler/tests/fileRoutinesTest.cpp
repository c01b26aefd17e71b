// File routines and their caches: include look-up order, duplicate
// arrivals under other names, fingerprints, output file names.
#include <gtest/gtest.h>

#include "compiler/api/basicTypes.h"
#include "compiler/compiler/fileRoutines.h"
#include "compiler/compiler/fileRoutinesSupport.h"
#include "runtime/kernel/symbolTable.h"
#include "compiler/compiler/tests/driverFixture.h"
#include "foundation/exception.h"
#include "foundation/format.h"
#include "platform/fileTime.h"

namespace zrk::compiler {
namespace {

using Kind = fileRoutines::inclusionFileExistCheckResult::Kind;
using testing::DriverFixture;

TEST(StringHash, KnownValues) {
  EXPECT_EQ(ZRK::RunTime::hashUnits(u"abc"), 0xCC946882u);
  EXPECT_NE(ZRK::RunTime::hashUnits(u""), 0u);
}

TEST(Fingerprint, HalvesOfTheWriteTimeAreCrossed) {
  uint64_t creation = 0x1111111122222222, write = 0x3333333344444444, size = 0x5555555566666666;
  uint64_t f = fileRoutines::fingerprintOf(creation, write, size, u"C:\\Dir\\A.PH");
  EXPECT_EQ(uint32_t(f), 0x22222222u ^ 0x33333333u ^ 0x66666666u ^ ZRK::RunTime::hashUnits(u"a.ph"));
  EXPECT_EQ(uint32_t(f >> 32), 0x11111111u ^ 0x44444444u ^ 0x55555555u);
  // Only the file name counts, without case.
  EXPECT_EQ(f, fileRoutines::fingerprintOf(creation, write, size, u"other\\a.ph"));
}

TEST(FileNames, Normalize) {
  struct Case {
    std::u16string_view in, out;
  } cases[] = {
      {u" C:/a//b\\\\c.zar ", u"C:\\a\\b\\c.zar"},
      {u"\\\\server\\x.ph", u"\\\\server\\x.ph"},  // a network name keeps its two backslashes
      {u"a\\\\\\b", u"a\\b"},
      {u"   ", u""},
  };
  for (const Case& c : cases) EXPECT_EQ(fileRoutines::_normalizeFileName(c.in), c.out) << toUtf8Lossy(c.in);
}

TEST(FileNames, Reduce) {
  EXPECT_EQ(fileRoutines::_getReducedFileNameEx(u"C:\\x\\y.zar", u"C:\\x"), u"y.zar");
  EXPECT_EQ(fileRoutines::_getReducedFileNameEx(u"C:\\x\\y.zar", u"c:\\X\\"), u"y.zar");
  EXPECT_EQ(fileRoutines::_getReducedFileNameEx(u"C:\\x\\y.zar", u"C:\\z"), u"C:\\x\\y.zar");
  EXPECT_EQ(fileRoutines::_getReducedFileNameEx(u"C:\\x", u"C:\\x"), u"C:\\x");
}

TEST(Caches, ExpansionAndFingerprintKeysIgnoreCase) {
  fileRoutinesSupport::fileNameExpansionCache expansion;
  expansion.add(u"Inc\\A.ph", u"c:\\p\\inc\\a.ph");
  EXPECT_EQ(expansion._tryGet(u"inc\\a.PH"), u"c:\\p\\inc\\a.ph");
  EXPECT_FALSE(expansion._tryGet(u"a.ph"));
  fileRoutinesSupport::timeStampWithShortName2FullNameCache same;
  same.add(7, u"c:\\p\\X\\A.ph");
  EXPECT_EQ(same._tryGetSame(7, u"d:\\q\\a.PH"), u"c:\\p\\X\\A.ph");
  EXPECT_FALSE(same._tryGetSame(8, u"d:\\q\\a.ph"));
  EXPECT_FALSE(same._tryGetSame(7, u"d:\\q\\b.ph"));
}

class DirTreeTest : public DriverFixture {
 protected:
  std::vector<std::u16string> candidates(const fileRoutinesSupport::dirTree& tree, std::u16string_view path) {
    std::vector<std::u16string> out;
    tree._get_nd(path, [&](const std::u16string& d) { out.push_back(d); });
    return out;
  }
  fileRoutinesSupport::dirTree treeOf(const std::vector<std::u16string>& directories) {
    fileRoutinesSupport::dirTree tree;
    for (auto it = directories.rbegin(); it != directories.rend(); ++it) tree.insert(*it, *it);
    return tree;
  }
};

TEST_F(DirTreeTest, SharedSubdirectoryFollowsTheOptionsOrder) {
  for (const char* d : {"D1/Sub", "D2/sub", "D3/SUB"}) std::filesystem::create_directories(folder.file(d));
  auto tree = treeOf({name("D1"), name("D2"), name("D3")});
  EXPECT_EQ(candidates(tree, u"sub\\x.i"), (std::vector<std::u16string>{name("D1"), name("D2"), name("D3")}));
  EXPECT_EQ(candidates(tree, u"x.i"), (std::vector<std::u16string>{name("D1"), name("D2"), name("D3")}));
  EXPECT_EQ(candidates(tree, u"none\\x.i"), (std::vector<std::u16string>{name("D1"), name("D2"), name("D3")}));
}

TEST_F(DirTreeTest, SubdirectoryOfOneDirectoryOnly) {
  for (const char* d : {"D1", "D2/sub/deeper", "D3"}) std::filesystem::create_directories(folder.file(d));
  auto tree = treeOf({name("D1"), name("D2"), name("D3")});
  EXPECT_EQ(candidates(tree, u"SUB\\x.i"), (std::vector<std::u16string>{name("D2")}));
}

class IncludeLookup : public DriverFixture {
 protected:
  fileRoutines::inclusionFileExistCheckResult check(std::u16string_view include) {
    return c->files._checkExistInclusionFile(include, basicTypes::predefinedShortCursor);
  }
};

TEST_F(IncludeLookup, SameNameTwiceThenAgainInTheNextMainFile) {
  writeFile("a.ph", "");
  auto first = check(u"a.ph");
  EXPECT_EQ(first.kind, Kind::fullName);
  EXPECT_EQ(first.name, name("a.ph"));
  auto second = check(u"A.PH");
  EXPECT_EQ(second.kind, Kind::alreadyProcessed);
  EXPECT_EQ(second.name, first.name);
  c->files.reset();
  EXPECT_EQ(check(u"a.ph").kind, Kind::fullName);
}

TEST_F(IncludeLookup, TheSameFileUnderAnotherPath) {
  writeFile("x/a.ph", "");
  std::filesystem::create_directories(folder.file("y"));
  auto first = check(u"x\\a.ph");
  ASSERT_EQ(first.kind, Kind::fullName);
  auto second = check(u"y\\..\\x\\a.ph");
  EXPECT_EQ(second.kind, Kind::alreadyProcessed);
  EXPECT_EQ(second.name, first.name);
}

TEST_F(IncludeLookup, MissingFileIsReportedAtEveryInclusion) {
  syntax::inputSourceFiles files;
  auto* file = files.create(u"m.zar", u"m.zar");
  for (uint32_t line : {1u, 2u}) {
    syntax::shortCursor at{file, syntax::packCursor(line, 1), syntax::packCursor(line, 9)};
    EXPECT_EQ(c->files._checkExistInclusionFile(u"none.ph", at).kind, Kind::notExist);
  }
  EXPECT_EQ(c->messages.errorCount(), 2u);
  ASSERT_EQ(c->messages.collected().size(), 1u);  // the newest waits for its see-also lines
  EXPECT_EQ(c->messages.collected()[0].code, 100u);
}

TEST_F(IncludeLookup, WithoutIncludeDirectoriesOnlyTheStartUpDirectory) {
  writeFile("here.ph", "");
  writeFile("inc/there.ph", "");
  EXPECT_EQ(c->files._tryGetExistedFullFileName(u"here.ph"), name("here.ph"));
  EXPECT_EQ(c->files._tryGetExistedFullFileName(u"there.ph"), u"");
}

TEST_F(IncludeLookup, IncludeDirectoriesInTheirOrderAndNotTheStartUpDirectory) {
  writeFile("here.ph", "");
  writeFile("one/both.ph", "");
  writeFile("two/both.ph", "");
  writeFile("two/two.ph", "");
  useOptions(u"/INCLUDE:" + name("one") + u";" + name("two"));
  EXPECT_EQ(c->files._tryGetExistedFullFileName(u"both.ph"), name("one/both.ph"));
  EXPECT_EQ(c->files._tryGetExistedFullFileName(u"two.ph"), name("two/two.ph"));
  EXPECT_EQ(c->files._tryGetExistedFullFileName(u"here.ph"), u"");
  EXPECT_EQ(c->files._tryGetExistedFullFileName(name("here.ph")), name("here.ph"));  // absolute
}

TEST_F(IncludeLookup, ObjectAndBrowseFileNames) {
  writeFile("main.zar", "");
  useOptions(u"/OBJECTDIR:obj");
  c->state.mainSourceName(u"main.zar");
  EXPECT_EQ(c->files._getObjectFileName(), u"obj\\main.obj");
  useOptions(u"/OBJECTDIR:obj /HXWLISTING:list.hxw");
  c->state.mainSourceName(u"main.zar");
  EXPECT_EQ(c->files._getObjectFileName(),
            zrk::format(u"obj\\main.%08x.obj", ZRK::RunTime::hashUnits(u"main.zar")));
  EXPECT_EQ(c->files._getDebFileName(), zrk::format(u"main.%08x.deb", ZRK::RunTime::hashUnits(u"main.zar")));
}

TEST_F(IncludeLookup, EnsureDirectory) {
  c->files.ensureDirectory(u"out\\deeper");
  EXPECT_TRUE(std::filesystem::is_directory(folder.file("out/deeper")));
  writeFile("blocked", "");
  try {
    c->files.ensureDirectory(u"blocked\\x");
    FAIL() << "no exception";
  } catch (const Exception& e) {
    EXPECT_EQ(e.extra(extraName::errorDescription), u"!!! ensureDirectory");
    EXPECT_EQ(e.extra(u"Path"), u"blocked\\x");
    EXPECT_EQ(e.extra(u"currentDirectory"), c->files.currentDirectory());
  }
}

TEST_F(IncludeLookup, OutputFilesGetTheCompilerStartTime) {
  writeFile("out.obj", "x");
  c->files.setFileTimes2compilerStartTime(name("out.obj"));
  auto attributes = platform::getFileAttributes(name("out.obj"));
  ASSERT_TRUE(attributes);
  EXPECT_EQ(attributes->lastWriteTime, c->state.startTime());
  c->files.setFileTimes2compilerStartTime(name("absent.obj"));  // swallowed
}

TEST_F(IncludeLookup, BrowseFingerprints) {
  writeFile("f.zar", "abc");
  driver::browse_setFingerprint(*c, u"f.zar");
  auto attributes = platform::getFileAttributes(u"f.zar");
  ASSERT_TRUE(attributes);
  EXPECT_EQ(driver::_browse_getFileFingerprint(*c, u"f.zar"),
            fileRoutines::fingerprintOf(attributes->creationTime, attributes->lastWriteTime, 3, u"f.zar"));
  EXPECT_EQ(driver::_browse_getFileFingerprint(*c, u"unknown.zar"), 0u);
  EXPECT_EQ(driver::_compactFingerprint(*c), driver::_compactFingerprint(*c));
}

}  // namespace
}  // namespace zrk::compiler
