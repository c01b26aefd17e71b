#include "ide/shell/registryuser/registryUserInfo.h"

#include <gtest/gtest.h>

#include "foundation/exception.h"
#include "platform/tests/scratchFolder.h"

namespace zrk::ide {
namespace {

struct Settings : ::testing::Test {
  platform::testing::ScratchFolder folder;
  platform::SettingsStore store{folder.file("settings")};
  registry::registry reg{store};
  registryUserInfo settings{reg};
  std::u16string key = registryUserInfo::_mk_settingsKey(u"messageWin");
};

TEST_F(Settings, KeysOfSectionsAndOfTheSettingsKeyItself) {
  EXPECT_EQ(key, u"Software\\Tolvern Systems\\Zarnik6\\settings\\messageWin");
  EXPECT_EQ(registryUserInfo::_mk_settingsKey(u""), u"Software\\Tolvern Systems\\Zarnik6\\settings\\");
  settings.setSettingsAsStr(u"", u"Zoom Factor", u"1.5");
  EXPECT_EQ(settings._getSettingsAsStr(u"", u"Zoom Factor", u"1.0"), u"1.5");
}

TEST_F(Settings, AbsentValuesGiveTheDefaultAndCreateNothing) {
  EXPECT_EQ(settings._getSettingsAsStr(u"messageWin", u"rct", u"dflt"), u"dflt");
  EXPECT_EQ(settings._getSettingsAsStr(u"messageWin", u"rct"), u"");
  EXPECT_EQ(settings._getSettingsAsDword(u"messageWin", u"lines", 1000), 1000u);
  EXPECT_EQ(settings._getSettingsAsBoolean(u"messageWin", u"moveToTop", 0), 0);
  EXPECT_TRUE(settings._getSettingsValues(u"messageWin").empty());
  EXPECT_FALSE(settings._tryGetValueAsStr(u"Software\\Nothing", u"x"));
}

TEST_F(Settings, GetAsBoolWritesItsDefaultBack) {
  EXPECT_TRUE(settings._getSettingsAsBool(u"messageWin", u"showMessageWin", true));
  EXPECT_EQ(store.readDword(key, u"showMessageWin"), 11u);
  EXPECT_FALSE(settings._getSettingsAsBool(u"messageWin", u"other", false));
  EXPECT_EQ(store.readDword(key, u"other"), 10u);
}

struct BooleanCase {
  uint32_t stored;  // 0: the value holds 0
  booleanInt asBoolean;
  bool asBool;
};

class StoredBooleans : public Settings, public ::testing::WithParamInterface<BooleanCase> {};

TEST_P(StoredBooleans, ReadAsBothKinds) {
  settings.setSettingsAsDword(u"messageWin", u"flag", GetParam().stored);
  EXPECT_EQ(settings._getSettingsAsBoolean(u"messageWin", u"flag", 7), GetParam().asBoolean);
  EXPECT_EQ(settings._getSettingsAsBool(u"messageWin", u"flag", true), GetParam().asBool);
}

INSTANTIATE_TEST_SUITE_P(Table, StoredBooleans,
                         ::testing::Values(BooleanCase{11, 1, true}, BooleanCase{10, 0, false},
                                           BooleanCase{0, 7, true},  // 0 reads as absent
                                           BooleanCase{1, -9, true}, BooleanCase{12, 2, true}));

TEST_F(Settings, BooleansAreStoredAsTenAndEleven) {
  settings.setSettingsAsBool(u"messageWin", u"t", true);
  settings.setSettingsAsBool(u"messageWin", u"f", false);
  EXPECT_EQ(store.readDword(key, u"t"), 11u);
  EXPECT_EQ(store.readDword(key, u"f"), 10u);
  EXPECT_EQ(settings._getSettingsAsBoolean(u"messageWin", u"t", 0), 1);
  EXPECT_TRUE(settings._getSettingsAsBool(u"messageWin", u"t", false));
  EXPECT_THROW(settings.setSettingsAsBoolean(u"messageWin", u"n", -1), Exception);
}

TEST_F(Settings, ValuesOfAnotherKindReadAsAbsent) {
  settings.setSettingsAsDword(u"messageWin", u"number", 5);
  settings.setSettingsAsStr(u"messageWin", u"text", u"5");
  EXPECT_EQ(settings._getSettingsAsStr(u"messageWin", u"number", u"d"), u"d");
  EXPECT_EQ(settings._getSettingsAsDword(u"messageWin", u"text", 9), 9u);
}

TEST_F(Settings, MultiStringsHoldOneStringUpToTheFirstNul) {
  settings.setSettingsAsMultiStr(u"s", u"m", u"abc");
  EXPECT_EQ(settings._getSettingsAsStr(u"s", u"m"), u"abc");
  settings.setSettingsAsMultiStr(u"s", u"cut", std::u16string(u"ab\0cd", 5));
  EXPECT_EQ(settings._getSettingsAsStr(u"s", u"cut"), u"ab");
}

TEST_F(Settings, ListingAndRemoving) {
  settings.setSettingsAsStr(u"projectList", u"a", u"1");
  settings.setSettingsAsDword(u"projectList", u"b", 2);
  auto values = settings._getSettingsValues(u"projectList");
  ASSERT_EQ(values.size(), 2u);
  settings.removeSettingsValue(u"projectList", u"a");
  settings.removeSettingsValue(u"projectList", u"never there");
  EXPECT_EQ(settings._getSettingsValues(u"projectList").size(), 1u);
  EXPECT_THROW(settings.removeSettingsValue(u"no such section", u"a"), Exception);
}

}  // namespace
}  // namespace zrk::ide
