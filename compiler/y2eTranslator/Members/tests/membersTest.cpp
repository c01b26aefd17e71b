// The member translations in process: the messages of declarations (number,
// position, text, see-also positions, in order), and the members made:
// one per flow pattern with its own cursor, modes and calling conventions,
// flows, facts and their databases, constructors and properties.
#include <gtest/gtest.h>

#include <algorithm>

#include "compiler/eTree/DeclInfo/eDomainInfo.h"
#include "compiler/eTree/DeclInfo/eFactInfo.h"
#include "compiler/eTree/DeclInfo/eFunctorInfo.h"
#include "compiler/eTree/DeclInfo/ePredicateInfo.h"
#include "compiler/eTree/DeclInfo/ePropertyInfo.h"
#include "compiler/eTree/Scope/eScopeSupport/eScopeSupport.h"
#include "compiler/eTree/Texts/flowTexts.h"
#include "compiler/eTree/TypeInfo/eArrowTypeInfo.h"
#include "compiler/eTree/treeAccessors.h"
#include "compiler/y2eTranslator/tests/checkerRun.h"
#include "compiler/y2eTranslator/y2eTranslator.h"
#include "foundation/ustring.h"

namespace zrk::compiler::testing {
namespace {

using M = eMemberDeclaration;

class Members : public ::testing::Test {
 protected:
  // Translates the source as the first file of a fresh compilation.
  eCompilationUnit& translate(std::string_view source) {
    const yTree::ySyntaxTree* tree = run.parse(source);
    EXPECT_TRUE(run.parseErrors.empty()) << source;
    unit = y2eTranslator::_y2e_CreateAndTranslate(run.c, tree, run.c.state.options(), onInclude);
    return *unit;
  }
  // The scope of the unit of that name and kind ("class", "implement"...).
  eScopeSupport& scope(std::u16string_view kind, std::u16string_view name) {
    for (const auto& filed : unit->_getScope_nd()) {
      eScopeSupport* s = eScopeSupport::scopeObject(filed.get());
      if (s && s->kindString() == kind && s->originalName() == name) return *s;
    }
    ADD_FAILURE() << "no scope " << toUtf8(name);
    throw std::runtime_error("no scope");
  }
  // The scope's members of the name, in the order added.
  static std::vector<const M*> members(eScopeSupport& s, std::u16string_view name) {
    std::vector<const M*> found;
    for (const M* m : s.getMemberDeclaration_nd())
      if (eTools::getMemberInfo(m)->originalName() == name) found.push_back(m);
    return found;
  }
  static const eTypeExpression::arrowType* arrow(const M* m) {
    return eTools::getMemberInfo(m)->type()->as<eTypeExpression::arrowType>();
  }
  static std::string flows(const M* m) { return toUtf8(eTools::flowPattern2Message(arrow(m)->flows)); }
  static std::string at(const M* m) { return position(eTools::getMemberInfo(m)->getCursor().start()); }

