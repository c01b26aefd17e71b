// The type variables of member types: scope parameters used by class
// entities (c356), undeclared ones (c353), local variables named as a
// scope parameter (c178), and the used marks.
#include <gtest/gtest.h>

#include "compiler/Semantics/TypeLinking/typeVariableChecks.h"
#include "compiler/Semantics/tests/linkFixture.h"
#include "compiler/eTree/TypeInfo/typeVariableInfo.h"

namespace zrk::compiler::testing {
namespace {

using namespace semantics;

class typeVariableChecksTest : public linkTest {
 protected:
  typeVariableChecksTest() { linker.initiate(cu); }
  bool isUsed(eScopeSupport& scope) { return scope.parameterList().front()->as<eTypeVariable::name>()->info->isUsed(); }
};

TEST_F(typeVariableChecksTest, MemberTypesAreCheckedAgainstTheScopeParameters) {
  struct row {
    std::string what;
    std::vector<std::pair<std::u16string_view, bool>> variables;  // name, scope parameter
    eMemberKind kind;
    std::vector<reported> messages;
    bool used;
  };
  const std::vector<row> rows = {
      {"object predicate using @T", {{u"T", true}}, eMemberKind::objectMember, {}, true},
      {"class predicate using @T",
       {{u"T", true}},
       eMemberKind::classMember,
       {{356,
         "Scope parameter '@T' used in a class entity (maybe use a local "
         "parameter instead)",
         20,
         {}}},
       false},
      {"undeclared @U",
       {{u"U", true}},
       eMemberKind::objectMember,
       {{353, "Free parameter '@U' is used in type expression", 20, {2}}},
       false},
      {"local T beside @T",
       {{u"T", false}},
       eMemberKind::objectMember,
       {{178, "'T' already is used as a scope parameter '@T'", 20, {2}}},
       false},
      {"@B then @C: C is reported first",
       {{u"B", true}, {u"C", true}},
       eMemberKind::objectMember,
       {{353, "Free parameter '@C' is used in type expression", 20, {2}},
        {353, "Free parameter '@B' is used in type expression", 20, {2}}},
       false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    const size_t before = collected().size();
    eClassDeclaration& c = genericClass(u"c", makeList(ctx.arena(), {variable(u"T", true, 2)}), 2);
    ListBuilder arguments(ctx.arena());
    for (const auto& [name, scopeParameter] : r.variables) arguments.append(variable(name, scopeParameter, 20));
    const M* p = predicateOf(c, u"p", arguments.list<const eTypeExpression*>(), r.kind, 20);
    checkTypeVariables_memberDeclaration(linker, c, p);
    EXPECT_EQ(reports(before), r.messages);
    EXPECT_EQ(isUsed(c), r.used);
  }
}

TEST_F(typeVariableChecksTest, ADomainsOwnParametersAreCheckedEvenWhenItsTypeDoesNotUseThem) {
  eClassDeclaration& c = genericClass(u"c", makeList(ctx.arena(), {variable(u"T", true, 2)}), 2);
  const auto* local = variable(u"T", false, 30)->as<T::typeVariable>()->variable;
  const M* d = domainIn(c, u"d", named(u"integer", 30), 30, makeList(ctx.arena(), {local}));
  checkTypeVariables_memberDeclaration(linker, c, d);
  EXPECT_EQ(reports(), (std::vector<reported>{{178, "'T' already is used as a scope parameter '@T'", 30, {2}}}));
}

TEST_F(typeVariableChecksTest, FactsAreNotChecked) {
  eClassDeclaration& c = genericClass(u"c", makeList(ctx.arena(), {variable(u"T", true, 2)}), 2);
  const M* f = make<M::fact>(ctx, eFactInfo::_new(ctx, at(20, 1), 1, folded(u"f"), u"f", c, predicateType(1),
                                                  predicateMode::pm_nondeterm, eMemberKind::classMember));
  checkTypeVariables_memberDeclaration(linker, c, f);
  EXPECT_TRUE(codes().empty());
}

}  // namespace
}  // namespace zrk::compiler::testing
