// The domain tables: alternatives in the declared order, the text form of a
// tree that uses every alternative of every domain (golden), the makers and
// the structural equality.
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "compiler/eTree/ClauseInfo/eTermReferenceInfo.h"
#include "compiler/eTree/eCompilationUnitPlaceholder.h"
#include "compiler/eTree/eTreeEquality.h"
#include "compiler/eTree/effectiveTypes.h"
#include "compiler/eTree/tests/eTreeFixture.h"
#include "platform/tests/treePaths.h"

namespace zrk::compiler::testing {
namespace {

using Names = std::vector<std::u16string_view>;

// The alternatives of every domain in their declared order.
const std::map<std::u16string_view, Names> declaredAlternatives = {
    {u"eTerm",
     {u"failTerm", u"succeedTerm", u"cutTerm", u"erroneousValue", u"typeExpressionTerm", u"literalMatch",
      u"commonCase", u"functorMatch", u"bind", u"unify", u"cutScope", u"andTerm", u"orTerm", u"notTerm",
      u"ifThenElseTerm", u"foreachTerm", u"hasDomainTerm", u"trapTerm", u"finallyTerm", u"location", u"namedTerm",
      u"objectSelectorApplication", u"termApplication", u"box", u"unbox", u"typeLib", u"factOperation", u"childThis",
      u"findallOperation", u"toBooleanOperation", u"constant", u"boundnessOperation", u"conversionOperation",
      u"termReference", u"anonymousPredicateTerm", u"noTerm"}},
    {u"eLocation", {u"anonymous", u"ellipsis", u"variableName", u"functorComponent", u"argument", u"resultLocation"}},
    {u"eLiteral", {u"predicate", u"integral", u"float", u"character", u"string", u"binary", u"nativeBinary"}},
    {u"eMatch", {u"matchLiteral", u"matchFunctor"}},
    {u"eFactLocation", {u"location", u"noLocation"}},
    {u"eTypeExpression",
     {u"formallyNamedType", u"typeName", u"typeVariable", u"typeMetaVariable", u"typeApplication", u"arrowType",
      u"integralType", u"floatType", u"compoundType", u"builtInType", u"boxType", u"typeLibType", u"objectType",
      u"noTypeExpression"}},
    {u"eTypeVariable", {u"name", u"anonymous"}},
    {u"eEllipsisType", {u"ellipsis", u"noEllipsis"}},
    {u"eFlow", {u"input", u"output", u"compound"}},
    {u"eFlowPattern", {u"allIn", u"anyFlowPattern", u"flowPattern", u"flowPatternWithEllipsis"}},
    {u"eBindingState", {u"compoundBS", u"freeBS", u"boundBS", u"mixedBS"}},
    {u"eMemberDeclaration",
     {u"constant", u"predicate", u"constructor", u"fact", u"factVariable", u"functor", u"domain", u"reservedTerm",
      u"property"}},
    {u"eScopeExprOpt", {u"scope", u"noScope"}},
    {u"classKind", {u"objectClass", u"moduleClass"}},
    {u"ePredicateResolutionProperties", {u"predicateResolutionProperties", u"noPredicateResolutionProperties"}},
    {u"eResolution",
     {u"interfaceResolution", u"externalPredicateResolution", u"externalFromPredicateResolution",
      u"fromScopePredicateResolution", u"renamePredicateResolution"}},
    {u"eDelegation", {u"interfaceDelegation", u"predicateDelegation"}},
    {u"ePredicatesOrPropertiesFrom", {u"predicatesFrom", u"propertiesFrom"}},
    {u"eArgumentLibraryDescriptor", {u"argN", u"typeLibrary", u"constructLib", u"self"}},
    {u"eSelector", {u"selector"}},
    {u"eFunctor", {u"functor"}},
    {u"eCaseMatch", {u"caseMatch"}},
    {u"eTypeName", {u"name"}},
    {u"eRange", {u"range"}},
    {u"eTypeAttributes", {u"typeAttributes"}},
    {u"eClause", {u"clause"}},
    {u"eClauseName", {u"clauseName"}},
    {u"eScopeExpr", {u"scopeApplication"}},
    {u"eNamespaceName", {u"namespaceName"}},
    {u"ePredicateResolution", {u"predicateResolution"}},
    {u"declSubst", {u"declSubst"}},
    {u"memberAndTypeInstance", {u"memberAndTypeInstance"}},
    {u"eFactOperationKind",
     {u"assertionA", u"assertionZ", u"factCall", u"retraction", u"retractionAll", u"checkErroneous"}},
    {u"eEllipsis", {u"noEllipsis", u"ellipsis"}},
    {u"eMemberKind", {u"classMember", u"objectMember"}},
    {u"minOrMax", {u"min", u"max"}},
};

TEST(DomainTables, AlternativesStandInTheirDeclaredOrder) {
  std::map<std::u16string_view, Names> tables;
#define ZRK_TEST_NAMES(domain, table)                                                         \
  tables[eTree::domainTraits<domain>::name] = Names(std::begin(eTree::domainTraits<domain>::names), \
                                                    std::end(eTree::domainTraits<domain>::names));
  ZRK_ETREE_UNIONS(ZRK_TEST_NAMES)
  ZRK_ETREE_RECORDS(ZRK_TEST_NAMES)
  ZRK_ETREE_ENUMS(ZRK_TEST_NAMES)
#undef ZRK_TEST_NAMES
  EXPECT_EQ(tables, declaredAlternatives);
  EXPECT_EQ(eTree::alternativeNames<eTerm>().size(), 36u);
  EXPECT_EQ(eTree::alternativeNames<eTypeExpression>().size(), 14u);
  EXPECT_EQ(eTree::alternativeNames<eMemberDeclaration>().size(), 9u);
  // Enumerations are stored as their position plus one.
  EXPECT_EQ(static_cast<int>(eFactOperationKind::assertionA), 1);
  EXPECT_EQ(eTree::enumName(eFactOperationKind::checkErroneous), u"checkErroneous");
}

// Builds one tree of every alternative and records which alternatives it
// used; each value's text form goes on a line of its own.
class EveryAlternative : public eTreeTest {
 protected:
  template <class N>
  const N* add(const N* node) {
    if constexpr (eTree::alternative<N>) {
      using D = typename N::domain_type;
      const D* value = node;
      seen[eTree::domainTraits<D>::name].insert(eTree::alternativeName(value));
      out += std::u16string(eTree::domainTraits<D>::name) + u": " + eTree::text(value) + u"\n";
    } else if constexpr (requires { typename N::Kind; }) {
      seen[eTree::domainTraits<N>::name].insert(eTree::alternativeName(node));
      out += std::u16string(eTree::domainTraits<N>::name) + u": " + eTree::text(node) + u"\n";
    } else {
      seen[eTree::domainTraits<N>::name].insert(eTree::domainTraits<N>::names[0]);
      out += std::u16string(eTree::domainTraits<N>::name) + u": " + eTree::text(node) + u"\n";
    }
    return node;
  }
  template <class D>
  void expectEveryAlternative() {
    std::u16string_view name = eTree::domainTraits<D>::name;
    std::set<std::u16string_view> all(eTree::alternativeNames<D>().begin(), eTree::alternativeNames<D>().end());
    EXPECT_EQ(seen[name], all) << text(std::u16string(name));
  }
  template <class N, class = void>
  struct domainOf {
    using type = N;
  };
  template <class N>
  struct domainOf<N, std::void_t<typename N::domain_type>> {
    using type = typename N::domain_type;
  };
  // A list of the first value's domain.
  template <class First, class... Ts>
  auto list(First first, Ts... xs) {
    using D = typename domainOf<std::remove_const_t<std::remove_pointer_t<First>>>::type;
    return eTree::makeList<const D*>(ctx, {static_cast<const D*>(first), static_cast<const D*>(xs)...});
  }
  const eNamespaceName* namespaceName(std::u16string_view n) {
    return add(make<eNamespaceName>(ctx, at(9, 1), intern(n), n));
  }

