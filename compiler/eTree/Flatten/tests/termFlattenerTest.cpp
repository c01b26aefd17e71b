// The term flattener on hand-built bodies: where pre-terms land, in which
// order, what the defaults rebuild, and chains and lists of any length.
#include "compiler/eTree/ClauseInfo/eTermReferenceInfo.h"
#include "compiler/eTree/Flatten/tests/callLifter.h"
#include "compiler/eTree/eTreeEquality.h"
#include "compiler/eTree/tests/eToolsFixture.h"

namespace zrk::compiler::testing {
namespace {

class termFlattenerTest : public eToolsTest {
 protected:
  const eTerm* goal(std::u16string_view name, std::initializer_list<const eTerm*> arguments = {}) {
    return call(named(name), arguments);
  }
  const eTerm* x() { return locationTerm(variable(u"X")); }
  // The flattened body's shape.
  std::string flat(const eTerm* body) {
    callLifter lifter(ctx);
    return shapeOf(lifter.self().visit_eTerm(body));
  }
};

TEST_F(termFlattenerTest, PreTermsStandBeforeTheConjunctThatHoldsThemInArgumentOrder) {
  struct row {
    const char* what;
    const eTerm* body;
    const char* flattened;
  };
  const row rows[] = {
      {"one argument", goal(u"q", {goal(u"f")}), "(Vf = f(), q(Vf))"},
      {"arguments in order", goal(u"q", {goal(u"f1"), x(), goal(u"f2")}), "((Vf1 = f1(), Vf2 = f2()), q(Vf1, X, Vf2))"},
      {"inside the second conjunct", andTerm(goal(u"a"), goal(u"q", {goal(u"f")})), "(a(), (Vf = f(), q(Vf)))"},
      {"nested calls, inner first", goal(u"q", {goal(u"f1", {goal(u"f2")})}), "((Vf2 = f2(), Vf1 = f1(Vf2)), q(Vf1))"},
      {"the function's before the arguments'",
       call(goal(u"f0"), {goal(u"f1")}), "((Vf0 = f0(), Vf1 = f1()), Vf0(Vf1))"},
      {"a bind's value threads to the bind",
       andTerm(goal(u"a"), make<E::bind>(ctx, eBaseInfo::_new(ctx, at(1, 1)), variable(u"Y"), goal(u"q", {goal(u"f")}))),
       "(a(), (Vf = f(), Y := q(Vf)))"},
      {"unify: the right operand's first", unify(goal(u"f1"), goal(u"f2")), "((Vf2 = f2(), Vf1 = f1()), Vf1 = Vf2)"},
      {"each goal of a construct by itself",
       make<E::ifThenElseTerm>(ctx, eFormulaInfo::_new(ctx, at(1, 1)), goal(u"c", {goal(u"f1")}), goal(u"a"),
                               make<E::notTerm>(ctx, eFormulaInfo::_new(ctx, at(1, 1)), goal(u"q", {goal(u"f2")}))),
       "if (Vf1 = f1(), c(Vf1)) then a() else not((Vf2 = f2(), q(Vf2)))"},
      {"nothing collected", andTerm(goal(u"a"), unify(x(), integral(1))), "(a(), X = 1)"},
      {"a body nested as the translation nests it",
       andTerm(andTerm(unify(x(), integral(1)), goal(u"q", {goal(u"f1"), goal(u"f2")})), goal(u"q", {x(), x()})),
       "((X = 1, ((Vf1 = f1(), Vf2 = f2()), q(Vf1, Vf2))), q(X, X))"},
  };
  for (const row& r : rows) EXPECT_EQ(flat(r.body), r.flattened) << r.what;
}

TEST_F(termFlattenerTest, FactOperationsKeepTheContinuationsPreTermsOnlyWithAFactLocation) {
  auto operation = [&](bool withLocation) {
    const eFactLocation* location = withLocation ? static_cast<const eFactLocation*>(
                                                       make<eFactLocation::location>(ctx, variable(u"F")))
                                                 : make<eFactLocation::noLocation>(ctx);
    return make<E::factOperation>(ctx, eTermInfo::_new(ctx, at(1, 1)), goal(u"fact", {goal(u"f1")}), location,
                                  goal(u"k", {goal(u"f2")}), eFactOperationKind::assertionZ);
  };
  EXPECT_EQ(flat(operation(false)), "((Vf2 = f2(), Vf1 = f1()), assertionZ(fact(Vf1), k(Vf2)))");
  EXPECT_EQ(flat(operation(true)), "(Vf1 = f1(), assertionZ(fact(Vf1), (Vf2 = f2(), k(Vf2))))");
}

TEST_F(termFlattenerTest, ThePlainFlatteningIsAnEqualCopyOfNewNodes) {
  auto* p = named(u"p", predicate(u"p"));
  const eTerm* bodies[] = {
      andTerm(unify(x(), integral(1)), call(p, {x(), integral(2)})),
      make<E::orTerm>(ctx, eFormulaInfo::_new(ctx, at(1, 1)), fail(), cut()),
      make<E::findallOperation>(ctx, eTermInfo::_new(ctx, at(1, 1)), x(), call(p, {x()})),
      make<E::trapTerm>(ctx, eFormulaInfo::_new(ctx, at(1, 1)), call(p, {}), variable(u"E"), succeed()),
      make<E::cutScope>(ctx, eFormulaInfo::_new(ctx, at(1, 1)), andTerm(cut(), fail())),
      make<E::constant>(ctx, eTermInfo::_new(ctx, at(1, 1)),
                        make<eLiteral::binary>(ctx, eTree::makeList(ctx, {integral(7), integral(8)}))),
  };
  for (auto* body : bodies) {
    eTermFlattenerSupport flattener(ctx);
    const eTerm* copy = flattener.self().visit_eTerm(body);
    EXPECT_NE(copy, body);
    EXPECT_TRUE(eTree::equalValues(copy, body)) << shapeOf(body);
  }
  eTermFlattenerSupport flattener(ctx);
  EXPECT_EQ(flattener.self().visit_eTerm(eTree::noTerm()), eTree::noTerm());
}

TEST_F(termFlattenerTest, TypeLibArgumentsAndClosureBodiesAreNotFlattened) {
  auto* typeLibrary =
      make<E::typeLib>(ctx, eTermInfo::_new(ctx, at(1, 1)),
                       make<eTypeName>(ctx, eTypeNameInfo::_new(ctx, at(1, 1)), make<eScopeExprOpt::noScope>(ctx),
                                       folded(u"t"), u"t"),
                       eTree::makeList(ctx, {goal(u"f")}));
  callLifter lifter(ctx);
  auto* original = goal(u"q", {typeLibrary});
  const eTerm* flattened = lifter.self().visit_eTerm(original);
  EXPECT_EQ(lifter.lifted, 0);
  EXPECT_TRUE(eTree::equalValues(flattened, original));

  auto* closure = eAnonymousPredicateTermInfo::_new(ctx, at(1, 1), u"anonymous");
  closure->predicateDeclaration(predicate(u"closure"));
  closure->addCaptured(goal(u"f1"));
  auto* body = goal(u"b", {goal(u"f2")});
  auto* anonymous = make<E::anonymousPredicateTerm>(ctx, closure, std::nullopt, eTree::noTerm(), body);
  EXPECT_EQ(flat(goal(u"q", {anonymous})), "(Vf1 = f1(), q(anonymous))");
  EXPECT_EQ(shapeOf(closure->capturedTerms().front()), "Vf1");
  auto* open = eAnonymousPredicateTermInfo::_new(ctx, at(1, 1), u"open");
  auto* notClosure = make<E::anonymousPredicateTerm>(ctx, open, std::nullopt, eTree::noTerm(), body);
  auto* rebuilt = [&] {
    callLifter l(ctx);
    return l.self().visit_eTerm(notClosure)->as<E::anonymousPredicateTerm>();
  }();
  EXPECT_EQ(shapeOf(rebuilt->body), "(Vf2 = f2(), b(Vf2))") << "the body flattened by itself";
}

// Counts the term references it meets.
class referenceCounter : public callLifter {
 public:
  using callLifter::callLifter;
  int references = 0;

