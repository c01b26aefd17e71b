// Link names, type-library symbols and owners, run-time descriptors and
// type-parameter indexes of domains.
#include "compiler/eTree/DeclInfo/domainTypeLibraries.h"
#include "compiler/eTree/DeclInfo/referedEntity.h"
#include "compiler/eTree/Scope/tests/trialScope.h"
#include "compiler/eTree/Texts/typeTexts.h"
#include "compiler/eTree/tests/layoutFixture.h"

namespace zrk::compiler::testing {
namespace {

class domainTypeLibrariesTest : public layoutTest {
 protected:
  eDomainInfo* baseOf(const eTypeExpression* named) {
    return named->as<T::typeName>()->name->info->domainInfo();
  }
  // A synonym of the base domain, normalized to the base's type.
  eDomainInfo* synonym(std::u16string_view name, eDomainInfo* base, const eTypeExpression* normalized) {
    auto* info = domainInfo(name, nameOf(base));
    info->setSynonymType(nameOf(base));
    info->setNormalizedType(normalized);
    return info;
  }
  ePredicateInfo* predicate() { return newInfo<ePredicateInfo>(at(3, 1), u"show"); }
};
ZRK_BOTH_TARGETS(domainTypeLibrariesTest);

TEST_P(domainTypeLibrariesTest, LinkNameAndTypeLibrarySymbol) {
  eScope paint = scopeNamed(u"paint");
  paint.isInterface = true;
  auto* color = eDomainInfo::_new(ctx, at(1, 1), 0, folded(u"color"), u"color", paint, integer());
  EXPECT_EQ(color->_gen_GetExternalName(), u"$color$paint_interface$0$domain$");
  referedEntity* library = _gen_GetTypeLibraryReferedEntity(*color);
  EXPECT_EQ(library->name(), u"$color$paint_interface$0$domain$$type_library$");
  EXPECT_EQ(_gen_GetTypeLibraryReferedEntity(*color), library);
  color->finish_compile1Source();
  EXPECT_EQ(color->_gen_GetExternalName(), u"$color$paint_interface$0$domain$") << "kept for the run";
  referedEntity* next = _gen_GetTypeLibraryReferedEntity(*color);
  EXPECT_NE(next, library) << "a new symbol per source file";
  EXPECT_EQ(next->name(), library->name());
  EXPECT_EQ(_gen_GetTypeDescriptorReferedEntity(*color)->name(), u"$color$paint_interface$0$domain$");

  auto* map = eDomainInfo::_new(ctx, at(1, 1), 2, folded(u"map"), u"map", testScope, integer());
  EXPECT_EQ(map->_gen_GetExternalName(), u"$map$test_class$2$domain$");
}

TEST_P(domainTypeLibrariesTest, CompileTimeLiteralTypesAnswerAsTheirDomain) {
  eDomainInfo* literal = baseOf(basic(&B::integerUnsignedLiteralDeclaration));
  eDomainInfo* unsignedDomain = baseOf(basic(&B::unsignedDeclaration));
  ASSERT_TRUE(literal->isCompileTimeType());
  EXPECT_EQ(literal->_gen_GetExternalName(), unsignedDomain->_gen_GetExternalName());
  EXPECT_EQ(&_gen_GetTypeLibraryOwner(*literal), &_gen_GetTypeLibraryOwner(*unsignedDomain));
  EXPECT_FALSE(_gen_hasRuntimeTypeDescriptor(*literal));

  auto* other = domainInfo(u"$other", integer());
  other->isCompileTimeType(true);
  EXPECT_EQ(text(internalErrorOf([&] { other->_gen_GetExternalName(); })),
            "Internal error: Illegal usage of compile-time type 'test::$other ($other)'");
}

TEST_P(domainTypeLibrariesTest, OwnDescriptorsAndTypeLibraryOwners) {
  const eTypeExpression* countType = integralDomain(u"count", 32, false, 0, 4294967295u);
  eDomainInfo* count = baseOf(countType);
  const eTypeExpression* integral = count->type();

  auto* age = synonym(u"age", count, integral);
  age->presenterOpt(predicate());
  EXPECT_TRUE(isDomainWithObligatoryRuntimeRepresentationByAttributes(*age, *count));
  auto descriptor = _gen_hasRuntimeTypeDescriptor(*age);
  ASSERT_TRUE(descriptor);
  EXPECT_EQ(*descriptor, nullptr) << "its own integral type needs a descriptor";
  EXPECT_EQ(&_gen_GetTypeLibraryOwner(*age), count);

  auto* size = synonym(u"size", count, countType);
  size->debugWriterOpt(predicate());
  descriptor = _gen_hasRuntimeTypeDescriptor(*size);
  ASSERT_TRUE(descriptor);
  EXPECT_EQ(*descriptor, count) << "a type name: described by the base's type";
  EXPECT_EQ(&_gen_GetTypeLibraryOwner(*size), size);
  EXPECT_EQ(_gen_GetTypeLibraryReferedEntityEx(*size), _gen_GetTypeLibraryReferedEntity(*size));

  auto* plain = synonym(u"plain", count, countType);
  EXPECT_FALSE(_gen_hasRuntimeTypeDescriptor(*plain));
  EXPECT_EQ(&_gen_GetTypeLibraryOwner(*plain), count);
  count->debugWriterOpt(predicate());
  EXPECT_FALSE(isDomainWithObligatoryRuntimeRepresentationByAttributes(*count, *count)) << "its own base";

  auto* unused = domainInfo(u"unused", integral);
  unused->resetUsed(eMemberInfo::isUsedState::unusedState);
  EXPECT_FALSE(_gen_hasRuntimeTypeDescriptor(*unused));
  auto* retired = eDomainInfo::_new(ctx, at(6, 1), 0, folded(u"old"), u"old", testScope, integral,
                                    eTree::makeList(ctx, {retiredAttribute()}));
  EXPECT_FALSE(_gen_hasRuntimeTypeDescriptor(*retired));
  EXPECT_TRUE(_gen_hasRuntimeTypeDescriptor(*domainInfo(u"used", integral)));
}

TEST_P(domainTypeLibrariesTest, StaticTypeLibraries) {
  auto* point = structure(u"point", list(integer()));
  EXPECT_TRUE(gen_hasFunctorTypeLibrary(*point));
  EXPECT_EQ(_gen_NeedsStaticTypeLibraryCreation(*point), point);
  auto* generic = eDomainInfo::_new(ctx, at(6, 1), 1, folded(u"tree"), u"tree", testScope, point->type());
  EXPECT_EQ(_gen_NeedsStaticTypeLibraryCreation(*generic), nullptr) << "a generic compound domain";
  auto* predicateDomain =
      eDomainInfo::_new(ctx, at(6, 1), 1, folded(u"action"), u"action", testScope, arrow(CC::cc_zarnik));
  EXPECT_EQ(_gen_NeedsStaticTypeLibraryCreation(*predicateDomain), predicateDomain);
  EXPECT_FALSE(gen_hasFunctorTypeLibrary(*predicateDomain));
}

TEST_P(domainTypeLibrariesTest, TypeParameterIndexes) {
  auto* map = eDomainInfo::_new(ctx, at(1, 1), 2, folded(u"map"), u"map", testScope, integer());
  const eTypeVariable* key = typeVariable(u"Key");
  const eTypeVariable* value = typeVariable(u"Value");
  addParameter_list(*map, eTree::makeList(ctx, {key, value, typeVariable(u"Key")}));
  EXPECT_EQ(_getTypeLibraryIndex(*map, key), 1u);
  EXPECT_EQ(_getTypeLibraryIndex(*map, typeVariable(u"Value")), 2u);
  const eTypeVariable* prefixedKey = typeVariable(u"Key", true);
  addParameter(*map, prefixedKey);
  EXPECT_EQ(_getTypeLibraryIndex(*map, prefixedKey), 3u) << "another prefix flag: another parameter";
  EXPECT_EQ(_getTypeParameterList(*map).size(), 3u);
  EXPECT_EQ(_getLocalTypeParameterList(*map).size(), 2u);
  EXPECT_EQ(text(internalErrorOf([&] { _getTypeLibraryIndex(*map, typeVariable(u"Other")); })),
            "Internal error: 'Other' is not a bound type variable");
  auto* anonymous = make<eTypeVariable::anonymous>(ctx, eAnonymousTypeVariableInfo::_new(ctx, at(3, 1)));
  EXPECT_EQ(text(internalErrorOf([&] { addParameter(*map, anonymous); })),
            "Internal error: Anonymous type variable not allowed");
}

TEST_P(domainTypeLibrariesTest, ObjectFactsOfAGenericClassThatMentionItsParameters) {
  const eTypeVariable* parameter = typeVariable(u"T", true);
  const eTypeExpression* parameterType = make<T::typeVariable>(ctx, parameter);
  auto* declaration = make<eScopeExpr>(ctx, eScopeInfo::_new(ctx, at(1, 1)), List<const eNamespaceName*>{},
                                       folded(u"g"), u"g", list(parameterType));
  auto* generic = ctx.create<trialScope>(ctx, declaration, scopeKind::implementation);
  auto* plain = ctx.create<trialScope>(
      ctx,
      make<eScopeExpr>(ctx, eScopeInfo::_new(ctx, at(1, 1)), List<const eNamespaceName*>{}, folded(u"p"), u"p",
                       List<const eTypeExpression*>{}),
      scopeKind::implementation);
  // The fact database "db" of the owner with one fact of the argument type.
  auto facts = [&](eScope& owner, const eTypeExpression* argument, eMemberKind kind) {
    auto* type = make<T::compoundType>(ctx, declarations({functorOf(u"item", list(argument))}), eTree::noTerm());
    return eDomainInfo::_new_FactDB(ctx, at(6, 1), 0, folded(u"db"), u"db", owner, type, kind);
  };
  auto dependent = _check_ifFactDbDependsOnGenericTypes(*facts(*generic, parameterType, eMemberKind::objectMember));
  ASSERT_TRUE(dependent.has_value());
  ASSERT_EQ(dependent->size(), 1u);
  EXPECT_EQ(text(eTools::typeExpression2Message(dependent->front())),
            text(eTools::typeExpression2Message(generic->parameterList_typeExpression().front())));
  const eTypeExpression* integer = basic(&B::integerDeclaration);
  EXPECT_FALSE(_check_ifFactDbDependsOnGenericTypes(*facts(*generic, integer, eMemberKind::objectMember)));
  EXPECT_FALSE(_check_ifFactDbDependsOnGenericTypes(*facts(*generic, parameterType, eMemberKind::classMember)));
  EXPECT_FALSE(_check_ifFactDbDependsOnGenericTypes(*facts(*plain, parameterType, eMemberKind::objectMember)));
  EXPECT_FALSE(_check_ifFactDbDependsOnGenericTypes(*facts(testScope, parameterType, eMemberKind::objectMember)));
  // A list with anything but functors does not count.
  EXPECT_FALSE(factsDependOnGenericParameters(ctx, eTree::makeList(ctx, {declare(domainInfo(u"d", integer))})));
}

}  // namespace
}  // namespace zrk::compiler::testing
