// Domains and constants sections: compound domains and their functors'
// calling convention, the alignment warning, type parameters, predicate
// domains, constants; hand-built trees for what the grammar does not
// produce.
#include "compiler/eTree/DeclInfo/eDomainInfo.h"
#include "compiler/eTree/Tools/arrowTypeParts.h"
#include "compiler/eTree/TypeInfo/eArrowTypeInfo.h"
#include "compiler/eTree/TypeInfo/typeVariableInfo.h"
#include "compiler/eTree/treeAccessors.h"
#include "compiler/parser/tests/builderFixture.h"
#include "compiler/y2eTranslator/Types/tests/typesRun.h"
#include "foundation/exception.h"

namespace zrk::compiler::testing {
namespace {

using namespace eTree;

class DomainCases : public TypesCases {};
TEST_P(DomainCases, TranslateAndReport) { expectCase(); }

INSTANTIATE_TEST_SUITE_P(
    Domains, DomainCases,
    ::testing::Values(
        TypesCase{"oneAlternativeGetsTheCConvention",
                  "interface i\ndomains\n    point = point(integer X, integer Y).\nend interface i\n",
                  "interface i\nfunctors\n    point : (integer X, integer Y) -> point procedure anyflow language c.\n\n"
                  "domains\n    point = point(integer X, integer Y).\n\nend interface i\n\n",
                  {}},
        TypesCase{"oneAlternativeWithATypeParameter",
                  "interface i\ndomains\n    box{A} = box(A).\nend interface i\n",
                  "interface i\nfunctors\n    box : (A) -> box{A} procedure anyflow.\n\n"
                  "domains\n    box{A} = box(A).\n\nend interface i\n\n",
                  {}},
        TypesCase{"twoAlternativesWithAnAlignment",
                  "interface i\ndomains\n    two = align 4 a(integer); b(real).\nend interface i\n",
                  "interface i\nfunctors\n    a : (integer) -> two procedure anyflow.\n\n"
                  "functors\n    b : (real) -> two procedure anyflow.\n\n"
                  "domains\n    two = a(integer);b(real).\n\nend interface i\n\n",
                  {"226 3:17 Unsupported alignment for not-functorless type is ignored"}},
        TypesCase{"oneAlternativeKeepsItsAlignment",
                  "interface i\ndomains\n    one = align 4 a(integer).\nend interface i\n",
                  "interface i\nfunctors\n    a : (integer) -> one procedure anyflow language c.\n\n"
                  "domains\n    one = align 4 a(integer).\n\nend interface i\n\n",
                  {}},
        // "_" is an anonymous parameter; a type name is c150 and becomes
        // one (the numbering goes on from the earlier domain).
        TypesCase{"typeParameters",
                  "interface i\ndomains\n    d{A, _} = list{A}.\n    e{integer, B} = B.\nend interface i\n",
                  "interface i\ndomains\n    d{A, _} = list{A}.\n\ndomains\n    e{_#2, B} = B.\n\nend interface i\n\n",
                  {"150 4:7 Syntax error"}},
        // The scope's checks refuse the functor; the domain is entered.
        TypesCase{"reservedFunctorName",
                  "interface i\ndomains\n    a = new().\nend interface i\n",
                  "interface i\ndomains\n    a = new().\n\nend interface i\n\n",
                  {"274 3:9 The name 'i::new/0->' is reserved"}},
        // A value is translated in the constant definition context, where
        // an anonymous predicate may stand.
        TypesCase{"constants",
                  "interface i\nconstants\n    a = 1.\n    b : string = \"x\".\n"
                  "    c = {(X) = X + 1}.\nend interface i\n",
                  "interface i\nconstants\n    a : CT$ = 1.\n\nconstants\n    b : string = \"x\".\n\n"
                  "constants\n    c : CT$2 = {(X) = +(X, 1)}.\n\nend interface i\n\n",
                  {}}),
    zrk::testing::caseName<TypesCase>);

// The anonymous type variables of a predicate domain's type are numbered
// from 1 after its name's parameters; the arrow type knows its domain. A
// synonym leaves the numbering alone.
TEST(PredicateDomains, NumberingAndOriginalDomain) {
  TypesRun run;
  run.translate("interface i\ndomains\n    p{_} = (_, _) -> _.\n    s = _.\nend interface i\n");
  EXPECT_EQ(run.findings(), Findings{});
  auto numberOf = [](const eTypeExpression* type) {
    if (auto* named = type->as<eTypeExpression::formallyNamedType>()) type = named->type;
    return type->as<eTypeExpression::typeVariable>()->variable->as<eTypeVariable::anonymous>()->info->_getSequenceNumber();
  };
  const eMemberDeclaration* p = run.scope(u"i").getDomain_nd(intern(u"p")).front();
  auto* domain = p->as<eMemberDeclaration::domain>();
  EXPECT_EQ(domain->parameters.front()->as<eTypeVariable::anonymous>()->info->_getSequenceNumber(), 1u);
  const eTypeExpression* type = domain->info->type();
  std::vector<uint32_t> numbers;
  for (const eTypeExpression* argument : eTools::getArguments_arrowType(run.c.treeContext, type))
    numbers.push_back(numberOf(argument));
  numbers.push_back(numberOf(eTools::getReturnType_arrowType(run.c.treeContext, type)));
  EXPECT_EQ(numbers, (std::vector<uint32_t>{1, 2, 3}));
  EXPECT_EQ(eTools::getArrowTypeInfo(run.c.treeContext, type)->originalPredicateDomainOpt(), p);
  const eMemberDeclaration* s = run.scope(u"i").getDomain_nd(intern(u"s")).front();
  EXPECT_EQ(numberOf(s->as<eMemberDeclaration::domain>()->info->type()), 4u);
}

// The functors' calling conventions: C's for a single alternative without
// type parameters only.
TEST(CompoundDomains, CallingConventions) {
  TypesRun run;
  run.translate("interface i\ndomains\n    a = f(integer).\n    b{A} = g(A).\n    c = h(); k().\nend interface i\n");
  auto conventionOf = [&](const char16_t* functor) {
    const eMemberDeclaration* member = run.scope(u"i").getNonDomain_nd(intern(functor)).front();
    return eTools::getArrowTypeInfo(run.c.treeContext, eTools::getMemberInfo(member)->type())->_getCallingConvention();
  };
  EXPECT_EQ(conventionOf(u"f"), CallingConvention::cc_c);
  EXPECT_EQ(conventionOf(u"g"), CallingConvention::cc_zarnik);
  EXPECT_EQ(conventionOf(u"h"), CallingConvention::cc_zarnik);
  EXPECT_EQ(conventionOf(u"k"), CallingConvention::cc_zarnik);
}

// What the grammar does not produce: "@_" as a type parameter (c150, an
// anonymous variable), a domain name applied twice (fatal c150, nothing
// entered).
TEST(HandBuiltDomains, ScopeParameterAndNameAppliedTwice) {
  yTree::testing::BuilderFixture built;
  auto& b = built.b;
  auto declaration = [&](const yTree::yDomainName* name) {
    return b.mk_DomainsSection(built.at(1), built.list({b.mk_DomainDeclaration(
                                                built.at(1), name, b.mk_TypeExprDomainDefinition(built.type(u"integer")), {})}));
  };
  const yTree::yDomainName* d = b.mk_DomainName(built.name(u"d", built.at(1)));
  const yTree::ySection* scoped = declaration(b.mk_DomainApplication(
      built.at(1, 6), d, built.list({b.mk_GlobalTypeVariableExpression(built.name(u"_", built.at(4)))})));
  const yTree::ySection* twice = declaration(b.mk_DomainApplication(
      built.at(1, 9), b.mk_DomainApplication(built.at(1, 5), d, built.list({b.mk_TypeVariableExpression(built.name(u"A", built.at(3)))})),
      built.list({b.mk_TypeVariableExpression(built.name(u"B", built.at(7)))})));
  TypesRun run;
  run.translate("interface i\nend interface i\n");
  y2eTranslator::y2eRun r = run.run();
  y2eTranslator::translateDomainsSection(r, scoped->as<yTree::ySection::domainsSection>(), run.scope(u"i"));
  EXPECT_EQ(run.findings(), Findings{"150 1:4 Syntax error"});
  EXPECT_THROW(
      y2eTranslator::translateDomainsSection(r, twice->as<yTree::ySection::domainsSection>(), run.scope(u"i")),
      zrk::Exception);
  EXPECT_EQ(run.findings(), Findings{"150 1:1 Syntax error"});
  EXPECT_EQ(run.printed(), "interface i\ndomains\n    d{_} = integer.\n\nend interface i\n\n");
}

}  // namespace
}  // namespace zrk::compiler::testing
