// Type equality, its structural rules and the queries that look through a
// type's wrappers.
#include "compiler/eTree/TypeInfo/eTypeMetaVariableInfo.h"
#include "compiler/eTree/eTypeExpressionList.h"
#include "compiler/eTree/effectiveTypes.h"
#include "compiler/eTree/flowAndNameEquality.h"
#include "compiler/eTree/tests/eTreeFixture.h"
#include "compiler/eTree/typeEquality.h"

namespace zrk::compiler::testing {
namespace {

using namespace eTypeTools;

class typeEqualityTest : public eTreeTest {
 protected:
  // A name of the declaration, or an undeclared name, optionally
  // qualified by a scope of that name.
  const eTypeName* nameOf(std::u16string_view name, const eMemberDeclaration* declaration,
                          std::u16string_view scope = {}) {
    auto* info = eTypeNameInfo::_new(ctx, at(4, 1));
    if (declaration) info->setDeclaration(declaration);
    const eScopeExprOpt* qualification = make<eScopeExprOpt::noScope>(ctx);
    if (!scope.empty())
      qualification = make<eScopeExprOpt::scope>(
          ctx, make<eScopeExpr>(ctx, eScopeInfo::_new(ctx, at(4, 1)), List<const eNamespaceName*>(), folded(scope),
                                scope, List<const eTypeExpression*>()));
    return make<eTypeName>(ctx, info, qualification, folded(name), name);
  }
  const eTypeExpression* named(std::u16string_view name, const eMemberDeclaration* declaration,
                               std::u16string_view scope = {}) {
    return make<T::typeName>(ctx, nameOf(name, declaration, scope));
  }
  const eTypeExpression* integralType() {
    auto* zero = integralConstant(0);
    return make<T::integralType>(ctx, eIntegralTypeInfo::_new(ctx, at(1, 1)), std::nullopt,
                                 make<eRange>(ctx, zero, zero), integralConstant(32));
  }
  const eTerm* integralConstant(uint64_t value) { return eTreeTest::integral(value); }
  const eTypeExpression* box(const eTypeExpression* type) { return make<T::boxType>(ctx, type); }
  const eTypeExpression* formal(const eTypeExpression* type) { return make<T::formallyNamedType>(ctx, type, u"F"); }
  const eTypeExpression* meta(std::u16string_view name, uint32_t serial) {
    return make<T::typeMetaVariable>(ctx, eTypeMetaVariableInfo::_new(ctx, name, serial), name, serial);
  }
  const eTypeExpression* arrow(eArrowTypeInfo* info, List<const eTypeExpression*> arguments) {
    return make<T::arrowType>(ctx, info, eTypeExpressionList::_fixed(ctx, arguments),
                              make<eEllipsisType::noEllipsis>(ctx), eTree::noTypeExpression(),
                              make<eFlowPattern::allIn>(ctx, at(1, 1)));
  }
  List<const eTypeExpression*> types(std::initializer_list<const eTypeExpression*> list) {
    return eTree::makeList(ctx, list);
  }
  // One declaration each: every call of the fixture's integer() declares
  // another domain.
  const eTypeExpression* intType = integer();
  const eTypeExpression* realType = real();
  const eTypeExpression* stringType = string();
  const eMemberDeclaration* d =
      domain(u"d", builtIn(basicTypes::unifyOperationKind::unifyAs_Signed, 4, eTree::typeKind::signedIntegralType));
  const eMemberDeclaration* e =
      domain(u"e", builtIn(basicTypes::unifyOperationKind::unifyAs_Signed, 4, eTree::typeKind::signedIntegralType));
};

TEST_F(typeEqualityTest, TypesNamingTheSameDomainAreEqualThroughTheirWrappers) {
  EXPECT_TRUE(isEqual_eTypeExpression(box(named(u"d", d)), named(u"d", d)));
  EXPECT_TRUE(isEqual_eTypeExpression(named(u"d", d), box(named(u"d", d))));
  EXPECT_TRUE(isEqual_eTypeExpression(formal(named(u"d", d)), named(u"d", d)));
  EXPECT_TRUE(isEqual_eTypeExpression(named(u"d", d), formal(named(u"d", d))));
  EXPECT_FALSE(isEqual_eTypeExpression(named(u"d", d), named(u"e", e)));
  // Applications of one generic domain compare their arguments; an
  // application and the bare name are equal.
  auto application = [&](const eTypeExpression* argument) {
    return make<T::typeApplication>(ctx, nameOf(u"d", d), types({argument}));
  };
  EXPECT_TRUE(isEqual_eTypeExpression(application(intType), application(intType)));
  EXPECT_FALSE(isEqual_eTypeExpression(application(intType), application(realType)));
  EXPECT_TRUE(isEqual_eTypeExpression(application(intType), named(u"d", d)));
}

TEST_F(typeEqualityTest, StructuralRules) {
  // A synonym meets its type in the structural rules only when the type
  // is no name: against a name, names are compared.
  auto* objectOfTest = make<T::objectType>(ctx, &testScope, List<const eTypeExpression*>());
  auto* synonymOfObject = domain(u"s", objectOfTest, objectOfTest);
  auto* notSynonym = domain(u"n", objectOfTest);
  auto convention = CallingConvention::cc_zarnik;
  auto mode = predicateMode::pm_procedure;
  auto scope = scopeNamed(u"c");
  struct row {
    const char* what;
    const eTypeExpression* a;
    const eTypeExpression* b;
    bool equal;
  };
  const row rows[] = {
      {"two integral types", integralType(), integralType(), false},
      {"meta-variables of one name and number", meta(u"T", 3), meta(u"T", 3), true},
      {"meta-variables differing in letter case", meta(u"T", 3), meta(u"t", 3), false},
      {"meta-variables of different numbers", meta(u"T", 3), meta(u"T", 4), false},
      {"a synonym's name and its type", named(u"s", synonymOfObject), objectOfTest, true},
      {"a type and a synonym's name", objectOfTest, named(u"s", synonymOfObject), true},
      {"a non-synonym's name and its type", named(u"n", notSynonym), objectOfTest, false},
      {"a synonym's name and the name of its type", named(u"s", domain(u"s", intType, intType)), intType, false},
      {"undeclared names, both unqualified", named(u"u", nullptr), named(u"u", nullptr), true},
      {"undeclared names, one qualified", named(u"u", nullptr, u"c"), named(u"u", nullptr), false},
      {"undeclared names, qualified alike", named(u"u", nullptr, u"c"), named(u"u", nullptr, u"c"), true},
      {"declared names of different domains, qualified alike", named(u"d", d, u"c"),
       make<T::typeName>(ctx, make<eTypeName>(
                                  ctx,
                                  [&] {
                                    auto* info = eTypeNameInfo::_new(ctx, at(1, 1));
                                    info->setDeclaration(e);
                                    return info;
                                  }(),
                                  nameOf(u"d", d, u"c")->scope, folded(u"d"), u"d")),
       false},
      {"arrow types alike", arrow(eArrowTypeInfo::_new(ctx, at(1, 1), mode, convention, 1), types({intType})),
       arrow(eArrowTypeInfo::_new(ctx, at(1, 1), mode, convention, 1), types({intType})), true},
      {"arrow types, one without calling convention",
       arrow(eArrowTypeInfo::_new(ctx, at(1, 1), mode, convention, 1), types({intType})),
       arrow(
           [&] {
             auto* info = eArrowTypeInfo::_new_instance(ctx, at(1, 1));
             info->setMode(mode);
             return info;
           }(),
           types({intType})),
       false},
      {"arrow types of different arguments",
       arrow(eArrowTypeInfo::_new(ctx, at(1, 1), mode, convention, 1), types({intType})),
       arrow(eArrowTypeInfo::_new(ctx, at(1, 1), mode, convention, 1), types({realType})), false},
      {"built-in types of one kind and size",
       builtIn(basicTypes::unifyOperationKind::unifyAs_Signed, 4, eTree::typeKind::signedIntegralType),
       builtIn(basicTypes::unifyOperationKind::unifyAs_Unsigned, 4, eTree::typeKind::signedIntegralType), true},
      {"built-in types of different sizes",
       builtIn(basicTypes::unifyOperationKind::unifyAs_Signed, 4, eTree::typeKind::signedIntegralType),
       builtIn(basicTypes::unifyOperationKind::unifyAs_Signed, 8, eTree::typeKind::signedIntegralType), false},
      {"object types of one scope", make<T::objectType>(ctx, &scope, types({intType})),
       make<T::objectType>(ctx, &scope, types({intType})), true},
      {"object types of scopes alike", make<T::objectType>(ctx, &scope, types({})),
       make<T::objectType>(ctx, &testScope, types({})), false},
      {"named type variables", variableType(u"A"), variableType(u"A"), true},
      {"type variables of different names", variableType(u"A"), variableType(u"B"), false},
      {"no types", eTree::noTypeExpression(), eTree::noTypeExpression(), true},
  };
  for (const row& r : rows) EXPECT_EQ(isEqual_eTypeExpression(r.a, r.b), r.equal) << r.what;
}

TEST_F(typeEqualityTest, ListsAndEllipses) {
  EXPECT_TRUE(isEqual_eTypeExpression_list({}, {}));
  EXPECT_FALSE(isEqual_eTypeExpression_list(types({intType}), {}));
  EXPECT_FALSE(isEqual_eTypeExpression_list(types({intType, realType}), types({intType})));
  EXPECT_TRUE(isEqual_eTypeExpression_list(types({formal(intType)}), types({intType})));
  EXPECT_TRUE(isEqual_eEllipsisType(make<eEllipsisType::noEllipsis>(ctx), make<eEllipsisType::noEllipsis>(ctx)));
  EXPECT_FALSE(isEqual_eEllipsisType(make<eEllipsisType::ellipsis>(ctx, eBaseInfo::_new(ctx, at(1, 1))),
                                     make<eEllipsisType::noEllipsis>(ctx)));
  EXPECT_TRUE(equalTypesOrBothStrings(stringType, box(stringType)));
  EXPECT_TRUE(equalTypesOrBothStrings(
      stringType,
      builtInNamed(u"string8", basicTypes::unifyOperationKind::unifyAs_String, 4, eTree::typeKind::stringType)));
  EXPECT_FALSE(equalTypesOrBothStrings(stringType, intType));
}

TEST_F(typeEqualityTest, DefinednessAndAccessors) {
  auto bound = eTools::mk_eTypeMetaVariable(ctx, u"T");
  actionEventSource undo;
  ASSERT_TRUE(bound.info->trySetType(undo, integralType()));
  auto unbound = eTools::mk_eTypeMetaVariable(ctx, u"T");
  EXPECT_FALSE(isTypeDefined(box(eTree::noTypeExpression())));
  EXPECT_FALSE(isTypeDefined(unbound.type));
  EXPECT_TRUE(isTypeDefined(box(bound.type)));
  EXPECT_TRUE(isTypeDefined(intType));

  auto* a = intType;
  auto* b = realType;
  auto* object = make<T::objectType>(ctx, &testScope, types({a, b}));
  auto arguments = _extractTypeArguments(formal(box(object)));
  ASSERT_EQ(arguments.size(), 2u);
  EXPECT_EQ(arguments.front(), a);
  EXPECT_EQ(arguments.back(), b);
  EXPECT_TRUE(_extractTypeArguments(eTree::noTypeExpression()).empty());
  EXPECT_TRUE(_extractTypeArguments(unbound.type).empty());

  auto* anonymous = make<eTypeVariable::anonymous>(ctx, eAnonymousTypeVariableInfo::_new(ctx, at(1, 1)));
  auto* otherAnonymous = make<eTypeVariable::anonymous>(ctx, eAnonymousTypeVariableInfo::_new(ctx, at(1, 1)));
  EXPECT_TRUE(isTypeVariableType(box(make<T::typeVariable>(ctx, otherAnonymous)), anonymous));
  EXPECT_TRUE(isTypeVariableType(variableType(u"A"), typeVariable(u"A")));
  EXPECT_FALSE(isTypeVariableType(variableType(u"A"), typeVariable(u"A", true)));
  EXPECT_FALSE(isTypeVariableType(formal(variableType(u"A")), typeVariable(u"A")))
      << "formal names are not looked through";
  EXPECT_EQ(_tryGetTypeName_eTypeExpression(formal(box(named(u"d", d))))->symbol, folded(u"d"));
  EXPECT_EQ(_tryGetTypeName_eTypeExpression(variableType(u"A")), nullptr);
}

TEST_F(typeEqualityTest, LookThroughQueries) {
  auto* predicateType = eTools::mk_arrowType(ctx, at(1, 1), types({intType}), eTree::noTypeExpression(),
                                             predicateMode::pm_procedure, CallingConvention::cc_zarnik);
  auto* predicateDomain = domain(u"p", predicateType);
  auto* synonym = domain(u"q", named(u"p", predicateDomain), named(u"p", predicateDomain));
  EXPECT_EQ(_tryGetArrowTypeFromType(named(u"q", synonym)), predicateType);
  EXPECT_EQ(_tryGetArrowTypeFromType(box(predicateType)), predicateType);
  EXPECT_EQ(_tryGetArrowTypeFromType(variableType(u"A")), nullptr);
  EXPECT_EQ(_tryGetArrowTypeFromType(named(u"u", nullptr)), nullptr);

  EXPECT_TRUE(isIllegalTypeForCompoundFlow(formal(box(variableType(u"V")))));
  EXPECT_FALSE(isIllegalTypeForCompoundFlow(named(u"d", d)));
  EXPECT_FALSE(isIllegalTypeForCompoundFlow(eTools::mk_eTypeMetaVariable(ctx, u"T").type));

  auto lib = [&](List<const eTerm*> arguments) -> const eTerm* {
    return make<eTerm::typeLib>(ctx, eTermInfo::_new(ctx, at(1, 1)), nameOf(u"d", d), arguments);
  };
  EXPECT_TRUE(isStaticallyKnown_TypeLibraryExpression_list({}));
  EXPECT_TRUE(
      isStaticallyKnown_TypeLibraryExpression_list(eTree::makeList(ctx, {lib(eTree::makeList(ctx, {lib({})}))})));
  auto* variable =
      make<eTerm::location>(ctx, eTermInfo::_new(ctx, at(1, 1)),
                            make<eLocation::variableName>(ctx, eVariableInfo::_new(ctx, at(1, 1)), intern(u"x"), u"X"));
  EXPECT_FALSE(isStaticallyKnown_TypeLibraryExpression_list(
      eTree::makeList(ctx, {lib(eTree::makeList<const eTerm*>(ctx, {variable}))})));
}

TEST_F(typeEqualityTest, FlowsAndNamespaces) {
  auto flow = [&](bool input) -> const eFlow* {
    if (input) return make<eFlow::input>(ctx, eFlowInfo::_new(ctx, at(1, 1)));
    return make<eFlow::output>(ctx, eFlowInfo::_new(ctx, at(1, 1)));
  };
  auto compound = [&](std::u16string_view functor) -> const eFlow* {
    return make<eFlow::compound>(ctx, eBaseInfo::_new(ctx, at(1, 1)),
                                 make<eFunctor>(ctx, eNamedTermInfo::_new(ctx, at(1, 1)), intern(functor), functor),
                                 eTree::makeList(ctx, {flow(true)}));
  };
  EXPECT_TRUE(eTools::isEqual_eFlow(compound(u"f"), compound(u"f")));
  EXPECT_FALSE(eTools::isEqual_eFlow(compound(u"f"), compound(u"g")));
  auto pattern = [&](bool input) {
    return make<eFlowPattern::flowPattern>(ctx, eTree::makeList(ctx, {flow(true), flow(input)}));
  };
  EXPECT_TRUE(eTools::isEqual_eFlowPattern(pattern(false), pattern(false)));
  EXPECT_FALSE(eTools::isEqual_eFlowPattern(pattern(false), pattern(true)));
  EXPECT_TRUE(
      eTools::isEqual_eFlowPattern(make<eFlowPattern::allIn>(ctx, at(1, 1)), make<eFlowPattern::allIn>(ctx, at(2, 1))));
  EXPECT_TRUE(eTools::isEqual_eFlowPattern(make<eFlowPattern::anyFlowPattern>(ctx, eAnyflowInfo::_new(ctx, at(1, 1))),
                                           make<eFlowPattern::anyFlowPattern>(ctx, eAnyflowInfo::_new(ctx, at(1, 1)))));

  auto path = [&](std::initializer_list<std::u16string_view> names) {
    ListBuilder b(ctx.arena());
    for (auto n : names) b.append(make<eNamespaceName>(ctx, at(1, 1), intern(n), n));
    return b.list<const eNamespaceName*>();
  };
  EXPECT_TRUE(eTools::isEqual_eNamespace_inScopeExpr(path({}), path({u"\\"})));
  EXPECT_TRUE(eTools::isEqual_eNamespace_inScopeExpr(path({u"\\"}), path({})));
  EXPECT_FALSE(eTools::isEqual_eNamespace_inScopeExpr(path({}), path({u"other"})));
  EXPECT_FALSE(eTools::isRootNamespace(path({u"\\", u"a"})));
  EXPECT_FALSE(eTools::isRootNamespace(path({})));
}

}  // namespace
}  // namespace zrk::compiler::testing
