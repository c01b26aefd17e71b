// The default term rewriter: structurally equal copies sharing the
// information, shared references rewritten once, closures' captured terms
// replaced, chains and lists of any length.
#include "compiler/eTree/Tools/eTermRewriter.h"
#include "compiler/eTree/eTreeEquality.h"
#include "compiler/eTree/tests/eToolsFixture.h"

namespace zrk::compiler::testing {
namespace {

// Replaces the integral 1 by 2 and counts the constants it rewrites.
class oneToTwo : public eTermRewriterSupport {
 public:
  using eTermRewriterSupport::eTermRewriterSupport;
  int constants = 0;

 private:
  const eTerm* visit_constant(eTermInfo* info, const eLiteral* literal) override {
    ++constants;
    auto* integral = literal->as<eLiteral::integral>();
    if (integral && integral->value.value == 1)
      return eTree::make<E::constant>(context(), info,
                                      eTree::make<eLiteral::integral>(context(), basicTypes::compileTimeInt_ex{2, false}));
    return default_visit_constant(info, literal);
  }
};

class eTermRewriterTest : public eToolsTest {
 protected:
  const eTerm* x() { return locationTerm(variable(u"X")); }
};

TEST_F(eTermRewriterTest, APlainRewriteIsAnEqualCopySharingTheInformation) {
  auto* p = named(u"p", predicate(u"p"));
  auto* f = make<T::formallyNamedType>(ctx, integer(), u"N");
  const eTerm* alternatives[] = {
      andTerm(unify(x(), integral(1)), call(p, {x(), integral(2)})),
      make<E::orTerm>(ctx, eFormulaInfo::_new(ctx, at(1, 1)), fail(), cut()),
      make<E::ifThenElseTerm>(ctx, eFormulaInfo::_new(ctx, at(1, 1)), succeed(), x(), eTree::noTerm()),
      make<E::notTerm>(ctx, eFormulaInfo::_new(ctx, at(1, 1)), call(p, {})),
      make<E::hasDomainTerm>(ctx, eFormulaInfo::_new(ctx, at(1, 1)), f, x()),
      make<E::typeExpressionTerm>(ctx, eBaseInfo::_new(ctx, at(1, 1)), integer()),
      make<E::trapTerm>(ctx, eFormulaInfo::_new(ctx, at(1, 1)), fail(), variable(u"E"), succeed()),
      make<E::factOperation>(ctx, eTermInfo::_new(ctx, at(1, 1)), call(p, {x()}),
                             make<eFactLocation::location>(ctx, variable(u"F")), succeed(),
                             eFactOperationKind::assertionZ),
      make<E::constant>(ctx, eTermInfo::_new(ctx, at(1, 1)),
                        make<eLiteral::binary>(ctx, eTree::makeList(ctx, {integral(7)}))),
      make<E::box>(ctx, eTermInfo::_new(ctx, at(1, 1)), make<E::unbox>(ctx, eTermInfo::_new(ctx, at(1, 1)), x())),
  };
  for (auto* term : alternatives) {
    eTermRewriterSupport rewriter(ctx);
    const eTerm* copy = rewriter.self().visit_eTerm(term);
    EXPECT_NE(copy, term) << text(eTree::text(term));
    EXPECT_TRUE(eTree::equalValues(copy, term)) << text(eTree::text(term));
  }
  eTermRewriterSupport rewriter(ctx);
  EXPECT_EQ(rewriter.self().visit_eTerm(eTree::noTerm()), eTree::noTerm());
  auto* location = x();
  auto* copy = rewriter.self().visit_eTerm(location)->as<E::location>();
  EXPECT_EQ(copy->value, location->as<E::location>()->value) << "locations are shared";
  EXPECT_EQ(copy->info, location->as<E::location>()->info);
}

TEST_F(eTermRewriterTest, ASharedTermIsRewrittenOnceAndBothReferencesSeeIt) {
  auto* shared = eTools::mk_termReference(ctx, integral(1));
  auto* info = shared->as<E::termReference>()->info;
  auto* other = make<E::termReference>(ctx, info);
  oneToTwo rewriter(ctx);
  auto* result = rewriter.self().visit_eTerm(andTerm(shared, other))->as<E::andTerm>();
  ASSERT_TRUE(result);
  EXPECT_EQ(rewriter.constants, 1);
  EXPECT_EQ(result->first->as<E::termReference>()->info, info);
  EXPECT_EQ(result->second->as<E::termReference>()->info, info);
  EXPECT_EQ(info->term()->as<E::constant>()->literal->as<eLiteral::integral>()->value.value, 2u);
}

TEST_F(eTermRewriterTest, AClosuresCapturedTermsAreReplacedInItsInformation) {
  auto* closure = eAnonymousPredicateTermInfo::_new(ctx, at(1, 1), u"anonymous");
  closure->predicateDeclaration(domain(u"closure", eTree::noTypeExpression()));
  closure->capturedTerms(eTree::makeList(ctx, {integral(1)}));
  auto* body = integral(1);
  auto* term = make<E::anonymousPredicateTerm>(ctx, closure, std::nullopt, eTree::noTerm(), body);
  oneToTwo rewriter(ctx);
  auto* result = rewriter.self().visit_eTerm(term)->as<E::anonymousPredicateTerm>();
  EXPECT_EQ(result->body, body) << "the body of a closure is not rewritten";
  EXPECT_FALSE(result->arguments);
  EXPECT_EQ(closure->capturedTerms().front()->as<E::constant>()->literal->as<eLiteral::integral>()->value.value, 2u);

  auto* anonymous = eAnonymousPredicateTermInfo::_new(ctx, at(1, 1), u"anonymous");
  auto* empty = make<E::anonymousPredicateTerm>(ctx, anonymous, std::optional(List<const eTerm*>{}), eTree::noTerm(),
                                                succeed());
  auto* copy = rewriter.self().visit_eTerm(empty)->as<E::anonymousPredicateTerm>();
  ASSERT_TRUE(copy->arguments);
  EXPECT_TRUE(copy->arguments->empty());
}

TEST_F(eTermRewriterTest, LongChainsAndListsTakeConstantStack) {
  constexpr int length = 200000;
  const eTerm* body = succeed();
  ListBuilder arguments(ctx.arena());
  for (int i = 0; i < length; ++i) {
    body = make<E::andTerm>(ctx, eFormulaInfo::_new(ctx, at(1, 1)), integral(1), body);
    arguments.append(integral(1));
  }
  oneToTwo rewriter(ctx);
  const eTerm* result = rewriter.self().visit_eTerm(body);
  int conjuncts = 0;
  while (auto* conjunction = result->as<E::andTerm>()) {
    EXPECT_EQ(conjunction->first->as<E::constant>()->literal->as<eLiteral::integral>()->value.value, 2u);
    result = conjunction->second;
    ++conjuncts;
  }
  EXPECT_EQ(conjuncts, length);
  auto* application = call(named(u"f"), {});
  auto* longCall = make<E::termApplication>(ctx, application->as<E::termApplication>()->info,
                                            application->as<E::termApplication>()->function,
                                            arguments.list<const eTerm*>());
  auto rewritten = rewriter.self().visit_eTerm(longCall)->as<E::termApplication>()->arguments;
  EXPECT_EQ(rewritten.size(), std::size_t(length));
  EXPECT_EQ(rewriter.constants, 2 * length);
}

}  // namespace
}  // namespace zrk::compiler::testing
