// The version data document: typed fields, the text form of version
// numbers, and what an unusable file gives.
#include <gtest/gtest.h>

#include "projectStorage/projectKeepsImpl/versionDataImpl.h"
#include "projectStorage/tests/storageTestSupport.h"

namespace storage::testing {
namespace {

using ide::storage::versionDataImpl;
using versionType = zrk::versionData::versionType;

class VersionDataTest : public ::testing::Test {
 protected:
  ScratchFolder folder;
  zrk::platform::SettingsStore settings{folder.file("settings")};
  std::string path = folder.file("main.version");

  std::shared_ptr<zrk::versionData> open() { return versionDataImpl::_new(textName(path), settings); }
  // A file whose root map holds "file_version" with the text.
  void storeFileVersion(std::u16string_view text) {
    auto root = map({{u"file_version", value(std::u16string(text))}});
    documentFile file(textName(path));
    xmlOut::save(file, u"versionData", *root, false, settings);
  }
};

TEST_F(VersionDataTest, FieldsAreStoredAndReadBackFromTheFile) {
  auto document = open();
  document->company(u"Tolvern");
  document->copyright(u"(c) 2026");
  document->fileVersion({1, 2, 3, 4});
  document->productVersion({0, 0, 0, 0});
  document->ffDebug(true);
  document->ffPrivateBuild(false);
  document->saveData();

  auto saved = xmlIn::_tryLoad(textName(path));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->first, u"versionData");
  auto root = saved->second->getMapStorage();
  EXPECT_EQ(root->getValue(u"file_version"), u"1.2.3.4");
  EXPECT_EQ(root->getValue(u"product_version"), u"0.0.0.0");  // a number is written even when 0
  EXPECT_EQ(root->version(), 2u);
  EXPECT_FALSE(root->contains(u"private"));  // false flags are pruned
  EXPECT_TRUE(readsBack(path, *root));

  auto again = open();
  EXPECT_EQ(again->fileVersion(), (versionType{1, 2, 3, 4}));
  EXPECT_EQ(again->company(), u"Tolvern");
  EXPECT_EQ(again->copyright(), u"(c) 2026");
  EXPECT_EQ(again->author(), u"");
  EXPECT_TRUE(again->ffDebug());
  EXPECT_FALSE(again->ffPrivateBuild());
}

TEST_F(VersionDataTest, VersionTextsOfOtherShapesReadAsTheirNumbersOrZero) {
  const std::pair<std::u16string_view, versionType> cases[] = {
      {u"1.2.3", {0, 0, 0, 0}},    {u"1.2.3.4.5", {0, 0, 0, 0}}, {u"1.2.x.4", {1, 2, 0, 4}},
      {u"1.2.3.", {1, 2, 3, 0}},   {u"1..2.3", {1, 0, 2, 3}},    {u"", {0, 0, 0, 0}},
      {u"-1.0x10.3.4", {-1, 16, 3, 4}},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(versionDataImpl::_getVersionFromString(text), expected) << zrk::toUtf8(text);
    storeFileVersion(text);
    EXPECT_EQ(open()->fileVersion(), expected) << zrk::toUtf8(text);
  }
  EXPECT_EQ(versionDataImpl::_getStringFromVersion({-1, 0, 65535, 7}), u"-1.0.65535.7");
}

TEST_F(VersionDataTest, AForeignOrUnreadableFileLoadsEmptyAndIsOverwrittenWithVersionTwo) {
  auto root = map({{u"company", value(u"X")}});
  root->version(5);
  documentFile file(textName(path));
  xmlOut::save(file, u"versiondata", *root, false, settings);  // root name in other case
  auto document = open();
  EXPECT_EQ(document->company(), u"");
  EXPECT_FALSE(document->ffDebug() || document->ffPrerelease() || document->ffPatched() ||
               document->ffSpecialBuild() || document->ffPrivateBuild());
  document->author(u"me");
  document->saveData();
  auto saved = xmlIn::_tryLoad(textName(path));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->first, u"versionData");
  EXPECT_EQ(saved->second->getMapStorage()->version(), 2u);
  EXPECT_TRUE(xmllintAccepts(path));
  // The bytes that did not load are kept aside before being replaced.
  EXPECT_NE(readBytes(path + ".unreadable").find("versiondata"), std::string::npos);
}

TEST_F(VersionDataTest, AnEmptyFileNameWorksInMemoryAndWritesNothing) {
  auto document = versionDataImpl::_new(u"", settings);
  document->trademarks(u"TM");
  document->ffPatched(true);
  document->saveData();
  EXPECT_EQ(document->trademarks(), u"TM");
  EXPECT_TRUE(document->ffPatched());
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

}  // namespace
}  // namespace storage::testing
