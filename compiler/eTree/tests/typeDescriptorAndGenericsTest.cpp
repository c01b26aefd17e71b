// Descriptor kinds, type applications and support conflicts, generic class
// parameters, platform dependence and address types, for x86 and x64.
#include <vector>

#include "compiler/eTree/TypeTools/descriptorKinds.h"
#include "compiler/eTree/TypeTools/genericClassParameters.h"
#include "compiler/eTree/TypeTools/platformDependence.h"
#include "compiler/eTree/TypeTools/typeApplications.h"
#include "compiler/eTree/tests/typeToolsFixture.h"

namespace zrk::compiler::testing {
namespace {

using namespace eTypeTools;
using RK = eTree::typeKind;

class typeDescriptors : public typeToolsTest {
 protected:
  const eTypeExpression* integer() { return basic(&B::integerDeclaration); }
  const eTypeExpression* string() { return basic(&B::stringDeclaration); }
  // The class parameter "P" of the enclosing generic scope, or a local one.
  const eTypeExpression* parameter(std::u16string_view name, bool ofScope = true) {
    return make<T::typeVariable>(ctx, typeVariable(name, ofScope));
  }
};
ZRK_BOTH_TARGETS(typeDescriptors);

TEST_P(typeDescriptors, DescriptorKinds) {
  eScope interface = scopeNamed(u"i");
  interface.isInterface = true;
  auto* classFacts = eDomainInfo::_new_FactDB(ctx, at(1, 1), 0, folded(u"db"), u"db", testScope,
                                              compoundInfo(u"dbf", {1, 2})->type(), eMemberKind::classMember);
  auto* unionInfo = compoundInfo(u"u", {1});
  unionInfo->isFunctorlessUnion(true);
  struct row {
    const char* what;
    const eTypeExpression* type;
    std::optional<RK> kind;
  };
  for (auto [what, type, kind] : std::vector<row>{
           {"integer", integer(), RK::signedIntegralType},
           {"unsigned", basic(&B::unsignedDeclaration), RK::unsignedIntegralType},
           {"$byte", basic(&B::byteDeclaration), RK::unsignedIntegralType},
           {"real32", basic(&B::real32Declaration), RK::floatType},
           {"string", string(), RK::stringType},
           {"box of unsigned64", box(basic(&B::unsigned64Declaration)), RK::unsignedIntegralType},
           {"zarnik predicate", arrow(CC::cc_zarnik), RK::zarnikArrowType},
           {"stdcall predicate", arrow(CC::cc_stdcall), RK::othersArrowType},
           {"interface", objectOf(interface), RK::interfaceType},
           {"enumeration", compoundDomain(u"colour", {0, 0}), RK::enumericType},
           {"class facts", named(declare(classFacts)), RK::classFactsDatabaseType},
           {"union", named(declare(unionInfo)), RK::functorlessUnionType},
           {"inline of integer", inlineOf(integer(), 3), RK::inlineType},
           {"integral type without base",
            make<T::integralType>(ctx, eIntegralTypeInfo::_new(ctx, at(1, 1)), std::nullopt,
                                  make<eRange>(ctx, integral(0), integral(9)), eTree::noTerm()),
            RK::signedIntegralType},
           {"type variable", variableType(u"A"), std::nullopt},
           {"unbound meta-variable", unbound(), std::nullopt},
           {"noTypeExpression", eTree::noTypeExpression(), std::nullopt},
           {"formal name of a type variable", formal(variableType(u"A")), std::nullopt},
           {"formal name of a predicate type", formal(arrow(CC::cc_zarnik)), std::nullopt},
       }) {
    SCOPED_TRACE(what);
    EXPECT_EQ(_tryGetTypeDescriptorKind(ctx, type), kind);
  }
}

TEST_P(typeDescriptors, ApplicationsOfInterfacesExpandToObjectTypes) {
  eScope interface = scopeNamed(u"list");
  interface.isInterface = true;
  auto* info = eDomainInfo::_new_interface(ctx, at(1, 1), 1, folded(u"list"), u"list", testScope, interface,
                                           eTree::makeList(ctx, {typeVariable(u"E")}));
  auto* name = named(make<M::domain>(ctx, info, eTree::makeList(ctx, {typeVariable(u"E")})));
  auto* application = make<T::typeApplication>(ctx, name->as<T::typeApplication>()->name, list(integer()));
  auto* expanded = _expandTypeApplications(ctx, formal(box(application)));
  auto* object = expanded->as<T::boxType>()->type->as<T::objectType>();
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->scope, &interface);
  EXPECT_EQ(object->arguments.size(), 1u);
  EXPECT_TRUE(isParameterizedScopeApplication(ctx, box(objectOf(interface, list(integer())))));
  EXPECT_FALSE(isParameterizedScopeApplication(ctx, objectOf(interface)));
  EXPECT_FALSE(isPolymorphicType_inConversion(ctx, unbound()));
  EXPECT_TRUE(isConversionWithPolymorphicType(ctx, integer(), variableType(u"A")));
}

TEST_P(typeDescriptors, SupportConflictsAndTheGuards) {
  eScope s = scopeNamed(u"s");
  auto* x = variableType(u"X");
  EXPECT_TRUE(isSupportConflict(objectOf(s, list(integer())), objectOf(s, list(string()))));
  EXPECT_FALSE(isSupportConflict(objectOf(s, list(x)), objectOf(s, list(x))));
  EXPECT_FALSE(isSupportConflict(objectOf(s, list(x)), objectOf(s)));
  EXPECT_FALSE(isSupportConflict(box(objectOf(s, list(integer()))), objectOf(s, list(string()))));
  argumentsNotImplemented(ctx, s, {});
  EXPECT_EQ(text(internalErrorOf([&] { argumentsNotImplemented(ctx, s, list(x)); })).rfind(
                "Internal error: Type Arguments not expected/handled: [", 0),
            0u);
  EXPECT_TRUE(isSubtype(integer(), integer()));
  EXPECT_FALSE(isSubtype(integer(), string()));
}

TEST_P(typeDescriptors, GenericClassParametersAreFoundOnce) {
  auto* p = parameter(u"P");
  auto* function = eTools::mk_arrowType(ctx, at(1, 1), list(p), parameter(u"P"), predicateMode::pm_procedure,
                                        CC::cc_zarnik);
  auto found = _extractGenericClassParameterFromType(ctx, function);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found.front()->as<eTypeVariable::name>()->string, u"P");
  EXPECT_FALSE(typeDependsFromGenericClassParameter(ctx, parameter(u"L", false)));
  EXPECT_FALSE(typeDependsFromGenericClassParameter(ctx, integer()));
  EXPECT_FALSE(typeDependsFromGenericClassParameter(ctx, unbound()));
  EXPECT_TRUE(typeDependsFromGenericClassParameter(ctx, boundTo(box(p))));
  // An open argument list contributes nothing, its result does.
  auto* open = make<T::arrowType>(ctx, function->as<T::arrowType>()->info, eTypeExpressionList::_free(ctx),
                                  make<eEllipsisType::noEllipsis>(ctx), integer(),
                                  function->as<T::arrowType>()->flows);
  EXPECT_FALSE(typeDependsFromGenericClassParameter(ctx, open));
}