  std::map<std::u16string_view, std::set<std::u16string_view>> seen;
  std::u16string out;
  eScope scope = scopeNamed(u"iObject");
};

TEST_F(EveryAlternative, TextFormOfATreeWithEveryAlternative) {
  using E = eTerm;
  declareListDomain();
  Arena commentArena;
  auto* remark = commentArena.make<syntax::comment>(at(1, 1).where, std::u16string_view(u"% the goal"), false);
  syntax::cursor commented{at(1, 5).where, makeList<const syntax::comment*>(commentArena, {remark}), {}};

  // Names, selectors, scopes.
  auto* selector = add(make<eSelector>(ctx, eNamedTermInfo::_new(ctx, at(1, 1)), intern(u"p"), u"P"));
  auto* functor = add(make<eFunctor>(ctx, eNamedTermInfo::_new(ctx, at(1, 2)), intern(u"f"), u"f"));
  auto* noScope = add(make<eScopeExprOpt::noScope>(ctx));
  // One object made per statement: the serials follow the text.
  auto* ns = namespaceName(u"ns");
  auto* sub = namespaceName(u"sub");
  auto* scopeInfo = eScopeInfo::_new(ctx, at(1, 3));
  auto* scopeExpr =
      add(make<eScopeExpr>(ctx, scopeInfo, list(ns, sub), intern(u"list"), u"list", List<const eTypeExpression*>()));
  auto* scope = add(make<eScopeExprOpt::scope>(ctx, scopeExpr));

  // Types.
  auto* integerType = add(integer());
  auto* typeVar = add(make<eTypeVariable::name>(ctx, eTypeVariableInfo::_new(ctx, at(2, 3)), intern(u"a"), u"A", true));
  add(make<eTypeVariable::anonymous>(ctx, eAnonymousTypeVariableInfo::_new(ctx, at(2, 4))));
  add(make<T::formallyNamedType>(ctx, integerType, u"X"));
  add(make<T::typeVariable>(ctx, typeVar));
  add(eTools::mk_eTypeMetaVariable(ctx, u"T").type);
  add(eTools::mk_listType(ctx, at(2, 5), integerType));
  add(eTools::mk_arrowType(ctx, at(2, 6), list(integerType), eTree::noTypeExpression(), predicateMode::pm_determ,
                           CallingConvention::cc_zarnik));
  auto* range = add(make<eRange>(ctx, eTree::noTerm(), eTree::noTerm()));
  auto* integerName = make<eTypeName>(ctx, eTypeNameInfo::_new(ctx, at(2, 7)), noScope, intern(u"integer"), u"integer");
  add(integerName);
  auto* sixteen = integral(16);
  add(make<T::integralType>(ctx, eIntegralTypeInfo::_new(ctx, at(2, 8)), std::optional(integerName), range, sixteen));
  auto* fifteen = integral(15);
  add(make<T::floatType>(ctx, eFloatTypeInfo::_new(ctx, at(2, 9)), std::optional<const eTypeName*>(), range, fifteen));
  auto* functorMember =
      add(make<eMemberDeclaration::functor>(ctx, newInfo<eFunctorInfo>(at(2, 10), u"f")));
  add(make<T::compoundType>(ctx, list(functorMember), eTree::noTerm()));
  auto* attributes = add(make<eTypeAttributes>(ctx, eTree::minOrMax::max, eTree::noTypeExpression(),
                                               basicTypes::unifyOperationKind::unifyAs_String, 4u, 4u,
                                               eTree::typeKind::stringType));
  add(make<T::builtInType>(ctx, attributes));
  add(make<T::boxType>(ctx, integerType));
  add(make<T::typeLibType>(ctx, integerType));
  add(make<T::objectType>(ctx, &this->scope, List<const eTypeExpression*>()));
  add(eTree::noTypeExpression());

  // Locations and literals.
  auto* variable = add(make<eLocation::variableName>(ctx, eVariableInfo::_new(ctx, at(3, 6)), intern(u"x"), u"X"));
  add(make<eLocation::anonymous>(ctx, eVariableInfo::_new(ctx, at(3, 1))));
  add(make<eLocation::ellipsis>(ctx, eVariableInfo::_new(ctx, at(3, 2))));
  add(make<eLocation::functorComponent>(ctx, eVariableInfo::_new(ctx, at(3, 3)), variable, functor, 2u));
  add(make<eLocation::argument>(ctx, eVariableInfo::_new(ctx, at(3, 4)), 1));
  add(make<eLocation::resultLocation>(ctx, eVariableInfo::_new(ctx, at(3, 5))));
  auto* seven = add(make<eLiteral::integral>(ctx, basicTypes::compileTimeInt_ex{uint64_t(-7), true}));
  add(make<eLiteral::float_>(ctx, 1.5));
  add(make<eLiteral::character>(ctx, u'c'));
  add(make<eLiteral::string>(ctx, std::u16string_view(u"text")));
  add(make<eLiteral::binary>(ctx, list(integral(1))));
  const uint8_t bytes[] = {0x01, 0xFF};
  add(make<eLiteral::nativeBinary>(ctx, eTree::binaryValue(bytes)));
  add(make<eLiteral::predicate>(ctx, eTree::noTerm(), selector));

  // Terms.
  auto* succeed = add(make<E::succeedTerm>(ctx, eBaseTermInfo::_new(ctx, at(4, 1))));
  add(make<E::failTerm>(ctx, eBaseTermInfo::_new(ctx, at(4, 2))));
  add(make<E::cutTerm>(ctx, eBaseTermInfo::_new(ctx, at(4, 3))));
  add(make<E::erroneousValue>(ctx, eBaseInfo::_new(ctx, at(4, 4))));
  add(make<E::typeExpressionTerm>(ctx, eBaseInfo::_new(ctx, at(4, 5)), integerType));
  auto* x = add(make<E::location>(ctx, eTermInfo::_new(ctx, at(4, 6)), variable));
  auto* constant = add(make<E::constant>(ctx, eTermInfo::_new(ctx, at(4, 7)), seven));
  add(make<E::literalMatch>(ctx, eUnifyTermInfo::_new(ctx, at(4, 8), false), variable, seven));
  auto* literalCase = add(make<eMatch::matchLiteral>(ctx, seven));
  add(make<eMatch::matchFunctor>(ctx, functor));
  auto* caseMatch = add(make<eCaseMatch>(ctx, literalCase, succeed));
  add(make<E::commonCase>(ctx, eBaseInfo::_new(ctx, at(4, 9)), variable, list(caseMatch), eTree::noTerm()));
  add(make<E::functorMatch>(ctx, eUnifyTermInfo::_new(ctx, at(4, 10), false), variable, functor));
  add(make<E::bind>(ctx, eBaseInfo::_new(ctx, at(4, 11)), variable, constant));
  auto* unify = add(make<E::unify>(ctx, eUnifyTermInfo::_new_user(ctx, at(4, 12), true), x, constant));
  auto* goal = add(make<E::cutScope>(ctx, eFormulaInfo::_new(ctx, at(4, 13)), unify));
  add(make<E::andTerm>(ctx, eFormulaInfo::_new(ctx, at(4, 14)), goal, succeed));
  add(make<E::orTerm>(ctx, eFormulaInfo::_new(ctx, at(4, 15)), goal, succeed));
  add(make<E::notTerm>(ctx, eFormulaInfo::_new(ctx, at(4, 16)), goal));
  add(make<E::ifThenElseTerm>(ctx, eFormulaInfo::_new(ctx, at(4, 17)), goal, succeed, succeed));
  add(make<E::foreachTerm>(ctx, eFormulaInfo::_new(ctx, at(4, 18)), goal, succeed));
  add(make<E::hasDomainTerm>(ctx, eFormulaInfo::_new(ctx, at(4, 19)), integerType, x));
  add(make<E::trapTerm>(ctx, eFormulaInfo::_new(ctx, at(4, 20)), goal, variable, succeed));
  add(make<E::finallyTerm>(ctx, eFormulaInfo::_new(ctx, at(4, 21)), goal, succeed));
  auto* named = add(make<E::namedTerm>(ctx, eTermInfo::_new(ctx, at(4, 22)), scope, selector));
  add(make<E::objectSelectorApplication>(ctx, eTermInfo::_new(ctx, at(4, 23)), x, selector));
  auto* call = add(make<E::termApplication>(ctx, eApplicationInfo::_new(ctx, at(4, 24)), named, list(x, constant)));
  add(make<E::box>(ctx, eTermInfo::_new(ctx, at(4, 25)), x));
  add(make<E::unbox>(ctx, eTermInfo::_new(ctx, at(4, 26)), x));
  add(make<E::typeLib>(ctx, eTermInfo::_new(ctx, at(4, 27)), integerName, List<const eTerm*>()));
  auto* factLocation = add(make<eFactLocation::location>(ctx, variable));
  add(make<eFactLocation::noLocation>(ctx));
  add(make<E::factOperation>(ctx, eTermInfo::_new(ctx, at(4, 28)), call, factLocation, succeed,
                             eFactOperationKind::assertionZ));
  add(make<E::childThis>(ctx, eTermInfo::_new(ctx, at(4, 29)), variable));
  add(make<E::findallOperation>(ctx, eTermInfo::_new(ctx, at(4, 30)), x, goal));
  add(make<E::toBooleanOperation>(ctx, eTermInfo::_new(ctx, at(4, 31)), goal));
  auto* tested = eVariableInfo::_new(ctx, at(4, 33));
  add(make<E::boundnessOperation>(ctx, eBoundnessInfo::_new_free(ctx, at(4, 32)), tested, intern(u"x"), u"X"));
  add(make<E::conversionOperation>(ctx, eConversionInfo::_new_Convert(ctx, at(4, 34)), integerType, x));
  add(eTools::mk_termReference(ctx, call));
  add(make<E::anonymousPredicateTerm>(ctx, eAnonymousPredicateTermInfo::_new(ctx, at(4, 35), u"anonymous"),
                                      std::optional(list(x)), constant, goal));
  add(make<E::anonymousPredicateTerm>(ctx, eAnonymousPredicateTermInfo::_new(ctx, at(4, 36), u"anonymous"),
                                      std::optional<List<const eTerm*>>(), eTree::noTerm(), succeed));
  add(eTree::noTerm());

  // Flows and binding states.
  auto* in = add(make<eFlow::input>(ctx, eFlowInfo::_new(ctx, at(5, 1))));
  auto* out = add(make<eFlow::output>(ctx, eFlowInfo::_new(ctx, at(5, 2))));
  add(make<eFlow::compound>(ctx, eBaseInfo::_new(ctx, at(5, 3)), functor, list(in, out)));
  add(make<eFlowPattern::allIn>(ctx, commented));
  add(make<eFlowPattern::anyFlowPattern>(ctx, eAnyflowInfo::_new(ctx, at(5, 5))));
  add(make<eFlowPattern::flowPattern>(ctx, list(in, out)));
  add(make<eFlowPattern::flowPatternWithEllipsis>(ctx, list(in)));
  add(make<eEllipsisType::ellipsis>(ctx, eBaseInfo::_new(ctx, at(5, 6))));
  add(make<eEllipsisType::noEllipsis>(ctx));
  auto* free = add(make<eBindingState::freeBS>(ctx));
  add(make<eBindingState::boundBS>(ctx));
  add(make<eBindingState::mixedBS>(ctx));
  add(make<eBindingState::compoundBS>(ctx, functor, list(free)));

  // Clauses and declarations.
  auto* clauseName = add(make<eClauseName>(ctx, eBaseInfo::_new(ctx, at(6, 1)), intern(u"p"), u"p"));
  add(make<eClause>(ctx, eClauseInfo::_new(ctx, at(6, 2)), clauseName, list(x), eTree::noTerm(), goal));
  using M = eMemberDeclaration;
  add(make<M::constant>(ctx, newInfo<eConstantInfo>(at(6, 3), u"c")));
  auto* predicate = add(make<M::predicate>(ctx, newInfo<ePredicateInfo>(at(6, 4), u"p")));
  add(make<M::constructor>(ctx, newInfo<ePredicateInfo>(at(6, 5), u"new")));
  add(make<M::fact>(ctx, newInfo<eFactInfo>(at(6, 6), u"fact")));
  add(make<M::factVariable>(ctx, newInfo<eFactInfo>(at(6, 7), u"count")));
  auto* domainInfo = eDomainInfo::_new(ctx, at(6, 8), 0, folded(u"tree"), u"tree", testScope, eTree::noTypeExpression());
  add(make<M::domain>(ctx, domainInfo, list(typeVar)));
  add(make<M::reservedTerm>(ctx, newInfo<eReservedTermInfo>(at(6, 9), u"assert")));
  add(make<M::property>(ctx, newInfo<ePropertyInfo>(at(6, 10), u"size")));
  add(make<classKind::objectClass>(ctx, &this->scope));
  add(make<classKind::moduleClass>(ctx));
  auto* properties = add(make<ePredicateResolutionProperties::predicateResolutionProperties>(
      ctx, basicTypes::predicateOrFunction::functionKind, 2, eEllipsis::ellipsis));
  add(make<ePredicateResolutionProperties::noPredicateResolutionProperties>(ctx));
  auto* resolved = add(make<ePredicateResolution>(ctx, eBaseInfo::_new(ctx, at(6, 11)), intern(u"q"), u"q", properties));
  add(make<eResolution::interfaceResolution>(ctx, scopeExpr, scopeExpr));
  add(make<eResolution::externalPredicateResolution>(ctx, resolved));
  add(make<eResolution::externalFromPredicateResolution>(ctx, resolved, constant));
  add(make<eResolution::fromScopePredicateResolution>(ctx, resolved, scopeExpr));
  add(make<eResolution::renamePredicateResolution>(ctx, resolved, scopeExpr, intern(u"r")));
  add(make<eDelegation::interfaceDelegation>(ctx, at(6, 12), scopeExpr, named));
  add(make<eDelegation::predicateDelegation>(ctx, at(6, 13), resolved, named));
  add(make<ePredicatesOrPropertiesFrom::predicatesFrom>(ctx, scopeExpr, list(resolved)));
  add(make<ePredicatesOrPropertiesFrom::propertiesFrom>(ctx, scopeExpr, List<const ePredicateResolution*>()));
  auto* arg0 = add(make<eArgumentLibraryDescriptor::argN>(ctx, 0u));
  add(make<eArgumentLibraryDescriptor::typeLibrary>(ctx, static_cast<eDomainInfo*>(domainInfo)));
  add(make<eArgumentLibraryDescriptor::constructLib>(ctx, static_cast<eDomainInfo*>(domainInfo), list(arg0)));
  add(make<eArgumentLibraryDescriptor::self>(ctx));
  add(make<declSubst>(ctx, predicate, typeSubstitution::null(ctx)));
  add(make<memberAndTypeInstance>(ctx, predicate, integerType, list(integerType), typeSubstitution::null(ctx)));

#define ZRK_TEST_COVERED(domain, table) expectEveryAlternative<domain>();
  ZRK_ETREE_UNIONS(ZRK_TEST_COVERED)
  ZRK_ETREE_RECORDS(ZRK_TEST_COVERED)
#undef ZRK_TEST_COVERED

  std::ifstream golden(zrk::platform::testing::sourcePath("compiler/eTree/tests/golden/everyAlternative.txt"));
  std::stringstream expected;
  expected << golden.rdbuf();
  EXPECT_EQ(text(this->out), expected.str());
}

TEST_F(eTreeTest, AlternativesWithoutFieldsAreSharedConstants) {
  EXPECT_EQ(make<eTerm::noTerm>(ctx), eTree::noTerm());
  EXPECT_EQ(make<eTypeExpression::noTypeExpression>(ctx), eTree::noTypeExpression());
  EXPECT_EQ(make<eBindingState::freeBS>(ctx), make<eBindingState::freeBS>(ctx));
  EXPECT_NE(eTree::noTerm(), nullptr);
  EXPECT_TRUE(eTree::noTerm()->as<eTerm::noTerm>());
  EXPECT_FALSE(eTree::noTerm()->as<eTerm::failTerm>());
}

TEST_F(eTreeTest, NodesKeepTheirTextsInTheTreesArena) {
  const eTypeExpression* named;
  {
    std::u16string name = u"a name longer than any short-string buffer";
    named = make<T::formallyNamedType>(ctx, eTree::noTypeExpression(), name);
    name.assign(name.size(), u'?');
  }
  EXPECT_EQ(named->as<T::formallyNamedType>()->name, u"a name longer than any short-string buffer");
}

TEST_F(eTreeTest, EqualValuesAreEqualTermsAsTheRunTimeComparesThem) {
  auto* info = eTypeNameInfo::_new(ctx, at(1, 1));
  auto name = [&](eTypeNameInfo* i, std::u16string text) {
    return make<T::typeName>(ctx, make<eTypeName>(ctx, i, make<eScopeExprOpt::noScope>(ctx), intern(u"a"), text));
  };
  auto* a = name(info, u"A");
  EXPECT_TRUE(eTree::equalValues(a, name(info, u"A")));  // other nodes, same content
  EXPECT_FALSE(eTree::equalValues(a, name(info, u"a")));  // texts by content
  EXPECT_FALSE(eTree::equalValues(a, name(eTypeNameInfo::_new(ctx, at(1, 1)), u"A")));  // objects by identity
  EXPECT_FALSE(eTree::equalValues(a, eTree::noTypeExpression()));
  auto* box = make<T::boxType>(ctx, a);
  EXPECT_TRUE(eTree::equalValues(box, make<T::boxType>(ctx, name(info, u"A"))));
  EXPECT_TRUE(isSameCursor(at(1, 1), at(1, 1)));
  EXPECT_FALSE(isSameCursor(at(1, 1), at(1, 2)));
}

}  // namespace
}  // namespace zrk::compiler::testing
