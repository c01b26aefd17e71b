// Attributes that name predicates, on units compiled in process: what a
// successful link records, the operator-in support predicates generated
// from the registered predicates and the lists of an implementation, and
// the wrap presenter of a domain's class presenter, as text dumps.
#include <string>
#include <vector>

#include "compiler/compiler/tests/attributes/sourceUnit.h"
#include "compiler/eTree/ClauseInfo/eClauseInfo.h"
#include "compiler/eTree/DeclInfo/eDomainInfo.h"
#include "compiler/eTree/DeclInfo/generatedPredicates.h"
#include "compiler/eTree/Tools/memberAccessors.h"
#include "compiler/eTree/messageTexts.h"

namespace zrk::compiler::testing {
namespace {

using sp = basicTypes::specialPredicates;
using Lines = std::vector<std::string>;

// name/arity kind: type [owner]
std::string dump(const eMemberDeclaration* member) {
  eMemberInfo* info = eTools::getMemberInfo(member);
  return toUtf8Lossy(std::u16string(info->originalName()) + u"/" + std::u16string(1, u'0' + info->arity()) +
                     (info->memberKind() == eMemberKind::classMember ? u" class: " : u" object: ") +
                     eTools::typeExpression2Message(info->type()) + u" [" + info->ownScope().name + u"]");
}

ePredicateInfo& predicateInfo(const eMemberDeclaration* member) {
  return *member->as<eMemberDeclaration::predicate>()->info;
}

TEST(AttributeLinking, AnAcceptedMembershipTestIsRegisteredWithItsScope) {
  sourceUnit u(
      u"class c\ndomains\n    d = d(integer V) [in_test(contains)].\npredicates\n"
      u"    contains : (integer E, d C) determ.\nend class c\n\n"
      u"implement c\nclauses\n    contains(E, d(E)).\nend implement c\n");
  EXPECT_EQ(u.messages(), Lines{});
  eScopeSupport& c = u.scope(u"c");
  EXPECT_EQ(c.getOperatorInImplementationPredicate_nd(sp::inPredicate_test),
            std::vector<const eMemberDeclaration*>{u.member(c, u"contains")});
  EXPECT_TRUE(c.getOperatorInImplementationPredicate_nd(sp::inPredicate_iterate).empty());
}

// An interface's object collection: class support predicates that also
// take the object; made once, copied for each scope that asks.
TEST(AttributeLinking, SupportPredicatesOfAnObjectCollection) {
  sourceUnit u(
      u"interface coll\n    [in_test(contains), in_iterate(all)]\npredicates\n    contains : (integer E) determ.\n"
      u"    all : () -> integer E nondeterm.\nend interface coll\n");
  EXPECT_EQ(u.messages(), Lines{});
  eScopeSupport& coll = u.scope(u"coll");
  const eMemberDeclaration* contains = u.member(coll, u"contains");
  const eMemberDeclaration* all = u.member(coll, u"all");
  ASSERT_EQ(coll.getOperatorInImplementationPredicate_nd(sp::inPredicate_test),
            std::vector<const eMemberDeclaration*>{contains});
  ASSERT_EQ(coll.getOperatorInImplementationPredicate_nd(sp::inPredicate_iterate),
            std::vector<const eMemberDeclaration*>{all});

  const eMemberDeclaration* test =
      generatedPredicates::_getOperatorInSupportPredicateTemplate(u.ctx(), predicateInfo(contains), sp::inPredicate_test,
                                                                  contains);
  const eMemberDeclaration* iterate = generatedPredicates::_getOperatorInSupportPredicateTemplate(
      u.ctx(), predicateInfo(all), sp::inPredicate_iterate, all);
  EXPECT_EQ(dump(test), "in_test$/2 class: (_builtIn::integer E, coll) determ (i,i) [coll]");
  EXPECT_EQ(dump(iterate), "in_iterate$/1 class: (coll) -> _builtIn::integer nondeterm (i) [coll]");
  EXPECT_EQ(predicateInfo(test).speciallyHandledPredicateOpt(), sp::inPredicate_test);
  EXPECT_EQ(predicateInfo(test).operatorInImplementationPredicate_opt(), contains);
  EXPECT_EQ(generatedPredicates::_getOperatorInSupportPredicateTemplate(u.ctx(), predicateInfo(contains),
                                                                        sp::inPredicate_test, contains),
            test);
  EXPECT_FALSE(generatedPredicates::isOperatorInSupportPredicate_listIterate(predicateInfo(iterate)));
}

// The class's own membership test keeps its type; the implementation's
// lists hold the visible scopes' support predicates before its own, each
// a copy owned by the implementation, made once per form.
TEST(AttributeLinking, SupportListsOfAnImplementation) {
  sourceUnit u(
      u"interface coll\n    [in_test(contains)]\npredicates\n    contains : (integer E) determ.\n"
      u"end interface coll\n\n"
      u"class c : coll\nend class c\n\n"
      u"implement c\ndomains\n    d = d(integer V) [in_test(has)].\nclass predicates\n"
      u"    has : (integer E, d C) determ.\nclauses\n    contains(_) :- fail.\n    has(E, d(E)).\n"
      u"end implement c\n");
  EXPECT_EQ(u.messages(), Lines{});
  auto& implementation = dynamic_cast<eClassImplementation&>(u.scope(u"c", true));
  const declSubstList& tests = implementation.getOperatorInSupportPredicateAll(sp::inPredicate_test);
  std::vector<std::string> dumps;
  for (const declSubst* each : tests) dumps.push_back(dump(each->member));
  EXPECT_EQ(dumps, (std::vector<std::string>{"in_test$/2 class: (Elem, Elem*) determ (i,i) [c]",
                                              "in_test$/2 class: (_builtIn::integer E, coll) determ (i,i) [c]",
                                              "in_test$/2 class: (_builtIn::integer E, c::d C) determ (i,i) [c]"}));
  EXPECT_EQ(&implementation.getOperatorInSupportPredicateAll(sp::inPredicate_test), &tests);
  const declSubstList& iterations = implementation.getOperatorInSupportPredicateAll(sp::inPredicate_iterate);
  ASSERT_EQ(iterations.size(), 1u);
  EXPECT_EQ(dump(iterations[0]->member), "in_iterate$/1 class: (Elem*) -> Elem nondeterm (i) [c]");
}

// A class presenter of a domain asks its class for a wrap presenter, which
// the attribute linking of the implementation pass makes: a used stdcall
// procedure of (outputstream, A) whose clause converts the value to the
// domain before the call; it becomes the domain's presenter.
TEST(AttributeLinking, WrapPresenterOfANonGenericDomain) {
  sourceUnit u(
      u"interface outputstream\nend interface outputstream\n\n"
      u"class c\ndomains\n    d = d(integer V) [presenter(p)].\npredicates\n"
      u"    p : (outputstream S, d X).\nend class c\n\n"
      u"implement c\nclauses\n    p(_, _).\nend implement c\n");
  EXPECT_EQ(u.messages(), Lines{});
  eScopeSupport& c = u.scope(u"c");
  const eMemberDeclaration* p = u.member(c, u"p");
  eDomainInfo* d = eTools::getDomainInfo(u.ctx(), u.member(c, u"d", true));
  EXPECT_EQ(predicateInfo(p)._getUsed(), eMemberInfo::isUsedState::usedState);
  ASSERT_EQ(c.domainWithWrappedPresenterList(), std::vector<eDomainInfo*>{d});

  auto& implementation = dynamic_cast<eClassImplementation&>(u.scope(u"c", true));
  const eMemberDeclaration* wrap = u.member(implementation, u"wrap$p");
  EXPECT_EQ(dump(wrap), "wrap$p/2 class: (::outputstream S, A) procedure (i,i) language stdcall [c]");
  EXPECT_EQ(predicateInfo(wrap)._getUsed(), eMemberInfo::isUsedState::usedState);
  EXPECT_EQ(d->presenterOpt(), &predicateInfo(wrap));
  const eClause* clause = implementation.getClauseFamily_nd().back().front();
  EXPECT_EQ(toUtf8Lossy(std::u16string(clause->name->string) + u"(" + eTools::termList2Message_inner(clause->head) +
                       u") :- " + eTools::term2Message(clause->body)),
            "wrap$p(Stream, Term) :- DomainTerm==uncheckedconvert(c::d,Term), p(Stream, DomainTerm)");
  EXPECT_EQ(predicateInfo(wrap).localMemberFirstClauseOpt(), clause->info);
}

}  // namespace
}  // namespace zrk::compiler::testing