  CheckerRun run;
  std::unique_ptr<eCompilationUnit> unit;
  IncludeDirectiveHandler onInclude = [](const syntax::cursor*, std::u16string_view, eCompilationUnit&) {};
};

struct MessageCase {
  const char* what;
  const char* source;
  Findings findings;
};
void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.what; }

const MessageCase messageCases[] = {
    {"fastcall", "class c\npredicates\n    p : (integer X) language fastcall.\nend class c\n",
     {"162 3:21 Unknown calling convention: 'fastcall'"}},
    {"apicall", "class c\npredicates\n    p : (integer X) language apicall.\nend class c\n", {}},
    {"too few flows", "class c\npredicates\n    p : (integer X, integer Y) procedure (i).\nend class c\n",
     {"257 3:42 The flow pattern '(i)' has a wrong number of arguments"}},
    {"flow letter x", "class c\npredicates\n    p : (integer X) procedure (x).\nend class c\n",
     {"243 3:32 Illegal flow pattern 'x'"}},
    {"anyflow in a class declaration", "class c\npredicates\n    p : (integer X) procedure anyflow.\nend class c\n",
     {"243 3:31 Illegal flow pattern 'anyflow'"}},
    {"anyflow in an implementation",
     "implement c\npredicates\n    p : (integer X) procedure anyflow.\nend implement c\n", {}},
    {"an ellipsis flow without ellipsis arguments",
     "class c\npredicates\n    p : (integer X) procedure (i, ...).\nend class c\n",
     {"243 3:35 Illegal flow pattern '...'"}},
    {"an ellipsis flow for ellipsis arguments",
     "class c\npredicates\n    p : (integer X, ...) procedure (i, ...) (i).\nend class c\n", {}},
    {"flows repeat per pattern",
     "class c\npredicates\n    p : (integer X, integer Y) procedure (x) (i, i).\nend class c\n",
     {"243 3:43 Illegal flow pattern 'x'", "257 3:42 The flow pattern '(i)' has a wrong number of arguments"}},
    {"an input attribute against each output flow",
     "implement c\npredicates\n    p : (integer X [in]) procedure (o) (i) (o).\nend implement c\n",
     {"191 3:21 Unsupported or unexpected attribute: 'in' (see 3:37)",
      "191 3:21 Unsupported or unexpected attribute: 'in' (see 3:45)"}},
    {"a property's attributes per flow", "implement c\nproperties\n    q : integer [sealed].\nend implement c\n",
     {"191 3:18 Unsupported or unexpected attribute: 'sealed'", "191 3:18 Unsupported or unexpected attribute: 'sealed'"}},
    {"a single fact without arguments", "implement c\nfacts\n    f : () single.\nend implement c\n",
     {"288 3:5 The single fact 'f' does not have arguments"}},
    {"determ and nondeterm facts and a fact variable without arguments",
     "implement c\nfacts\n    f : () determ.\n    g : ().\n    v : integer := 0.\nend implement c\n", {}},
    {"a constructor as a function", "class c : i\nconstructors\n    new : () -> c.\nend class c\n",
     {"239 3:5 The constructor 'c::new/0' cannot be declared as a function, since it already returns an object"}},
    {"a property flow (i,o)", "interface i\nproperties\n    p : integer (i,o).\nend interface i\n",
     {"161 3:17 Syntax error: 'only flow pattern (i) or (o)' is expected"}},
    {"property flows (), (o,o) and (o)", "implement c\nproperties\n    p : integer () (o,o) (o).\nend implement c\n",
     {"161 3:17 Syntax error: 'only flow pattern (i) or (o)' is expected",
      "161 3:20 Syntax error: 'only flow pattern (i) or (o)' is expected"}},
};

class MemberMessages : public ::testing::TestWithParam<MessageCase> {};

TEST_P(MemberMessages, AreReportedInOrder) {
  CheckerRun run;
  const yTree::ySyntaxTree* tree = run.parse(GetParam().source);
  ASSERT_TRUE(run.parseErrors.empty());
  y2eTranslator::_y2e_CreateAndTranslate(run.c, tree, run.c.state.options(),
                                         [](const syntax::cursor*, std::u16string_view, eCompilationUnit&) {});
  EXPECT_EQ(run.findings(), GetParam().findings);
}

INSTANTIATE_TEST_SUITE_P(Cases, MemberMessages, ::testing::ValuesIn(messageCases), zrk::testing::caseName<MessageCase>);

TEST_F(Members, EachFlowPatternIsAPredicateWithItsOwnCursor) {
  translate("class c\npredicates\n    p : (integer X) procedure (i) (o) language c as \"P\".\nend class c\n");
  std::vector<const M*> p = members(scope(u"class", u"c"), u"p");
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(flows(p[0]), "(i)");
  EXPECT_EQ(flows(p[1]), "(o)");
  EXPECT_EQ(at(p[0]), "3:31");
  EXPECT_EQ(at(p[1]), "3:35");
  EXPECT_NE(arrow(p[0]), arrow(p[1])) << "each member has its own type";
  const eTerm* link = p[0]->as<M::predicate>()->info->_tryGetLinkName();
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link, p[1]->as<M::predicate>()->info->_tryGetLinkName()) << "the link name is translated once";
}

TEST_F(Members, SeveralPropertiesTakeTheCursorsOfTheirModes) {
  translate("class c\npredicates\n    p : (integer X) procedure (i) determ (o).\nend class c\n");
  std::vector<const M*> p = members(scope(u"class", u"c"), u"p");
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(at(p[0]), "3:21");
  EXPECT_EQ(at(p[1]), "3:35");
  EXPECT_EQ(arrow(p[0])->info->_getMode(), predicateMode::pm_procedure);
  EXPECT_EQ(arrow(p[1])->info->_getMode(), predicateMode::pm_determ);
}

