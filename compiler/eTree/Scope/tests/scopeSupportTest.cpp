// The scope base object: construction, object type, flags, the admission
// of members, and its services (substitutions, dependencies, texts).
#include "compiler/eTree/Scope/tests/scopeFixture.h"

namespace zrk::compiler::testing {
namespace {

class scopeSupportTest : public scopeTest {};

TEST_F(scopeSupportTest, ReservedAndForbiddenNamesAreNotAdmitted) {
  trialScope& s = newScope(u"c");
  struct row {
    const char* what;
    const eMemberDeclaration* member;
    std::vector<uint32_t> codes;
  };
  auto functionOf = [&](std::u16string_view name, int32_t arity) { return predicate(s, name, arity, 11, true); };
  std::vector<row> rows{
      {"predicate finalize/0", predicate(s, u"finalize", 0), {290}},
      {"constant finalize", constant(s, u"finalize"), {274}},
      {"constructor new/0", constructor(s, u"new", 0), {}},
      {"predicate new/0", predicate(s, u"new", 0), {274}},
      {"predicate new/1", predicate(s, u"new", 1), {}},
      {"convert/2", functionOf(u"convert", 2), {274}},
      {"sizeofdomain/1", functionOf(u"sizeOfDomain", 1), {274}},
      {"convert/3", functionOf(u"convert", 3), {}},
      {"sizeofdomain/2", functionOf(u"sizeOfDomain", 2), {}},
  };
  for (const row& r : rows) {
    size_t reported = collected().size();
    size_t before = s.registered.size();
    s.addMember_withCheck(r.member);
    EXPECT_EQ(codes(reported), r.codes) << r.what;
    bool added = r.codes.empty();
    EXPECT_EQ(s.registered.size(), before + (added ? 1 : 0)) << r.what;
    Symbol name = eTools::getMemberNameName(r.member);
    auto found = s.getMemberDeclaration_nd(name, eTools::getArity(r.member));
    EXPECT_EQ(std::find(found.begin(), found.end(), r.member) != found.end(), added) << r.what;
  }
}

TEST_F(scopeSupportTest, MessagesNameTheMember) {
  trialScope& s = newScope(u"c");
  s.addMember_withCheck(predicate(s, u"Finalize", 0, 12));
  s.addMember_withCheck(predicate(s, u"new", 0, 13));
  ASSERT_EQ(collected().size(), 2u);
  EXPECT_EQ(text(collected()[0].text), "The predicate 'Finalize' cannot be declared explicitly");
  EXPECT_EQ(syntax::lineOf(collected()[0].cursor.start), 12u);
  EXPECT_EQ(text(collected()[1].text), "The name 'c::new/0' is reserved");
}

TEST_F(scopeSupportTest, TheObjectTypeBoxesTheParameters) {
  trialScope& plain = newScope(u"c");
  EXPECT_EQ(plain.arity(), 0u);
  EXPECT_TRUE(plain.parameterList_typeExpression().empty());
  auto* object = plain.mkObjectType()->as<eTypeExpression::objectType>();
  ASSERT_TRUE(object);
  EXPECT_EQ(object->scope, static_cast<const eScope*>(&plain));
  EXPECT_TRUE(object->arguments.empty());

  trialScope& generic = newScope(u"g", scopeKind::interface, {}, eTree::makeList(ctx, {parameter(u"A"), parameter(u"B")}));
  EXPECT_EQ(generic.arity(), 2u);
  auto* type = generic.mkObjectType()->as<eTypeExpression::objectType>();
  ASSERT_EQ(type->arguments.size(), 2u);
  std::vector<std::u16string> boxed;
  for (const eTypeExpression* argument : type->arguments) {
    auto* box = argument->as<eTypeExpression::boxType>();
    ASSERT_TRUE(box);
    boxed.emplace_back(box->type->as<eTypeExpression::typeVariable>()->variable->as<eTypeVariable::name>()->string);
  }
  EXPECT_EQ(boxed, (std::vector<std::u16string>{u"A", u"B"}));
  EXPECT_EQ(generic.message(), u"g{@A,@B}");
}

TEST_F(scopeSupportTest, ANewScopeHasItsDefaultsAndNamesItself) {
  trialScope& s = newScope(u"Stack", scopeKind::classDeclaration, path({u"\\", u"ns"}));
  EXPECT_TRUE(s.isVisible());
  EXPECT_FALSE(s.isMonitor());
  EXPECT_EQ(s.recyclingState(), recyclingState::rs_noProcessed);
  EXPECT_EQ(s.eScope::name, u"Stack");
  EXPECT_EQ(s.name(), intern(u"stack"));
  EXPECT_EQ(s.nameWithNamespace(), u"ns\\Stack");
  auto* monitor = ctx.create<trialScope>(ctx, scopeExpr(u"m"), scopeKind::classDeclaration,
                                         eScopeSupport::construction::monitor);
  EXPECT_TRUE(monitor->isMonitor());
  EXPECT_TRUE(monitor->eScope::isMonitor);

  const eScopeExpr* first = s.getScopeExpr();
  const eScopeExpr* second = s.getScopeExpr();
  EXPECT_NE(first->info, second->info);
  EXPECT_EQ(first->info->tryGetScope(), &s);
  EXPECT_EQ(second->info->tryGetScope(), &s);
  EXPECT_FALSE(s.isSameObjectType(newScope(u"Stack", scopeKind::classDeclaration, path({u"\\", u"ns"}))));
  EXPECT_TRUE(s.isSameObjectType(s));

  s.finish_compile1Source();
  EXPECT_FALSE(s.isVisible());
  EXPECT_FALSE(s.eScope::isVisible);
}

TEST_F(scopeSupportTest, ATypeArgumentThatIsNoVariableIsAnInternalError) {
  std::u16string error = internalErrorOf([&] { newScope(u"c", scopeKind::classDeclaration, {}, eTree::makeList(ctx, {integer()})); });
  EXPECT_TRUE(error.starts_with(u"Internal error: eScopeSupport::mustBeTypeVariable: Not a type variable test::integer typeName(")) << text(error);
}

TEST_F(scopeSupportTest, DependenciesKeepTheirFirstCursorAndNeverTheScopeItself) {
  trialScope& s = newScope(u"c");
  trialScope& a = newScope(u"a");
  s.addDependencyFromScope(s, at(3, 1));
  s.addDependencyFromScope(a, at(4, 1));
  s.addDependencyFromScope(a, at(5, 1));
  auto dependencies = s.getDependencyFromScope_nd();
  ASSERT_EQ(dependencies.size(), 1u);
  EXPECT_EQ(dependencies[0].first, &a);
  EXPECT_EQ(syntax::lineOf(dependencies[0].second.start()), 4u);
}

TEST_F(scopeSupportTest, SubstitutionsMapTheParameters) {
  trialScope& g = newScope(u"g", scopeKind::interface, {}, eTree::makeList(ctx, {parameter(u"A"), parameter(u"B")}));
  auto fresh = g.getTypeSubstitution({})->getAll_nd();
  ASSERT_EQ(fresh.size(), 2u);
  EXPECT_NE(eTools::removeBoxType(fresh[0].second), eTools::removeBoxType(fresh[1].second));
  EXPECT_TRUE(eTools::removeBoxType(fresh[0].second)->as<eTypeExpression::typeMetaVariable>());
  trialScope& c = newScope(u"c");
  EXPECT_TRUE(c.getTypeSubstitution({})->getAll_nd().empty());
  typeSubstitution* actual = g.getTypeSubstitution(eTree::makeList(ctx, {integer(), string()}));
  EXPECT_EQ(g.message(*actual), u"g{test::integer,test::string}");
  EXPECT_FALSE(g.isParameterFromDeclaration(typeVariable(u"A")));
  EXPECT_TRUE(g.isParameterFromDeclaration(typeVariable(u"A", true)));
  EXPECT_FALSE(g.isParameterFromDeclaration(typeVariable(u"C", true)));
}

}  // namespace
}  // namespace zrk::compiler::testing

