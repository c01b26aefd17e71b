// The registry class against the system's registry tool: what `reg add`
// stores, the class reads with its conversions.
#include <gtest/gtest.h>

#include <string>

#include "foundation/registry/registry.h"
#include "foundation/ustring.h"
#include "platform/tests/windows/childProgram.h"

namespace zrk::registry {
namespace {

class RegAdded : public ::testing::Test {
 protected:
  void TearDown() override { store.removeKey(key); }
  void add(const std::wstring& arguments) {
    auto result = platform::testing::runCommand(L"reg add \"" + regKey + L"\" " + arguments + L" /f");
    ASSERT_EQ(result.exitCode, 0u) << result.output;
  }
  std::optional<std::u16string> text(std::u16string_view name) {
    return reg.tryGetString(rootKey::currentUser, key, name);
  }
  platform::SettingsStore store = platform::SettingsStore(std::string());
  registry reg{store};
  std::u16string key =
      u"Software\\Tolvern Systems\\ZarnikTests\\registry" + fromUtf8Lossy(std::to_string(GetCurrentProcessId()));
  std::wstring regKey = L"HKCU\\" + std::wstring(key.begin(), key.end());
};

TEST_F(RegAdded, MultiStringsJoinExpandStringsStayAndBinaryIsNoText) {
  add(L"/v multi /t REG_MULTI_SZ /d \"a\\0b\"");
  add(L"/v expand /t REG_EXPAND_SZ /d \"%PATH%x\"");
  add(L"/v bytes /t REG_BINARY /d 6100620000");
  add(L"/v number /t REG_DWORD /d 0x2a");
  add(L"/v big /t REG_QWORD /d 0x100000000");
  EXPECT_EQ(text(u"multi"), u"ab");
  EXPECT_EQ(text(u"expand"), u"%PATH%x");
  EXPECT_FALSE(text(u"bytes"));
  EXPECT_EQ(reg.tryGetValue(rootKey::currentUser, key, u"bytes"), value(binary{0x61, 0, 0x62, 0, 0}));
  EXPECT_EQ(reg.tryGetUnsigned(rootKey::currentUser, key, u"number"), 42u);
  EXPECT_EQ(reg.tryGetValue(rootKey::currentUser, key, u"big"), value(uint64_t(0x100000000)));
  EXPECT_EQ(reg.getValues(rootKey::currentUser, key).size(), 5u);
}

TEST_F(RegAdded, RegReadsTheMultiStringTheClassWrote) {
  reg.setMultiString(rootKey::currentUser, key, u"Text", u"abc");
  auto result = platform::testing::runCommand(L"reg query \"" + regKey + L"\" /v Text");
  ASSERT_EQ(result.exitCode, 0u) << result.output;
  EXPECT_NE(result.output.find("REG_MULTI_SZ"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("abc"), std::string::npos) << result.output;
}

}  // namespace
}  // namespace zrk::registry
