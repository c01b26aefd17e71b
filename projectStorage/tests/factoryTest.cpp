// The document factories: the version check, the cache by file name and
// stamp, the build rules look-up, and the export table.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/fileTime.h"
#include "projectStorage/factory/libraryExports.h"
#include "projectStorage/projectKeepsImpl/dispatchForgeDescription.h"
#include "projectStorage/projectKeepsImpl/environment.h"
#include "projectStorage/projectKeepsImpl/projectData.h"
#include "projectStorage/projectKeepsImpl/solutionEnvironment.h"
#include "projectStorage/projectKeepsImpl/versionData.h"
#include "projectStorage/tests/storageTestSupport.h"

namespace storage::testing {
namespace {

struct testDocument {
  std::u16string name;
};

// A file factory whose documents remember their name, counting how many it
// made, over files of a scratch folder.
class FileFactoryTest : public ::testing::Test {
 protected:
  ScratchFolder folder;
  int made = 0;
  fileFactory<testDocument> factory = makeFileFactory<testDocument>([this](const std::u16string& name) {
    ++made;
    return std::make_shared<testDocument>(testDocument{name});
  });

  // The path of a new file in the folder.
  std::string existing(const std::string& name) {
    writeBytes(folder.file(name), name);
    return folder.file(name);
  }
  std::shared_ptr<testDocument> get(const std::string& path, uint32_t version = 7) {
    return factory.get(textName(path), version, 7, u"projectData");
  }
};

const std::u16string mismatch = u"zrk\\validator::interfaceMismatchVersion";
const std::u16string notFound = u"zrk\\buildRules::notFoundOrInvalid";
const zrk::platform::FileTime someTime = 132000000000000000ull;

TEST_F(FileFactoryTest, OneDocumentPerUnchangedFileAcrossLetterCaseOfTheKey) {
  std::string path = existing("Proj.zrkprj");
  auto first = get(path);
  EXPECT_EQ(get(path), first);
  // Another spelling that reaches the same file shares its entry when it
  // differs only in letter case from the first one's key.
  std::string link = folder.file("PROJ.ZRKPRJ");
  std::filesystem::create_hard_link(path, link);
  EXPECT_EQ(get(link), first);
  EXPECT_EQ(made, 1);
}

TEST_F(FileFactoryTest, AChangedLastWriteTimeMakesANewDocumentWhichIsThenKept) {
  std::string path = existing("a.env");
  auto first = get(path);
  ASSERT_TRUE(zrk::platform::setFileTimes(textName(path), 1, someTime));
  auto second = get(path);
  EXPECT_NE(second, first);
  EXPECT_EQ(get(path), second);
}

TEST_F(FileFactoryTest, NamesDifferingInCaseOnlyNeverShareADocumentOfAnotherFile) {
  std::string lower = existing("a.env"), upper = existing("A.env");
  zrk::platform::setFileTimes(textName(lower), someTime, someTime);
  zrk::platform::setFileTimes(textName(upper), someTime, someTime);
  auto a = get(lower);
  auto b = get(upper);
  EXPECT_NE(a, b);
  EXPECT_EQ(b->name, textName(upper));
  EXPECT_EQ(get(upper), b);
}

TEST_F(FileFactoryTest, MissingFilesAreNeverCachedAndTheEmptyNameAlways) {
  std::string missing = folder.file("missing.env");
  EXPECT_NE(get(missing), get(missing));
  auto empty = get("");
  EXPECT_EQ(get(""), empty);
  EXPECT_EQ(made, 3);
}

TEST_F(FileFactoryTest, AVersionMismatchRaisesEvenForACachedDocument) {
  std::string path = existing("p.zrkprj");
  get(path);
  auto e = exceptionOf([&] { get(path, 6); });
  EXPECT_EQ(e.kind(), mismatch);
  EXPECT_EQ(e.extra(zrk::extraName::errorDescription), u"ProjectKeep: Wrong version of interface");
  EXPECT_EQ(e.extra(u"Arguments"), u" projectData (user: 6, DLL: 7)");
  EXPECT_EQ(made, 1);
}

TEST(FileFactory, WhatTheMakerRaisesPassesAndNothingIsCached) {
  ScratchFolder folder;
  std::string path = folder.file("bad.env");
  writeBytes(path, "x");
  int calls = 0;
  auto factory = makeFileFactory<testDocument>([&](const std::u16string&) -> std::shared_ptr<testDocument> {
    if (++calls == 1) throw zrk::Exception(u"document::unreadable");
    return std::make_shared<testDocument>();
  });
  EXPECT_EQ(exceptionOf([&] { factory.get(textName(path), 1, 1, u"versionData"); }).kind(), u"document::unreadable");
  auto made = factory.get(textName(path), 1, 1, u"versionData");
  EXPECT_EQ(factory.get(textName(path), 1, 1, u"versionData"), made);
  EXPECT_EQ(calls, 2);
}

// The library's factories over makers that record what they are asked for.
struct recordingMakers {
  std::vector<std::u16string> rulesFiles;
  int userEnvironments = 0;
  documentMakers makers() {
    documentMakers m = libraryDocumentMakers();
    m.buildRules = [this](const std::u16string& name) {
      rulesFiles.push_back(name);
      return std::shared_ptr<zrk::buildRules>();
    };
    m.userEnvironment = [this](const std::u16string&, const std::u16string&) {
      ++userEnvironments;
      return std::shared_ptr<zrk::userEnvironment>();
    };
    return m;
  }
};

TEST(DocumentFactories, BuildRulesAreLookedForInTheDirectoriesInOrder) {
  ScratchFolder folder;
  recordingMakers recorded;
  documentFactories factories(recorded.makers());
  std::filesystem::create_directories(folder.file("one/VIP.rules"));
  std::filesystem::create_directories(folder.file("two"));
  writeBytes(folder.file("two/VIP.rules"), "x");
  writeBytes(folder.file("three.rules"), "x");
  const std::u16string directories[] = {textName(folder.file("zero")), textName(folder.file("one")),
                                        textName(folder.file("two")) + u"\\"};
  factories.buildRules(2, directories, u"VIP");
  ASSERT_EQ(recorded.rulesFiles.size(), 1u);
  EXPECT_EQ(recorded.rulesFiles[0], textName(folder.file("two")) + u"\\VIP.rules");

  EXPECT_EQ(exceptionOf([&] { factories.buildRules(1, directories, u"VIP"); }).kind(), mismatch);
}

TEST(DocumentFactories, BuildRulesNotFoundWhateverTheVersion) {
  recordingMakers recorded;
  documentFactories factories(recorded.makers());
  const std::u16string directories[] = {u".\\", u"c:\\ide\\_Rules\\"};
  for (uint32_t version : {2u, 1u}) {
    auto e = exceptionOf([&] { factories.buildRules(version, directories, u"absent"); });
    EXPECT_EQ(e.kind(), notFound);
    EXPECT_EQ(e.extra(zrk::extraName::errorDescription), u"Not found rules file");
    EXPECT_EQ(e.extra(u"Arguments"),
              u"Rules file 'absent.rules' is not found for paths: [\".\\\\\",\"c:\\\\ide\\\\_Rules\\\\\"]");
  }
  EXPECT_EQ(argumentsOf([&] { factories.buildRules(2, {}, u"absent"); }),
            u"Rules file 'absent.rules' is not found for paths: []");
  EXPECT_TRUE(recorded.rulesFiles.empty());
}

TEST(DocumentFactories, ARulesNameThatIsAPathIsNotFound) {
  ScratchFolder folder;
  recordingMakers recorded;
  documentFactories factories(recorded.makers());
  std::filesystem::create_directories(folder.file("rules/sub"));
  writeBytes(folder.file("x.rules"), "x");
  writeBytes(folder.file("rules/sub/y.rules"), "x");
  writeBytes(folder.file("rules/a..b.rules"), "x");
  const std::u16string directories[] = {textName(folder.file("rules"))};
  for (std::u16string_view name : {u"..\\x", u"../x", u"sub\\y", u"sub/y", u"c:x", u"a..b", u".."}) {
    auto e = exceptionOf([&] { factories.buildRules(2, directories, name); });
    EXPECT_EQ(e.kind(), notFound) << zrk::toUtf8(name);
  }
  EXPECT_TRUE(recorded.rulesFiles.empty());
  writeBytes(folder.file("rules/GUI.rules"), "x");
  factories.buildRules(2, directories, u"GUI");
  EXPECT_EQ(recorded.rulesFiles.size(), 1u);
}

TEST(DocumentFactories, TheUserEnvironmentIsMadeOnEveryRequest) {
  recordingMakers recorded;
  documentFactories factories(recorded.makers());
  for (int n = 0; n < 3; ++n)
    factories.userEnvironment(3, u"Software\\Tolvern Systems\\Zarnik6\\settings", u"UserEnvironment");
  EXPECT_EQ(recorded.userEnvironments, 3);
  EXPECT_EQ(exceptionOf([&] { factories.userEnvironment(2, u"k", u"v"); }).kind(), mismatch);
}

TEST(LibraryExports, SevenFactoriesUnderOrdinalsOneToSeven) {
  auto table = exportTable();
  const char* names[] = {"zrk::versionDataFactory::_get",         "zrk::userEnvironmentFactory::_get",
                         "zrk::solutionEnvironmentFactory::_get", "zrk::projectEnvironmentFactory::_get",
                         "zrk::projectDataFactory::_get",         "zrk::dispatchForgeDescriptionFactory::_get",
                         "zrk::buildRulesFactory::_get"};
  ASSERT_EQ(table.size(), 7u);
  for (size_t ordinal = 1; ordinal <= 7; ++ordinal) EXPECT_STREQ(table[ordinal - 1].linkName, names[ordinal - 1]);
  EXPECT_EQ(zrk::findExport(table, "zrk::projectDataFactory::_get"),
            reinterpret_cast<void*>(&zrk::projectDataFactory::_get));
}

TEST(LibraryExports, VersionsAreCheckedBeforeTheDocumentIsMade) {
  auto kindOf = [](auto call) { return exceptionOf(call).kind(); };
  EXPECT_EQ(kindOf([] { zrk::projectDataFactory::_get(6, u""); }), mismatch);
  EXPECT_EQ(kindOf([] { zrk::projectEnvironmentFactory::_get(5, u""); }), mismatch);
  EXPECT_EQ(kindOf([] { zrk::versionDataFactory::_get(2, u""); }), mismatch);
  EXPECT_EQ(kindOf([] { zrk::userEnvironmentFactory::_get(4, u"k", u"v"); }), mismatch);
  EXPECT_EQ(kindOf([] { zrk::buildRulesFactory::_get(1, {}, u"x"); }), notFound);
  // The documents built: the empty name gives one in-memory document.
  EXPECT_EQ(zrk::projectDataFactory::_get(7, u""), zrk::projectDataFactory::_get(7, u""));
  EXPECT_EQ(zrk::projectDataFactory::_get(7, u"")->version(), 6u);
  EXPECT_EQ(zrk::versionDataFactory::_get(1, u"")->company(), u"");
  EXPECT_EQ(zrk::dispatchForgeDescriptionFactory::_get(u"")->filename(), u"");
  EXPECT_EQ(zrk::projectEnvironmentFactory::_get(6, u""), zrk::projectEnvironmentFactory::_get(6, u""));
  EXPECT_EQ(zrk::projectEnvironmentFactory::_get(6, u"")->_getBookmarkCount(), 0u);
  EXPECT_TRUE(zrk::solutionEnvironmentFactory::_get(u"")->_getProject_nd().empty());
  EXPECT_TRUE(zrk::userEnvironmentFactory::_get(3, u"", u"")->_getWindow_nd().empty());
}

}  // namespace
}  // namespace storage::testing