namespace zrk::compiler::testing {
namespace {

class scopeInfoTest : public scopeTest {};

TEST_F(scopeInfoTest, AScopeIsSetOnceAndCopiedWithTheInformation) {
  trialScope& s = newScope(u"c");
  eScopeInfo* info = eScopeInfo::_new(ctx, at(5, 1));
  EXPECT_EQ(info->tryGetScope(), nullptr);
  EXPECT_EQ(eScopeInfo::_new_info(ctx, *info)->tryGetScope(), nullptr);
  EXPECT_EQ(internalErrorOf([&] { info->_getScope(); }), u"Internal error: Scope is not set");
  info->brw_originalArguments(eTree::makeList(ctx, {integer()}));
  info->setScope_withCheck(s, {});
  EXPECT_EQ(&info->_getScope(), &s);
  EXPECT_EQ(codes(), std::vector<uint32_t>{98}) << "only the internal error of the unresolved information";
  eScopeInfo* copy = eScopeInfo::_new_info(ctx, *info);
  EXPECT_EQ(copy->tryGetScope(), &s);
  EXPECT_TRUE(copy->brw_originalArguments().empty());
  EXPECT_TRUE(runTimeErrorOf([&] { info->setScope(s); }));

  eMonitorEntry* entry = eMonitorEntry::_new(ctx, predicate(s, u"p", 0));
  EXPECT_EQ(entry->guardPredicate(), nullptr);
  EXPECT_EQ(entry->guardControlFact(), nullptr);
}

TEST_F(scopeInfoTest, ServicesOfAScope) {
  trialScope& s = newScope(u"c");
  EXPECT_FALSE(s.hasConstructor());
  s.addMember(constructor(s, u"new", 0));
  EXPECT_TRUE(s.hasConstructor());

  const eMemberDeclaration* p = predicate(s, u"p", 0);
  s.registerOperatorInImplementationPredicate(basicTypes::specialPredicates::inPredicate_test, p);
  s.registerOperatorInImplementationPredicate(basicTypes::specialPredicates::inPredicate_test, p);
  EXPECT_EQ(s.getOperatorInImplementationPredicate_nd(basicTypes::specialPredicates::inPredicate_test).size(), 1u);
  s.registerOperatorInImplementationPredicate(basicTypes::specialPredicates::inPredicate_iterate, p);
  EXPECT_TRUE(s.getOperatorInImplementationPredicate_nd(basicTypes::specialPredicates::inPredicate_test).empty());
  EXPECT_EQ(internalErrorOf([&] {
              s.registerOperatorInImplementationPredicate(basicTypes::specialPredicates::inPredicate_test, constant(s, u"k"));
            }).substr(0, 40),
            u"Internal error: Predicate is expected: '");

  EXPECT_EQ(&s.mustGetClassDeclaration(), &s);
  EXPECT_EQ(internalErrorOf([&] { s.mustGetInterfaceDefinition(); }), u"Internal error: Is not an interface");
  EXPECT_EQ(internalErrorOf([&] { s.mustGetClassImplementation(); }), u"Internal error: Is not an implementation");

  EXPECT_TRUE(s.ignoredAttributes_forOnUseCheck().empty());
  trialScope& old = newScope(u"old");
  old.eScope::attributeList.push_back(retiredAttribute());
  EXPECT_EQ(old.ignoredAttributes_forOnUseCheck(),
            (std::vector<attributeKind>{attributeKind::ak_Retired, attributeKind::ak_Deprecated}));

  referedEntity* entity = s.gen_getReferedEntity();
  EXPECT_EQ(s.gen_getReferedEntity(), entity);
  s.brw_addReferedMember(at(7, 1), p);
  s.brw_addReferedMember(at(7, 1), p);
  EXPECT_EQ(s.brw_getReferedMember_nd().size(), 2u);
  s.finish_compile1Source();
  EXPECT_TRUE(s.brw_getReferedMember_nd().empty());
  EXPECT_NE(s.gen_getReferedEntity(), entity);
}

}  // namespace
}  // namespace zrk::compiler::testing
