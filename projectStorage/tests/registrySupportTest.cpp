// Registry values in the settings store: document texts, plain strings read
// alike, missing values, and the DWORD flag.
#include <gtest/gtest.h>

#include "projectStorage/storage/registrySupport.h"
#include "projectStorage/tests/storageTestSupport.h"

namespace storage::testing {
namespace {

constexpr std::u16string_view key = u"Software\\Tolvern Systems\\Zarnik6\\settings";

class RegistrySupportTest : public ::testing::Test {
 protected:
  ScratchFolder folder;
  zrk::platform::SettingsStore settings{folder.file("settings")};
};

TEST_F(RegistrySupportTest, ATextIsStoredAsOneStringOfAMultiStringValue) {
  const std::u16string texts[] = {u"", u"x", std::u16string(100000, u'\u00E9'), u"line\r\nline\t\"q\"=]\\"};
  for (const auto& text : texts) {
    registrySupport::setRegistryMulti(settings, key, u"UserEnvironment", text);
    auto stored = settings.readMultiString(key, u"UserEnvironment");
    ASSERT_TRUE(stored);
    // One string: the registry's data of n units and one NUL, (n + 1) x 2
    // bytes, read back as such (the empty text as no string at all).
    EXPECT_EQ(*stored, text.empty() ? std::vector<std::u16string>{} : std::vector<std::u16string>{text});
    EXPECT_EQ(registrySupport::_getRegistryValue(settings, key, u"UserEnvironment"), text);
  }
}

TEST_F(RegistrySupportTest, StringValuesReadLikeMultiStrings) {
  settings.write(key, u"plain", std::u16string(u"<?xml?>"));
  settings.write(key, u"several", std::vector<std::u16string>{u"ab", u"", u"cd"});
  settings.write(key, u"number", uint32_t{5});
  EXPECT_EQ(registrySupport::_getRegistryValue(settings, key, u"plain"), u"<?xml?>");
  EXPECT_EQ(registrySupport::_getRegistryValue(settings, key, u"several"), u"abcd");
  EXPECT_EQ(registrySupport::_getRegistryValue(settings, key, u"number"), u"");
}

TEST_F(RegistrySupportTest, MissingKeysAndValuesReadEmptyAndZero) {
  EXPECT_EQ(registrySupport::_getRegistryValue(settings, u"Software\\none", u"x"), u"");
  EXPECT_EQ(registrySupport::_getRegistryFlag(settings, u"Software\\none", u"x"), 0);
  settings.write(key, u"text", std::u16string(u"1"));
  EXPECT_EQ(registrySupport::_getRegistryFlag(settings, key, u"text"), 0);
  EXPECT_FALSE(registrySupport::debugSwitchOn(settings));
}

TEST_F(RegistrySupportTest, FlagsAreDwordsThatFitAnInteger) {
  for (uint32_t value : {0u, 1u, 2u, 2147483647u}) {
    settings.write(registrySupport::debugOptionsKey, registrySupport::debugSwitchName, value);
    EXPECT_EQ(registrySupport::_getRegistryFlag(settings, registrySupport::debugOptionsKey,
                                                registrySupport::debugSwitchName),
              static_cast<int32_t>(value));
    EXPECT_EQ(registrySupport::debugSwitchOn(settings), value == 1);
  }
  settings.write(key, u"large", uint32_t{2147483648u});
  auto error = runTimeErrorOf([&] { registrySupport::_getRegistryFlag(settings, key, u"large"); });
  EXPECT_EQ(error.code(), 302u);
  EXPECT_EQ(error.description(),
            u"The value '2147483648' is not in range [-2147483648 .. 2147483647] of the domain 'integer'");
}

TEST_F(RegistrySupportTest, AFailedWriteRaisesWithTheValueAndTheRootKey) {
  writeBytes(folder.file("blocker"), "");
  zrk::platform::SettingsStore unwritable(folder.file("blocker") + "/settings");
  auto e = exceptionOf([&] { registrySupport::setRegistryMulti(unwritable, key, u"UserEnvironment", u"<doc/>"); });
  EXPECT_EQ(e.kind(), u"zrk::settings::writeFailed");
  EXPECT_EQ(e.extra(u"name"), u"UserEnvironment");
  EXPECT_EQ(e.extra(u"value"), u"<doc/>");
  EXPECT_EQ(e.extra(u"RootKey"), u"currentUser");
}

}  // namespace
}  // namespace storage::testing