TEST_F(Members, APlainDeclarationIsAProcedureInTheLanguagesOwnConvention) {
  translate("interface i\npredicates\n    p : (integer X).\n    q : (integer X) language apicall.\nend interface i\n");
  eScopeSupport& i = scope(u"interface", u"i");
  const M* p = members(i, u"p").at(0);
  EXPECT_EQ(at(p), "3:5");
  EXPECT_EQ(arrow(p)->info->_getMode(), predicateMode::pm_procedure);
  EXPECT_EQ(arrow(p)->info->_getCallingConvention(), CallingConvention::cc_zarnik);
  EXPECT_EQ(p->as<M::predicate>()->info->_tryGetLinkName(), nullptr);
  EXPECT_EQ(eTools::getMemberInfo(p)->memberKind(), eMemberKind::objectMember);
  const M* q = members(i, u"q").at(0);
  EXPECT_EQ(arrow(q)->info->_getCallingConvention(), CallingConvention::cc_stdcall);
  EXPECT_TRUE(arrow(q)->info->isAPI());
}

TEST_F(Members, TheSectionQualifierChoosesTheMemberKind) {
  translate("implement c\npredicates\n    p : ().\nclass predicates\n    q : ().\nend implement c\n"
            "class d\npredicates\n    r : ().\nend class d\n");
  EXPECT_EQ(eTools::getMemberInfo(members(scope(u"implement", u"c"), u"p").at(0))->memberKind(),
            eMemberKind::objectMember);
  EXPECT_EQ(eTools::getMemberInfo(members(scope(u"implement", u"c"), u"q").at(0))->memberKind(),
            eMemberKind::classMember);
  EXPECT_EQ(eTools::getMemberInfo(members(scope(u"class", u"d"), u"r").at(0))->memberKind(),
            eMemberKind::classMember);
}

TEST_F(Members, FlowPatternsFollowTheArgumentsEllipsis) {
  translate("class c\npredicates\n    p : (integer X, ...) procedure (i) (i, ...).\n"
            "    q : (integer X, integer* L) procedure (i, [i,o]) (o, [i|o]) (i, f(i, o)).\nend class c\n");
  eScopeSupport& c = scope(u"class", u"c");
  std::vector<const M*> p = members(c, u"p");
  ASSERT_EQ(p.size(), 2u);
  EXPECT_TRUE(arrow(p[0])->flows->as<eFlowPattern::flowPatternWithEllipsis>());
  EXPECT_TRUE(arrow(p[1])->flows->as<eFlowPattern::flowPatternWithEllipsis>());
  std::vector<const M*> q = members(c, u"q");
  ASSERT_EQ(q.size(), 3u);
  EXPECT_EQ(flows(q[0]), "(i,[i,o])");
  EXPECT_EQ(flows(q[1]), "(o,[i|o])");
  EXPECT_EQ(flows(q[2]), "(i,f(i,o))");
  EXPECT_EQ(run.findings(), Findings{});
}

TEST_F(Members, APropertyWithoutFlowsIsInputThenOutput) {
  translate("interface i\nproperties\n    p : integer.\n    q : integer (o) (i).\nend interface i\n");
  eScopeSupport& i = scope(u"interface", u"i");
  std::vector<const M*> p = members(i, u"p");
  ASSERT_EQ(p.size(), 2u);
  EXPECT_FALSE(p[0]->as<M::property>()->info->isReadOnly());
  EXPECT_TRUE(p[1]->as<M::property>()->info->isReadOnly());
  EXPECT_EQ(at(p[0]), "3:5");
  std::vector<const M*> q = members(i, u"q");
  ASSERT_EQ(q.size(), 2u);
  EXPECT_TRUE(q[0]->as<M::property>()->info->isReadOnly()) << "(o) first";
  EXPECT_FALSE(q[1]->as<M::property>()->info->isReadOnly());
}

TEST_F(Members, ConstructorsPerPropertyAndFlowPattern) {
  translate("class c : i\nconstructors\n    new : ().\n    make : (integer X) procedure (i) (o) (i).\n"
            "end class c\n");
  eScopeSupport& c = scope(u"class", u"c");
  std::vector<const M*> made = members(c, u"make");
  ASSERT_EQ(made.size(), 3u);
  for (const M* m : made) EXPECT_TRUE(m->as<M::constructor>());
  EXPECT_EQ(flows(made[1]), "(o)");
  const M* plain = members(c, u"new").at(0);
  ASSERT_TRUE(plain->as<M::constructor>());
  EXPECT_EQ(arrow(plain)->info->_getMode(), predicateMode::pm_procedure);
  EXPECT_EQ(eTools::getMemberInfo(plain)->memberKind(), eMemberKind::objectMember);
}

