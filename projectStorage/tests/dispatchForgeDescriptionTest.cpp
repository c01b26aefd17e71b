// The COM wrapper description: sorted selections, the flag, clearing and
// saving, and what an unusable file gives.
#include <gtest/gtest.h>

#include "projectStorage/projectKeepsImpl/dispatchForgeDescriptionImpl.h"
#include "projectStorage/tests/storageTestSupport.h"

namespace storage::testing {
namespace {

using ide::storage::dispatchForgeDescriptionImpl;
using names = std::vector<std::u16string>;

class DispatchForgeDescriptionTest : public ::testing::Test {
 protected:
  ScratchFolder folder;
  zrk::platform::SettingsStore settings{folder.file("settings")};
  std::string path = folder.file("excel.dfd");

  std::shared_ptr<zrk::dispatchForgeDescription> open() {
    return dispatchForgeDescriptionImpl::_new(textName(path), settings);
  }
  mapStoragePtr savedRoot() {
    auto saved = xmlIn::_tryLoad(textName(path));
    EXPECT_TRUE(saved && saved->first == u"dispatchForgeDescription");
    return saved ? saved->second->getMapStorage() : mapStorage::_new();
  }
};

TEST_F(DispatchForgeDescriptionTest, SelectionsAreStoredSortedAndReadBackFromTheFile) {
  auto description = open();
  description->typeLibrary(u"Excel.tlb");
  description->selectedControls({u"Zoom", u"Grid", u"Chart", u"Grid"});
  description->selectedComponents({u"b", u"B", u"a"});
  description->selectedInterfaces({});
  description->isGenerateBXL(true);
  EXPECT_EQ(description->selectedControls(), (names{u"Chart", u"Grid", u"Grid", u"Zoom"}));
  EXPECT_EQ(description->selectedComponents(), (names{u"B", u"a", u"b"}));  // ordinal order
  description->save();
  auto root = savedRoot();
  EXPECT_FALSE(root->contains(u"interface"));  // empty lists are pruned
  EXPECT_TRUE(readsBack(path, *root));

  auto again = open();
  EXPECT_EQ(again->typeLibrary(), u"Excel.tlb");
  EXPECT_EQ(again->selectedControls(), (names{u"Chart", u"Grid", u"Grid", u"Zoom"}));
  EXPECT_EQ(again->selectedInterfaces(), names{});
  EXPECT_TRUE(again->isGenerateBXL());
}

TEST_F(DispatchForgeDescriptionTest, TheFlagSetFalseLeavesNoKey) {
  auto description = open();
  description->isGenerateBXL(true);
  description->isGenerateBXL(false);
  EXPECT_FALSE(description->isGenerateBXL());
  description->typeLibrary(u"x.tlb");
  description->save();
  EXPECT_FALSE(savedRoot()->contains(u"generateBXL"));
}

TEST_F(DispatchForgeDescriptionTest, ClearThenSaveWritesAnEmptyRoot) {
  auto description = open();
  description->typeLibrary(u"x.tlb");
  description->selectedControls({u"c"});
  description->save();
  description->clear();
  EXPECT_EQ(description->typeLibrary(), u"");
  description->save();
  EXPECT_EQ(description->filename(), textName(path));
  auto root = savedRoot();
  EXPECT_TRUE(root->isEmpty());
  EXPECT_TRUE(readsBack(path, *root));
}

TEST_F(DispatchForgeDescriptionTest, AnEmptyFileNameWorksInMemoryAndWritesNothing) {
  auto description = dispatchForgeDescriptionImpl::_new(u"", settings);
  description->selectedInterfaces({u"IB", u"IA"});
  EXPECT_EQ(description->selectedInterfaces(), (names{u"IA", u"IB"}));
  description->save();
  EXPECT_EQ(description->filename(), u"");
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST_F(DispatchForgeDescriptionTest, AFileOfAnotherRootGivesAnEmptyDescription) {
  auto root = map({{u"typeLibrary", value(u"x.tlb")}, {u"control", list({value(u"c")})}});
  documentFile file(textName(path));
  xmlOut::save(file, u"rules", *root, false, settings);
  auto description = open();
  EXPECT_EQ(description->typeLibrary(), u"");
  EXPECT_EQ(description->selectedControls(), names{});
  EXPECT_FALSE(description->isGenerateBXL());
}

}  // namespace
}  // namespace storage::testing
