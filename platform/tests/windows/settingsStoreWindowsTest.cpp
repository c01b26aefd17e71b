// The settings store on the registry, checked against the system's own
// registry tool (reg.exe): what the store writes, reg reads with its types;
// what reg adds, the store reads.
#include <gtest/gtest.h>

#include "foundation/ustring.h"
#include "platform/settingsStore.h"
#include "platform/tests/scratchFolder.h"
#include "platform/tests/windows/childProgram.h"

namespace zrk::platform {
namespace {

// A key of this run's own under the user's registry, removed afterwards.
class UserRegistry : public ::testing::Test {
 protected:
  void TearDown() override { store.removeKey(key); }
  SettingsStore store = SettingsStore(std::string());
  std::u16string key = u"Software\\Tolvern Systems\\ZarnikTests\\" + fromUtf8Lossy(std::to_string(GetCurrentProcessId()));
  std::wstring regKey = L"HKCU\\" + std::wstring(key.begin(), key.end());
};

TEST_F(UserRegistry, RegReadsWhatTheStoreWrote) {
  store.write(key, u"list", std::vector<std::u16string>{u"a", u"b"});
  store.write(key, u"number", uint32_t{42});
  testing::CommandResult list = testing::runCommand(L"reg query \"" + regKey + L"\" /v list");
  ASSERT_EQ(list.exitCode, 0u) << list.output;
  EXPECT_NE(list.output.find("REG_MULTI_SZ"), std::string::npos) << list.output;
  EXPECT_NE(list.output.find("a\\0b"), std::string::npos) << list.output;
  testing::CommandResult number = testing::runCommand(L"reg query \"" + regKey + L"\" /v number");
  ASSERT_EQ(number.exitCode, 0u) << number.output;
  EXPECT_NE(number.output.find("REG_DWORD"), std::string::npos) << number.output;
  EXPECT_NE(number.output.find("0x2a"), std::string::npos) << number.output;
}

TEST_F(UserRegistry, TheStoreReadsWhatRegAdded) {
  testing::CommandResult added =
      testing::runCommand(L"reg add \"" + regKey + L"\" /v fromReg /t REG_SZ /d \"set by reg\" /f");
  ASSERT_EQ(added.exitCode, 0u) << added.output;
  EXPECT_EQ(store.readString(key, u"fromReg"), u"set by reg");
  testing::runCommand(L"reg add \"" + regKey + L"\" /v count /t REG_DWORD /d 7 /f");
  EXPECT_EQ(store.readDword(key, u"count"), 7u);
  EXPECT_FALSE(store.readString(key, u"count"));  // a number is no string
}

TEST_F(UserRegistry, KeysValuesAndRemoval) {
  store.write(key + u"\\child", u"v", std::u16string(u"x"));
  store.write(key, u"", std::u16string(u"default"));
  EXPECT_EQ(store.subKeys(key), std::vector<std::u16string>{u"child"});
  EXPECT_EQ(store.readString(key, u""), u"default");
  EXPECT_TRUE(store.remove(key, u""));
  EXPECT_FALSE(store.remove(key, u""));
  EXPECT_TRUE(store.removeKey(key));
  EXPECT_FALSE(store.readString(key + u"\\child", u"v"));
}

// A store of its own file name keeps its keys under that name: values
// survive a new store object, and another name has none of them.
TEST(SettingsStoreOfAFile, KeysLiveUnderTheFilesName) {
  zrk::platform::testing::ScratchFolder folder;
  {
    SettingsStore store(folder.file("settings"));
    store.write(u"K\\L", u"text", std::u16string(u"value"));
    store.write(u"K\\L", u"list", std::vector<std::u16string>{u"a", u"b"});
  }
  SettingsStore again(folder.file("settings"));
  EXPECT_EQ(again.readString(u"K\\L", u"text"), u"value");
  EXPECT_EQ(again.readMultiString(u"K\\L", u"list"), (std::vector<std::u16string>{u"a", u"b"}));
  EXPECT_EQ(again.valueNames(u"K\\L").size(), 2u);
  EXPECT_FALSE(SettingsStore(folder.file("other")).readString(u"K\\L", u"text"));
  EXPECT_TRUE(again.removeKey(u"K"));
}

}  // namespace
}  // namespace zrk::platform
