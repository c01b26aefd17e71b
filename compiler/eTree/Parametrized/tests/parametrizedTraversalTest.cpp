// The parametrized visitor and rewriter on hand-built trees: what the
// defaults reach, shared terms once per traversal object, the parameter
// handed unchanged to every step, and the questions a pass's parameter
// does not answer.
#include "compiler/eTree/ClauseInfo/eClauseInfo.h"
#include "compiler/eTree/ClauseInfo/eTermReferenceInfo.h"
#include "compiler/eTree/Parametrized/parametrizedRewriter.h"
#include "compiler/eTree/Parametrized/parametrizedVisitor.h"
#include "compiler/eTree/Parametrized/tests/passParameters.h"
#include "compiler/eTree/eTreeEquality.h"
#include "compiler/eTree/tests/eToolsFixture.h"
#include "compiler/eTree/treeAccessors.h"

namespace zrk::compiler::testing {
namespace {

// The first pass: every variable location met is a use of its variable;
// the names are kept in visiting order.
class useCounter : public parametrizedVisitorSupport {
 public:
  using parametrizedVisitorSupport::parametrizedVisitorSupport;
  std::vector<std::u16string> met;

  void visit_eLocation(const eLocation* location, phaseParameter& parameter) override {
    auto* v = eTools::getEVariableInfo(location)->_isVariableInfoSet();
    parameter.addVariableUsed(v);
    met.emplace_back(v->originalName());
  }
};

// The second pass: each location the parameter records as superfluous is
// replaced by its partner.
class excessiveReplacer : public parametrizedRewriterSupport {
 public:
  using parametrizedRewriterSupport::parametrizedRewriterSupport;
  const eLocation* visit_eLocation(const eLocation* location, phaseParameter& parameter) override {
    const eLocation* partner = parameter.isExcessive(location);
    return partner ? partner : location;
  }
};

class parametrizedTraversalTest : public eToolsTest {
 protected:
  // A variable of the clause and a location term of it.
  variableInfo* variableNamed(std::u16string_view name) {
    return variableInfo::_new(ctx, at(2, 1), folded(name), name, *clause);
  }
  const eLocation* at_(variableInfo* v) {
    auto* occurrence = eVariableInfo::_new(ctx, at(3, 1));
    occurrence->setVariableInfo(v);
    return make<eLocation::variableName>(ctx, occurrence, v->name(), v->originalName());
  }
  const eTerm* use(variableInfo* v) { return locationTerm(at_(v)); }

