// The look-up by criteria on directly built scopes: resolutions with and
// without properties in each context, properties under arity 0, inline
// predicates, facts against resolutions and clauses, duplicates, and the
// supported-scope closure with cyclic supports.
#include "compiler/Semantics/Lookup/predicateLookUp.h"
#include "compiler/eTree/Scope/tests/classScopeFixture.h"

namespace zrk::compiler::testing {
namespace {

using namespace predicateLookUp;
using basicTypes::predicateOrFunction;
using prc = predicatesResolutionContext;

class predicateLookUpTest : public classScopeTest {
 protected:
  // I supports J. I declares p/0 (line 10), p/1 (11), the
  // function p/1 (12), the writable property v (13), the read-only
  // property v (14) and the inline predicate q/0 (15); J declares r/0 (20).
  predicateLookUpTest() {
    i.addSupportedInterface(refer(j));
    i.addMember(predicate(i, u"p", 0, 10));
    i.addMember(predicate(i, u"p", 1, 11));
    i.addMember(predicate(i, u"p", 1, 12, true));
    i.addMember(property(i, u"v", 13));
    i.addMember(readOnlyProperty(i, u"v", 14));
    i.addMember(inlinePredicate(i, u"q", 15));
    j.addMember(predicate(j, u"r", 0, 20));
  }

  const M* readOnlyProperty(eScopeSupport& scope, std::u16string_view name, uint32_t line) {
    return make<M::property>(ctx, ePropertyInfo::_new(ctx, at(line, 1), folded(name), name, scope, integer(),
                                                      make<eFlow::output>(ctx, eFlowInfo::_new(ctx, at(line, 1))),
                                                      eMemberKind::objectMember));
  }
  const M* inlinePredicate(eScopeSupport& scope, std::u16string_view name, uint32_t line) {
    auto* type = eTools::mk_arrowType(ctx, at(2, 1), {}, eTree::noTypeExpression(), predicateMode::pm_procedure,
                                      CallingConvention::cc_inline);
    return make<M::predicate>(ctx, ePredicateInfo::_new(ctx, at(line, 1), 0, folded(name), name, scope, type,
                                                        eMemberKind::objectMember));
  }
  const ePredicateResolution* resolution(std::u16string_view name) {
    return make<ePredicateResolution>(ctx, eBaseInfo::_new(ctx, at(40, 1)), folded(name), name,
                                      &eTree::constantOf<ePredicateResolutionProperties::noPredicateResolutionProperties>);
  }
  const ePredicateResolution* resolution(std::u16string_view name, predicateOrFunction kind, int32_t arity) {
    return make<ePredicateResolution>(
        ctx, eBaseInfo::_new(ctx, at(40, 1)), folded(name), name,
        make<ePredicateResolutionProperties::predicateResolutionProperties>(ctx, kind, arity, eEllipsis::noEllipsis));
  }
  static std::vector<uint32_t> linesOf(const declSubstList& found) {
    std::vector<const eMemberDeclaration*> members;
    for (const declSubst* ds : found) members.push_back(ds->member);
    return lines(members);
  }

