// The term visitors: the order of the operations' calls for every
// alternative, with and without a state; shared terms; the loops that keep
// long chains and lists off the stack.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "compiler/eTree/TypeInfo/eTypeMetaVariableInfo.h"
#include "compiler/eTree/Visitors/eTermVisitor.h"
#include "compiler/eTree/Visitors/eTermVisitor_state.h"
#include "compiler/eTree/eTypeExpressionList.h"
#include "compiler/eTree/effectiveTypes.h"
#include "compiler/eTree/tests/eTreeFixture.h"

namespace zrk::compiler::testing {
namespace {

// The operation's name without its "visit_" prefix.
std::string shortName(const char* name) { return std::string(name).substr(6); }

// Records every operation's name, then walks on with the default.
class recordingVisitor : public eTermVisitorSupport {
 public:
  using eTermVisitorSupport::eTermVisitorSupport;
  std::string calls;

#define RECORD(name, parameters, arguments) \
  void name parameters override {           \
    note(#name);                            \
    default_##name arguments;               \
  }
  ZRK_TERM_VISITOR_LOOPS(RECORD)
  ZRK_TERM_VISITOR_ALTERNATIVES(RECORD)
  ZRK_TERM_VISITOR_LEAVES(RECORD)
#undef RECORD

 private:
  void note(const char* name) { calls += (calls.empty() ? "" : " ") + shortName(name); }
};

// The same with the record as the state.
class recordingStateVisitor : public eTermVisitor_stateSupport<std::string> {
 public:
  using eTermVisitor_stateSupport::eTermVisitor_stateSupport;

#define STATE_PARAMETERS(...) (__VA_ARGS__ __VA_OPT__(, ) std::string state)
#define STATE_ARGUMENTS(...) (__VA_ARGS__ __VA_OPT__(, ) noted(state, name_))
#define RECORD(name, parameters, arguments)               \
  std::string name STATE_PARAMETERS parameters override { \
    [[maybe_unused]] const char* name_ = #name;           \
    return default_##name STATE_ARGUMENTS arguments;      \
  }
  ZRK_TERM_VISITOR_LOOPS(RECORD)
  ZRK_TERM_VISITOR_ALTERNATIVES(RECORD)
  ZRK_TERM_VISITOR_LEAVES(RECORD)
  RECORD(visit_eFactLocation, (const eFactLocation* factLocation), (factLocation))
#undef RECORD
#undef STATE_ARGUMENTS
#undef STATE_PARAMETERS

 private:
  static std::string noted(const std::string& state, const char* name) {
    return state + (state.empty() ? "" : " ") + shortName(name);
  }
};

class termVisitorTest : public eTreeTest {
 protected:
  const eTerm* fail() { return make<eTerm::failTerm>(ctx, eBaseTermInfo::_new(ctx, at(1, 1))); }
  const eTerm* succeed() { return make<eTerm::succeedTerm>(ctx, eBaseTermInfo::_new(ctx, at(1, 1))); }
  const eTerm* cut() { return make<eTerm::cutTerm>(ctx, eBaseTermInfo::_new(ctx, at(1, 1))); }
  const eLocation* variable() {
    return make<eLocation::variableName>(ctx, eVariableInfo::_new(ctx, at(1, 1)), intern(u"x"), u"X");
  }
  const eTerm* x() { return make<eTerm::location>(ctx, eTermInfo::_new(ctx, at(1, 1)), variable()); }
  const eLiteral* one() { return make<eLiteral::integral>(ctx, basicTypes::compileTimeInt_ex{1, false}); }
  const eTerm* c() { return make<eTerm::constant>(ctx, eTermInfo::_new(ctx, at(1, 1)), one()); }
  eFormulaInfo* formula() { return eFormulaInfo::_new(ctx, at(1, 1)); }
  eTermInfo* info() { return eTermInfo::_new(ctx, at(1, 1)); }
  eUnifyTermInfo* unifyInfo() { return eUnifyTermInfo::_new_user(ctx, at(1, 1), false); }
  const eSelector* selector() { return make<eSelector>(ctx, eNamedTermInfo::_new(ctx, at(1, 1)), intern(u"p"), u"p"); }
  const eFunctor* functor() { return make<eFunctor>(ctx, eNamedTermInfo::_new(ctx, at(1, 1)), intern(u"f"), u"f"); }
  const eTypeName* name() {
    return make<eTypeName>(ctx, eTypeNameInfo::_new(ctx, at(1, 1)), make<eScopeExprOpt::noScope>(ctx), intern(u"d"),
                           u"d");
  }
  const eTypeExpression* named() { return make<T::typeName>(ctx, name()); }
  template <class... Terms>
  List<const eTerm*> terms(Terms... t) {
    return eTree::makeList<const eTerm*>(ctx, {t...});
  }

