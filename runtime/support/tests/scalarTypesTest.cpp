// The scalar types: made once per holder, never shared between holders,
// and the readers over them (their texts are the run time's readers', which
// projectStorage's termText tests cover case by case).
#include <gtest/gtest.h>

#include "runtime/support/descriptorBuilder/scalarTypes.h"

namespace ZRK::RunTime::builder {
namespace {

TEST(ScalarTypes, MakesEachLibraryOncePerHolder) {
  ScalarTypes types, other;
  const typeLibrary* unsigned32 = types.unsignedLibrary(4);
  EXPECT_EQ(types.unsignedLibrary(4), unsigned32);
  EXPECT_EQ(types.booleanLibrary(), types.booleanLibrary());
  EXPECT_NE(types.unsignedLibrary(8), unsigned32);
  EXPECT_NE(other.unsignedLibrary(4), unsigned32);
  // Reads go through the libraries already made.
  EXPECT_EQ(types.tryUnsigned(u"12"), 12u);
  EXPECT_EQ(types.unsignedLibrary(4), unsigned32);
}

TEST(ScalarTypes, ReadsEachType) {
  ScalarTypes types;
  EXPECT_EQ(types.tryUnsigned(u"4294967295"), 4294967295u);
  EXPECT_EQ(types.tryUnsigned(u"4294967296"), std::nullopt);
  EXPECT_EQ(types.tryInteger(u"-2147483648"), INT32_MIN);
  EXPECT_EQ(types.tryInteger(u"2147483648"), std::nullopt);
  EXPECT_EQ(types.tryUnsigned64(u"0x10000000000000000"), std::nullopt);
  EXPECT_EQ(types.tryUnsigned64(u"18446744073709551615"), UINT64_MAX);
  EXPECT_EQ(types.tryBoolean(u"TRUE()"), true);
  EXPECT_EQ(types.tryBoolean(u"false"), false);
  EXPECT_EQ(types.tryBoolean(u"yes"), std::nullopt);
}

}  // namespace
}  // namespace ZRK::RunTime::builder
