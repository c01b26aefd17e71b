#include "platform/settingsStore.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "foundation/exception.h"
#include "platform/tests/scratchFolder.h"

namespace zrk::platform {
namespace {

constexpr std::u16string_view key = u"Software\\Tolvern Systems\\Zarnik6\\settings";

TEST(SettingsStore, TypedValuesRoundTrip) {
  testing::ScratchFolder folder;
  SettingsStore store(folder.file("settings"));
  store.write(key, u"AdditionalCompilerOptions", std::u16string(u"/w:UNUSEDV- \"a=b\" \\x\n\u00e9]"));
  store.write(key, u"Count", uint32_t{4000000000u});
  store.write(key, u"List", std::vector<std::u16string>{u"one", u"", u"three"});
  store.write(key, u"", std::u16string(u"default"));

  SettingsStore again(folder.file("settings"));
  EXPECT_EQ(again.readString(key, u"additionalcompileroptions"), u"/w:UNUSEDV- \"a=b\" \\x\n\u00e9]");
  EXPECT_EQ(again.readDword(u"SOFTWARE\\tolvern systems\\zarnik6\\Settings\\", u"count"), 4000000000u);
  EXPECT_EQ(again.readMultiString(key, u"List"), (std::vector<std::u16string>{u"one", u"", u"three"}));
  EXPECT_EQ(again.readString(key, u""), u"default");
  EXPECT_FALSE(again.readDword(key, u"List"));  // wrong type fails
  EXPECT_FALSE(again.readString(key, u"Absent"));
  EXPECT_FALSE(again.readString(u"Software\\Other", u"Count"));
  EXPECT_EQ(again.valueNames(key), (std::vector<std::u16string>{u"AdditionalCompilerOptions", u"Count", u"List", u""}));
}

TEST(SettingsStore, OverwriteRemoveAndSubKeys) {
  testing::ScratchFolder folder;
  SettingsStore store(folder.file("s"));
  store.write(u"A\\B", u"x", uint32_t{1});
  store.write(u"A\\B", u"X", uint32_t{2});
  store.write(u"A\\C\\D", u"y", std::u16string(u"v"));
  EXPECT_EQ(store.readDword(u"a\\b", u"x"), 2u);
  EXPECT_EQ(store.valueNames(u"A\\B").size(), 1u);
  EXPECT_EQ(store.subKeys(u"A"), (std::vector<std::u16string>{u"B", u"C"}));
  EXPECT_TRUE(store.remove(u"A\\B", u"x"));
  EXPECT_FALSE(store.remove(u"A\\B", u"x"));
  EXPECT_TRUE(store.removeKey(u"a\\c"));
  EXPECT_FALSE(store.readString(u"A\\C\\D", u"y"));
  EXPECT_EQ(store.subKeys(u"A"), (std::vector<std::u16string>{u"B"}));
}

TEST(SettingsStore, FailedWriteRaisesAndKeepsTheOldFile) {
  testing::ScratchFolder folder;
  SettingsStore store(folder.file("s"));
  store.write(u"K", u"v", uint32_t{7});
  std::filesystem::create_directory(folder.file("s.new"));  // the temporary cannot be made
  try {
    store.write(u"K", u"v", uint32_t{8});
    FAIL() << "no exception";
  } catch (const Exception& e) {
    EXPECT_EQ(e.kind(), u"zrk::settings::writeFailed");
    EXPECT_TRUE(e.extra(u"Filename"));
  }
  EXPECT_EQ(store.readDword(u"K", u"v"), 7u);
}

TEST(SettingsStore, AValueNamedAtIsNotTheDefaultValue) {
  testing::ScratchFolder folder;
  SettingsStore store(folder.file("s"));
  store.write(u"K", u"@", std::u16string(u"named"));
  store.write(u"K", u"", std::u16string(u"default"));
  EXPECT_EQ(store.readString(u"K", u"@"), u"named");
  EXPECT_EQ(store.readString(u"K", u""), u"default");
}

// A store whose file cannot be read answers as empty at once (no wait for a
// FIFO's writer), and is never replaced by a store that lacks its values.
TEST(SettingsStore, AFileThatCannotBeReadIsNeverReplaced) {
  testing::ScratchFolder folder;
  ASSERT_EQ(::mkfifo(folder.file("fifo").c_str(), 0600), 0);
  std::filesystem::create_directory(folder.file("folder"));
  for (const std::string& name : {folder.file("fifo"), folder.file("folder")}) {
    SettingsStore store(name);
    EXPECT_FALSE(store.readString(u"K", u"v")) << name;
    EXPECT_TRUE(store.subKeys(u"").empty()) << name;
    try {
      store.write(u"K", u"v", uint32_t{8});
      ADD_FAILURE() << "no exception for " << name;
    } catch (const Exception& e) {
      EXPECT_EQ(e.kind(), u"zrk::settings::writeFailed") << name;
    }
  }
  EXPECT_TRUE(std::filesystem::is_fifo(folder.file("fifo")));
  EXPECT_TRUE(std::filesystem::is_empty(folder.file("folder")));
}

TEST(SettingsStore, UserStoreFollowsTheEnvironment) {
  testing::ScratchFolder folder;
  ::setenv("ZRK_SETTINGS_FILE", folder.file("user").c_str(), 1);
  SettingsStore::user().write(u"K", u"v", std::u16string(u"t"));
  EXPECT_TRUE(std::filesystem::exists(folder.file("user")));
  EXPECT_EQ(SettingsStore(folder.file("user")).readString(u"K", u"v"), u"t");
  ::unsetenv("ZRK_SETTINGS_FILE");
}

}  // namespace
}  // namespace zrk::platform
