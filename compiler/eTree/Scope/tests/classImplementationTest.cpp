// Class implementations: defaults, the declaration link (dependency, c305),
// inherited classes, resolutions and delegations, object type and supports.
#include "compiler/eTree/Scope/tests/classScopeFixture.h"

namespace zrk::compiler::testing {
namespace {

class classImplementationTest : public classScopeTest {};

TEST_F(classImplementationTest, ANewImplementationHasItsDefaults) {
  C& c = newImplementation(u"c");
  EXPECT_EQ(c.kindString(), u"implement");
  EXPECT_TRUE(c.isImplement());
  EXPECT_TRUE(c.eScope::isImplement);
  EXPECT_EQ(c.isClassImplementation(), &c);
  EXPECT_EQ(c.isClassDeclaration(), nullptr);
  EXPECT_EQ(c.isInterfaceDefinition(), nullptr);
  EXPECT_TRUE(c.membersAreLocal());
  EXPECT_EQ(c.tryGetClassDeclaration(), nullptr);
  EXPECT_FALSE(c.is_objectProvider());
  EXPECT_FALSE(c.usesChildThis());
  EXPECT_TRUE(c.getInheritedClassList().empty());
  EXPECT_TRUE(c.getResolutionList().empty());
  EXPECT_TRUE(c.getDelegationList().empty());
  EXPECT_TRUE(c.getClauseFamily_nd().empty());
  EXPECT_EQ(c.objectSize(), 0u);
  EXPECT_EQ(c.hasComplexFactInitializers(), (std::pair{false, false}));
  EXPECT_EQ(c.createObjectPredicateInfo(), nullptr);
  EXPECT_EQ(c.finalizePredicateInfo(), std::nullopt);
  EXPECT_EQ(c.objectInitializationPredicateInfo(), nullptr);
  EXPECT_EQ(c.classInitializationPredicateInfo(), nullptr);
  EXPECT_EQ(c.objectClassDataOpt(), nullptr);
  EXPECT_EQ(c.objectTypelibInitalizer_declaration(), nullptr);
  EXPECT_EQ(c.leaveGuardedMonitorPredicate(), nullptr);
  EXPECT_EQ(c.closeMonitorPredicate(), nullptr);
  EXPECT_EQ(c.monitorCriticalRegion(), nullptr);
  EXPECT_EQ(c.evaluateGuardsPredicate(), nullptr);
  EXPECT_TRUE(c.getMonitorEntry_nd().empty());
  EXPECT_TRUE(c.getTypeLibraryFact_nd().empty());
  EXPECT_EQ(c.tryGetMonitorKind(), std::nullopt);
  c.setUsesChildThis();
  c.setUsesChildThis();
  EXPECT_TRUE(c.usesChildThis());
}

TEST_F(classImplementationTest, TheDeclarationLink) {
  eInterfaceDefinition& i = newInterface(u"i", {}, {}, true);
  eClassDeclaration& d = newClass(u"c", &i);
  C& c = newImplementation(u"c");
  EXPECT_EQ(c.gen_getExternalName(), u"c") << "the display text before the link";
  EXPECT_EQ(text(internalErrorOf([&] { c.getClassDeclaration(); })),
            "Internal error: eClassImplementation::getClassDeclaration: Class Declaration not asserted: c");
  c.setClassDeclaration(d);
  EXPECT_EQ(&c.getClassDeclaration(), &d);
  EXPECT_EQ(c.gen_getExternalName(), u"class$c");
  EXPECT_TRUE(c.is_objectProvider());
  EXPECT_EQ(c.tryGetMonitorKind(), eMemberKind::objectMember);
  auto dependencies = c.getDependencyFromScope_nd();
  ASSERT_EQ(dependencies.size(), 1u);
  EXPECT_EQ(dependencies[0].first, &d);
  EXPECT_EQ(syntax::lineOf(dependencies[0].second.start()), 50u) << "at the implementation";
  EXPECT_EQ(codes(), (std::vector<uint32_t>{98})) << "only the internal error asked for above";
  EXPECT_TRUE(runTimeErrorOf([&] { c.setClassDeclaration(d); })) << "linked once";
  EXPECT_EQ(&c.getClassDeclaration(), &d);
}

TEST_F(classImplementationTest, ARetiredDeclarationIsReportedOnceWithASeeAlso) {
  eClassDeclaration& d = newClass(u"old", nullptr, {}, eTree::makeList(ctx, {retiredAttribute()}));
  C& c = newImplementation(u"old", {}, 55);
  c.setClassDeclaration(d);
  ASSERT_EQ(collected().size(), 1u);
  const Msg& m = collected()[0];
  EXPECT_EQ(m.code, 305u);
  EXPECT_EQ(text(m.text), "Retired entity 'old' has implementation");
  EXPECT_EQ(syntax::lineOf(m.cursor.start), 55u);
  EXPECT_EQ(seeAlsoLines(m), (std::vector<uint32_t>{1}));
  EXPECT_EQ(&c.getClassDeclaration(), &d) << "the link stays";
}

TEST_F(classImplementationTest, ObjectTypeAndSupports) {
  eInterfaceDefinition& i = newInterface(u"i");
  eInterfaceDefinition& extra = newInterface(u"extra");
  eClassDeclaration& d = newClass(u"c", &i);
  eClassDeclaration& parent = newClass(u"parent");
  C& c = newImplementation(u"c");
  c.setClassDeclaration(d);
  c.addSupportedInterface(refer(extra));
  c.addInheritedClass(refer(parent));
  EXPECT_TRUE(c.isSameObjectType(d));
  EXPECT_TRUE(c.isSameObjectType_notImplementationFriend(d));
  EXPECT_FALSE(c.isSameObjectType_notImplementationFriend(c));
  EXPECT_TRUE(d.isSameObjectType(c)) << "the declaration asks the implementation";
  EXPECT_EQ(c.getSupportedInterfaceScope_nd(), (std::vector<eScopeSupport*>{&i, &extra}));
  std::vector<std::u16string> types;
  for (const eTypeExpression* t : c.getImmediateSupportedFormalType_nd()) types.push_back(eTools::typeExpression2Message(t));
  EXPECT_EQ(types, (std::vector<std::u16string>{u"i", u"parent", u"extra"}));

  eClassDeclaration& module = newClass(u"m");
  C& m = newImplementation(u"m");
  m.setClassDeclaration(module);
  m.addSupportedInterface(refer(extra));
  EXPECT_EQ(m.getSupportedInterfaceScope_nd(), (std::vector<eScopeSupport*>{&extra}));
}

TEST_F(classImplementationTest, InheritedClassesResolutionsAndDelegations) {
  eClassDeclaration& parent = newClass(u"parent");
  eInterfaceDefinition& i = newInterface(u"i");
  C& c = newImplementation(u"c");
  const eScopeExpr* p = refer(parent);
  const eScopeExpr* asInterface = refer(i);
  c.addInheritedClass(p);
  c.addInheritedClass(asInterface);
  c.addInheritedClass(p);
  EXPECT_EQ(c.getInheritedClassList(), (std::vector{p, asInterface, p}));
  EXPECT_TRUE(c.isInheritedClass(parent));
  EXPECT_TRUE(c.isInheritedClass_eScopeExpr(p));
  EXPECT_FALSE(c.isInheritedClass(i)) << "an interface is never an inherited class";
  c.delInheritedClass(p);
  EXPECT_EQ(c.getInheritedClassList(), (std::vector{asInterface}));
  c.delInheritedClass(p);
  EXPECT_FALSE(c.isInheritedClass(parent));

  auto resolution = [&](std::u16string_view name) -> const eResolution* {
    auto* r = make<ePredicateResolution>(ctx, eBaseInfo::_new(ctx, at(4, 1)), folded(name), name,
                                         make<ePredicateResolutionProperties::noPredicateResolutionProperties>(ctx));
    return make<eResolution::fromScopePredicateResolution>(ctx, r, refer(parent));
  };
  const eResolution* r1 = resolution(u"p");
  const eResolution* r2 = resolution(u"q");
  c.addResolution(r1);
  c.addResolution(r2);
  c.updateResolutionList([](const eResolution* r) { return r; });
  EXPECT_EQ(c.getResolutionList(), (std::vector{r1, r2}));
  c.updateResolutionList([&](const eResolution* r) { return r == r1 ? r2 : r1; });
  EXPECT_EQ(c.getResolution_nd(), (std::vector{r2, r1}));

  const eDelegation* d1 = make<eDelegation::interfaceDelegation>(ctx, at(5, 1), refer(i), integral(1));
  c.addDelegation(d1);
  c.updateDelegationList([](const eDelegation* d) { return d; });
  EXPECT_EQ(c.getDelegationList(), (std::vector{d1}));
}

}  // namespace
}  // namespace zrk::compiler::testing
