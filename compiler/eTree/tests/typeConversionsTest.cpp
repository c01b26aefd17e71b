// Checked conversions allowed, conversions needing code, box conversions,
// superfluous conversions, range inclusion, the byte type, union
// components and inline types, for x86 and x64.
#include <vector>

#include "compiler/eTree/ClauseInfo/eTermInfo.h"
#include "compiler/eTree/Texts/typeFormat.h"
#include "compiler/eTree/TypeTools/inlineTypes.h"
#include "compiler/eTree/TypeTools/rangesAndUnions.h"
#include "compiler/eTree/TypeTools/superfluousConversion.h"
#include "compiler/eTree/TypeTools/typeClassification.h"
#include "compiler/eTree/TypeTools/typeConversions.h"
#include "compiler/eTree/tests/typeToolsFixture.h"
#include "compiler/eTree/typeEquality.h"

namespace zrk::compiler::testing {
namespace {

using namespace eTypeTools;

class conversions : public typeToolsTest {
 protected:
  const eTypeExpression* integer() { return basic(&B::integerDeclaration); }
  const eTypeExpression* string() { return basic(&B::stringDeclaration); }
  const eTypeExpression* symbol() { return basic(&B::symbolDeclaration); }
  const eTypeExpression* real() { return basic(&B::realDeclaration); }
  // A string literal term.
  const eTerm* literal(std::u16string_view text, eTermInfo* info) {
    return make<eTerm::constant>(ctx, info, make<eLiteral::string>(ctx, text));
  }
  std::vector<Msg> reported() {
    messages.flush();
    return messages.collected();
  }
};
ZRK_BOTH_TARGETS(conversions);

TEST_P(conversions, CheckedConversionsAllowed) {
  eScope interface = scopeNamed(u"i");
  interface.isInterface = true;
  auto* any = basic(&B::anyDeclaration);
  auto* pointer = basic(&B::pointerDeclaration);
  struct row {
    const char* what;
    const eTypeExpression* source;
    const eTypeExpression* target;
    bool allowed;
  };
  auto* point = compoundDomain(u"point", {2});
  for (auto [what, source, target, allowed] : std::vector<row>{
           {"integer to unsigned64", integer(), basic(&B::unsigned64Declaration), true},
           {"integerNative to integer", basic(&B::integerNativeDeclaration), integer(), true},
           {"symbol to string", symbol(), string(), true},
           {"string to string8", string(), basic(&B::string8Declaration), false},
           {"integer64 to real", basic(&B::integer64Declaration), real(), true},
           {"real to real32", real(), basic(&B::real32Declaration), true},
           {"real to integer", real(), integer(), false},
           {"integerNative to real32", basic(&B::integerNativeDeclaration), basic(&B::real32Declaration), false},
           {"string to pointer", string(), pointer, true},
           {"object to pointer", objectOf(interface), pointer, true},
           {"pointer to string", pointer, string(), false},
           {"pointer to pointer", pointer, pointer, true},
           {"equal compounds", point, point, false},
           {"equal objects", objectOf(interface), objectOf(interface), true},
           {"any to any", any, any, true},
           {"any to integer", any, integer(), false},
           {"integer to any", integer(), any, false},
       }) {
    SCOPED_TRACE(what);
    EXPECT_EQ(isConvertAllowed(ctx, source, target), allowed);
  }
  // A component converted to its union: allowed by the union rule.
  auto* unionInfo = compoundInfo(u"u", {1});
  unionInfo->isFunctorlessUnion(true);
  auto* unionType = named(declare(unionInfo));
  auto* componentInfo = compoundInfo(u"c", {1, 2});
  componentInfo->unionSelfDomainLinkOpt(unionInfo);
  auto* component = named(declare(componentInfo));
  EXPECT_TRUE(isConvertAllowed(ctx, component, unionType));
  EXPECT_TRUE(isComponentOfUnion(component, inlineOf(unionType, 2)));
  EXPECT_FALSE(isComponentOfUnion(point, unionType));
  // The union's placeholder list is no compound type.
  EXPECT_FALSE(is_CompoundType(unionInfo->type()));
}

TEST_P(conversions, ConversionNeeded) {
  auto* percent = integralDomain(u"percent", 32, true, 0, 100);
  auto* small = integralDomain(u"small", 8, true, -5, 5);
  auto* real32 = basic(&B::real32Declaration);
  auto* pointer = basic(&B::pointerDeclaration);
  eScope first = scopeNamed(u"i");
  eScope second = scopeNamed(u"j");
  struct row {
    const char* what;
    const eTypeExpression* source;
    const eTypeExpression* target;
    bool needed;
  };
  auto* same = objectOf(first);
  for (auto [what, source, target, needed] : std::vector<row>{
           {"the same term", same, same, false},
           {"0..100 to integer", percent, integer(), false},
           {"integer to 0..100", integer(), percent, true},
           {"integer to unsigned", integer(), basic(&B::unsignedDeclaration), true},
           {"8 bits to integer", small, integer(), true},
           {"real32 to real", real32, real(), true},
           {"a real domain to real", floatDomain(u"r", 8, -1.7976931348623157e308, 1.7976931348623157e308), real(),
            false},
           {"symbol to string", symbol(), string(), false},
           {"string to symbol", string(), symbol(), true},
           {"string to pointer", string(), pointer, false},
           {"integer to pointer", integer(), pointer, true},
           {"integerNative to pointer", basic(&B::integerNativeDeclaration), pointer, false},
           {"two compounds", compoundDomain(u"a", {1}), compoundDomain(u"b", {1}), false},
           {"two interfaces", objectOf(first), objectOf(second), true},
           {"inline 10 to 20", inlineOf(string(), 10), inlineOf(string(), 20), true},
           {"inline to its element", inlineOf(string(), 10), string(), true},
       }) {
    SCOPED_TRACE(what);
    EXPECT_EQ(isConversionNeeded(ctx, source, target), needed);
  }
  // A box conversion of real only where reals are boxed.
  EXPECT_EQ(needsBoxConv(ctx, real(), box(real())), !x64());
  EXPECT_FALSE(needsBoxConv(ctx, integer(), box(integer())));
}

TEST_P(conversions, SuperfluousConversions) {
  auto* term = integral(1);
  auto* s = synonymOf(u"s", integer());
  auto* t1 = subtypeOf(u"t1", integer());
  auto* t2 = subtypeOf(u"t2", integer());
  EXPECT_TRUE(isSuperfluousConversion(ctx, integer(), integer(), term));
  EXPECT_TRUE(isSuperfluousConversion(ctx, integer(), formal(integer()), term));
  EXPECT_TRUE(isSuperfluousConversion(ctx, integer(), s, term));
  EXPECT_TRUE(isSuperfluousConversion(ctx, t1, integer(), term));
  EXPECT_FALSE(isSuperfluousConversion(ctx, integer(), t1, term));
  EXPECT_FALSE(isSuperfluousConversion(ctx, t1, t2, term));
  // Literals into an 8-bit unsigned domain: 200 fits, 300 does not.
  auto* byteDomain = integralDomain(u"b", 8, false, 0, 255);
  auto* literal = basic(&B::integerUnsignedLiteralDeclaration);
  EXPECT_TRUE(isSuperfluousConversion(ctx, literal, byteDomain, integral(200)));
  EXPECT_FALSE(isSuperfluousConversion(ctx, literal, byteDomain, integral(300)));
  auto* text = make<eTerm::constant>(ctx, eTermInfo::_new(ctx, at(1, 1)), make<eLiteral::string>(ctx, u"x"));
  EXPECT_TRUE(isSuperfluousConversion(ctx, basic(&B::symbolStringDeclaration), symbol(), text));
  EXPECT_TRUE(isSuperfluousConversion(ctx, basic(&B::symbolStringDeclaration), string(), text));
  // Constants an earlier conversion produced.
  auto converted = [&](const eLiteral* value, const eTypeExpression* to) {
    auto* info = eTermInfo::_new(ctx, at(1, 1));
    info->convertedValueInfoOpt(convertedValueInfo{conversionKind::ck_Checked, to});
    return make<eTerm::constant>(ctx, info, value);
  };
  auto* seven = make<eLiteral::integral>(ctx, basicTypes::compileTimeInt_ex{7, false});
  auto* integer64 = basic(&B::integer64Declaration);
  EXPECT_TRUE(isSuperfluousConversion(ctx, integer(), integer64, converted(seven, integer())));
  EXPECT_FALSE(isSuperfluousConversion(ctx, integer64, integer(), converted(seven, integer64)));
  auto* real32 = basic(&B::real32Declaration);
  EXPECT_FALSE(isSuperfluousConversion(ctx, real32, real32, converted(make<eLiteral::float_>(ctx, 1.5), real32)));
}

TEST_P(conversions, RangesAndTheByteType) {
  auto* u8 = integralDomain(u"u8", 8, false, 0, 255);
  auto* u32 = basic(&B::unsignedDeclaration);
  struct row {
    const char* what;
    const eTypeExpression* inner;
    const eTypeExpression* outer;
    bool inside;
  };
  for (auto [what, inner, outer, inside] : std::vector<row>{
           {"8-bit unsigned in integer", u8, integer(), true},
           {"32-bit unsigned in integer", u32, integer(), false},
           {"negative signed in unsigned", integralDomain(u"neg", 32, true, -1, 5), u32, false},
           {"signed 0..100 in unsigned 0..255", integralDomain(u"p", 32, true, 0, 100), u8, true},
           {"unsigned 0..100 in signed -10..100", integralDomain(u"q", 32, false, 0, 100),
            integralDomain(u"r", 32, true, -10, 100), true},
           {"unsigned 0..100 in signed -10..-1", integralDomain(u"q2", 32, false, 0, 100),
            integralDomain(u"r2", 32, true, -10, uint64_t(-1)), false},
           {"integer in real", integer(), real(), false},
           {"real32 in real", basic(&B::real32Declaration), real(), true},
       }) {
    SCOPED_TRACE(what);
    EXPECT_EQ(inRange_eTypeExpression(inner, outer), inside);
  }
  EXPECT_TRUE(isByteType(ctx, integralDomain(u"b200", 8, false, 0, 200)));
  EXPECT_FALSE(isByteType(ctx, integralDomain(u"s8", 8, true, 0, 100)));
  EXPECT_FALSE(isByteType(ctx, integralDomain(u"u16", 16, false, 0, 255)));
  EXPECT_EQ(_numericTypeProperties2sizeInBytes(ctx, eDomainInfo::integralProperties{{}, {}, 12}), 2u);
  EXPECT_EQ(_numericTypeProperties2sizeInBytes(ctx, eDomainInfo::integralProperties{{}, {}, 33}), 8u);
}

TEST_P(conversions, InlineTypes) {
  auto* inline8 = inlineOf(string(), 8);
  auto* inline16 = inlineOf(string(), 16);
  EXPECT_TRUE(isInlineSubtyping(inline8, inline16));
  EXPECT_FALSE(isInlineSubtyping(inline16, inline8));
  EXPECT_FALSE(isInlineSubtyping(inlineOf(basic(&B::string8Declaration), 8), inline8));
  EXPECT_FALSE(tryGetInlinedTypeInfo(box(inline8)));
  EXPECT_FALSE(tryGetInlinedTypeInfo(formal(inline8)));
  EXPECT_TRUE(tryGetInlinedTypeInfo(boundTo(inline8)));
  EXPECT_TRUE(isInlinedPointerType(inlineOf(basic(&B::pointerDeclaration), 4)));
  EXPECT_TRUE(isEqual_eTypeExpression(_removeInline(inline8), string()));
  EXPECT_EQ(_getSizeOfTypeElement(ctx, string()), 2u);
  EXPECT_EQ(_getSizeOfTypeElement(ctx, basic(&B::pointerDeclaration)), 1u);
  EXPECT_TRUE(inlineTypeMustHaveExplicitSize(basic(&B::string8Declaration)));
  auto* pair = compoundDomain(u"pair", {2});
  EXPECT_TRUE(typeCanBeInlined(synonymOf(u"twin", pair)));
  EXPECT_FALSE(typeCanBeInlined(integer()));
  auto* generic = compoundInfo(u"g", {2});
  auto* genericName = named(make<M::domain>(ctx, eDomainInfo::_new(ctx, at(1, 1), 1, folded(u"gen"), u"gen",
                                                                   testScope, generic->type()),
                                            eTree::makeList(ctx, {typeVariable(u"A")})));
  EXPECT_FALSE(typeCanBeInlined(genericName));
}

TEST_P(conversions, InlineTypesInTheTextForm) {
  // The element prints as the printer prints it alone (qualified by the
  // test's built-in class).
  const std::u16string string_ = _format(string());
  auto* inline8 = inlineOf(string(), 8);
  EXPECT_EQ(_format(inline8), string_ + u" [inline(8)]");
  EXPECT_EQ(_format(formal(boundTo(inline8))), string_ + u" [inline(8)]") << "the effective type is inline";
  EXPECT_EQ(_format(inlineOf(integer(), 3)), _format(integer()) + u" [inline]") << "an integer has its own size";
  EXPECT_EQ(string_.find(u"inline"), std::u16string::npos);
}

TEST_P(conversions, AStringLiteralThatOverrunsItsInlineTypeIsReported) {
  auto* info = eTermInfo::_new(ctx, at(12, 3));
  info->setType(inlineOf(string(), 5));
  auto check = [&](std::u16string_view text) {
    auto* term = literal(text, info)->as<eTerm::constant>();
    checkLiteral_ifInlined(ctx, *info, term->literal);
  };
  check(u"abcd");
  EXPECT_TRUE(reported().empty());
  check(u"abcde");
  ASSERT_EQ(reported().size(), 1u);
  EXPECT_EQ(reported().back().code, 508u);
  EXPECT_EQ(text(reported().back().text),
            "Inlined term \"abcde\" has size 6 which exceeds the maximal allowed size '5'");
  // Numbers are never reported; an empty string needs one element.
  overrunCheck_InlineLiteral(ctx, *info, make<eLiteral::integral>(ctx, basicTypes::compileTimeInt_ex{5, false}), 0);
  overrunCheck_InlineLiteral(ctx, *info, make<eLiteral::string>(ctx, u""), 0);
  ASSERT_EQ(reported().size(), 2u);
  EXPECT_EQ(text(reported().back().text), "Inlined term \"\" has size 1 which exceeds the maximal allowed size '0'");
}

}  // namespace
}  // namespace zrk::compiler::testing