  std::string plainCalls(const eTerm* term) {
    recordingVisitor v(ctx);
    static_cast<eTermVisitor&>(v).visit_eTerm(term);
    return v.calls;
  }
  std::string stateCalls(const eTerm* term) {
    recordingStateVisitor v(ctx);
    return static_cast<eTermVisitor_state<std::string>&>(v).visit_eTerm(term, "");
  }
  std::string plainTypeCalls(const eTypeExpression* type) {
    recordingVisitor v(ctx);
    static_cast<eTermVisitor&>(v).visit_eTypeExpression(type);
    return v.calls;
  }
};

TEST_F(termVisitorTest, EveryAlternativeReachesItsOperationAndItsChildrenInOrder) {
  auto* anonymous = eAnonymousPredicateTermInfo::_new(ctx, at(1, 1), u"anonymous");
  auto* closure = eAnonymousPredicateTermInfo::_new(ctx, at(1, 1), u"anonymous");
  closure->predicateDeclaration(domain(u"closure", eTree::noTypeExpression()));
  closure->addCaptured(x());
  closure->addCaptured(c());
  auto caseList =
      eTree::makeList<const eCaseMatch*>(ctx, {make<eCaseMatch>(ctx, make<eMatch::matchLiteral>(ctx, one()), fail())});
  struct row {
    const char* alternative;
    const eTerm* term;
    const char* calls;
  };
  const row rows[] = {
      {"noTerm", eTree::noTerm(), "eTerm noTerm"},
      {"failTerm", fail(), "eTerm failTerm"},
      {"succeedTerm", succeed(), "eTerm succeedTerm"},
      {"cutTerm", cut(), "eTerm cutTerm"},
      {"erroneousValue", make<eTerm::erroneousValue>(ctx, eBaseInfo::_new(ctx, at(1, 1))), "eTerm erroneousValue"},
      {"typeExpressionTerm", make<eTerm::typeExpressionTerm>(ctx, eBaseInfo::_new(ctx, at(1, 1)), named()),
       "eTerm termTypeExpression"},
      {"literalMatch", make<eTerm::literalMatch>(ctx, unifyInfo(), variable(), one()),
       "eTerm literalMatch eLocation eLiteral"},
      {"commonCase", make<eTerm::commonCase>(ctx, eBaseInfo::_new(ctx, at(1, 1)), variable(), caseList, succeed()),
       "eTerm commonCase eLocation caseMatchList eMatch eLiteral eTerm "
       "failTerm caseMatchList eTerm succeedTerm"},
      {"functorMatch", make<eTerm::functorMatch>(ctx, unifyInfo(), variable(), functor()),
       "eTerm functorMatch eLocation"},
      {"bind", make<eTerm::bind>(ctx, eBaseInfo::_new(ctx, at(1, 1)), variable(), c()),
       "eTerm bind eLocation eTerm constant eLiteral"},
      {"unify", make<eTerm::unify>(ctx, unifyInfo(), x(), c()),
       "eTerm unify eTerm location eLocation eTerm constant eLiteral"},
      {"cutScope", make<eTerm::cutScope>(ctx, formula(), cut()), "eTerm cutScope eTerm cutTerm"},
      {"andTerm", make<eTerm::andTerm>(ctx, formula(), fail(), succeed()),
       "eTerm andTerm eTerm failTerm eTerm succeedTerm"},
      {"orTerm", make<eTerm::orTerm>(ctx, formula(), fail(), succeed()),
       "eTerm orTerm eTerm failTerm eTerm succeedTerm"},
      {"notTerm", make<eTerm::notTerm>(ctx, formula(), fail()), "eTerm notTerm eTerm failTerm"},
      {"ifThenElseTerm", make<eTerm::ifThenElseTerm>(ctx, formula(), fail(), succeed(), cut()),
       "eTerm ifThenElseTerm eTerm failTerm eTerm succeedTerm eTerm cutTerm"},
      {"foreachTerm", make<eTerm::foreachTerm>(ctx, formula(), fail(), succeed()),
       "eTerm forEach eTerm failTerm eTerm succeedTerm"},
      {"hasDomainTerm", make<eTerm::hasDomainTerm>(ctx, formula(), named(), c()),
       "eTerm hasDomain eTypeExpression eTypeName eTerm constant eLiteral"},
      {"trapTerm", make<eTerm::trapTerm>(ctx, formula(), fail(), variable(), succeed()),
       "eTerm trapTerm eTerm failTerm eLocation eTerm succeedTerm"},
      {"finallyTerm", make<eTerm::finallyTerm>(ctx, formula(), fail(), succeed()),
       "eTerm finallyTerm eTerm failTerm eTerm succeedTerm"},
      {"location", x(), "eTerm location eLocation"},
      {"namedTerm", make<eTerm::namedTerm>(ctx, info(), make<eScopeExprOpt::noScope>(ctx), selector()),
       "eTerm namedTerm"},
      {"objectSelectorApplication", make<eTerm::objectSelectorApplication>(ctx, info(), x(), selector()),
       "eTerm objectSelectorApplication eTerm location eLocation"},
      {"termApplication",
       make<eTerm::termApplication>(ctx, eApplicationInfo::_new(ctx, at(1, 1)), x(), terms(c(), fail())),
       "eTerm termApplication eTerm location eLocation eTerm_list eTerm "
       "constant eLiteral eTerm_list eTerm failTerm "
       "eTerm_list"},
      {"box", make<eTerm::box>(ctx, info(), c()), "eTerm box eTerm constant eLiteral"},
      {"unbox", make<eTerm::unbox>(ctx, info(), c()), "eTerm unbox eTerm constant eLiteral"},
      {"typeLib", make<eTerm::typeLib>(ctx, info(), name(), terms(c())),
       "eTerm typeLib eTypeName eTerm_list eTerm constant eLiteral eTerm_list"},
      {"childThis", make<eTerm::childThis>(ctx, info(), variable()), "eTerm childThis eLocation"},
      {"findallOperation", make<eTerm::findallOperation>(ctx, info(), c(), fail()),
       "eTerm findallOperation eTerm constant eLiteral eTerm failTerm"},
      {"toBooleanOperation", make<eTerm::toBooleanOperation>(ctx, info(), fail()),
       "eTerm toBooleanOperation eTerm failTerm"},
      {"constant", c(), "eTerm constant eLiteral"},
      {"constant of a predicate literal",
       make<eTerm::constant>(ctx, info(), make<eLiteral::predicate>(ctx, x(), selector())),
       "eTerm constant eLiteral location eLocation"},
      {"constant of a binary literal", make<eTerm::constant>(ctx, info(), make<eLiteral::binary>(ctx, terms(c()))),
       "eTerm constant eLiteral eTerm constant eLiteral eTerm_list"},
      {"boundnessOperation",
       make<eTerm::boundnessOperation>(ctx, eBoundnessInfo::_new_free(ctx, at(1, 1)),
                                       eVariableInfo::_new(ctx, at(1, 1)), intern(u"x"), u"X"),
       "eTerm boundnessOperation"},
      {"conversionOperation",
       make<eTerm::conversionOperation>(ctx, eConversionInfo::_new_Convert(ctx, at(1, 1)), named(), c()),
       "eTerm conversionOperation eTypeExpression eTypeName eTerm constant "
       "eLiteral"},
      {"termReference", eTools::mk_termReference(ctx, c()), "eTerm termReference eTerm constant eLiteral"},
      {"anonymousPredicateTerm",
       make<eTerm::anonymousPredicateTerm>(ctx, anonymous, std::optional(terms(x())), c(), fail()),
       "eTerm anonymousPredicateTerm eTerm_list eTerm location eLocation "
       "eTerm_list eTerm failTerm eTerm constant "
       "eLiteral"},
      {"anonymousPredicateTerm without arguments",
       make<eTerm::anonymousPredicateTerm>(ctx, anonymous, std::optional<List<const eTerm*>>(), c(), fail()),
       "eTerm anonymousPredicateTerm eTerm failTerm eTerm constant eLiteral"},
      {"anonymousPredicateTerm closure",
       make<eTerm::anonymousPredicateTerm>(ctx, closure, std::optional(terms(x())), c(), fail()),
       "eTerm anonymousPredicateTerm eTerm location eLocation eTerm_list eTerm "
       "constant eLiteral eTerm_list"},
  };
  for (const row& r : rows) {
    EXPECT_EQ(plainCalls(r.term), r.calls) << r.alternative;
    EXPECT_EQ(stateCalls(r.term), r.calls) << r.alternative;
  }
}

TEST_F(termVisitorTest, AFactLocationIsVisitedFirstWithoutStateAndBeforeTheContinuationWithIt) {
  auto* term = make<eTerm::factOperation>(ctx, info(), fail(), make<eFactLocation::location>(ctx, variable()),
                                          succeed(), eFactOperationKind::assertionA);
  EXPECT_EQ(plainCalls(term), "eTerm factOperation eLocation eTerm failTerm eTerm succeedTerm");
  EXPECT_EQ(stateCalls(term),
            "eTerm factOperation eTerm failTerm "
            "eFactLocation eLocation eTerm succeedTerm");
  auto* withoutLocation = make<eTerm::factOperation>(ctx, info(), fail(), make<eFactLocation::noLocation>(ctx),
                                                     succeed(), eFactOperationKind::factCall);
  EXPECT_EQ(plainCalls(withoutLocation), "eTerm factOperation eTerm failTerm eTerm succeedTerm");
  EXPECT_EQ(stateCalls(withoutLocation), "eTerm factOperation eTerm failTerm eFactLocation eTerm succeedTerm");
}

TEST_F(termVisitorTest, TypeExpressionsVisitWhatTheirAlternativeCovers) {
  auto bound = eTools::mk_eTypeMetaVariable(ctx, u"T");
  actionEventSource undo;
  ASSERT_TRUE(bound.info->trySetType(undo, named()));
  auto unbound = eTools::mk_eTypeMetaVariable(ctx, u"T");
  auto* range = make<eRange>(ctx, c(), c());
  auto types = eTree::makeList<const eTypeExpression*>(ctx, {variableType(u"A")});
  struct row {
    const char* alternative;
    const eTypeExpression* type;
    const char* calls;
  };
  const row rows[] = {
      {"formallyNamedType", make<T::formallyNamedType>(ctx, named(), u"F"),
       "eTypeExpression eTypeExpression eTypeName"},
      {"typeName", named(), "eTypeExpression eTypeName"},
      {"typeVariable", variableType(u"A"), "eTypeExpression"},
      {"bound meta-variable", bound.type, "eTypeExpression eTypeExpression eTypeName"},
      {"unbound meta-variable", unbound.type, "eTypeExpression"},
      {"typeApplication", make<T::typeApplication>(ctx, name(), types),
       "eTypeExpression eTypeName eTypeExpression_list eTypeExpression "
       "eTypeExpression_list"},
      {"arrowType",
       eTools::mk_arrowType(ctx, at(1, 1), eTree::makeList(ctx, {named()}), eTree::noTypeExpression(),
                            predicateMode::pm_procedure, CallingConvention::cc_zarnik),
       "eTypeExpression eTypeExpression_list eTypeExpression eTypeName "
       "eTypeExpression_list eTypeExpression"},
      {"integralType",
       make<T::integralType>(ctx, eIntegralTypeInfo::_new(ctx, at(1, 1)), std::optional(name()), range, c()),
       "eTypeExpression eTypeName eTerm constant eLiteral eTerm constant "
       "eLiteral eTerm constant eLiteral"},
      {"floatType", make<T::floatType>(ctx, eFloatTypeInfo::_new(ctx, at(1, 1)), std::nullopt, range, c()),
       "eTypeExpression eTerm constant eLiteral eTerm constant eLiteral eTerm "
       "constant eLiteral"},
      {"compoundType", make<T::compoundType>(ctx, List<const eMemberDeclaration*>(), c()),
       "eTypeExpression eTerm constant eLiteral"},
      {"builtInType", builtIn(basicTypes::unifyOperationKind::unifyAs_Signed, 4, eTree::typeKind::signedIntegralType),
       "eTypeExpression"},
      {"boxType", make<T::boxType>(ctx, named()), "eTypeExpression eTypeExpression eTypeName"},
      {"typeLibType", make<T::typeLibType>(ctx, named()), "eTypeExpression eTypeExpression eTypeName"},
      {"objectType", make<T::objectType>(ctx, &testScope, types),
       "eTypeExpression eTypeExpression_list eTypeExpression "
       "eTypeExpression_list"},
      {"noTypeExpression", eTree::noTypeExpression(), "eTypeExpression"},
  };
  for (const row& r : rows) EXPECT_EQ(plainTypeCalls(r.type), r.calls) << r.alternative;
}

TEST_F(termVisitorTest, AnOpenArgumentListRaisesItsError) {
  auto* arrow = make<T::arrowType>(ctx, eArrowTypeInfo::_new_instance(ctx, at(1, 1)), eTypeExpressionList::_free(ctx),
                                   make<eEllipsisType::noEllipsis>(ctx), eTree::noTypeExpression(),
                                   make<eFlowPattern::allIn>(ctx, at(1, 1)));
  try {
    plainTypeCalls(arrow);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.extra(u"Arguments").value_or(u""), u"eTypeExpressionList contains a free element");
  }
}

// Counts shared-term entries.
class referenceCounter : public eTermVisitorSupport {
 public:
  using eTermVisitorSupport::eTermVisitorSupport;
  int entered = 0;
  void visit_constant(eTermInfo* info, const eLiteral* literal) override {
    ++entered;
    default_visit_constant(info, literal);
  }
};

TEST_F(termVisitorTest, ASharedTermIsEnteredOncePerVisitorInARow) {
  auto* reference = eTools::mk_termReference(ctx, c());
  auto* again = make<eTerm::termReference>(ctx, reference->as<eTerm::termReference>()->info);
  auto* body = make<eTerm::andTerm>(ctx, formula(), reference, again);
  referenceCounter first(ctx), second(ctx);
  static_cast<eTermVisitor&>(first).visit_eTerm(body);
  EXPECT_EQ(first.entered, 1);
  static_cast<eTermVisitor&>(first).visit_eTerm(body);
  EXPECT_EQ(first.entered, 1) << "the label stays after the traversal";
  static_cast<eTermVisitor&>(second).visit_eTerm(body);
  EXPECT_EQ(second.entered, 1);
  static_cast<eTermVisitor&>(first).visit_eTerm(reference);
  EXPECT_EQ(first.entered, 2) << "another visitor relabelled it";
  reference->as<eTerm::termReference>()->info->resetVisitLabel();
  static_cast<eTermVisitor&>(first).visit_eTerm(reference);
  EXPECT_EQ(first.entered, 3) << "a reset label lets the same visitor in";
}

// An override that works after the default: the chain's tail is visited
// before the override's own work ends.
class bracketingVisitor : public eTermVisitorSupport {
 public:
  explicit bracketingVisitor(eTreeContext& ctx) : eTermVisitorSupport(ctx), ctx_(ctx) {}
  std::string calls;
  void visit_andTerm(eFormulaInfo* info, const eTerm* first, const eTerm* second) override {
    calls += "(";
    default_visit_andTerm(info, first, second);
    calls += ")";
  }
  void visit_failTerm(eBaseTermInfo*) override { calls += "f"; }
  // A cut visits a fail term of its own through the object.
  void visit_cutTerm(eBaseTermInfo* info) override {
    calls += "!";
    self().visit_eTerm(make<eTerm::failTerm>(ctx_, info));
  }
  eTreeContext& ctx_;
  void visit_succeedTerm(eBaseTermInfo*) override { calls += "s"; }
};

TEST_F(termVisitorTest, AnOverrideWorkingAfterTheDefaultSeesTheWholeSubtreeFirst) {
  auto* body = make<eTerm::andTerm>(
      ctx, formula(), fail(),
      make<eTerm::andTerm>(ctx, formula(), succeed(), make<eTerm::orTerm>(ctx, formula(), fail(), cut())));
  bracketingVisitor v(ctx);
  v.self().visit_eTerm(body);
  EXPECT_EQ(v.calls, "(f(sf!f))");
}

// Notes the lowest and highest stack address at which a goal is visited.
class depthProbe : public eTermVisitorSupport {
 public:
  using eTermVisitorSupport::eTermVisitorSupport;
  int goals = 0;
  uintptr_t lowest = UINTPTR_MAX, highest = 0;
  void visit_succeedTerm(eBaseTermInfo*) override {
    char here;
    auto address = reinterpret_cast<uintptr_t>(&here);
    lowest = std::min(lowest, address);
    highest = std::max(highest, address);
    ++goals;
  }
};

// The leaves in the order the plain visitor meets them, nothing else
// overridden but a marker on entering a disjunction's second child; a
// negation is noted as 'n' before its goal.
class leafOrder : public eTermVisitorSupport {
 public:
  using eTermVisitorSupport::eTermVisitorSupport;
  std::string leaves;
  void visit_failTerm(eBaseTermInfo*) override { leaves += "f"; }
  void visit_succeedTerm(eBaseTermInfo*) override { leaves += "s"; }
  void visit_cutTerm(eBaseTermInfo*) override { leaves += "c"; }
  void visit_notTerm(eFormulaInfo* info, const eTerm* goal) override {
    leaves += "n";
    default_visit_notTerm(info, goal);
  }
  void visit_orTerm(eFormulaInfo* info, const eTerm* first, const eTerm* second) override {
    leaves += "|";
    default_visit_orTerm(info, first, second);
  }
};

// The leaves as the state visitor threads its state through them.
class leafStateOrder : public eTermVisitor_stateSupport<std::string> {
 public:
  using eTermVisitor_stateSupport::eTermVisitor_stateSupport;
  std::string visit_failTerm(eBaseTermInfo*, std::string state) override { return state + "f"; }
  std::string visit_succeedTerm(eBaseTermInfo*, std::string state) override { return state + "s"; }
  std::string visit_cutTerm(eBaseTermInfo*, std::string state) override { return state + "c"; }
};

// A state visitor counting goals.
class goalCounter : public eTermVisitor_stateSupport<int> {
 public:
  using eTermVisitor_stateSupport::eTermVisitor_stateSupport;
  int visit_succeedTerm(eBaseTermInfo*, int count) override { return count + 1; }
};

TEST_F(termVisitorTest, LongConjunctionsDisjunctionsAndListsTakeConstantStack) {
  constexpr int length = 100000;
  const eTerm* conjunction = succeed();
  const eTerm* disjunction = succeed();
  ListBuilder arguments(ctx.arena());
  for (int i = 1; i < length; ++i) {
    conjunction = make<eTerm::andTerm>(ctx, formula(), succeed(), conjunction);
    disjunction = make<eTerm::orTerm>(ctx, formula(), succeed(), disjunction);
    arguments.append(succeed());
  }
  arguments.append(succeed());
  auto* call =
      make<eTerm::termApplication>(ctx, eApplicationInfo::_new(ctx, at(1, 1)), x(), arguments.list<const eTerm*>());
  for (const eTerm* term : {conjunction, disjunction, static_cast<const eTerm*>(call)}) {
    depthProbe probe(ctx);
    static_cast<eTermVisitor&>(probe).visit_eTerm(term);
    EXPECT_EQ(probe.goals, length);
    EXPECT_LT(probe.highest - probe.lowest, 4096u);
    goalCounter counter(ctx);
    EXPECT_EQ(static_cast<eTermVisitor_state<int>&>(counter).visit_eTerm(term, 0), length);
  }
}

// The translator nests conjunctions on the left as well: first children
// are walked from the loop too, their second children visited after them.
TEST_F(termVisitorTest, ChainsNestedOnTheLeftTakeConstantStackInOrder) {
  constexpr int length = 100000;
  const eTerm* conjunction = succeed();
  const eTerm* disjunction = succeed();
  for (int i = 1; i < length; ++i) {
    conjunction = make<eTerm::andTerm>(ctx, formula(), conjunction, succeed());
    disjunction = make<eTerm::orTerm>(ctx, formula(), disjunction, succeed());
  }
  for (const eTerm* term : {conjunction, disjunction}) {
    depthProbe probe(ctx);
    probe.self().visit_eTerm(term);
    EXPECT_EQ(probe.goals, length);
    EXPECT_LT(probe.highest - probe.lowest, 4096u);
    goalCounter counter(ctx);
    EXPECT_EQ(counter.self().visit_eTerm(term, 0), length);
  }
  // Mixed nesting, with a term met inside a deferred one: the leaves in
  // source order, and a state threaded through them in that order.
  auto* mixed = make<eTerm::andTerm>(
      ctx, formula(), make<eTerm::andTerm>(ctx, formula(), fail(), make<eTerm::notTerm>(ctx, formula(), cut())),
      make<eTerm::orTerm>(ctx, formula(), make<eTerm::orTerm>(ctx, formula(), succeed(), fail()),
                          make<eTerm::andTerm>(ctx, formula(), succeed(), cut())));
  leafStateOrder threaded(ctx);
  EXPECT_EQ(threaded.self().visit_eTerm(mixed, ""), "fcsfsc");
  leafOrder order(ctx);
  order.self().visit_eTerm(mixed);
  EXPECT_EQ(order.leaves, "fnc||sfsc");
}

}  // namespace
}  // namespace zrk::compiler::testing