  eClauseInfo* clause = eClauseInfo::_new(ctx, at(1, 1));
  variableInfo* x = variableNamed(u"X");
  variableInfo* y = variableNamed(u"Y");
};

TEST_F(parametrizedTraversalTest, TheDefaultsReachEveryTermButTheArgumentsOfTypeLibAndTheTypesOfTerms) {
  auto* z = variableNamed(u"Z");
  auto* w = variableNamed(u"W");
  auto* closure = eAnonymousPredicateTermInfo::_new(ctx, at(1, 1), u"anonymous");
  closure->predicateDeclaration(predicate(u"closure"));
  auto* integralWithBound =
      make<T::integralType>(ctx, eIntegralTypeInfo::_new(ctx, at(1, 1)), std::nullopt,
                            make<eRange>(ctx, use(w), integral(9)), integral(32));
  const eTerm* body = andTerm(
      make<E::typeLib>(ctx, eTermInfo::_new(ctx, at(1, 1)), make<eTypeName>(ctx, eTypeNameInfo::_new(ctx, at(1, 1)),
                                                                             make<eScopeExprOpt::noScope>(ctx),
                                                                             folded(u"t"), u"t"),
                       eTree::makeList(ctx, {use(w)})),
      andTerm(make<E::hasDomainTerm>(ctx, eFormulaInfo::_new(ctx, at(1, 1)), integralWithBound, use(x)),
              andTerm(make<E::conversionOperation>(ctx, eConversionInfo::_new_Convert(ctx, at(1, 1)), integralWithBound,
                                                   use(y)),
                      make<E::anonymousPredicateTerm>(ctx, closure, std::optional(eTree::makeList(ctx, {use(z)})),
                                                      use(w), use(x)))));
  useCounter visitor(ctx);
  firstPassParameter parameter;
  visitor.self().visit_eTerm(body, parameter);
  EXPECT_EQ(visitor.met, (std::vector<std::u16string>{u"X", u"Y", u"Z", u"X", u"W"}))
      << "closure or not: arguments, body, result";
  EXPECT_EQ(parameter.getUseNumber(w), 1u);

  useCounter types(ctx);
  types.self().visit_type(integralWithBound, parameter);
  EXPECT_EQ(types.met, std::vector<std::u16string>{u"W"}) << "visit_type reaches the terms inside a type";
}

TEST_F(parametrizedTraversalTest, ASharedTermIsVisitedOncePerTraversalObject) {
  auto* shared = eTermReferenceInfo::_private_new(ctx, use(x));
  const eTerm* body = andTerm(make<E::termReference>(ctx, shared), make<E::termReference>(ctx, shared));
  firstPassParameter parameter;
  useCounter a(ctx), b(ctx);
  a.self().visit_eTerm(body, parameter);
  EXPECT_EQ(parameter.getUseNumber(x), 1u) << "met twice, entered once";
  a.self().visit_eTerm(body, parameter);
  EXPECT_EQ(parameter.getUseNumber(x), 1u) << "still labelled by the same object";
  b.self().visit_eTerm(body, parameter);
  EXPECT_EQ(parameter.getUseNumber(x), 2u) << "another object";
  a.self().visit_eTerm(body, parameter);
  EXPECT_EQ(parameter.getUseNumber(x), 3u) << "relabelled by the other object";
  shared->resetVisitLabel();
  a.self().visit_eTerm(body, parameter);
  EXPECT_EQ(parameter.getUseNumber(x), 4u) << "label reset";
  EXPECT_EQ(shared->visitLabel(), a.visitLabel());
}

TEST_F(parametrizedTraversalTest, ThePlainRewriteIsAnEqualCopyOfNewNodesSharingTheInformation) {
  auto* shared = eTermReferenceInfo::_private_new(ctx, unify(use(x), integral(1)));
  auto* p = named(u"p", predicate(u"p"));
  const eTerm* body = andTerm(make<E::termReference>(ctx, shared),
                              andTerm(call(p, {use(x), make<E::termReference>(ctx, shared)}),
                                      make<E::commonCase>(ctx, eBaseInfo::_new(ctx, at(1, 1)), at_(y),
                                                          eTree::makeList(ctx, {make<eCaseMatch>(
                                                                                   ctx,
                                                                                   make<eMatch::matchLiteral>(
                                                                                       ctx, make<eLiteral::integral>(
                                                                                                ctx, basicTypes::compileTimeInt_ex{1, false})),
                                                                                   succeed())}),
                                                          fail())));
  const eTerm* sharedBefore = shared->term();
  parametrizedRewriterSupport rewriter(ctx);
  dummyPhaseParameter never;
  const eTerm* copy = rewriter.self().visit_eTerm(body, never);
  EXPECT_NE(copy, body);
  EXPECT_TRUE(eTree::equalValues(copy, body));
  EXPECT_EQ(copy->as<E::andTerm>()->info, body->as<E::andTerm>()->info);
  EXPECT_NE(shared->term(), sharedBefore) << "the shared term was rewritten and stored back";
  EXPECT_EQ(shared->visitLabel(), rewriter.visitLabel());
  EXPECT_EQ(rewriter.self().visit_eTerm(eTree::noTerm(), never), eTree::noTerm());
}

TEST_F(parametrizedTraversalTest, ARewriteReadsThePassParameterAtEveryLocation) {
  auto* p = named(u"p", predicate(u"p"));
  auto* xAt = at_(x);
  auto* yAt = at_(y);
  secondPassParameter parameter;
  parameter.addExcessive(xAt, yAt);
  const eTerm* body = andTerm(make<E::bind>(ctx, eBaseInfo::_new(ctx, at(1, 1)), at_(x), integral(1)),
                              call(p, {use(x), make<E::factOperation>(ctx, eTermInfo::_new(ctx, at(1, 1)), use(x),
                                                                      make<eFactLocation::location>(ctx, at_(x)),
                                                                      succeed(), eFactOperationKind::assertionZ)}));
  excessiveReplacer rewriter(ctx);
  const eTerm* rewritten = rewriter.self().visit_eTerm(body, parameter);
  useCounter after(ctx);
  firstPassParameter uses;
  after.self().visit_eTerm(rewritten, uses);
  EXPECT_EQ(after.met, (std::vector<std::u16string>{u"Y", u"Y", u"Y", u"Y"}));
  auto copied = parameter.copy();
  EXPECT_EQ(copied->isExcessive(xAt), yAt);
}

TEST_F(parametrizedTraversalTest, EveryOperationOfTheDummyParameterRaises) {
  dummyPhaseParameter dummy;
  const eLocation* location = at_(x);
  const std::vector<std::pair<const char*, std::function<void()>>> calls = {
      {"addVariableInfoBind", [&] { dummy.addVariableInfoBind(x); }},
      {"isVariableInfoBindedOnce", [&] { dummy.isVariableInfoBindedOnce(x); }},
      {"disableVariableAdditional", [&] { dummy.disableVariableAdditional(); }},
      {"enableVariableAdditional", [&] { dummy.enableVariableAdditional(); }},
      {"addVariableUsed", [&] { dummy.addVariableUsed(x); }},
      {"getUseNumber", [&] { dummy.getUseNumber(x); }},
      {"getVariableList", [&] { dummy.getVariableList(); }},
      {"getExcessiveList", [&] { dummy.getExcessiveList(); }},
      {"addExcessive", [&] { dummy.addExcessive(location, location); }},
      {"isExcessive", [&] { dummy.isExcessive(location); }},
      {"addVariable", [&] { dummy.addVariable(location, integral(1)); }},
      {"copy", [&] { dummy.copy(); }},
      {"addVarBind", [&] { dummy.addVarBind(x); }},
      {"getBindList", [&] { dummy.getBindList(); }},
      {"getVarBind_nd", [&] { dummy.getVarBind_nd([](variableInfo*) {}); }},
      {"addVarUse", [&] { dummy.addVarUse(x); }},
      {"getUseList", [&] { dummy.getUseList(); }},
      {"getVarUse_nd", [&] { dummy.getVarUse_nd([](variableInfo*) {}); }},
      {"absorb", [&] { dummy.absorb(dummy); }},
      {"wasNonZarnikCCMeet", [&] { dummy.wasNonZarnikCCMeet(); }},
      {"setNonZarnikCCMeet", [&] { dummy.setNonZarnikCCMeet(); }},
  };
  EXPECT_EQ(calls.size(), 21u);
  for (auto& [operation, call] : calls) {
    try {
      call();
      ADD_FAILURE() << operation << " returned";
    } catch (const Exception& e) {
      EXPECT_EQ(e.kind(), u"exception::internal") << operation;
      EXPECT_EQ(e.extra(extraName::arguments), u"dummyPhaseParameter call") << operation;
      EXPECT_NE(e.position().function.find(operation), std::string::npos) << e.position().function;
    }
  }
}

TEST_F(parametrizedTraversalTest, APassParameterRaisesForAnotherPassesQuestion) {
  firstPassParameter first;
  secondPassParameter second;
  first.addVariableUsed(x);
  EXPECT_EQ(first.getUseNumber(x), 1u);
  EXPECT_EQ(second.isExcessive(at_(x)), nullptr);
  auto raises = [](const std::function<void()>& call) {
    try {
      call();
    } catch (const Exception& e) {
      return e.extra(extraName::arguments) == u"dummyPhaseParameter call";
    }
    return false;
  };
  EXPECT_TRUE(raises([&] { first.getBindList(); }));
  EXPECT_TRUE(raises([&] { first.disableVariableAdditional(); })) << "declared with the first pass, answered by the second";
  EXPECT_TRUE(raises([&] { second.getUseNumber(x); }));
  second.disableVariableAdditional();
  second.addVariable(at_(x), integral(1));
  EXPECT_TRUE(second.getVariableList().empty());

  // A traversal that asks the wrong parameter stops there.
  class binder : public parametrizedVisitorSupport {
   public:
    using parametrizedVisitorSupport::parametrizedVisitorSupport;
    void visit_eLocation(const eLocation*, phaseParameter& parameter) override { parameter.getBindList(); }
  } visitor(ctx);
  EXPECT_TRUE(raises([&] { visitor.self().visit_eTerm(use(x), first); }));
}

}  // namespace
}  // namespace zrk::compiler::testing