 private:
  const eTerm* visit_termReference(eTermReferenceInfo* info, state& current) override {
    ++references;
    return default_visit_termReference(info, current);
  }
};

TEST_F(termFlattenerTest, ASharedTermIsFlattenedEachTimeItIsMet) {
  auto* shared = eTermReferenceInfo::_private_new(ctx, goal(u"q", {goal(u"f")}));
  auto* reference = make<E::termReference>(ctx, shared);
  referenceCounter lifter(ctx);
  const eTerm* flattened = lifter.self().visit_eTerm(andTerm(reference, reference));
  EXPECT_EQ(lifter.references, 2);
  // The second time the reference holds the first result, which has
  // nothing left to lift.
  EXPECT_EQ(shapeOf(flattened), "((Vf = f(), q(Vf)), q(Vf))");
  const eTerm* second = shared->term();
  lifter.self().visit_eTerm(reference);
  EXPECT_NE(shared->term(), second) << "no label: flattened again and stored";
  EXPECT_EQ(lifter.references, 3);
}

TEST_F(termFlattenerTest, LongChainsAndListsTakeConstantStack) {
  constexpr int length = 100000;
  const eTerm* body = succeed();
  ListBuilder arguments(ctx.arena());
  for (int i = 0; i < length; ++i) {
    body = make<E::andTerm>(ctx, eFormulaInfo::_new(ctx, at(1, 1)), unify(x(), integral(1)),
                            i % 2 ? body : make<E::orTerm>(ctx, eFormulaInfo::_new(ctx, at(1, 1)), fail(), body));
    arguments.append(integral(i));
  }
  eTermFlattenerSupport flattener(ctx);
  const eTerm* result = flattener.self().visit_eTerm(body);
  int conjuncts = 0;
  while (auto* conjunction = result->as<E::andTerm>()) {
    ++conjuncts;
    result = conjunction->second;
    if (auto* disjunction = result->as<E::orTerm>()) result = disjunction->second;
  }
  EXPECT_EQ(conjuncts, length);
  auto* longCall = call(named(u"p"), {});
  longCall = make<E::termApplication>(ctx, longCall->as<E::termApplication>()->info,
                                      longCall->as<E::termApplication>()->function, arguments.list<const eTerm*>());
  auto* flattened = flattener.self().visit_eTerm(longCall)->as<E::termApplication>();
  ASSERT_EQ(flattened->arguments.size(), std::size_t(length));
}

}  // namespace
}  // namespace zrk::compiler::testing
