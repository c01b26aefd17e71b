#include "runtime/kernel/systemHelpers.h"

#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "runtime/kernel/runTimeError.h"
#include "runtime/kernel/tests/errorExpectation.h"

namespace ZRK::Kernel {
namespace {

using ZRK::Kernel::testing::raisedBy;

TEST(SystemHelpers, CompareMemory) {
  const struct {
    const char* a;
    const char* b;
    size_t n;
    int expected;
  } cases[] = {
      {"ab", "ac", 2, -1}, {"ac", "ab", 2, 1}, {"abcdefg", "abcdefg", 7, 0}, {"\x80", "\x01", 1, 1}, {"x", "y", 0, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(OSCompareMemory(c.a, c.b, c.n), c.expected) << c.a;
}

TEST(SystemHelpers, CharacterClasses) {
  EXPECT_TRUE(IsValid1stFunctorName(u'@'));
  EXPECT_TRUE(IsValid1stFunctorName(u'a'));
  EXPECT_TRUE(IsValid1stFunctorName(u'\u00E9'));
  EXPECT_TRUE(IsValid1stFunctorName(u'\u03B1'));
  EXPECT_FALSE(IsValid1stFunctorName(u'_'));
  EXPECT_FALSE(IsValid1stFunctorName(u'7'));
  EXPECT_FALSE(IsValid1stFunctorName(u'A'));
  EXPECT_TRUE(IsCharWhiteSpace(u' '));
  EXPECT_TRUE(IsCharWhiteSpace(u'\t'));
  EXPECT_FALSE(IsCharWhiteSpace(u'x'));
  EXPECT_TRUE(IsCharAlphaNumerical(u'7'));
  EXPECT_TRUE(IsCharAlphaNumerical(u'Q'));
  EXPECT_FALSE(IsCharAlphaNumerical(u'_'));
  EXPECT_TRUE(IsCharLowerCase(u'q'));
}

TEST(SystemHelpers, CaseMappingAndComparison) {
  EXPECT_EQ(OSCompareStringsIgnoreCase(u"ABC", u"abc"), 0);
  EXPECT_EQ(OSCompareStringsIgnoreCase(u"abc", u"ABD"), -1);
  EXPECT_EQ(OSCompareStringsIgnoreCase(u"abd", u"ABC"), 1);
  EXPECT_EQ(OSConvertCharToLowerCase(u'\u00C9'), u'\u00E9');
  EXPECT_EQ(std::u16string_view(OSConvertStringToLowerCase(u"MiXeD")), u"mixed");
}

TEST(SystemHelpers, ReadabilityChecks) {
  const char16_t text[] = u"ok";
  EXPECT_FALSE(OSIsBadReadPtr(text, sizeof text));
  EXPECT_TRUE(OSIsBadReadPtr(reinterpret_cast<void*>(16), 4));
  EXPECT_FALSE(OSIsBadStringPtr(text, 100));
  EXPECT_TRUE(OSIsBadStringPtr(reinterpret_cast<const char16_t*>(16), 100));
  EXPECT_FALSE(OSIsBadStringAPtr("fine", 2));
  EXPECT_FALSE(OSIsBadCodePtr(reinterpret_cast<const void*>(&OSIsBadCodePtr)));
  EXPECT_TRUE(OSIsBadCodePtr(nullptr));
}

TEST(SystemHelpers, ProtectionIsChangedAndRestored) {
  size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  void* area = mmap(nullptr, page, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(area, MAP_FAILED);
  int previous = OSProtectWrite(area, 16);
  EXPECT_EQ(previous, PROT_READ);
  static_cast<char*>(area)[3] = 7;
  OSProtectRestore(area, 16, previous);
  EXPECT_EQ(OSProtectWrite(area, 16), PROT_READ);
  // A protection the system does not know is refused.
  EXPECT_TRUE(raisedBy([&] { OSProtectRestore(area, 16, 0x7F0000); }));
  munmap(area, page);
}

}  // namespace
}  // namespace ZRK::Kernel
