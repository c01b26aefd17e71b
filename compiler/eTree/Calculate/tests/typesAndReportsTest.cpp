// The types of literals and of compile-time values, the range checks of
// literals with their reports, and the shared semantic reports.
#include "compiler/eTree/Calculate/literalTypes.h"
#include "compiler/eTree/Calculate/rangeReports.h"
#include "compiler/eTree/Calculate/semanticReports.h"
#include "compiler/eTree/Calculate/tests/calculateFixture.h"
#include "compiler/eTree/Texts/typeFormat.h"
#include "compiler/eTree/typeEquality.h"

namespace zrk::compiler::testing {
namespace {

class typesAndReportsTest : public calculateTest {
 protected:
  static basicTypes::compileTimeInt_ex value(int64_t v) { return signedInt(v); }
  static basicTypes::compileTimeInt_ex unsignedValue(uint64_t v) { return {v, false}; }
  std::u16string nameOf(const M* declaration) {
    return std::u16string(declaration->as<M::domain>()->info->name().text());
  }
  const M* byValue(const eTypeExpression* context, basicTypes::compileTimeInt_ex v) {
    return eTypeTools::_getIntegralTypeDeclaration_byValue(ctx, context, v);
  }
};

TEST_P(typesAndReportsTest, IntegralTypeByValue) {
  const eTypeExpression* none = eTree::noTypeExpression();
  const eTypeExpression* wide = basic(&B::integer64Declaration);
  const eTypeExpression* small = integralDomain(u"small", 8, false, 0, 255);
  struct Case {
    const eTypeExpression* context;
    basicTypes::compileTimeInt_ex v;
    const char16_t* type;
  };
  const Case cases[] = {
      {none, unsignedValue(0), u"$integerUnsignedLiteral"},
      {none, unsignedValue(2147483647), u"$integerUnsignedLiteral"},
      {none, unsignedValue(2147483648u), u"unsigned"},
      {none, unsignedValue(4294967295u), u"unsigned"},
      {none, unsignedValue(4294967296u), u"$integerUnsigned64Literal"},
      {none, unsignedValue(9223372036854775807u), u"$integerUnsigned64Literal"},
      {none, unsignedValue(9223372036854775808u), u"unsigned64"},
      {none, unsignedValue(~uint64_t(0)), u"unsigned64"},
      {none, value(-1), u"integer"},
      {none, value(-2147483648), u"integer"},
      {none, value(-2147483649), u"integer64"},
      {wide, unsignedValue(5), u"$integerUnsigned64Literal"},
      {wide, unsignedValue(3000000000u), u"$integerUnsigned64Literal"},
      {wide, value(-1), u"integer64"},
      {small, unsignedValue(5), u"$integerUnsignedLiteral"},
      {small, unsignedValue(3000000000u), u"unsigned"},
      {variableType(u"A"), unsignedValue(5), x64() ? u"$integerUnsigned64Literal" : u"$integerUnsignedLiteral"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(text(nameOf(byValue(c.context, c.v))), text(c.type)) << c.v.value << " " << c.v.isSigned;
}

TEST_P(typesAndReportsTest, IntegralTypeFromConversionAndFixedReturnType) {
  const eTypeExpression* small = integralDomain(u"small", 16, false, 0, 65535);
  auto* info = eTermInfo::_new(ctx, at(5, 1));
  info->fixedReturnTypeOpt(basic(&B::integer64Declaration));
  EXPECT_EQ(text(nameOf(eTypeTools::_getIntegralTypeDeclaration_byValueEx(ctx, eTree::noTypeExpression(),
                                                                         unsignedValue(5), *info))),
            "$integerUnsigned64Literal");
  info->convertedValueInfoOpt(convertedValueInfo{conversionKind::ck_Checked, small});
  EXPECT_EQ(text(nameOf(eTypeTools::_getIntegralTypeDeclaration_byValueEx(ctx, eTree::noTypeExpression(),
                                                                         unsignedValue(5), *info))),
            "unsigned");
  info->convertedValueInfoOpt(convertedValueInfo{conversionKind::ck_Unchecked, small});
  EXPECT_EQ(text(nameOf(eTypeTools::_getIntegralTypeDeclaration_byValueEx(ctx, eTree::noTypeExpression(),
                                                                         unsignedValue(5), *info))),
            "small");
}

TEST_P(typesAndReportsTest, RealTypeByValue) {
  auto* info = eTermInfo::_new(ctx, at(5, 1));
  const eTypeExpression* r32 = basic(&B::real32Declaration);
  auto name = [&](const eTypeExpression* context, double v) {
    return text(nameOf(eTypeTools::_getFloatTypeDeclaration_byValue(ctx, context, v, *info)));
  };
  EXPECT_EQ(name(r32, 1.5), "real32");
  EXPECT_EQ(name(box(r32), 1.5), "real32");
  EXPECT_EQ(name(basic(&B::realDeclaration), 1.5), "real");
  EXPECT_EQ(name(eTree::noTypeExpression(), 1.5), "real");
  EXPECT_EQ(name(r32, 1e39), "real");
  EXPECT_EQ(name(r32, std::numeric_limits<double>::quiet_NaN()), "real");
  EXPECT_TRUE(eTypeTools::isReal32Value(ctx, 3.4e38));
  EXPECT_FALSE(eTypeTools::isReal32Value(ctx, 3.4028234663852886e38));
}

TEST_P(typesAndReportsTest, LiteralTypes) {
  struct Case {
    basicTypes::compileTimeInt_ex v;
    const char* type;
  };
  const Case cases[] = {
      {unsignedValue(0), "unsigned"},          {unsignedValue(4294967295u), "unsigned"},
      {unsignedValue(4294967296u), "unsigned64"}, {value(-1), "integer"},
      {value(-2147483648), "integer"},          {value(-2147483649), "integer64"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(text(nameOf(eTypeTools::_getIntegralLiteralTypeDeclaration(ctx, c.v))), c.type) << c.v.value;
  auto* info = eTermInfo::_new(ctx, at(5, 1));
  auto typeText = [&](const eLiteral* literal) {
    return text(eTypeTools::_format(eTypeTools::_getLiteralType(ctx, *info, literal)));
  };
  EXPECT_EQ(typeText(make<eLiteral::string>(ctx, u"a")), "_builtIn::string");
  EXPECT_EQ(typeText(make<eLiteral::float_>(ctx, 1.0)), "_builtIn::real");
  EXPECT_EQ(typeText(make<eLiteral::nativeBinary>(ctx, eTree::binaryValue{})), "_builtIn::binary");
  EXPECT_EQ(eTypeTools::_getLiteralType_inner(ctx, at(5, 1), make<eLiteral::predicate>(ctx, eTree::noTerm(), make<eSelector>(ctx, eNamedTermInfo::_new(ctx, at(2, 1)), intern(u"p"), u"p"))),
            eTree::noTypeExpression());
  info->setTypeAndContextType(basic(&B::symbolDeclaration));
  EXPECT_EQ(typeText(make<eLiteral::string>(ctx, u"a")), "_builtIn::symbol");
}

TEST_P(typesAndReportsTest, LiteralRangeChecks) {
  const eTypeExpression* unit = floatDomain(u"unit", 8, 0.0, 1.0);
  const eTypeExpression* small = integralDomain(u"small", 8, false, 0, 255);
  auto literal = [&](const eTerm* t) { return t->as<E::constant>()->literal; };
  struct Case {
    const char* what;
    const eTypeExpression* type;
    const eLiteral* literal;
    std::vector<uint32_t> codes;
  };
  const Case cases[] = {
      {"-1 for unsigned", basic(&B::unsignedDeclaration), literal(s(-1)), {224}},
      {"-1 for unsigned64", basic(&B::unsigned64Declaration), literal(s(-1)), {224}},
      {"-1 for integer", basic(&B::integerDeclaration), literal(s(-1)), {}},
      {"2 for [0 .. 1]", unit, literal(u(2)), {224}},
      {"1 for [0 .. 1]", unit, literal(u(1)), {}},
      {"NaN for [0 .. 1]", unit, literal(r(std::numeric_limits<double>::quiet_NaN())), {}},
      {"1.5 for integer", basic(&B::integerDeclaration), literal(r(1.5)), {504}},
      {"256 for a program domain", small, literal(u(256)), {224}},
      {"a string for integer", basic(&B::integerDeclaration), literal(str(u"a")), {}},
      {"binary 255, 256, -1", basic(&B::binaryDeclaration), literal(binary({u(255), u(256), s(-1)})), {224, 224}},
      {"binary of a character", basic(&B::binaryDeclaration), literal(binary({chr(u'a')})), {224}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    size_t before = codes().size();
    eTypeTools::check_eLiteral_IsInRange(ctx, at(6, 2), c.type, c.literal);
    std::vector<uint32_t> all = codes();
    EXPECT_EQ(std::vector<uint32_t>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), c.codes);
  }
}

TEST_P(typesAndReportsTest, OutOfRangeReportsNameTheRangeAndTheProgramsDomain) {
  eTypeTools::check_eLiteral_IsInRange(ctx, at(6, 2), basic(&B::integerDeclaration), make<eLiteral::integral>(ctx, unsignedValue(4294967296u)));
  EXPECT_EQ(text(lastMessage().text),
            "The value 4294967296 is out of the range [ -2147483648 .. 2147483647 ] for the domain '_builtIn::integer'");
  EXPECT_TRUE(lastMessage().seeAlso.empty());
  eTypeTools::check_eLiteral_IsInRange(ctx, at(6, 2), integralDomain(u"small", 8, false, 0, 255),
                                       make<eLiteral::integral>(ctx, unsignedValue(256)));
  EXPECT_EQ(lastMessage().seeAlso.size(), 1u);
  // A named constant element is followed; a name of a predicate is no
  // constant.
  const M* seven = constantDeclaration(u"seven", u(7));
  const M* predicate = make<M::predicate>(ctx, newInfo<ePredicateInfo>(at(1, 1), u"p"));
  size_t before = codes().size();
  eTypeTools::checkBinaryElementAll(ctx, eTypeTools::_mk_ByteProperties(ctx),
                                    eTree::makeList(ctx, {calculateTest::nameOf(seven, u"seven"),
                                                          calculateTest::nameOf(predicate, u"p")}));
  EXPECT_EQ(codes().size(), before + 1);
  EXPECT_EQ(lastMessage().code, 204u);
}

TEST_P(typesAndReportsTest, SuperfluousConversionIsWarnedOnceUnlessNativeSizes) {
  using KK = eTypeTools::typeKind;
  EXPECT_FALSE(eTools::isSuperfluousWarningNeeded_basicTypes(KK::integerKind, KK::integerNativeKind));
  EXPECT_FALSE(eTools::isSuperfluousWarningNeeded_basicTypes(KK::unsignedNativeKind, KK::unsigned64Kind));
  EXPECT_TRUE(eTools::isSuperfluousWarningNeeded_basicTypes(KK::integerKind, KK::unsignedNativeKind));
  EXPECT_TRUE(eTools::isSuperfluousWarningNeeded_basicTypes(KK::integerUnsignedKind, KK::integerNativeKind));

  auto* conversion = eConversionInfo::_new_Convert(ctx, at(8, 3));
  conversion->isExplicitConversion(true);
  const eTypeExpression* integer = basic(&B::integerDeclaration);
  eTools::reportSuperfluousConversion(ctx, *conversion, integer, integer);
  eTools::reportSuperfluousConversion(ctx, *conversion, integer, integer);
  ASSERT_EQ(codes(), std::vector<uint32_t>{656});
  EXPECT_EQ(text(lastMessage().text), "Superfluous conversion to the domain '_builtIn::integer' is ignored");
  EXPECT_TRUE(conversion->isSuperfluousConversion());

  auto* spared = eConversionInfo::_new_Convert(ctx, at(8, 3));
  spared->isExplicitConversion(true);
  eTools::reportSuperfluousConversion(ctx, *spared, integer, basic(&B::integerNativeDeclaration));
  EXPECT_TRUE(spared->isSuperfluousConversion());
  EXPECT_EQ(codes().size(), 1u);

  auto* implicit = eConversionInfo::_new_Convert(ctx, at(8, 3));
  eTools::reportSuperfluousConversion(ctx, *implicit, integer, nullptr);
  EXPECT_FALSE(implicit->isSuperfluousConversion());
  EXPECT_EQ(codes().size(), 1u);
}

TEST_P(typesAndReportsTest, PropertyFlowAndConstantExpressionReports) {
  auto* readOnly = newInfo<ePropertyInfo>(at(1, 1), u"size");
  eTools::reportUndeclaredPropertyByFlow(ctx, at(9, 1), nullptr, *readOnly);
  EXPECT_EQ(lastMessage().code, 283u);
  eTools::reportNotConstantExpression_eTerm(ctx, str(u"a"));
  EXPECT_EQ(text(lastMessage().text), "Not a constant expression");
}

ZRK_BOTH_TARGETS(typesAndReportsTest);

}  // namespace
}  // namespace zrk::compiler::testing
