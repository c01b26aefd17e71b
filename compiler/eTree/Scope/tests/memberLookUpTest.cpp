// The member look-up of a scope: the order of its steps, what each kind of
// look-up admits, retired members, the interface domains of the global
// class, the reports of a look-up that found nothing, ambiguity, and the
// set operations on results.
#include "compiler/eTree/Scope/tests/scopeFixture.h"

namespace zrk::compiler::testing {
namespace {

class memberLookUpTest : public scopeTest {
 protected:
  const eMemberDeclaration* retired(const eMemberDeclaration* member) {
    eTools::getMemberInfo(member)->attributeList(eTree::makeList(ctx, {retiredAttribute()}));
    return member;
  }
  // The one message reported, with its see-also lines.
  std::pair<std::string, std::vector<uint32_t>> reported() {
    EXPECT_EQ(collected().size(), 1u);
    if (collected().empty()) return {};
    return {text(collected().back().text), seeAlsoLines(collected().back())};
  }
  trialScope& s = newScope(u"c");
};

TEST_F(memberLookUpTest, OwnMembersWinOverOpenedScopes) {
  trialScope& opened = newScope(u"o");
  opened.addMember(predicate(opened, u"p", 1, 12));
  s.addMember(predicate(s, u"p", 1, 11));
  s.addOpenedScope(refer(opened));
  EXPECT_EQ(lines(s.lookUp(ident(u"p", 1))), std::vector<uint32_t>{11});
  EXPECT_TRUE(collected().empty());
}

TEST_F(memberLookUpTest, AnOpenedClassLendsItsClassMembersOnly) {
  trialScope& opened = newScope(u"o");
  opened.addMember(predicate(opened, u"q", 0, 12, false, eMemberKind::objectMember));
  opened.addMember(predicate(opened, u"r", 0, 13));
  s.addOpenedScope(refer(opened));
  EXPECT_EQ(lines(s.lookUp(ident(u"r", 0))), std::vector<uint32_t>{13});
  EXPECT_TRUE(s.lookUp(ident(u"q", 0)).empty());
  EXPECT_EQ(reported().first, "Undeclared identifier 'q/0'");
}

TEST_F(memberLookUpTest, RetiredMembersOnlyWhenNothingCurrentMatches) {
  s.addMember(retired(predicate(s, u"p", 1, 11)));
  s.addMember(predicate(s, u"p", 1, 12));
  s.addMember(retired(predicate(s, u"q", 1, 13)));
  EXPECT_EQ(lines(s.lookUp(ident(u"p", 1))), std::vector<uint32_t>{12});
  EXPECT_EQ(lines(s.lookUp(ident(u"q", 1))), std::vector<uint32_t>{13});
  EXPECT_TRUE(collected().empty());
}

TEST_F(memberLookUpTest, InternalMembersComeAfterOwnAndBeforeOpened) {
  trialScope& supported = newScope(u"i", scopeKind::interface);
  supported.addMember(predicate(supported, u"p", 0, 12));
  trialScope& opened = newScope(u"o");
  opened.addMember(predicate(opened, u"p", 0, 13));
  opened.addMember(predicate(opened, u"only", 0, 14));
  s.addSupportedInterface(refer(supported));
  s.addOpenedScope(refer(opened));
  EXPECT_EQ(lines(s.lookUp(ident(u"p", 0))), std::vector<uint32_t>{12});
  EXPECT_EQ(lines(s.lookUp(ident(u"only", 0))), std::vector<uint32_t>{14});
  EXPECT_TRUE(collected().empty());
}

TEST_F(memberLookUpTest, BuiltInMembersAndInterfaceDomainsComeLast) {
  trialScope& builtIn = newScope(u"_builtIn");
  trialScope& global = newScope(u"_global");
  unit.builtIn = &builtIn;
  unit.global = &global;
  builtIn.addMember(predicate(builtIn, u"write", -1, 15));
  trialScope& shape = newScope(u"shape", scopeKind::interface);
  global.addDomain(domainOf(global, u"shape", shape.mkObjectType(), 16));
  EXPECT_EQ(lines(s.lookUp(ident(u"write", 2))), std::vector<uint32_t>{15});
  EXPECT_EQ(lines(s.lookUp(ident(u"shape", 0, lookUpKind::domain()))), std::vector<uint32_t>{16});
  EXPECT_TRUE(s.lookUp(ident(u"shape", 0)).empty()) << "a non-domain look-up does not take interface domains";
  EXPECT_TRUE(s.lookUp(ident(u"circle", 0, lookUpKind::domain())).empty());
  ASSERT_EQ(collected().size(), 2u);
  EXPECT_EQ(text(collected()[1].text), "Unknown domain/interface 'circle'");
}

TEST_F(memberLookUpTest, InterfaceDomainsAreSoughtUnderTheScopesNamespaceFirst) {
  trialScope& global = newScope(u"_global");
  unit.global = &global;
  trialScope& inNs = newScope(u"shape", scopeKind::interface, path({u"\\", u"ns"}));
  trialScope& inRoot = newScope(u"shape", scopeKind::interface);
  global.addDomain(domainOf(global, u"\\ns\\shape", inNs.mkObjectType(), 17));
  global.addDomain(domainOf(global, u"shape", inRoot.mkObjectType(), 18));
  trialScope& user = newScope(u"user", scopeKind::classDeclaration, path({u"\\", u"ns"}));
  EXPECT_EQ(lines(user.lookUp(ident(u"shape", 0, lookUpKind::domain()))), std::vector<uint32_t>{17});
  EXPECT_EQ(lines(s.lookUp(ident(u"shape", 0, lookUpKind::domain()))), std::vector<uint32_t>{18});
  declSubstList qualified = global.lookUpDS_qualified(none(), ident(u"shape", 0, lookUpKind::domain()));
  ASSERT_EQ(qualified.size(), 1u);
  EXPECT_EQ(lines({qualified[0]->member}), std::vector<uint32_t>{18});
  EXPECT_TRUE(collected().empty());
}

TEST_F(memberLookUpTest, APropertyOfPredicateTypeAnswersACallOfItsArity) {
  auto property = [&](std::u16string_view name, bool function, uint32_t line) {
    auto* info = ePropertyInfo::_new(ctx, at(line, 1), folded(name), name, s, predicateType(2, function),
                                     make<eFlow::output>(ctx, eFlowInfo::_new(ctx, at(line, 1))),
                                     eMemberKind::objectMember);
    info->setNativeArrowType(predicateType(2, function));
    return make<M::property>(ctx, info);
  };
  s.addMember(property(u"p", false, 11));
  s.addMember(property(u"f", true, 12));
  EXPECT_EQ(lines(s.lookUp(ident(u"p", 2))), std::vector<uint32_t>{11});
  EXPECT_EQ(lines(s.lookUp(ident(u"f", 2, call(returnKind::returnsValue)))), std::vector<uint32_t>{12});
  EXPECT_TRUE(s.lookUp(silent(u"p", 2, call(returnKind::returnsValue))).empty());
  EXPECT_TRUE(s.lookUp(silent(u"f", 2, call(returnKind::returnsVoid))).empty());
  EXPECT_TRUE(s.lookUp(silent(u"p", 3)).empty());
  EXPECT_TRUE(collected().empty());
}

TEST_F(memberLookUpTest, ASilentLookUpNeverReports) {
  s.addMember(predicate(s, u"p", 1, 11, true));
  for (const lookUpIdent& key : {silent(u"p", 1), silent(u"absent", 2), silent(u"k", -1, lookUpKind::constant())})
    EXPECT_TRUE(s.lookUp(key).empty());
  EXPECT_TRUE(collected().empty());
  EXPECT_EQ(lines(s.lookUp_inScopeOnly(silent(u"p", 1, call(returnKind::returnsValue)))), std::vector<uint32_t>{11});
}

struct reportCase {
  const char* what;
  std::u16string name;
  int32_t arity;
  lookUpKind kind;
  std::string text;
  std::vector<uint32_t> seeAlso;
};

void PrintTo(const reportCase& c, std::ostream* os) { *os << c.what; }

class lookUpReportTest : public memberLookUpTest, public ::testing::WithParamInterface<reportCase> {};

TEST_P(lookUpReportTest, ReportsTheMisuseOrTheSimilarNames) {
  const reportCase& r = GetParam();
  s.addMember(predicate(s, u"fn", 1, 11, true));
  s.addMember(predicate(s, u"proc", 1, 12));
  s.addMember(predicate(s, u"new", 0, 13, true));
  s.addMember(predicate(s, u"obj", 0, 14, false, eMemberKind::objectMember));
  s.addMember(predicate(s, u"p", 1, 15));
  s.addMember(predicate(s, u"p", 2, 16));
  s.addMember(predicate(s, u"q", 1, 17));
  s.addMember(predicate(s, u"q", 2, 18));
  s.addMember(predicate(s, u"q", 4, 19));
  s.addMember(constant(s, u"k", 20));
  EXPECT_TRUE(s.lookUp(ident(r.name, r.arity, r.kind)).empty()) << r.what;
  auto [message, seeAlso] = reported();
  EXPECT_EQ(message, r.text) << r.what;
  EXPECT_EQ(seeAlso, r.seeAlso) << r.what;
}

const reportCase reportCases[] = {
    {"a function called as a predicate", u"fn", 1, callOf(), "Expression is used where a formula is expected", {11}},
    {"new/0 called as a predicate", u"new", 0, callOf(), "Expression is used where a formula is expected", {}},
    {"a predicate called as a function", u"proc", 1, callOf(returnKind::returnsValue),
     "The expression does not produce a value", {12}},
    {"an object member in a class predicate", u"obj", 0, callOf(returnKind::returnsVoid, isObjectKind::classKind),
     "The object member 'obj/0' is used in the class predicate", {14}},
    {"two similar names", u"p", 3, callOf(), "Undeclared identifier 'p/3', the identifier is known as 'p/1' in the class 'c', 'p/2' in the class 'c'", {15, 16}},
    {"three similar names", u"q", 3, callOf(), "Undeclared identifier 'q/3', the identifier is known as 'q/1' in the class 'c', 'q/2' in the class 'c', ...", {17, 18}},
    {"no arity, no suggestion", u"absent", -1, callOf(), "Undeclared identifier 'absent'", {}},
    {"a fact variable expected", u"obj", 1, lookUpKind::factDBfunctor(factDBFunctorKind::factVarOnly),
     "Fact variable is expected ('c::obj/0' is a predicate)", {14}},
    {"an undeclared fact", u"p", 1, lookUpKind::factDBfunctor(factDBFunctorKind::usualFact), "Undeclared fact 'p/1'", {}},
    {"an undeclared constant", u"kk", 0, lookUpKind::constant(), "Undeclared constant 'kk'", {}},
};

INSTANTIATE_TEST_SUITE_P(Table, lookUpReportTest, ::testing::ValuesIn(reportCases));

TEST_F(memberLookUpTest, MembersOfUnrelatedScopesAreAmbiguous) {
  trialScope& i = newScope(u"i", scopeKind::interface);
  for (uint32_t line : {21u, 22u, 23u}) {
    trialScope& supported = newScope(std::u16string(1, char16_t(u'a' + line - 21)), scopeKind::interface);
    supported.addMember(predicate(supported, u"p", 0, line));
    i.addSupportedInterface(refer(supported));
  }
  EXPECT_EQ(lines(i.lookUp(ident(u"p", 0))), (std::vector<uint32_t>{21, 22, 23}));
  auto [message, seeAlso] = reported();
  EXPECT_EQ(message, "Ambiguous name usage 'p'");
  EXPECT_EQ(seeAlso, (std::vector<uint32_t>{21, 22}));
}

// Interfaces supporting each other (a program with that fault is reported
// and its cycle cut, but look-ups may run before): the walk ends, each
// member found once, and a second look-up walks the same way.
TEST_F(memberLookUpTest, ASupportsCycleEndsTheLookUp) {
  trialScope& a = newScope(u"a", scopeKind::interface);
  trialScope& b = newScope(u"b", scopeKind::interface);
  a.addSupportedInterface(refer(b));
  b.addSupportedInterface(refer(a));
  b.addMember(predicate(b, u"p", 0, 21));
  s.addSupportedInterface(refer(a));
  EXPECT_EQ(lines(s.lookUp(ident(u"p", 0))), std::vector<uint32_t>{21});
  EXPECT_EQ(lines(a.lookUp(ident(u"p", 0))), std::vector<uint32_t>{21});
  EXPECT_TRUE(collected().empty());
}

TEST_F(memberLookUpTest, QualifiedLookUpReportsWithTheScope) {
  s.addMember(predicate(s, u"p", 1, 11));
  EXPECT_EQ(s.lookUpDS_qualified(none(), ident(u"p", 1)).size(), 1u);
  EXPECT_TRUE(s.lookUpDS_qualified(none(), ident(u"d", 0, lookUpKind::domain())).empty());
  EXPECT_TRUE(s.lookUpDS_qualified(none(), ident(u"z", 2, call(returnKind::returnsValue))).empty());
  ASSERT_EQ(collected().size(), 2u);
  EXPECT_EQ(text(collected()[0].text), "Unknown domain/interface 'd'");
  EXPECT_EQ(text(collected()[1].text), "Undeclared identifier 'c::z/2->'");
}

TEST_F(memberLookUpTest, UnionAndSetKeepTheFirstOfEqualMembers) {
  const eMemberDeclaration* a = predicate(s, u"a", 0, 31);
  const eMemberDeclaration* b = predicate(s, u"b", 0, 32);
  const eMemberDeclaration* c = predicate(s, u"c", 0, 33);
  typeSubstitution* other = s.getTypeSubstitution({});
  auto ds = [&](const eMemberDeclaration* m, typeSubstitution* subst) { return make<declSubst>(ctx, m, subst); };
  const declSubst* a1 = ds(a, &none());
  const declSubst* a2 = ds(a, other);
  const declSubst* b1 = ds(b, &none());
  const declSubst* c1 = ds(c, &none());
  EXPECT_EQ(eScopeSupport::toSetDS({a1, b1, a2, c1, a2}), (declSubstList{a1, b1, c1}));
  EXPECT_EQ(eScopeSupport::unionDS({a1, b1}, {c1, a2}), (declSubstList{b1, c1, a2}));
  EXPECT_EQ(eScopeSupport::unionDS({a1, b1}, {a1, b1}), (declSubstList{a1, b1}));
}

}  // namespace
}  // namespace zrk::compiler::testing
