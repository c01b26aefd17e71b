#include "commonTools/version/version.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/process.h"

namespace zrk::support {
namespace {

platform::VersionResource resourceOf(uint32_t fileMS, uint32_t fileLS, uint32_t productMS, uint32_t productLS) {
  platform::VersionResource r;
  r.fileVersionMS = fileMS;
  r.fileVersionLS = fileLS;
  r.productVersionMS = productMS;
  r.productVersionLS = productLS;
  r.strings = {{u"CompanyName", u"Tolvern Systems"},
               {u"LegalCopyright", u"Copyright (C) Tolvern Systems"},
               {u"FileDescription", u"zrkCompiler"}};
  return r;
}

TEST(VersionTexts, FromTheResource) {
  versionTexts t = makeVersionTexts(resourceOf(7 << 16 | 5, 7500 << 16, 7 << 16 | 5, 7500 << 16), u"x.exe", 0);
  EXPECT_EQ(t.versionText, u"7.5");
  EXPECT_EQ(t.buildText, u"Build 7500");
  EXPECT_EQ(t.display, u"zrkCompiler 7.5");
  EXPECT_EQ(t.kwbString, u"Tolvern Systems");
  EXPECT_EQ(t.copyRight, u"Copyright (C) Tolvern Systems");
  EXPECT_EQ(t.major, 7);
  EXPECT_EQ(t.minor, 5);
  EXPECT_EQ(t.build, 7500);
}

TEST(VersionTexts, BuildAndStepNumbers) {
  EXPECT_EQ(makeVersionTexts(resourceOf(3 << 16 | 2, 1234 << 16, 0, 0), u"x", 0).buildText, u"Build 1234");
  EXPECT_EQ(makeVersionTexts(resourceOf(3 << 16 | 2, 1234 << 16, 0, 0), u"x", 3).buildText, u"Build 1234 Step 3");
  // The fourth number of the file version is not used.
  EXPECT_EQ(makeVersionTexts(resourceOf(3 << 16 | 2, 9, 0, 0), u"x", 0).buildText, u"Build 0");
  EXPECT_EQ(makeVersionTexts(resourceOf(3 << 16 | 10, 0, 0, 0), u"x", 0).versionText, u"3.10");
}

TEST(VersionTexts, WithoutAResourceTheFallbacks) {
  versionTexts t = makeVersionTexts(std::nullopt, u"C:\\Z\\bin\\zrk.exe", 0);
  EXPECT_EQ(t.versionText, u"0.0");
  EXPECT_EQ(t.buildText, u"Build 0");
  EXPECT_EQ(t.kwbString, u"");
  EXPECT_EQ(t.copyRight, fixedCopyRight);
  EXPECT_EQ(t.fileDescription, u"C:\\Z\\bin\\zrk.exe");
  EXPECT_EQ(t.display, u"C:\\Z\\bin\\zrk.exe 0.0");
  // A resource without one of its strings counts as none.
  auto partial = resourceOf(7 << 16 | 5, 0, 0, 0);
  partial.strings.erase(u"CompanyName");
  EXPECT_EQ(makeVersionTexts(partial, u"p", 0).versionText, u"0.0");
}

TEST(Version, TheRunningProgramReadsItsOwnData) {
  version v(compilerBuildTime);
  EXPECT_EQ(v.versionText(), u"7.5");
  EXPECT_EQ(v._getBuildZrkVersion(), u"Build 7500");
  EXPECT_EQ(v._getKWBString(), u"Tolvern Systems");
  EXPECT_TRUE(v._getDisplayZrkVersion().ends_with(u" 7.5"));
  EXPECT_EQ(version::_getBuildZrkVersionInt(), 7000);
  EXPECT_EQ(version::_getInternalStepNumber(platform::executableFileName()), 0u);
  EXPECT_EQ(version::_getInternalStepNumber(u"no such file.exe"), 0u);
  v.clearVersionInfo();
  EXPECT_EQ(v.versionText(), u"7.5");
  EXPECT_TRUE(v._getBuildTime().starts_with(u"Build Time: "));
}

TEST(Version, AProgramWithoutResourceAndImageGivesItsFixedTime) {
  std::vector<uint8_t> elf = {0x7F, 'E', 'L', 'F', 0, 0, 0, 0};
  elf.resize(0x40);
  version v(ideBuildTime, u"not the program", elf.data());
  EXPECT_EQ(v._getBuildDateAndTimeStamp(), u"2014-07-16 12:56:58");
  EXPECT_EQ(v.versionText(), u"0.0");
  EXPECT_EQ(v._getDisplayZrkVersion(), u"not the program 0.0");
}

// An image of the given first bytes, NT header offset, signature and stamp.
std::vector<uint8_t> image(uint16_t dos, uint32_t ntOffset, uint32_t signature, uint32_t stamp) {
  std::vector<uint8_t> bytes(0x200, 0);
  std::memcpy(bytes.data(), &dos, 2);
  std::memcpy(bytes.data() + 0x3C, &ntOffset, 4);
  if (ntOffset && ntOffset + 12 <= bytes.size()) {
    std::memcpy(bytes.data() + ntOffset, &signature, 4);
    std::memcpy(bytes.data() + ntOffset + 8, &stamp, 4);
  }
  return bytes;
}

struct ImageCase {
  uint16_t dos;
  uint32_t ntOffset;
  uint32_t signature;
  uint32_t stamp;
  std::optional<uint32_t> found;
};

class ImageHeaders : public ::testing::TestWithParam<ImageCase> {};

TEST_P(ImageHeaders, GiveTheStampOrFail) {
  const ImageCase& c = GetParam();
  std::vector<uint8_t> bytes = image(c.dos, c.ntOffset, c.signature, c.stamp);
  EXPECT_EQ(_tryGetTimeDateStampFromImage(bytes.data()), c.found);
}

INSTANTIATE_TEST_SUITE_P(Table, ImageHeaders,
                         ::testing::Values(ImageCase{0x5A4D, 0x80, 0x00004550, 86400, 86400},  // MZ, PE
                                           ImageCase{0x4D5A, 0x80, 0x00004550, 7, 7},          // ZM
                                           ImageCase{0x5A4D, 0x80, 0x1234454E, 9, 9},          // NE
                                           ImageCase{0x5A4D, 0x80, 0x00004550, 0, std::nullopt},
                                           ImageCase{0x5A4D, 0, 0x00004550, 5, std::nullopt},
                                           ImageCase{0x457F, 0x80, 0x00004550, 5, std::nullopt},
                                           ImageCase{0x5A4D, 0x80, 0x00014550, 5, std::nullopt}));

TEST(Version, AStampOfOneDayIsTheSecondOfJanuary1970) {
  platform::CalendarTime utc = platform::utcCalendarTime(momentOfTimeStamp(86400));
  EXPECT_EQ(buildMomentText(utc), u"1970-01-02 00:00:00");
}

}  // namespace
}  // namespace zrk::support