TEST_P(typeDescriptors, PlatformDependenceAndAddressTypes) {
  auto* pointer = basic(&B::pointerDeclaration);
  auto* handle = basic(&B::handleDeclaration);
  auto* u32 = basic(&B::unsignedDeclaration);
  EXPECT_FALSE(isPotentiallyDangerousUncheckedConversion(pointer, handle));
  EXPECT_TRUE(isPotentiallyDangerousUncheckedConversion(pointer, u32));
  EXPECT_FALSE(isPotentiallyDangerousUncheckedConversion(integer(), u32));
  EXPECT_TRUE(isPotentiallyDangerousUncheckedConversion(pointer, variableType(u"A")));
  EXPECT_TRUE(isPlatformDependentType(basic(&B::integerNativeDeclaration)));
  EXPECT_FALSE(isPlatformDependentType(basic(&B::realDeclaration)));
  EXPECT_FALSE(isPlatformDependentType(basic(&B::characterDeclaration)));
  EXPECT_TRUE(isPlatformDependentType(string()));
  // A range of a native type without its own bit size stays native.
  auto native = basic(&B::integerNativeDeclaration)->as<T::typeName>()->name;
  auto ranged = [&](const eTerm* size) {
    return make<T::integralType>(ctx, eIntegralTypeInfo::_new(ctx, at(1, 1)), native,
                                 make<eRange>(ctx, integral(0), integral(9)), size);
  };
  EXPECT_TRUE(isPlatformDependentType(ranged(eTree::noTerm())));
  EXPECT_FALSE(isPlatformDependentType(ranged(integral(32))));
  EXPECT_FALSE(isStaticallyKnownType(make<T::arrowType>(ctx, arrow(CC::cc_zarnik)->as<T::arrowType>()->info,
                                                        eTypeExpressionList::_free(ctx),
                                                        make<eEllipsisType::noEllipsis>(ctx), integer(),
                                                        make<eFlowPattern::allIn>(ctx, at(1, 1)))));
  EXPECT_TRUE(isStaticallyKnownType(eTools::mk_arrowType(ctx, at(1, 1), list(integer()), integer(),
                                                         predicateMode::pm_procedure, CC::cc_zarnik)));
  EXPECT_FALSE(isStaticallyKnownType(arrow(CC::cc_zarnik, list(integer())))) << "no result type";
  // An enumeration's name is no address type, though its compound type is.
  auto* colour = compoundDomain(u"colour", {0, 0});
  EXPECT_FALSE(isAddressType(colour));
  EXPECT_FALSE(isAddressType(box(colour)));
  EXPECT_TRUE(isAddressType(compoundDomain(u"point", {2})));
  EXPECT_FALSE(isAddressType(variableType(u"A")));
  EXPECT_TRUE(isAddressType(string()));
}

}  // namespace
}  // namespace zrk::compiler::testing
