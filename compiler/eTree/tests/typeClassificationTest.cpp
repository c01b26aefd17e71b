// The built-in base domains, the classification of types, their kinds,
// kind subtyping and immediate supertypes, for x86 and x64.
#include <vector>

#include "compiler/eTree/TypeTools/superTypes.h"
#include "compiler/eTree/TypeTools/typeClassification.h"
#include "compiler/eTree/TypeTools/typeKinds.h"
#include "compiler/eTree/tests/typeToolsFixture.h"
#include "compiler/eTree/treeAccessors.h"
#include "compiler/eTree/typeEquality.h"

namespace zrk::compiler::testing {
namespace {

using namespace eTypeTools;
using K = eTypeTools::typeKind;
using RK = eTree::typeKind;

class builtInDomains : public typeToolsTest {};
ZRK_BOTH_TARGETS(builtInDomains);

TEST_P(builtInDomains, AddressSizedRowsFollowTheTarget) {
  struct row {
    const M* (B::*declaration)() const;
    uint32_t memory;
    uint32_t stack;
    RK kind;
  };
  const uint32_t w = word();
  for (auto [declaration, memory, stack, kind] : std::vector<row>{
           {&B::stringDeclaration, w, w, RK::stringType},
           {&B::symbolDeclaration, w, w, RK::symbolType},
           {&B::binaryDeclaration, w, w, RK::binaryType},
           {&B::pointerDeclaration, w, w, RK::pointerType},
           {&B::handleDeclaration, w, w, RK::handleType},
           {&B::ellipsisDeclaration, w, w, RK::pointerType},
           {&B::anyDeclaration, 2 * w, w, RK::anyType},
           {&B::factDbDeclaration, 2 * w, w, RK::factDbType},
           {&B::characterDeclaration, 2, 2, RK::characterType},
       }) {
    const M* d = (builtIn->*declaration)();
    SCOPED_TRACE(text(std::u16string(eTools::getMemberInfo(d)->originalName())));
    auto* attributes = _tryGet_eTypeAttributes(named(d));
    ASSERT_NE(attributes, nullptr);
    EXPECT_EQ(attributes->sizeInMemory, memory);
    EXPECT_EQ(attributes->sizeOnStack, stack);
    EXPECT_EQ(attributes->kind, kind);
    EXPECT_EQ(attributes->minOrMaxValue, eTree::minOrMax::max);
  }
  // Only symbol's attributes name a related type: string.
  EXPECT_TRUE(isNamedType(_tryGet_eTypeAttributes(basic(&B::symbolDeclaration))->base, builtIn->stringDeclaration()));
  EXPECT_EQ(_tryGet_eTypeAttributes(basic(&B::stringDeclaration))->base->kind, T::Kind::noTypeExpression);
}

TEST_P(builtInDomains, NativeIntegersTakeTheTargetsWidthAndArePlatformDependent) {
  for (const M* (B::*declaration)() const : {&B::integerNativeDeclaration, &B::unsignedNativeDeclaration}) {
    auto* integral = eTools::getMemberInfo((builtIn->*declaration)())->type()->as<T::integralType>();
    ASSERT_NE(integral, nullptr);
    EXPECT_TRUE(integral->info->isPlatformDependent());
    auto properties = tryGetNumericTypeProperties(basic(declaration));
    ASSERT_TRUE(properties);
    EXPECT_EQ(properties->integral()->bitSize, x64() ? 64u : 32u);
  }
  // The compile-time literal domains show the texts of their values.
  auto* literal = eTools::getMemberInfo(builtIn->integerUnsignedLiteralDeclaration());
  EXPECT_EQ(literal->originalName(), u"integer");
  EXPECT_EQ(literal->name(), intern(u"$integerUnsignedLiteral"));
  auto properties = tryGetNumericTypeProperties(basic(&B::integerUnsignedLiteralDeclaration));
  EXPECT_EQ(properties->integral()->highest.value, 2147483647u);
  EXPECT_EQ(properties->unification, U::unifyAs_Unsigned);
}

TEST_P(builtInDomains, InlineDomainsAreMadeOncePerSize) {
  const M* one = builtIn->_findOrCreate_inlineDomain(ctx, std::nullopt);
  EXPECT_EQ(one, builtIn->_findOrCreate_inlineDomain(ctx, 1));
  const M* three = builtIn->_findOrCreate_inlineDomain(ctx, 3);
  EXPECT_EQ(three, builtIn->_findOrCreate_inlineDomain(ctx, 3));
  auto* info = three->as<M::domain>()->info;
  EXPECT_EQ(info->originalName(), u"$inline_3");
  EXPECT_EQ(info->inlinedSizeInTypeElements(), 3u);
  EXPECT_EQ(three->as<M::domain>()->parameters.size(), 1u);
}

TEST_F(eTreeTest, TheBuiltInClassMustBeBuiltBeforeItIsRead) {
  auto error = runTimeErrorOf([&] { embeddedScopesBuilder::of(ctx); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->first, 329u);
}

class classification : public typeToolsTest {};
ZRK_BOTH_TARGETS(classification);

TEST_P(classification, BoxesFormalNamesAndMetaVariablesAreSeenThroughAsEachTestSays) {
  auto* integer = basic(&B::integerDeclaration);
  auto* real = basic(&B::realDeclaration);
  auto* string = basic(&B::stringDeclaration);
  // boxType(integer): numeric and integral, not floating point, not by value.
  EXPECT_TRUE(is_NumericType(box(integer)));
  EXPECT_TRUE(is_IntegralType(box(integer)));
  EXPECT_FALSE(is_FloatingPointType(box(integer)));
  EXPECT_FALSE(is_TypeRepresentedByValue(box(integer)));
  EXPECT_TRUE(isEqual_eTypeExpression(_tryGetOriginalBoxedType(box(integer)), integer));
  // boxType(real): not floating point, but numeric and a boxed real.
  EXPECT_FALSE(is_FloatingPointType(box(real)));
  EXPECT_TRUE(is_NumericType(box(real)));
  EXPECT_TRUE(isBoxRealOrRealType(box(real)));
  // Strings through boxes and type libraries; a type library of integer is
  // neither numeric nor a box.
  EXPECT_TRUE(is_StringType(box(string)));
  EXPECT_TRUE(is_StringType(make<T::typeLibType>(ctx, string)));
  EXPECT_FALSE(is_NumericType(make<T::typeLibType>(ctx, integer)));
  EXPECT_FALSE(is_BoxedType(make<T::typeLibType>(ctx, integer)));
  // A bound meta-variable answers as its type.
  EXPECT_TRUE(is_IntegralType(boundTo(integer)));
  EXPECT_TRUE(is_FloatingPointType(formal(real)));
}

TEST_P(classification, AnUnboundMetaVariableAndNoTypeFailEveryTest) {
  for (const eTypeExpression* type : {unbound(), eTree::noTypeExpression()}) {
    SCOPED_TRACE(text(eTree::text(type)));
    EXPECT_FALSE(is_NumericType(type));
    EXPECT_FALSE(is_IntegralType(type));
    EXPECT_FALSE(is_FloatingPointType(type));
    EXPECT_FALSE(is_CompoundType(type));
    EXPECT_FALSE(is_EnumericType(type));
    EXPECT_FALSE(is_BoxedType(type));
    EXPECT_FALSE(is_StringType(type));
    EXPECT_FALSE(is_ArrowType(type));
    EXPECT_FALSE(isBoxRealOrRealType(type));
    EXPECT_FALSE(is_TypeRepresentedByValue(type));
    EXPECT_FALSE(_tryGetScope_eTypeExpression(ctx, type));
    EXPECT_EQ(_tryGetTypeBaseDomainInfo(type), nullptr);
  }
}

TEST_P(classification, RepresentationByValue) {
  eScope interface = scopeNamed(u"i");
  interface.isInterface = true;
  struct row {
    const char* what;
    const eTypeExpression* type;
    bool byValue;
  };
  for (auto [what, type, byValue] : std::vector<row>{
           {"integer", basic(&B::integerDeclaration), true},
           {"char", basic(&B::characterDeclaration), true},
           {"pointer", basic(&B::pointerDeclaration), true},
           {"string", basic(&B::stringDeclaration), false},
           {"binary", basic(&B::binaryDeclaration), false},
           {"enumeration", compoundDomain(u"colour", {0, 0}), true},
           {"compound", compoundDomain(u"point", {2}), false},
           {"object", objectOf(interface), true},
           {"zarnik predicate", arrow(CC::cc_zarnik), false},
           {"stdcall predicate", arrow(CC::cc_stdcall), true},
           {"inline string", inlineOf(basic(&B::stringDeclaration), 8), true},
           {"type variable", variableType(u"A"), false},
       }) {
    SCOPED_TRACE(what);
    EXPECT_EQ(is_TypeRepresentedByValue(type), byValue);
  }
}

TEST_P(classification, LookUpsAndTheirInternalErrors) {
  eScope interface = scopeNamed(u"i");
  interface.isInterface = true;
  eScope aClass = scopeNamed(u"c");
  EXPECT_EQ(_tryGetInterface_eTypeExpression(ctx, box(objectOf(interface))), &interface);
  // A class has a scope but no interface and no base domain.
  EXPECT_EQ(_tryGetScope_eTypeExpression(ctx, objectOf(aClass)), &aClass);
  EXPECT_EQ(_tryGetInterface_eTypeExpression(ctx, objectOf(aClass)), nullptr);
  EXPECT_EQ(text(internalErrorOf([&] { _getTypeBaseDomainInfo(ctx, objectOf(aClass)); })).rfind(
                "Internal error: No domain declaration for type", 0),
            0u);
  EXPECT_EQ(text(internalErrorOf([&] { getNumericTypeProperties(ctx, basic(&B::stringDeclaration)); })).rfind(
                "Internal error: Numeric type expected: ", 0),
            0u);
  EXPECT_TRUE(is_EllipsisType(basic(&B::ellipsisDeclaration)));
  EXPECT_TRUE(is_UniversalType(basic(&B::anyDeclaration)));
  // A predicate domain's name is an arrow type; a formal name of one is not.
  auto* predicate = named(declare(domainInfo(u"p", arrow(CC::cc_zarnik))));
  EXPECT_TRUE(is_ArrowType(predicate));
  EXPECT_FALSE(is_ArrowType(formal(arrow(CC::cc_zarnik))));
  // A domain whose type is its own name fails instead of repeating.
  auto* selfInfo = domainInfo(u"self", eTree::noTypeExpression());
  auto* self = named(declare(selfInfo));
  selfInfo->type(self);
  EXPECT_FALSE(is_ArrowType(self));
}

TEST_P(classification, LiteralTypesAndTheKindsTheyMayTake) {
  EXPECT_TRUE(is_IntegerUnsignedLiteral(ctx, box(basic(&B::integerUnsignedLiteralDeclaration))));
  EXPECT_TRUE(is_AnyIntegerUnsignedLiteral(ctx, basic(&B::integerUnsigned64LiteralDeclaration)));
  EXPECT_FALSE(is_AnyIntegerUnsignedLiteral(ctx, basic(&B::integerDeclaration)));
  EXPECT_TRUE(is_SymbolStringLiteral(ctx, basic(&B::symbolStringDeclaration)));
  EXPECT_FALSE(isIntegerUnsignedLiteral_superKind(K::charKind));
  EXPECT_TRUE(isIntegerUnsignedLiteral_superKind(K::real32Kind));
  EXPECT_FALSE(isIntegerUnsigned64Literal_superKind(ctx, K::real32Kind));
  EXPECT_EQ(isIntegerUnsigned64Literal_superKind(ctx, K::integerNativeKind), x64());
  EXPECT_TRUE(isSymbolStringLiteral_superKind(K::symbolKind));
}

class typeKinds : public typeToolsTest {};
ZRK_BOTH_TARGETS(typeKinds);

TEST_P(typeKinds, KindsOfTypes) {
  auto* integer = basic(&B::integerDeclaration);
  struct row {
    const char* what;
    const eTypeExpression* type;
    K kind;
  };
  eScope interface = scopeNamed(u"i");
  interface.isInterface = true;
  for (auto [what, type, kind] : std::vector<row>{
           {"integer", integer, K::integerKind},
           {"box of integer", box(integer), K::integerKind},
           {"formal name of integer", formal(integer), K::otherKind},
           {"signed 32 bits", integralDomain(u"s32", 32, true, -5, 5), K::integerKind},
           {"signed 33 bits", integralDomain(u"s33", 33, true, -5, 5), K::integer64Kind},
           {"unsigned 8 bits", integralDomain(u"u8", 8, false, 0, 255), K::unsignedKind},
           {"float of 4 bytes", floatDomain(u"f4", 4, -1, 1), K::real32Kind},
           {"symbol-or-string literal", basic(&B::symbolStringDeclaration), K::symbolKind},
           {"integerNative", basic(&B::integerNativeDeclaration), K::integerNativeKind},
           {"unbound meta-variable", unbound(), K::otherKind},
           {"bound to unsigned64", boundTo(basic(&B::unsigned64Declaration)), K::unsigned64Kind},
           {"object", objectOf(interface), K::objectKind},
           {"inline integer", inlineOf(integer, 4), K::integerKind},
           {"undeclared name", make<T::typeName>(ctx, make<eTypeName>(ctx, eTypeNameInfo::_new(ctx, at(1, 1)),
                                                                      make<eScopeExprOpt::noScope>(ctx),
                                                                      intern(u"x"), u"x")),
            K::otherKind},
       }) {
    SCOPED_TRACE(what);
    EXPECT_EQ(_getTypeKind(ctx, type), kind);
  }
  EXPECT_EQ(_isBasicType(ctx, formal(integer)), K::integerKind);
  EXPECT_EQ(_tryGetBasicType(ctx, K::objectKind), nullptr);
  EXPECT_EQ(_tryGetBasicType(ctx, K::integerUnsignedKind), builtIn->integerUnsignedLiteralDeclaration());
  EXPECT_EQ(text(internalErrorOf([&] {
              _getTypeKind_unifyKindAndProperties(ctx, U::unifyAs_Real, eDomainInfo::integralProperties{{}, {}, 8});
            })),
            "Internal error: Unexpected kind unifyAs_Real or properties integralProperties");
}

TEST_P(typeKinds, KindSubtypingFollowsTheTarget) {
  EXPECT_TRUE(isSubtype_kind(ctx, K::integerKind, K::integerNativeKind));
  EXPECT_EQ(isSubtype_kind(ctx, K::integerNativeKind, K::integerKind), !x64());
  EXPECT_EQ(isSubtype_kind(ctx, K::integer64Kind, K::integerNativeKind), x64());
  EXPECT_TRUE(isSubtype_kind(ctx, K::otherKind, K::otherKind));
  EXPECT_FALSE(isSubtype_kind(ctx, K::stringKind, K::symbolKind));
  EXPECT_FALSE(isSubtype_kind(ctx, K::integerUnsigned64Kind, K::realKind)) << "not transitive";
}

TEST_P(typeKinds, ImmediateSupertypes) {
  auto names = [&](const eTypeExpression* type) {
    std::vector<std::u16string> result;
    _getImmediateSuperType_nd(ctx, type, [&](const eTypeExpression* super) {
      result.emplace_back(_tryGetTypeName_eTypeExpression(super)->string);
    });
    return result;
  };
  using V = std::vector<std::u16string>;
  EXPECT_EQ(names(basic(&B::integerNativeDeclaration)),
            x64() ? V({u"real", u"integer64"}) : V({u"real", u"integer", u"integer64"}));
  EXPECT_EQ(names(basic(&B::integerDeclaration)), V({u"integerNative", u"integer64", u"real32", u"real"}));
  EXPECT_EQ(names(basic(&B::symbolStringDeclaration)), V({u"string", u"string", u"symbol"}));
  EXPECT_EQ(names(variableType(u"A")), V{});
  // A declared supertype, as a name or as an integral type's base name.
  auto* integer = basic(&B::integerDeclaration);
  auto* small = subtypeOf(u"small", integer);
  EXPECT_TRUE(isEqual_eTypeExpression(_tryGetUniqueImmediateSuperType(ctx, box(small)), integer));
  auto* ranged = subtypeOf(u"ranged", make<T::integralType>(ctx, eIntegralTypeInfo::_new(ctx, at(1, 1)),
                                                             integer->as<T::typeName>()->name,
                                                             make<eRange>(ctx, integral(0), integral(9)),
                                                             eTree::noTerm()));
  EXPECT_TRUE(isEqual_eTypeExpression(_tryGetUniqueImmediateSuperType(ctx, ranged), integer));
  EXPECT_EQ(names(small).front(), u"integer");
  EXPECT_EQ(_tryGetUniqueImmediateSuperType(ctx, integer), nullptr);
  EXPECT_EQ(_tryGetUniqueImmediateSuperType(ctx, inlineOf(small, 3))->kind, T::Kind::typeName);
}

}  // namespace
}  // namespace zrk::compiler::testing