// The facts of sections without a name make the scope's default
// databases: the object one first, the class one with the functors of
// both class sections in order and the cursor of the first.
TEST_F(Members, DefaultFactDatabases) {
  translate("implement c\nclass facts\n    a : ().\nfacts\n    o : ().\nclass facts\n    b : (integer).\n"
            "    v : integer := 0.\nend implement c\n");
  eScopeSupport& c = scope(u"implement", u"c");
  std::vector<const M*> domains = c.getDomain_nd();
  ASSERT_EQ(domains.size(), 2u);
  eDomainInfo* object = domains[0]->as<M::domain>()->info;
  eDomainInfo* class_ = domains[1]->as<M::domain>()->info;
  EXPECT_EQ(object->originalName(), u"c@objectDB");
  EXPECT_EQ(class_->originalName(), u"c@classDB");
  EXPECT_TRUE(object->isObjectFactDB());
  EXPECT_TRUE(class_->isClassFactDB());
  EXPECT_TRUE(class_->isDefaultFactDBDomain());
  EXPECT_EQ(position(class_->getCursor().start()), "2:1");
  std::vector<std::u16string> functors;
  for (const M* f : class_->type()->as<eTypeExpression::compoundType>()->functors)
    functors.emplace_back(eTools::getMemberInfo(f)->originalName());
  EXPECT_EQ(functors, (std::vector<std::u16string>{u"a", u"b", u"v"}));
  EXPECT_TRUE(run.c.translator.classFactFunctor_nd.empty()) << "emptied";
  EXPECT_FALSE(run.c.translator.firstClassFactFunctorCursor_det);
}

TEST_F(Members, ALaterBodyExtendsTheDefaultDatabase) {
  translate("implement c\nclass facts\n    a : ().\nend implement c\n");
  eScopeSupport& c = scope(u"implement", u"c");
  CheckerRun later;
  const yTree::ySyntaxTree* tree = later.parse("implement c\nclass facts\n    b : ().\nend implement c\n");
  auto* body = tree->units.front()->as<yTree::yUnit::scope>();
  y2eTranslator::y2eRun r{{run.c, run.c.treeContext}, run.c.translator, *unit, onInclude};
  y2eTranslator::y2e_AddScopeBody(r, c, body->sections);
  std::vector<const M*> domains = c.getDomain_nd();
  ASSERT_EQ(domains.size(), 1u) << "no second domain";
  std::vector<std::u16string> functors;
  for (const M* f : domains[0]->as<M::domain>()->info->type()->as<eTypeExpression::compoundType>()->functors)
    functors.emplace_back(eTools::getMemberInfo(f)->originalName());
  EXPECT_EQ(functors, (std::vector<std::u16string>{u"b", u"a"})) << "the new functors first";
}

TEST_F(Members, ANamedSectionIsItsOwnDatabaseWithAConstant) {
  translate("implement c\nfacts - db\n    f : (integer) determ.\n    v : integer := 1.\nend implement c\n");
  eScopeSupport& c = scope(u"implement", u"c");
  std::vector<const M*> domains = c.getDomain_nd();
  ASSERT_EQ(domains.size(), 1u);
  eDomainInfo* db = domains[0]->as<M::domain>()->info;
  EXPECT_EQ(db->originalName(), u"db");
  EXPECT_FALSE(db->isDefaultFactDBDomain());
  EXPECT_TRUE(db->isObjectFactDB());
  std::vector<const M*> named = members(c, u"db");
  EXPECT_EQ(std::count_if(named.begin(), named.end(), [](const M* m) { return m->as<M::constant>() != nullptr; }), 1)
      << "the constant naming it";
  std::vector<const M*> f = members(c, u"f");
  ASSERT_EQ(f.size(), 2u) << "the fact and its functor";
  eFactInfo* fact = f[0]->as<M::fact>()->info;
  EXPECT_EQ(fact->memberKind(), eMemberKind::objectMember);
  EXPECT_EQ(arrow(f[0])->info->_getMode(), predicateMode::pm_determ);
  EXPECT_EQ(&fact->factFunctor(), f[1]->as<M::functor>()->info);
  EXPECT_EQ(arrow(f[1])->info->_getMode(), predicateMode::pm_procedure);
  const M* variableFunctor = nullptr;
  for (const M* m : members(c, u"v"))
    if (m->as<M::functor>()) variableFunctor = m;
  ASSERT_NE(variableFunctor, nullptr);
  EXPECT_EQ(variableFunctor->as<M::functor>()->info->arity(), 1);
}

TEST_F(Members, AFactWithoutModeIsNondeterm) {
  translate("implement c\nfacts\n    f : (integer).\nend implement c\n");
  const M* f = members(scope(u"implement", u"c"), u"f").at(0);
  EXPECT_EQ(f->as<M::fact>()->info->factMode(), predicateMode::pm_nondeterm);
  EXPECT_EQ(arrow(f)->info->_getMode(), predicateMode::pm_nondeterm);
}

}  // namespace
}  // namespace zrk::compiler::testing
