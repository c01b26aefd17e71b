// Sizes in memory, in compound terms, on the stack and in parameter lists,
// the width tests of boxing and the functor arguments held as pointers,
// for x86 and x64.
#include <vector>

#include "compiler/eTree/DeclInfo/eFunctorInfo.h"
#include "compiler/eTree/TypeTools/parameterSizes.h"
#include "compiler/eTree/TypeTools/pointerArguments.h"
#include "compiler/eTree/TypeTools/typeSizes.h"
#include "compiler/eTree/eTypeToolsBoxing.h"
#include "compiler/eTree/tests/typeToolsFixture.h"

namespace zrk::compiler::testing {
namespace {

using namespace eTypeTools;

class typeSizes : public typeToolsTest {
 protected:
  const eTypeExpression* bits(uint32_t count) {
    return integralDomain(u"n", count, false, 0, count >= 64 ? ~uint64_t(0) : (uint64_t(1) << count) - 1);
  }
  const eTerm* stringTerm(std::u16string_view value) {
    return make<eTerm::constant>(ctx, eTermInfo::_new(ctx, at(5, 1)), make<eLiteral::string>(ctx, value));
  }
  // A functor whose terms are laid out for boxing or not.
  eFunctorInfo* functor(bool boxing) {
    auto* type = arrow(boxing ? CC::cc_zarnik : CC::cc_stdcall, list(basic(&B::integerDeclaration)));
    return eFunctorInfo::_new(ctx, at(7, 1), 1, folded(u"f"), u"f", testScope, type);
  }
};
ZRK_BOTH_TARGETS(typeSizes);

TEST_P(typeSizes, SizesInMemory) {
  eScope interface = scopeNamed(u"i");
  interface.isInterface = true;
  auto* point = compoundDomain(u"point", {2, 3}, 12);
  struct row {
    const char* what;
    const eTypeExpression* type;
    uint32_t onX86;
    uint32_t onX64;
  };
  for (auto [what, type, onX86, onX64] : std::vector<row>{
           {"8 bits", bits(8), 1, 1},
           {"16 bits", bits(16), 2, 2},
           {"17 bits", bits(17), 4, 4},
           {"32 bits", bits(32), 4, 4},
           {"33 bits", bits(33), 8, 8},
           {"64 bits", bits(64), 8, 8},
           {"real32", basic(&B::real32Declaration), 4, 4},
           {"real", basic(&B::realDeclaration), 8, 8},
           {"box of integer64", box(basic(&B::integer64Declaration)), 8, 8},
           {"integerNative", basic(&B::integerNativeDeclaration), 4, 8},
           {"string", basic(&B::stringDeclaration), 4, 8},
           {"char", basic(&B::characterDeclaration), 2, 2},
           {"enumeration", compoundDomain(u"colour", {0, 0}), 4, 8},
           {"compound", point, 12, 12},
           {"object", objectOf(interface), 4, 8},
           {"type variable", variableType(u"A"), 4, 8},
           {"zarnik predicate", arrow(CC::cc_zarnik), 8, 16},
           {"stdcall predicate", arrow(CC::cc_stdcall), 4, 8},
           {"inline string of 10", inlineOf(basic(&B::stringDeclaration), 10), 20, 20},
           {"inline string8 of 10", inlineOf(basic(&B::string8Declaration), 10), 10, 10},
           {"inline pointer of 10", inlineOf(basic(&B::pointerDeclaration), 10), 10, 10},
           {"inline integer of 10", inlineOf(basic(&B::integerDeclaration), 10), 40, 40},
           {"inline functorless compound", inlineOf(compoundDomain(u"pair", {2}, 16), 5), 16, 16},
           {"integral type without size or base",
            make<T::integralType>(ctx, eIntegralTypeInfo::_new(ctx, at(1, 1)), std::nullopt,
                                  make<eRange>(ctx, eTree::noTerm(), eTree::noTerm()), eTree::noTerm()),
            4, 4},
           {"unbound meta-variable", unbound(), 0, 0},
           {"noTypeExpression", eTree::noTypeExpression(), 0, 0},
       }) {
    SCOPED_TRACE(what);
    EXPECT_EQ(_getTypeSize_InMemory(ctx, type), x64() ? onX64 : onX86);
  }
  EXPECT_TRUE(is_SameTypeSize(ctx, unbound(), unbound()));
  // Two type arguments: the domain's own size, not inline data.
  auto* pairName = point->as<T::typeName>()->name;
  EXPECT_EQ(_internalGetTypeSize_InMemory_typeApplication(ctx, pairName, list(point, point)), 12u);
}

TEST_P(typeSizes, AnIntegralDomainOf65BitsIsAnInternalError) {
  EXPECT_EQ(text(internalErrorOf([&] { _getTypeSize_InMemory(ctx, bits(65)); })),
            "Internal error: eTools::bitSizes_2_ByteSizeInMemory: Unsupported bits_size attribute '65'");
}

TEST_P(typeSizes, LiteralsAndUncheckedConversions) {
  EXPECT_EQ(_tryGetLiteralSize_InMemory(make<eLiteral::string>(ctx, u"abc")), 8u);
  EXPECT_EQ(_tryGetLiteralSize_InMemory(make<eLiteral::string>(ctx, u"")), 2u);
  EXPECT_EQ(_tryGetLiteralSize_InMemory(make<eLiteral::binary>(ctx, eTree::makeList(ctx, {integral(1), integral(2),
                                                                                         integral(3)}))),
            3u);
  EXPECT_FALSE(_tryGetLiteralSize_InMemory(make<eLiteral::float_>(ctx, 1.0)));
  EXPECT_EQ(_getTypeSize_InUncheckedConvert(ctx, basic(&B::anyDeclaration)), word());
  EXPECT_EQ(_getTypeSize_InUncheckedConvert(ctx, box(basic(&B::integer64Declaration))), 8u);
  EXPECT_EQ(_getTypeBitSize_InUncheckedConvert(ctx, basic(&B::characterDeclaration)), 16u);
  auto* inlineString = inlineOf(basic(&B::stringDeclaration), 8);
  EXPECT_EQ(_getSourceSizeInBytes_uncheckedConvert2InlineType(ctx, stringTerm(u"abc"), inlineString), 8u);
  EXPECT_EQ(_getSourceBitSize_uncheckedConvert2InlineType(ctx, integral(7), inlineString), 128u);
}

TEST_P(typeSizes, SizesNeverWrap) {
  // 2147483648 strings of 2 bytes each do not fit 32 bits.
  auto overflow = runTimeErrorOf([&] { _getTypeSize_InMemory(ctx, inlineOf(basic(&B::stringDeclaration), 1u << 31)); });
  ASSERT_TRUE(overflow);
  EXPECT_EQ(overflow->first, 1u);
}

TEST_P(typeSizes, ComponentStackAndParameterSizes) {
  eFunctorInfo* boxed = functor(true);
  eFunctorInfo* plain = functor(false);
  ASSERT_EQ(boxed->isBoxingRequired(), !x64());
  auto* integer64 = basic(&B::integer64Declaration);
  // A 64-bit component: through a pointer where the functor boxes.
  EXPECT_EQ(_getTypeSize_InCompoundTerm(ctx, *boxed, integer64), x64() ? 8u : 4u);
  EXPECT_EQ(_getTypeSize_InCompoundTerm(ctx, *plain, integer64), 8u);
  EXPECT_EQ(_getTypeSize_InCompoundTerm(ctx, *plain, bits(16)), 2u);
  EXPECT_EQ(_getTypeSize_InCompoundTerm(ctx, *plain, basic(&B::stringDeclaration)), word());
  // The stack: a boxed number takes one element.
  EXPECT_EQ(_getTypeSize_InStack(ctx, box(integer64)), word());
  EXPECT_EQ(_getTypeSize_InStack(ctx, integer64), 8u);
  EXPECT_EQ(_getTypeSize_InStack(ctx, basic(&B::real32Declaration)), word());
  EXPECT_EQ(_alignSize2StackElement(ctx, 5), 8u);
  EXPECT_EQ(_alignSize2StackElement(ctx, 12), x64() ? 16u : 12u);
  // Parameters: a 16-bit input takes a stack element; an output one too.
  auto* in = make<eFlow::input>(ctx, eFlowInfo::_new(ctx, at(1, 1)));
  auto* out = make<eFlow::output>(ctx, eFlowInfo::_new(ctx, at(1, 1)));
  EXPECT_EQ(_getTypeSize_InParameters(ctx, bits(16), in, false), word());
  EXPECT_EQ(_getTypeSize_InParameters(ctx, basic(&B::realDeclaration), out, true), word());
  // A by-value structure of 12 bytes in a foreign call.
  auto* structure = compoundDomain(u"rect", {3}, 12);
  structure->as<T::typeName>()->name->info->isByValue(true);
  EXPECT_EQ(_getTypeSize_InParameters(ctx, structure, in, true), x64() ? 16u : 12u);
  EXPECT_EQ(_getTypeSize_InParameters(ctx, structure, in, false), word());
  EXPECT_EQ(_getTypeSize_InParameters(ctx, structure, out, true), word());
  // Predicate types: the same in both conventions; the ellipsis adds a word.
  auto arguments = list(bits(16), integer64);
  EXPECT_EQ(_getParametersSize_byArrowType(ctx, arrow(CC::cc_zarnik, arguments)), x64() ? 16u : 12u);
  EXPECT_EQ(_getParametersSize_byArrowType(ctx, arrow(CC::cc_stdcall, arguments)), x64() ? 16u : 12u);
  EXPECT_EQ(_getParametersSize_byArrowType(ctx, arrow(CC::cc_zarnik)), 0u);
  auto* variadic = arrow(CC::cc_c)->as<T::arrowType>();
  auto* withEllipsis = make<T::arrowType>(ctx, variadic->info, variadic->arguments,
                                          make<eEllipsisType::ellipsis>(ctx, eBaseInfo::_new(ctx, at(1, 1))),
                                          variadic->result, variadic->flows);
  EXPECT_EQ(_getParametersSize_byArrowType(ctx, withEllipsis), word());
  EXPECT_EQ(text(internalErrorOf([&] { _getParametersSize(ctx, list(integer64), {}, false); })),
            "Internal error: Not synchronized input lists");
  EXPECT_EQ(text(internalErrorOf([&] { _getParametersSize_byArrowType(ctx, integer64); }))
                .rfind("Internal error: eTypeTools::getParametersSize_byArrowType: Arrow type expression is ", 0),
            0u);
}

TEST_P(typeSizes, WidthsAndBoxing) {
  auto* integer = basic(&B::integerDeclaration);
  auto* real = basic(&B::realDeclaration);
  EXPECT_TRUE(isIntegral4Type(bits(8)));
  EXPECT_TRUE(isIntegral4Type(integer));
  EXPECT_TRUE(isIntegralType_withSizeGreaterThanDWORD(basic(&B::unsigned64Declaration)));
  EXPECT_FALSE(isIntegralType_withSizeGreaterThanDWORD(real));
  EXPECT_FALSE(isIntegral4Type(variableType(u"A")));
  EXPECT_TRUE(isFloatType_withSizeGreaterThanDWORD(real));
  EXPECT_TRUE(isFloat4Type(basic(&B::real32Declaration)));
  EXPECT_FALSE(isFloatType_withSizeGreaterThanDWORD(box(real)));
  for (auto* wide : {real, basic(&B::integer64Declaration), basic(&B::unsigned64Declaration)}) {
    EXPECT_EQ(isNumericType_withBoxing(ctx, wide), !x64());
    EXPECT_EQ(isBoxNeeded(ctx, wide), !x64());
  }
  EXPECT_FALSE(isNumericType_withBoxing(ctx, basic(&B::real32Declaration)));
  EXPECT_TRUE(isBoxNeeded(ctx, boundTo(integer)));
  EXPECT_FALSE(isBoxNeeded(ctx, basic(&B::stringDeclaration)));
  EXPECT_FALSE(isBoxNeeded(ctx, formal(variableType(u"A"))));
  // A size term of 16 decides whatever the base name says.
  auto* sixteen = make<T::integralType>(ctx, eIntegralTypeInfo::_new(ctx, at(1, 1)),
                                        basic(&B::integer64Declaration)->as<T::typeName>()->name,
                                        make<eRange>(ctx, eTree::noTerm(), eTree::noTerm()), integral(16));
  EXPECT_EQ(_tryGetBitsSize_integralType(sixteen), 16u);
  auto* negative = make<T::integralType>(ctx, eIntegralTypeInfo::_new(ctx, at(1, 1)), std::nullopt,
                                         make<eRange>(ctx, eTree::noTerm(), eTree::noTerm()), signedValue(-1));
  auto range = runTimeErrorOf([&] { _tryGetBitsSize_integralType(negative); });
  ASSERT_TRUE(range);
  EXPECT_EQ(range->first, 302u);
}

TEST_P(typeSizes, FunctorArgumentsHeldAsPointers) {
  for (bool boxing : {false, true}) {
    SCOPED_TRACE(boxing ? "boxing required" : "no boxing");
    for (auto* wide : {basic(&B::realDeclaration), basic(&B::integer64Declaration), basic(&B::unsigned64Declaration)})
      EXPECT_EQ(isFunctorArgumentTreatedAsPointer(ctx, wide, boxing), boxing && !x64());
    for (auto* reference : {basic(&B::stringDeclaration), basic(&B::pointerDeclaration), compoundDomain(u"t", {1})})
      EXPECT_TRUE(isFunctorArgumentTreatedAsPointer(ctx, reference, boxing));
    for (auto* direct : {basic(&B::integerDeclaration), basic(&B::characterDeclaration), compoundDomain(u"e", {0, 0})})
      EXPECT_FALSE(isFunctorArgumentTreatedAsPointer(ctx, direct, boxing));
    EXPECT_FALSE(isFunctorArgumentTreatedAsPointer(ctx, inlineOf(basic(&B::stringDeclaration), 4), boxing));
  }
  EXPECT_EQ(typeCanBeBoxed(ctx, box(basic(&B::integerDeclaration))), !x64());
}

}  // namespace
}  // namespace zrk::compiler::testing