  eInterfaceDefinition& i = newInterface(u"i");
  eInterfaceDefinition& j = newInterface(u"j");
};

TEST_F(predicateLookUpTest, InterfaceResolutionsByPropertiesAndContext) {
  struct row {
    const char* what;
    const ePredicateResolution* resolution;
    prc context;
    std::vector<uint32_t> lines;
  };
  const auto P = predicateOrFunction::predicateKind;
  const auto F = predicateOrFunction::functionKind;
  // With j supporting i, the scope list is i, j, i (the cycle leads back
  // to i): i's members come twice.
  j.addSupportedInterface(refer(i));
  const std::vector<row> rows = {
      {"no properties: every arity and kind", resolution(u"p"), prc::prc_PredicateResolve, {10, 11, 12, 10, 11, 12}},
      {"no properties: both properties", resolution(u"v"), prc::prc_PredicateResolve, {13, 14, 13, 14}},
      {"no properties: no property from predicates-from", resolution(u"v"), prc::prc_PredicatesFrom, {}},
      {"predicate/1", resolution(u"p", P, 1), prc::prc_Others, {11, 11}},
      {"function/1", resolution(u"p", F, 1), prc::prc_Others, {12, 12}},
      {"predicate/1 finds the writable property", resolution(u"v", P, 1), prc::prc_PredicateResolve, {13, 13}},
      {"predicate/1 in delegation too", resolution(u"v", P, 1), prc::prc_Delegation, {13, 13}},
      {"predicate/1 not in predicates-from", resolution(u"v", P, 1), prc::prc_PredicatesFrom, {}},
      {"function/0 finds the read-only property", resolution(u"v", F, 0), prc::prc_PropertiesFrom, {14, 14}},
      {"inline predicates have no clauses", resolution(u"q"), prc::prc_PredicateResolve, {}},
      {"supported interface", resolution(u"r", P, 0), prc::prc_PredicateResolve, {20}},
  };
  for (const row& r : rows)
    EXPECT_EQ(lines(_getPredicatesOrPropertiesForPredicateResolution_Interface(i, r.resolution, r.context)), r.lines)
        << r.what;
}

TEST_F(predicateLookUpTest, SupportedScopeClosureEndsOnCycles) {
  eInterfaceDefinition& k = newInterface(u"k");
  eInterfaceDefinition& l = newInterface(u"l");
  // i supports j and k; j supports i; k supports l and j; l supports k.
  j.addSupportedInterface(refer(i));
  i.addSupportedInterface(refer(k));
  k.addSupportedInterface(refer(l));
  k.addSupportedInterface(refer(j));
  l.addSupportedInterface(refer(k));
  EXPECT_EQ(_getSupportedScopeAll_nd(i), (std::vector<eScopeSupport*>{&j, &k, &i, &l}));
  EXPECT_EQ(_getSupportedScopeAll_nd(l), (std::vector<eScopeSupport*>{&k, &l, &j, &i}));
  // An unresolved supports entry is skipped.
  eInterfaceDefinition& m = newInterface(u"m");
  m.addSupportedInterface(scopeExpr(u"nosuch"));
  EXPECT_TRUE(_getSupportedScopeAll_nd(m).empty());
}

TEST_F(predicateLookUpTest, ClassAndImplementationClosures) {
  eInterfaceDefinition& k = newInterface(u"k");
  eClassDeclaration& module = newClass(u"module");
  eClassDeclaration& objects = newClass(u"objects", &i);
  EXPECT_TRUE(_getSupportedScopeAll_Class_nd(module).empty());
  EXPECT_EQ(_getSupportedScopeAll_Class_nd(objects), (std::vector<eScopeSupport*>{&i, &j}));

  // Without a declaration: the closure of its own supports only.
  eClassImplementation& alone = newImplementation(u"objects");
  alone.addSupportedInterface(refer(k));
  EXPECT_EQ(_getSupportedScopeAll_Impl_nd(alone), (std::vector<eScopeSupport*>{&k}));
  // With it: the construction interface first, the own supports (i once).
  eClassImplementation& linked = newImplementation(u"objects");
  linked.addSupportedInterface(refer(i));
  linked.addSupportedInterface(refer(k));
  linked.setClassDeclaration(objects);
  EXPECT_EQ(_getSupportedScopeAll_Impl_nd(linked), (std::vector<eScopeSupport*>{&i, &k, &j}));
  EXPECT_EQ(_getSupportedInterfaceScope_nd(linked, i), (std::vector<eScopeSupport*>{&i, &k}));
}

TEST_F(predicateLookUpTest, ImplementationLookUpsAndFacts) {
  eClassDeclaration& objects = newClass(u"objects", &i);
  eClassImplementation& m = newImplementation(u"objects");
  m.setClassDeclaration(objects);
  m.addMember(fact(m, u"f", 1, eMemberKind::objectMember, 30));
  m.addMember(factVariable(m, u"fv", eMemberKind::objectMember, 31));
  m.addMember(inlinePredicate(m, u"q", 32));

  // Never a fact for a resolution, with or without properties.
  EXPECT_TRUE(_getPredicatesOrPropertiesForPredicateResolution_Implementation(m, resolution(u"f"),
                                                                              prc::prc_PredicateResolve)
                  .empty());
  EXPECT_TRUE(_getPredicatesOrPropertiesForPredicateResolution_Implementation(
                  m, resolution(u"f", predicateOrFunction::predicateKind, 1), prc::prc_PredicateResolve)
                  .empty());
  // The implementation look-up finds inline predicates (no clause test)
  // and gives each declaration once although i is reached twice (through
  // the construction interface and the own supports).
  m.addSupportedInterface(refer(i));
  EXPECT_EQ(linesOf(_getPredicatesOrPropertiesForPredicateResolution_Implementation(m, resolution(u"q"),
                                                                                    prc::prc_PredicateResolve)),
            (std::vector<uint32_t>{32, 15}));
  EXPECT_EQ(linesOf(_getPredicatesOrPropertiesForPredicateResolution_Implementation(m, resolution(u"p"),
                                                                                    prc::prc_PredicateResolve)),
            (std::vector<uint32_t>{10, 11, 12}));

  // A clause finds the fact, nothing for the fact variable; a function
  // clause only the function.
  EXPECT_EQ(linesOf(_getPredicatesAndFactsAndPropertiesForClause(clause(u"f", 1), m)), (std::vector<uint32_t>{30}));
  EXPECT_TRUE(_getPredicatesAndFactsAndPropertiesForClause(clause(u"fv", 1), m).empty());
  EXPECT_TRUE(_getPredicatesAndFactsAndPropertiesForClause(clause(u"fv", 0), m).empty());
  EXPECT_EQ(linesOf(_getPredicatesAndFactsAndPropertiesForClause(clause(u"p", 1, true), m)),
            (std::vector<uint32_t>{12}));
  // A clause of one argument finds the writable property.
  EXPECT_EQ(linesOf(_getPredicatesAndFactsAndPropertiesForClause(clause(u"v", 1), m)), (std::vector<uint32_t>{13}));
}

TEST_F(predicateLookUpTest, EllipsisClauseCountsOneArgumentLess) {
  auto* type = eTools::mk_arrowType(ctx, at(2, 1), integers(1), eTree::noTypeExpression(), predicateMode::pm_procedure,
                                    CallingConvention::cc_zarnik);
  // Make the type an ellipsis type: same argument list, ellipsis set.
  auto* arrow = type->as<T::arrowType>();
  auto* ellipsisType = make<T::arrowType>(ctx, arrow->info, arrow->arguments,
                                          make<eEllipsisType::ellipsis>(ctx, eBaseInfo::_new(ctx, at(2, 5))),
                                          arrow->result, arrow->flows);
  eClassImplementation& m = newImplementation(u"objects");
  m.addMember(make<M::predicate>(
      ctx, ePredicateInfo::_new(ctx, at(33, 1), 1, folded(u"e"), u"e", m, ellipsisType, eMemberKind::classMember)));
  m.addMember(predicate(m, u"e", 1, 34));
  EXPECT_EQ(linesOf(_getPredicatesAndFactsAndPropertiesForClause(clause(u"e", 1, false, true), m)),
            (std::vector<uint32_t>{33}));
  EXPECT_EQ(linesOf(_getPredicatesAndFactsAndPropertiesForClause(clause(u"e", 1), m)), (std::vector<uint32_t>{34}));
}

TEST_F(predicateLookUpTest, MembersThatCanHaveClauses) {
  EXPECT_TRUE(memberCanHaveClauses(predicate(i, u"a", 0)));
  EXPECT_FALSE(memberCanHaveClauses(inlinePredicate(i, u"b", 1)));
  EXPECT_TRUE(memberCanHaveClauses(property(i, u"c")));
  EXPECT_FALSE(memberCanHaveClauses(constant(i, u"d")));
  // A type that is not an arrow type has no known convention.
  EXPECT_TRUE(predicateTypeCanHaveClauses(integer()));
}

}  // namespace
}  // namespace zrk::compiler::testing
