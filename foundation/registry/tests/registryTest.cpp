#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/exceptions/nativeCallException.h"
#include "foundation/registry/registry.h"
#include "platform/registryValue.h"
#include "platform/tests/scratchFolder.h"

namespace zrk::registry {
namespace {

using platform::registryValue::RawValue;

binary utf16(std::u16string_view text) {
  binary bytes;
  for (char16_t c : text) {
    bytes.push_back(static_cast<uint8_t>(c));
    bytes.push_back(static_cast<uint8_t>(c >> 8));
  }
  return bytes;
}

TEST(RegistryConversion, EachStoredTypeAsTheRegistryClassGivesIt) {
  struct Case {
    const char* what;
    RawValue raw;
    value expected;
  };
  const std::vector<Case> cases{
      {"string", {valueType::string, utf16(std::u16string(u"abc\0", 4))}, std::u16string(u"abc")},
      {"string without NUL", {valueType::string, utf16(u"ab")}, std::u16string(u"ab")},
      {"expand string as stored", {valueType::expandString, utf16(std::u16string(u"%PATH%x\0", 8))},
       std::u16string(u"%PATH%x")},
      {"link", {valueType::link, utf16(u"\\Registry\\Machine")}, std::u16string(u"\\Registry\\Machine")},
      {"multi-string joined", {valueType::multiString, utf16(std::u16string(u"a\0b\0\0", 5))}, std::u16string(u"ab")},
      {"multi-string up to the first empty string",
       {valueType::multiString, utf16(std::u16string(u"a\0\0b\0\0", 6))}, std::u16string(u"a")},
      {"multi-string without terminators", {valueType::multiString, utf16(std::u16string(u"x\0yz", 4))},
       std::u16string(u"xyz")},
      {"odd last byte dropped", {valueType::string, {'a', 0, 'b'}}, std::u16string(u"a")},
      {"dword", {valueType::dword, {0x78, 0x56, 0x34, 0x12}}, uint32_t(0x12345678)},
      {"big-endian dword", {valueType::dwordBigEndian, {0x12, 0x34, 0x56, 0x78}}, uint32_t(0x12345678)},
      {"qword", {valueType::qword, {1, 0, 0, 0, 0, 0, 0, 0x80}}, uint64_t(0x8000000000000001)},
      {"dword of three bytes", {valueType::dword, {1, 2, 3}}, binary{1, 2, 3}},
      {"binary", {valueType::binaryData, {0xDE, 0xAD}}, binary{0xDE, 0xAD}},
      {"none", {valueType::none, {}}, binary{}},
  };
  for (const auto& c : cases) EXPECT_EQ(convert(c.raw), c.expected) << c.what;
}

TEST(RegistryConversion, BinaryIsNeitherTextNorNumber) {
  value v = convert({valueType::binaryData, {0x61, 0}});
  EXPECT_FALSE(asString(v));
  EXPECT_FALSE(asUnsigned(v));
  EXPECT_FALSE(asString(uint32_t(3)));
  EXPECT_FALSE(asUnsigned(std::u16string(u"3")));
}

class RegistryTest : public ::testing::Test {
 protected:
  platform::testing::ScratchFolder folder;
  platform::SettingsStore store{folder.file("settings")};
  registry reg{store};
  const std::u16string key = u"Software\\Tolvern Systems\\Zarnik6\\settings\\messageWin";
};

TEST_F(RegistryTest, WritesReadBackWithTheirKinds) {
  reg.setValues(rootKey::currentUser, key, {{u"Title", std::u16string(u"Messages")}, {u"Lines", uint32_t(3)}});
  reg.setMultiString(rootKey::currentUser, key, u"Text", u"abc");
  EXPECT_EQ(reg.tryGetString(rootKey::currentUser, key, u"Title"), u"Messages");
  EXPECT_EQ(reg.tryGetUnsigned(rootKey::currentUser, key, u"Lines"), 3u);
  EXPECT_EQ(reg.tryGetString(rootKey::currentUser, key, u"Text"), u"abc");
  EXPECT_EQ(store.readRaw(key, u"Text"), (RawValue{valueType::multiString, utf16(std::u16string(u"abc\0\0", 5))}));
  EXPECT_FALSE(reg.tryGetUnsigned(rootKey::currentUser, key, u"Title"));
  EXPECT_FALSE(reg.tryGetString(rootKey::currentUser, key, u"Lines"));
  EXPECT_FALSE(reg.tryGetValue(rootKey::currentUser, key, u"Absent"));
  // In the store's order: the file's is the order of writing, the
  // registry's its own.
  auto values = reg.getValues(rootKey::currentUser, key);
  std::sort(values.begin(), values.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  EXPECT_EQ(values, (std::vector<namedValue>{{u"Lines", uint32_t(3)},
                                             {u"Text", std::u16string(u"abc")},
                                             {u"Title", std::u16string(u"Messages")}}));
  EXPECT_TRUE(reg.getValues(rootKey::currentUser, key + u"\\never").empty());
}

TEST_F(RegistryTest, DeletingAnAbsentValueIsNoErrorButAnAbsentKeyIs) {
  reg.setValues(rootKey::currentUser, key, {{u"Zoom", uint32_t(100)}});
  reg.deleteValue(rootKey::currentUser, key, u"zoom");
  reg.deleteValue(rootKey::currentUser, key, u"Zoom");
  EXPECT_FALSE(reg.tryGetValue(rootKey::currentUser, key, u"Zoom"));
  try {
    reg.deleteValue(rootKey::currentUser, key + u"X", u"Zoom");
    FAIL() << "an absent key raises";
  } catch (const Exception& e) {
    EXPECT_EQ(e.kind(), nativeCallKind);
    EXPECT_EQ(e.extra(u"Function"), u"RegOpenKeyEx");
    EXPECT_EQ(e.extra(u"Error code"), u"2");
    EXPECT_EQ(e.extra(u"Continued"), u"RootKey: currentUser");
  }
}

}  // namespace
}  // namespace zrk::registry
