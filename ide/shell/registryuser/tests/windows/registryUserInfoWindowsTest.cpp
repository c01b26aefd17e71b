// The settings store against the system's registry tool: what the class
// writes, `reg query` reads with its types and data.
#include <gtest/gtest.h>

#include <string>

#include "ide/shell/registryuser/registryUserInfo.h"
#include "platform/tests/windows/childProgram.h"

namespace zrk::ide {
namespace {

struct RegQuery : ::testing::Test {
  // The registry itself: the settings key of the current user.
  platform::SettingsStore store{std::string()};
  registry::registry reg{store};
  registryUserInfo settings{reg};
  const std::u16string section = u"ideshellTest";
  void TearDown() override {
    store.removeKey(registryUserInfo::_mk_settingsKey(section));
    store.remove(registryUserInfo::_mk_settingsKey(u""), u"ideshellTestValue");
  }
  std::string query(const std::u16string& sectionName, const std::wstring& value) {
    std::u16string key = registryUserInfo::_mk_settingsKey(sectionName);
    if (key.ends_with(u'\\')) key.pop_back();
    auto result = platform::testing::runCommand(L"reg query \"HKCU\\" + std::wstring(key.begin(), key.end()) +
                                                L"\" /v \"" + value + L"\"");
    EXPECT_EQ(result.exitCode, 0u) << result.output;
    return result.output;
  }
};

TEST_F(RegQuery, TheEmptySectionIsTheSettingsKeyItself) {
  settings.setSettingsAsStr(u"", u"ideshellTestValue", u"1.5");
  std::string out = query(u"", L"ideshellTestValue");
  EXPECT_NE(out.find("REG_SZ"), std::string::npos) << out;
  EXPECT_NE(out.find("1.5"), std::string::npos) << out;
}

TEST_F(RegQuery, BooleansAreTheNumbersTenAndEleven) {
  settings.setSettingsAsBool(section, u"yes", true);
  settings.setSettingsAsBool(section, u"no", false);
  std::string yes = query(section, L"yes"), no = query(section, L"no");
  EXPECT_NE(yes.find("REG_DWORD"), std::string::npos) << yes;
  EXPECT_NE(yes.find("0xb"), std::string::npos) << yes;
  EXPECT_NE(no.find("0xa"), std::string::npos) << no;
}

TEST_F(RegQuery, AMultiStringOfAbcIsTenBytes) {
  settings.setSettingsAsMultiStr(section, u"multi", u"abc");
  std::string out = query(section, L"multi");
  EXPECT_NE(out.find("REG_MULTI_SZ"), std::string::npos) << out;
  EXPECT_NE(out.find("abc"), std::string::npos) << out;
  auto raw = store.readRaw(registryUserInfo::_mk_settingsKey(section), u"multi");
  ASSERT_TRUE(raw);
  EXPECT_EQ(raw->bytes, (std::vector<uint8_t>{'a', 0, 'b', 0, 'c', 0, 0, 0, 0, 0}));
}

TEST_F(RegQuery, WhatRegAddStoresReadsBack) {
  std::u16string key = registryUserInfo::_mk_settingsKey(section);
  std::wstring regKey = L"HKCU\\" + std::wstring(key.begin(), key.end());
  auto added = platform::testing::runCommand(L"reg add \"" + regKey + L"\" /v flag /t REG_DWORD /d 0 /f");
  ASSERT_EQ(added.exitCode, 0u) << added.output;
  added = platform::testing::runCommand(L"reg add \"" + regKey + L"\" /v pair /t REG_MULTI_SZ /d \"a\\0b\" /f");
  ASSERT_EQ(added.exitCode, 0u) << added.output;
  EXPECT_TRUE(settings._getSettingsAsBool(section, u"flag", true));  // 0 reads as absent and is rewritten
  EXPECT_NE(query(section, L"flag").find("0xb"), std::string::npos);
  EXPECT_EQ(settings._getSettingsAsStr(section, u"pair"), u"ab");
}

}  // namespace
}  // namespace zrk::ide
