// Numeric domains read from descriptor records laid out byte for byte, and
// the range error naming the domain as the descriptor does.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>

#include "foundation/ustring.h"
#include "runtime/kernel/tests/errorExpectation.h"
#include "runtime/support/descriptors/numericDescriptor.h"
#include "runtime/support/descriptorBuilder/descriptorBuilder.h"

namespace ZRK::RunTime {
namespace {

using namespace descriptors;
using namespace builder;
using ZRK::Kernel::testing::raisedBy;
using enum TypeKind;

// The numeric descriptors of one image, in the layouts the compiler writes.
class NumericDescriptors : public ::testing::Test {
 protected:
  DescriptorBuilder image_;  // first: the records below are written into it
  const scopeDescriptor* main_ = image_.scope(u"main");
  const scopeDescriptor* generic_ = image_.scope(u"list{@Elem}");
  const typeDescriptor* integer8_ = image_.signedType(u"integer8", 1, -128, 127);
  const typeDescriptor* integer_ = image_.signedType(u"integer", 4, INT32_MIN, INT32_MAX);
  const typeDescriptor* digit_ = image_.signedType(u"digit", 4, 0, 9, main_);
  const typeDescriptor* unsigned16_ = image_.unsignedType(u"unsigned16", 2, 0, 65535);
  const typeDescriptor* unsigned_ = image_.unsignedType(u"unsigned", 4, 0, 0xFFFFFFFF);
  const typeDescriptor* integer64_ = image_.signedType(u"integer64", 8, INT64_MIN, INT64_MAX);
  const typeDescriptor* small64_ = image_.unsignedType(u"small64", 8, 10, uint64_t{1} << 40, generic_);
  const typeDescriptor* real_ = image_.realType(u"real", 8, -1.7e308, 1.7e308, 16);
  const typeDescriptor* real32_ = image_.realType(u"real32", 4, -3.4e38, 3.4e38, 7);
  const typeDescriptor* string_ = image_.simpleType(stringType, u"string");
};

TEST_F(NumericDescriptors, DomainsReadFromTheRecords) {
  const struct {
    const typeDescriptor* descriptor;
    NumericKind kind;
    unsigned size;
    int64_t signedMin, signedMax;
    uint64_t unsignedMin, unsignedMax;
    double realMin, realMax;
    std::u16string_view scope, name;
  } cases[] = {
      {integer8_, NumericKind::signedInteger, 1, -128, 127, 0, 0, 0, 0, u"", u"integer8"},
      {integer_, NumericKind::signedInteger, 4, INT32_MIN, INT32_MAX, 0, 0, 0, 0, u"", u"integer"},
      {digit_, NumericKind::signedInteger, 4, 0, 9, 0, 0, 0, 0, u"main", u"digit"},
      {unsigned16_, NumericKind::unsignedInteger, 2, 0, 0, 0, 65535, 0, 0, u"", u"unsigned16"},
      {unsigned_, NumericKind::unsignedInteger, 4, 0, 0, 0, 0xFFFFFFFF, 0, 0, u"", u"unsigned"},
      {integer64_, NumericKind::signedInteger, 8, INT64_MIN, INT64_MAX, 0, 0, 0, 0, u"", u"integer64"},
      {small64_, NumericKind::unsignedInteger, 8, 0, 0, 10, uint64_t{1} << 40, 0, 0, u"list", u"small64"},
      {real_, NumericKind::real, 8, 0, 0, 0, 0, -1.7e308, 1.7e308, u"", u"real"},
      {real32_, NumericKind::real, 4, 0, 0, 0, 0, -3.4e38, 3.4e38, u"", u"real32"},
  };
  for (const auto& c : cases) {
    NumericDomain d = numericDomainOf(c.descriptor);
    SCOPED_TRACE(zrk::toUtf8(c.name));
    EXPECT_EQ(d.kind, c.kind);
    EXPECT_EQ(d.size, c.size);
    EXPECT_EQ(d.signedMin, c.signedMin);
    EXPECT_EQ(d.signedMax, c.signedMax);
    EXPECT_EQ(d.unsignedMin, c.unsignedMin);
    EXPECT_EQ(d.unsignedMax, c.unsignedMax);
    EXPECT_EQ(d.realMin, c.realMin);
    EXPECT_EQ(d.realMax, c.realMax);
    EXPECT_EQ(d.scope, c.scope);
    EXPECT_EQ(d.name, c.name);
  }
}

TEST_F(NumericDescriptors, RangeErrorsNameTheDomain) {
  auto domain = [](const typeDescriptor* descriptor) { return numericDomainOf(descriptor); };
  const struct {
    std::function<void()> conversion;
    std::u16string_view description;
  } cases[] = {
      {[&] { ConvertExRI(domain(real_), domain(integer_), 1e20, true); },
       u"The value '1e+020' is not in range [-2147483648 .. 2147483647] of the domain 'integer'"},
      {[&] { ConvertExII(domain(integer_), domain(digit_), 10, true); },
       u"The value '10' is not in range [0 .. 9] of the domain 'main::digit'"},
      {[&] { ConvertExIU(domain(integer8_), domain(unsigned16_), -1, true); },
       u"The value '-1' is not in range [0 .. 65535] of the domain 'unsigned16'"},
      {[&] { ConvertExUI(domain(unsigned_), domain(integer_), 4294967295u, true); },
       u"The value '4294967295' is not in range [-2147483648 .. 2147483647] of the domain 'integer'"},
      {[&] { ErrorRangeSigned(domain(digit_), -4); },
       u"The value '-4' is not in range [0 .. 9] of the domain 'main::digit'"},
      {[&] { ErrorRangeUnsigned(domain(unsigned16_), 70000); },
       u"The value '70000' is not in range [0 .. 65535] of the domain 'unsigned16'"},
      {[&] {
         uint8_t out[8];
         universalNumericConvert8_ex(domain(integer64_), domain(small64_), 5, out, true);
       },
       u"The value '5' is not in range [10 .. 1099511627776] of the domain 'list::small64'"},
      {[&] {
         uint8_t out[8];
         universalNumericConvert8_ex(domain(real_), domain(real32_), std::bit_cast<uint64_t>(1e300), out, true);
       },
       u"The value '1e+300' is not in range [-3.4e+038 .. 3.4e+038] of the domain 'real32'"},
  };
  for (const auto& c : cases) {
    auto e = raisedBy(c.conversion);
    ASSERT_TRUE(e) << zrk::toUtf8(c.description);
    EXPECT_EQ(e->code(), 302u);
    EXPECT_EQ(e->description(), c.description);
  }
  EXPECT_EQ(ConvertExRI(domain(real_), domain(integer_), -2.9, true), -2);
}

TEST_F(NumericDescriptors, ValuesConvertThroughTheRecords) {
  auto domain = [](const typeDescriptor* descriptor) { return numericDomainOf(descriptor); };
  uint8_t out[8] = {};
  ASSERT_TRUE(universalNumericConvert8_ex(domain(real_), domain(integer64_), std::bit_cast<uint64_t>(2.5), out, true));
  EXPECT_EQ(out[0], 3);
  EXPECT_FALSE(universalNumericConvert4_ex(domain(integer8_), domain(unsigned16_), 0xFF, out, false));
  EXPECT_TRUE(universalNumericConvert4_ex(domain(unsigned16_), domain(integer8_), 0x1007F, out, false));
  EXPECT_EQ(out[0], 0x7F);
}

using NumericDescriptorsDeathTest = NumericDescriptors;

TEST_F(NumericDescriptorsDeathTest, NonNumericKindIsInternalError) {
  EXPECT_DEATH(numericDomainOf(string_), "numericConvert");
}

}  // namespace
}  // namespace ZRK::RunTime
