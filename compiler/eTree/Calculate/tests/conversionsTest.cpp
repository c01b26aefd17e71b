// The type operators held in term references, the limits of integral
// types and the carrying over of integral values, and the folding of
// conversions of literals with the records it leaves on term information.
#include <bit>
#include <cstdint>
#include <limits>

#include "compiler/eTree/Calculate/tests/calculateFixture.h"
#include "compiler/eTree/ClauseInfo/eTermReferenceInfo.h"

namespace zrk::compiler::testing {
namespace {

using TK = eTypeTools::typeKind;
using ex = compileTimeInt_ex;

constexpr uint64_t all64 = ~uint64_t(0);
constexpr int64_t int64Min = std::numeric_limits<int64_t>::min();
constexpr int64_t int64Max = std::numeric_limits<int64_t>::max();

class conversionsTest : public calculateTest {
 protected:
  // name(type) held in a term reference.
  const eTerm* typeOperator(std::u16string_view name, const eTypeExpression* type) {
    return make<E::termReference>(ctx, referenceOf(name, type));
  }
  eTermReferenceInfo* referenceOf(std::u16string_view name, const eTypeExpression* type) {
    return eTermReferenceInfo::_private_new(ctx, apply(unresolved(name), {typeTerm(type)}));
  }
  const eTerm* typeTerm(const eTypeExpression* type) {
    return make<E::typeExpressionTerm>(ctx, eBaseInfo::_new(ctx, at(4, 7)), type);
  }
  const eTerm* unresolved(std::u16string_view name) {
    return make<E::namedTerm>(ctx, eTermInfo::_new(ctx, at(4, 1)), make<eScopeExprOpt::noScope>(ctx),
                              make<eSelector>(ctx, eNamedTermInfo::_new(ctx, at(4, 1)), folded(name), name));
  }
  const eTerm* conversion(conversionKind kind, const eTypeExpression* type, const eTerm* operand) {
    auto* info = kind == conversionKind::ck_Checked     ? eConversionInfo::_new_Convert(ctx, at(8, 2))
                 : kind == conversionKind::ck_Unchecked ? eConversionInfo::_new_UncheckedConvert(ctx, at(8, 2))
                                                        : eConversionInfo::_new_TryConvert(ctx, at(8, 2));
    return make<E::conversionOperation>(ctx, info, type, operand);
  }
  const eTypeExpression* unsignedByte() { return integralDomain(u"ubyte", 8, false, 0, 255); }
  const eTypeExpression* signedByte() { return integralDomain(u"sbyte", 8, true, -128, 127); }
  const eTypeExpression* unsigned32() { return basic(&B::unsignedDeclaration); }
  const eTypeExpression* realType() { return basic(&B::realDeclaration); }
  const eTypeExpression* real32Type() { return basic(&B::real32Declaration); }
  static double bitsAsReal(uint64_t bits) { return std::bit_cast<double>(bits); }
};

// --- Integral limits ---

TEST_P(conversionsTest, HighestAndLowestValuesByWidth) {
  struct Case {
    U kind;
    uint32_t bits;
    bool signedRange;
    int64_t highest;
    int64_t lowest;
  };
  const Case cases[] = {
      {U::unifyAs_Signed, 8, true, 127, -128},
      {U::unifyAs_Unsigned, 8, true, 255, 0},
      {U::unifyAs_Signed, 1, true, 1, 0},
      {U::unifyAs_Signed, 64, true, int64Max, int64Min},
      {U::unifyAs_Signed, 64, false, int64Max, int64Min},
      {U::unifyAs_Unsigned, 64, true, -1, 0},
      {U::unifyAs_Unsigned, 63, true, int64Max, 0},
      {U::unifyAs_Unsigned, 63, false, -1, 0},
      {U::unifyAs_Signed, 63, true, 4611686018427387903, -4611686018427387904},
      {U::unifyAs_Signed, 16, false, 65535, -32768},
      {U::unifyAs_Signed, 32, true, 2147483647, -2147483648LL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.kind) << " " << c.bits << " " << c.signedRange);
    EXPECT_EQ(calculate::_getHighestValue_byBitSize(c.kind, c.bits, c.signedRange), c.highest);
    EXPECT_EQ(calculate::_getLowestValue_byBitSize(c.kind, c.bits), c.lowest);
  }
  // A width of 0 without the signed range: used for the signed width 1.
  EXPECT_EQ(calculate::_getHighestValue_byBitSize(U::unifyAs_Signed, 0, false), 0);
}

TEST_P(conversionsTest, IntegralValuesAreCarriedOverWrappedOnceOrRefused) {
  struct Case {
    U kind;
    uint32_t bits;
    TK target;
    ex value;
    std::optional<ex> result;
  };
  auto s = [](int64_t v) { return ex{uint64_t(v), v < 0}; };
  auto u = [](uint64_t v) { return ex{v, false}; };
  const Case cases[] = {
      {U::unifyAs_Unsigned, 8, TK::unsignedKind, u(200), u(200)},
      {U::unifyAs_Unsigned, 8, TK::unsignedKind, u(256), std::nullopt},
      {U::unifyAs_Unsigned, 8, TK::unsignedKind, s(-1), u(255)},
      {U::unifyAs_Unsigned, 8, TK::unsignedKind, s(-256), u(0)},
      {U::unifyAs_Unsigned, 8, TK::unsignedKind, s(-257), s(-1)},
      {U::unifyAs_Unsigned, 32, TK::unsignedKind, s(-1), u(4294967295)},
      {U::unifyAs_Unsigned, 64, TK::unsigned64Kind, s(-1), u(all64)},
      {U::unifyAs_Signed, 8, TK::integerKind, s(-128), s(-128)},
      {U::unifyAs_Signed, 8, TK::integerKind, u(127), u(127)},
      {U::unifyAs_Signed, 8, TK::integerKind, u(200), s(-56)},
      {U::unifyAs_Signed, 8, TK::integerKind, u(256), std::nullopt},
      {U::unifyAs_Signed, 8, TK::integerKind, s(-129), std::nullopt},
      {U::unifyAs_Signed, 32, TK::integerKind, u(4294967295), s(-1)},
      {U::unifyAs_Signed, 32, TK::integerKind, u(4294967296), std::nullopt},
      {U::unifyAs_Signed, 64, TK::integer64Kind, u(all64), u(all64)},
      {U::unifyAs_Signed, 1, TK::integerKind, u(0), u(0)},
      {U::unifyAs_Signed, 1, TK::integerKind, u(1), s(-1)},
      {U::unifyAs_Signed, 1, TK::integerKind, s(-1), std::nullopt},
      {U::unifyAs_Signed, 63, TK::integer64Kind, u(uint64_t(1) << 62), s(-4611686018427387904)},
      {U::unifyAs_Signed, 63, TK::integer64Kind, u(uint64_t(int64Max)), s(-1)},
      {U::unifyAs_Signed, 32, TK::integerNativeKind, u(7), u(7)},
      {U::unifyAs_Unsigned, 32, TK::unsignedNativeKind, u(7), u(7)},
      {U::unifyAs_Unsigned, 16, TK::charKind, u(7), std::nullopt},
      {U::unifyAs_Real, 64, TK::realKind, u(7), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.bits << " bits, kind " << int(c.target) << ", value " << c.value.value
                                    << (c.value.isSigned ? "s" : "u"));
    auto result = calculate::_tryIntegral2IntegralConvert(c.kind, c.bits, c.target, c.value);
    ASSERT_EQ(result.has_value(), c.result.has_value());
    if (result) {
      EXPECT_EQ(result->value, c.result->value);
      EXPECT_EQ(result->isSigned, c.result->isSigned);
    }
  }
}

TEST_P(conversionsTest, ThirtyTwoBitValues) {
  EXPECT_TRUE(calculate::is32bitIntegralValue({uint64_t(int64_t(-2147483648LL)), true}));
  EXPECT_TRUE(calculate::is32bitIntegralValue({4294967295u, false}));
  EXPECT_FALSE(calculate::is32bitIntegralValue({uint64_t(int64_t(-2147483649LL)), true}));
  EXPECT_FALSE(calculate::is32bitIntegralValue({4294967296u, false}));
  // An unsigned-flagged value above 2^63 - 1 is large, not negative.
  EXPECT_FALSE(calculate::is32bitIntegralValue({all64, false}));
}

// --- Type operators ---

TEST_P(conversionsTest, TypeOperatorsGiveConstants) {
  struct Case {
    const char* what;
    std::u16string_view name;
    const eTypeExpression* type;
    const char* result;
    std::vector<uint32_t> codes;
  };
  const Case cases[] = {
      {"lowerbound of a string", u"lowerbound", basic(&B::stringDeclaration), "value -2147483648s", {200}},
      {"upperbound of a string", u"upperbound", basic(&B::stringDeclaration), "value 2147483647u", {200}},
      {"lowerbound of a signed byte", u"lowerbound", signedByte(), "value -128s", {}},
      {"upperbound of an unsigned byte", u"upperbound", unsignedByte(), "value 255u", {}},
      {"upperbound of integer", u"upperbound", basic(&B::integerDeclaration), "value 2147483647s", {}},
      {"sizeofdomain of integer", u"sizeofdomain", basic(&B::integerDeclaration), "value 4u", {}},
      {"sizeofdomain of real", u"sizeofdomain", realType(), "value 8u", {}},
      {"sizebitsof of a 12-bit domain", u"sizebitsof", integralDomain(u"twelve", 12, false, 0, 4095), "value 12u", {}},
      {"sizebitsof of real32", u"sizebitsof", real32Type(), "value 32u", {}},
      {"sizebitsof of a compound", u"sizebitsof", compoundDomain(u"pair", {2}, 12), "value 96u", {}},
      {"digitsof of a real", u"digitsof", floatDomain(u"money", 8, -1, 1), "value 15u", {}},
      {"digitsof of integer", u"digitsof", basic(&B::integerDeclaration), "value 16u", {200}},
      {"maxdigits of real32", u"maxdigits", real32Type(), "value 16u", {}},
      {"maxdigits of a string", u"maxdigits", basic(&B::stringDeclaration), "value 16u", {200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto [result, reported] = evaluate(typeOperator(c.name, c.type));
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(reported, c.codes);
  }
  // The fallbacks do not depend on the report switch; only the message
  // does.
  EXPECT_EQ(show(calc._calculateTerm_Silent(typeOperator(u"lowerbound", basic(&B::stringDeclaration)))),
            "value -2147483648s");
  EXPECT_EQ(codes().size(), 4u);
}

TEST_P(conversionsTest, ABoundIsTypedAndTheReferenceComputedOnce) {
  const eTypeExpression* type = floatDomain(u"money", 8, -1e6, 1e6);
  eTermReferenceInfo* reference = referenceOf(u"upperbound", type);
  const eTerm* term = make<E::termReference>(ctx, reference);
  termValue first = calc._calculateTerm(term);
  ASSERT_TRUE(first.isValue());
  auto* constant = first.term()->as<E::constant>();
  ASSERT_NE(constant, nullptr);
  EXPECT_EQ(constant->literal->as<eLiteral::float_>()->value, 1e6);
  EXPECT_EQ(constant->info->fixedReturnTypeOpt(), type);
  EXPECT_TRUE(reference->isCalculated());
  EXPECT_EQ(reference->term(), first.term());
  // Every place holding the reference now sees the constant.
  EXPECT_EQ(calc._calculateTerm(make<E::termReference>(ctx, reference)).term(), first.term());
}

TEST_P(conversionsTest, OperatorsInAnyOtherShapeAreInternalErrors) {
  auto* twoArguments = eTermReferenceInfo::_private_new(
      ctx, apply(unresolved(u"lowerbound"), {typeTerm(basic(&B::integerDeclaration)), u(1)}));
  EXPECT_EQ(text(internalErrorOf([&] { calc._calculateTerm(make<E::termReference>(ctx, twoArguments)); })),
            "Internal error: calculate::calculateTermApplication_special: Unexpected term "
            "'lowerbound((_builtIn::integer, 1))'");
  auto* unknown = referenceOf(u"sizeof", basic(&B::integerDeclaration));
  EXPECT_NE(internalErrorOf([&] { calc._calculateTerm(make<E::termReference>(ctx, unknown)); }), u"");
  auto* notStatic = referenceOf(u"sizeofdomain", variableType(u"T"));
  EXPECT_NE(internalErrorOf([&] { calc._calculateTerm(make<E::termReference>(ctx, notStatic)); }), u"");
  auto* variable = eTermReferenceInfo::_private_new(ctx, var(u"X"));
  EXPECT_THROW(calc._calculateTerm(make<E::termReference>(ctx, variable)), Exception);
}

// Analysis that gives a domain its properties on demand, as a domain
// declared later in the source gets them.
class domainAnalysis : public bareConstantSemantics {
 public:
  using bareConstantSemantics::bareConstantSemantics;
  void domainSemantic(calculate&, eDomainInfo& domain) override {
    ++runs;
    domain.setNumericProperties(eDomainInfo::integralProperties{{0, false}, {999, false}, 10});
  }
  int runs = 0;
};

TEST_P(conversionsTest, ADomainWithoutPropertiesIsAnalysedOnDemand) {
  domainAnalysis analysis{ctx};
  calculate evaluator{special, analysis};
  auto* info = domainInfo(u"later", make<T::integralType>(ctx, eIntegralTypeInfo::_new(ctx, at(6, 1)), std::nullopt,
                                                         make<eRange>(ctx, u(0), u(999)), u(10)));
  info->unifyOperationKind(U::unifyAs_Unsigned);
  const eTypeExpression* type = named(declare(info));
  EXPECT_EQ(show(evaluator._calculateTerm(typeOperator(u"upperbound", type))), "value 999u");
  EXPECT_EQ(analysis.runs, 1);
  EXPECT_EQ(info->_getUsed(), eMemberInfo::isUsedState::usedState);
  EXPECT_TRUE(codes().empty());
}

// --- Constant conversions ---

TEST_P(conversionsTest, ConversionsOfLiteralsFoldWhereTheResultIsKnown) {
  using CK = conversionKind;
  struct Case {
    const char* what;
    CK kind;
    const eTypeExpression* type;
    const eTerm* operand;
    const char* result;
    std::vector<uint32_t> codes;
  };
  const Case cases[] = {
      {"try 5 to a byte", CK::ck_Try, unsignedByte(), u(5), "value tryconvert(test::ubyte,5)", {}},
      {"checked 300 to an unsigned byte", CK::ck_Checked, unsignedByte(), u(300), "value convert(test::ubyte,300)", {}},
      {"checked 200 to an unsigned byte", CK::ck_Checked, unsignedByte(), u(200), "value 200u", {}},
      {"checked 200 to a signed byte", CK::ck_Checked, signedByte(), u(200), "value -56s", {}},
      {"unchecked -1 to unsigned", CK::ck_Unchecked, unsigned32(), s(-1), "value 4294967295u", {}},
      {"unchecked 1 + 2 to unsigned", CK::ck_Unchecked, unsigned32(), op(K::plusPredicate, {u(1), u(2)}), "value 3u",
       {}},
      {"checked 3 to real", CK::ck_Checked, realType(), u(3), "value 3", {}},
      {"checked 1e39 to real32", CK::ck_Checked, real32Type(), r(1e39), "value convert(_builtIn::real32,1e+039)", {}},
      {"unchecked 1e39 to real32", CK::ck_Unchecked, real32Type(), r(1e39), "value 1e+039", {}},
      {"checked 3.4e38 to real32", CK::ck_Checked, real32Type(), r(3.4e38), "value 3.4e+038", {}},
      {"checked 1e300 to real", CK::ck_Checked, realType(), r(1e300), "value 1e+300", {}},
      {"checked 2.5 to integer", CK::ck_Checked, basic(&B::integerDeclaration), r(2.5),
       "value convert(_builtIn::integer,2.5)", {}},
      {"checked \"a\" to integer", CK::ck_Checked, basic(&B::integerDeclaration), str(u"a"),
       "value convert(_builtIn::integer,\"a\")", {}},
      {"checked 1 to a string", CK::ck_Checked, basic(&B::stringDeclaration), u(1), "value convert(_builtIn::string,1)", {}},
      {"checked X to integer", CK::ck_Checked, basic(&B::integerDeclaration), var(u"X"),
       "noCalculate convert(_builtIn::integer,X)", {}},
      {"checked (1 div 0) to integer", CK::ck_Checked, basic(&B::integerDeclaration),
       op(K::intDivPredicate, {u(1), u(0)}), "noCalculate convert(_builtIn::integer,div(1, 0))", {225, 514}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto [result, reported] = evaluate(conversion(c.kind, c.type, c.operand));
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(reported, c.codes);
  }
}

TEST_P(conversionsTest, AFoldedUncheckedConversionIsRecordedAndRetyped) {
  const eTypeExpression* target = unsigned32();
  const eTypeExpression* integer = basic(&B::integerDeclaration);
  auto* info = eTermInfo::_new(ctx, at(5, 1), integer, box(integer));
  const eTerm* operand = make<E::constant>(ctx, info, make<eLiteral::integral>(ctx, signedInt(-1)));
  termValue folded = calc._calculateTerm(conversion(conversionKind::ck_Unchecked, target, operand));
  ASSERT_TRUE(folded.isValue());
  auto* constant = folded.term()->as<E::constant>();
  EXPECT_EQ(constant->info, info);
  EXPECT_EQ(info->convertedValueInfoOpt(), (convertedValueInfo{conversionKind::ck_Unchecked, target}));
  EXPECT_EQ(info->_tryGetType(), target);
  // The context was boxed and the target is not: the target boxed.
  auto* context = info->_tryGetContextType()->as<T::boxType>();
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(context->type, target);
}

TEST_P(conversionsTest, UncheckedIntegersBecomeTheBitsOfAReal) {
  const eTypeExpression* real32 = real32Type();
  const eTypeExpression* integer = basic(&B::integerDeclaration);
  auto* info = eTermInfo::_new(ctx, at(5, 1), integer, integer);
  const eTerm* operand = make<E::constant>(ctx, info, make<eLiteral::integral>(ctx, ex{1065353216, false}));
  termValue folded = calc._calculateTerm(conversion(conversionKind::ck_Unchecked, real32, operand));
  ASSERT_TRUE(folded.isValue());
  EXPECT_EQ(std::bit_cast<uint64_t>(folded.term()->as<E::constant>()->literal->as<eLiteral::float_>()->value),
            1065353216u);
  EXPECT_EQ(info->convertedValueInfoOpt(), (convertedValueInfo{conversionKind::ck_Unchecked, real32}));
  EXPECT_EQ(info->_tryGetType(), integer);  // a reinterpretation keeps its type
  EXPECT_TRUE(codes().empty());

  auto [result, reported] = evaluate(conversion(conversionKind::ck_Unchecked, real32, u(4294967296)));
  EXPECT_EQ(reported, (std::vector<uint32_t>{604}));
  EXPECT_EQ(text(lastMessage().text), "'4294967296' cannot be converted to the type: '_builtIn::real32'");
  EXPECT_EQ(result, "value " + text(eTools::term2Message(make<E::constant>(
                                   ctx, eTermInfo::_new(ctx, at(1, 1)),
                                   make<eLiteral::float_>(ctx, bitsAsReal(4294967296))))));
  // Under the switch off the fold is the same, without the message.
  EXPECT_TRUE(calc._calculateTerm_Silent(conversion(conversionKind::ck_Unchecked, real32, u(4294967296))).isValue());
  EXPECT_EQ(codes().size(), 1u);
}

TEST_P(conversionsTest, ACheckedRealResultIsRecorded) {
  auto* info = eTermInfo::_new(ctx, at(5, 1));
  const eTerm* operand = make<E::constant>(ctx, info, make<eLiteral::integral>(ctx, ex{3, false}));
  const eTypeExpression* real = realType();
  termValue folded = calc._calculateTerm(conversion(conversionKind::ck_Checked, real, operand));
  EXPECT_EQ(folded.term()->as<E::constant>()->info, info);
  EXPECT_EQ(info->convertedValueInfoOpt(), (convertedValueInfo{conversionKind::ck_Checked, real}));
}

TEST_P(conversionsTest, SuperfluousConversionsInsideConstantsAreWarned) {
  const eTypeExpression* integer = basic(&B::integerDeclaration);
  const eTerm* explicitSeven = conversion(conversionKind::ck_Checked, integer, u(7));
  explicitSeven->as<E::conversionOperation>()->info->isExplicitConversion(true);
  EXPECT_EQ(show(calc._calculateConstantValue(explicitSeven)), "value 7u");
  EXPECT_EQ(codes(), (std::vector<uint32_t>{656}));
  EXPECT_TRUE(explicitSeven->as<E::conversionOperation>()->info->isSuperfluousConversion());

  // Outside a constant's value nothing is checked.
  const eTerm* common = conversion(conversionKind::ck_Checked, integer, u(7));
  common->as<E::conversionOperation>()->info->isExplicitConversion(true);
  calc._calculateTerm(common);
  EXPECT_FALSE(common->as<E::conversionOperation>()->info->isSuperfluousConversion());

  // A named constant whose declared type needs the conversion.
  auto* declared = eConstantInfo::_new(ctx, at(12, 1), folded(u"big"), u"big", testScope, basic(&B::unsignedDeclaration),
                                       u(7));
  const eTerm* ofConstant =
      conversion(conversionKind::ck_Checked, integer, nameOf(make<M::constant>(ctx, declared), u"big"));
  ofConstant->as<E::conversionOperation>()->info->isExplicitConversion(true);
  EXPECT_EQ(show(calc._calculateConstantValue(ofConstant)), "value 7u");
  EXPECT_EQ(codes().size(), 1u);
  EXPECT_EQ(calculate::_tryGetConvertedValueExplicitType(nameOf(make<M::constant>(ctx, declared), u"big")),
            declared->type());
}

ZRK_BOTH_TARGETS(conversionsTest);

}  // namespace
}  // namespace zrk::compiler::testing
