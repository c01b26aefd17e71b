// Fact variables and fact initialisers of whole programs after semantic
// analysis, looked at in the unit: semi-single fact variables and their
// erroneous initial value, the order of the initialisations, the
// registration of the initialisers and their complex flags, and a clause
// body of 100000 goals.
#include <string>

#include "compiler/compiler/tests/compiledUnit.h"
#include "compiler/eTree/ClauseInfo/eClauseInfo.h"
#include "compiler/eTree/DeclInfo/eFactInfo.h"
#include "compiler/eTree/DeclInfo/ePredicateInfo.h"
#include "compiler/eTree/Visitors/eTermVisitor.h"

namespace zrk::compiler::testing {
namespace {

// The fact operations of a body in order: "name=value" with the value
// "erroneous", the integer literal, or "?" for anything else.
class initialisations : public eTermVisitorSupport {
 public:
  using eTermVisitorSupport::eTermVisitorSupport;
  std::string seen;
  void visit_factOperation(eTermInfo*, const eTerm* fact, const eFactLocation*, const eTerm*,
                           eFactOperationKind) override {
    auto* application = fact->as<eTerm::termApplication>();
    auto* name = application ? application->function->as<eTerm::namedTerm>() : nullptr;
    if (!name || application->arguments.size() != 1) return;
    const eTerm* value = application->arguments.front();
    std::string text = "?";
    if (value->as<eTerm::erroneousValue>()) text = "erroneous";
    if (auto* constant = value->as<eTerm::constant>())
      if (auto* integral = constant->literal->as<eLiteral::integral>())
        text = std::to_string(integral->value.value);
    seen += (seen.empty() ? "" : " ") + toUtf8(std::u16string(name->selector->string)) + "=" + text;
  }
};

class factInit : public compiledUnit {
 protected:
  static bool semiSingle(eClassImplementation& implementation, std::u16string_view name) {
    eFactInfo* fact = implementation.tryGetFactVariableByName(intern(name));
    return fact &&
           fact->getFactRepresentationKind() == eFactInfo::factRepresentationKind::representFactAs_erroneous;
  }
  // The clause of the initialiser, found among the families by its name.
  static const eClause* clauseOf(eClassImplementation& implementation, std::u16string_view name) {
    for (const auto& family : implementation.getClauseFamily_nd())
      if (!family.empty() && family.front()->name->string == name) return family.front();
    return nullptr;
  }
  std::string initialisationsOf(const eClause* clause) {
    initialisations collector(c.treeContext);
    collector.self().visit_eTerm(clause->body);
    return collector.seen;
  }
};

TEST_F(factInit, SemiSingleFactVariablesAndTheInitialisers) {
  compile(
      "interface ci\nend interface ci\n\nclass c : ci\nconstructors\n    new : ().\nend class c\n\n"
      "implement c\nclass facts\n    declared : integer := erroneous.\n    counter : integer := 0.\n"
      "    plain : integer := 0.\nfacts\n    pending : integer.\n    seen : integer := 5.\npredicates\n"
      "    reset : ().\nclauses\n    new() :-\n        reset().\n\n    reset() :-\n        pending := erroneous,\n"
      "        counter := erroneous,\n        seen := plain.\nend implement c\n");
  EXPECT_EQ(messages(), "");
  eClassImplementation& c = implementation(u"c");
  EXPECT_TRUE(semiSingle(c, u"declared")) << "declared erroneous";
  EXPECT_TRUE(semiSingle(c, u"counter")) << "set to erroneous in a clause";
  EXPECT_TRUE(semiSingle(c, u"pending"));
  EXPECT_FALSE(semiSingle(c, u"plain"));
  EXPECT_FALSE(semiSingle(c, u"seen"));

  const eClause* classInitializer = clauseOf(c, u"_class_facts_initializer");
  const eClause* objectInitializer = clauseOf(c, u"_object_facts_initializer");
  ASSERT_NE(classInitializer, nullptr);
  ASSERT_NE(objectInitializer, nullptr);
  EXPECT_EQ(initialisationsOf(classInitializer), "declared=erroneous counter=0 plain=0");
  // pending has no initial value: semi-single, it starts erroneous.
  EXPECT_EQ(initialisationsOf(objectInitializer), "pending=erroneous seen=5");

  ASSERT_NE(c.classInitializationPredicateInfo(), nullptr);
  EXPECT_EQ(c.classInitializationPredicateInfo()->localMemberFirstClauseOpt(), classInitializer->info);
  ASSERT_NE(c.objectInitializationPredicateInfo(), nullptr) << "c produces objects";
  EXPECT_EQ(c.objectInitializationPredicateInfo()->localMemberFirstClauseOpt(), objectInitializer->info);
  EXPECT_EQ(classInitializer->info->_tryGetMemberDeclaration()->as<eMemberDeclaration::predicate>()->info,
            c.classInitializationPredicateInfo());
  ASSERT_TRUE(classInitializer->info->factInitializerInfoOpt().has_value());
  EXPECT_FALSE(classInitializer->info->factInitializerInfoOpt()->hasMonitorInitializer);
  EXPECT_FALSE(objectInitializer->info->factInitializerInfoOpt().has_value()) << "object initialisers keep none";
  EXPECT_EQ(c.hasComplexFactInitializers(), std::make_pair(false, false));
}

// Nothing to initialise: no initialiser of either kind.
TEST_F(factInit, NoInitialiserWithoutInitialisations) {
  compile("class c\nend class c\n\nimplement c\nclass facts\n    f : (integer X).\nend implement c\n");
  EXPECT_EQ(messages(), "");
  eClassImplementation& c = implementation(u"c");
  EXPECT_EQ(clauseOf(c, u"_class_facts_initializer"), nullptr);
  EXPECT_EQ(clauseOf(c, u"_object_facts_initializer"), nullptr);
  EXPECT_EQ(c.classInitializationPredicateInfo(), nullptr);
}

// Until the monitor support declares the monitor initialiser, a monitor
// class gets no call of it, and no undeclared name.
TEST_F(factInit, AMonitorClassCompilesWithoutItsMonitorInitialiser) {
  compile("monitor class m\npredicates\n    next : () -> unsigned Value.\nend class m\n\n"
          "implement m\nclass facts\n    n : unsigned := 0.\nclauses\n    next() = n.\nend implement m\n");
  EXPECT_EQ(messages(), "");
}

// A monitor class: its class initialiser ends with the monitor's own
// initialisation, even without facts; one chunk then goes through an
// assistant.
TEST_F(factInit, AMonitorInitialisesAfterItsFacts) {
  GTEST_SKIP() << "the monitor support, which declares _monitor_initializer, is not built";
  compile("monitor class m\npredicates\n    next : () -> unsigned Value.\nend class m\n\n"
          "implement m\nclauses\n    next() = 1.\nend implement m\n");
  EXPECT_EQ(messages(), "");
  const eClause* alone = clauseOf(implementation(u"m"), u"_class_facts_initializer");
  ASSERT_NE(alone, nullptr);
  ASSERT_TRUE(alone->info->factInitializerInfoOpt().has_value());
  EXPECT_TRUE(alone->info->factInitializerInfoOpt()->hasMonitorInitializer);
  auto* call = alone->body->as<eTerm::termApplication>();
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(call->function->as<eTerm::namedTerm>()->selector->string, u"_monitor_initializer");
}

TEST_F(factInit, AMonitorWithFactsCallsAnAssistantFirst) {
  GTEST_SKIP() << "the monitor support, which declares _monitor_initializer, is not built";
  compile("monitor class m\npredicates\n    next : () -> unsigned Value.\nend class m\n\n"
          "implement m\nclass facts\n    n : unsigned := 0.\nclauses\n    next() = n.\nend implement m\n");
  EXPECT_EQ(messages(), "");
  eClassImplementation& m = implementation(u"m");
  EXPECT_EQ(initialisationsOf(clauseOf(m, u"_class_facts_initializer$_1")), "n=0");
  EXPECT_EQ(m.hasComplexFactInitializers(), std::make_pair(true, false));
  auto* body = clauseOf(m, u"_class_facts_initializer")->body->as<eTerm::andTerm>();
  ASSERT_NE(body, nullptr);
  EXPECT_NE(body->second->as<eTerm::termApplication>(), nullptr) << "the monitor's call last";
}

// 129 class-fact clauses: the class initialiser calls two assistants and
// is marked complex; the assistants are members of the implementation.
TEST_F(factInit, AssistantsAreMembersAndTheInitialiserIsComplex) {
  std::string source = "class c\nend class c\n\nimplement c\nclass facts\n    f : (integer X).\nclauses\n";
  for (int i = 1; i <= 129; ++i) source += "    f(" + std::to_string(i) + ").\n";
  compile(source + "end implement c\n");
  EXPECT_EQ(messages(), "");
  eClassImplementation& c = implementation(u"c");
  EXPECT_EQ(c.hasComplexFactInitializers(), std::make_pair(true, false));
  for (std::u16string_view name : {u"_class_facts_initializer$_1", u"_class_facts_initializer$_2"}) {
    EXPECT_EQ(c.getMemberDeclaration_nd(intern(name), 0).size(), 1u) << toUtf8(std::u16string(name));
    const eClause* assistant = clauseOf(c, name);
    ASSERT_NE(assistant, nullptr);
    ASSERT_TRUE(assistant->info->factInitializerInfoOpt().has_value());
  }
  EXPECT_EQ(initialisationsOf(clauseOf(c, u"_class_facts_initializer$_2")), "f=129");
  EXPECT_TRUE(c.getMemberDeclaration_nd(intern(u"_class_facts_initializer"), 0).empty())
      << "the initialiser itself is registered, not a member";
}

// The collector walks a body of 100000 goals (however the translator nests
// them) without running out of stack: the last goal makes v semi-single.
TEST_F(factInit, ALongBodyIsWalked) {
  std::string source =
      "class c\nend class c\n\nimplement c\nclass facts\n    v : integer := 0.\nclass predicates\n    p : ().\n"
      "clauses\n    p() :-\n";
  for (int i = 1; i < 100000; ++i) source += "        v := 1,\n";
  compile(source + "        v := erroneous.\nend implement c\n");
  EXPECT_EQ(messages(), "");
  EXPECT_TRUE(semiSingle(implementation(u"c"), u"v"));
}

}  // namespace
}  // namespace zrk::compiler::testing
