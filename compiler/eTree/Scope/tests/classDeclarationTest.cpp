// Class declarations: module classes, construction interfaces (resolved,
// unresolved, homonymous), monitor kind, construction types and the names
// of the generated run-time entities.
#include "compiler/eTree/DeclInfo/referedEntity.h"
#include "compiler/eTree/Scope/tests/classScopeFixture.h"
#include "compiler/eTree/Texts/typeTexts.h"

namespace zrk::compiler::testing {
namespace {

class classDeclarationTest : public classScopeTest {
 protected:
  std::vector<uint32_t> found(const declSubstList& list) {
    std::vector<const eMemberDeclaration*> members;
    for (const declSubst* ds : list) members.push_back(ds->member);
    return lines(members);
  }
  // The kind of the exception the call raises; empty when none.
  static std::u16string exceptionOf(const std::function<void()>& call) {
    try {
      call();
    } catch (const Exception& e) {
      return e.kind() + u": " + std::u16string(e.extra(u"ErrorDescription").value_or(u""));
    }
    return {};
  }
};

TEST_F(classDeclarationTest, AModuleClassConstructsAndSupportsNothing) {
  eInterfaceDefinition& other = newInterface(u"other");
  eClassDeclaration& c = newClass(u"m");
  EXPECT_EQ(c.kindString(), u"class");
  EXPECT_TRUE(c.isClass());
  EXPECT_EQ(c.isClassDeclaration(), &c);
  EXPECT_EQ(c.getPredicateDefaultMemberKind(), eMemberKind::classMember);
  EXPECT_TRUE(c.getClassKind().isModuleClass());
  EXPECT_FALSE(c.is_objectProvider());
  EXPECT_FALSE(c.eScope::constructsObjects);
  EXPECT_EQ(c.tryGetFormalConstructionType(), nullptr);
  EXPECT_TRUE(c.getSupportedInterfaceScope_nd().empty());
  EXPECT_FALSE(c.isSupportedInterface(other));
  EXPECT_TRUE(c.lookUpDS_internal(none(), silent(u"p", 0)).empty());
  EXPECT_TRUE(c.getImmediateSupportedFormalType_nd().empty());
  EXPECT_EQ(c.tryGetConstructionInterface(List<const eTypeExpression*>{}), nullptr);
  EXPECT_EQ(exceptionOf([&] { c.getFormalConstructionType(); }),
            u"eClassDeclaration::mustGetConstruction: No Construction Interface");
  EXPECT_EQ(c.tryGetMonitorKind(), std::nullopt);
}

TEST_F(classDeclarationTest, AnUnresolvedConstructionInterfaceStillProvidesObjects) {
  eClassDeclaration& c = newClassOfUnresolved(u"c", u"i");
  EXPECT_TRUE(c.is_objectProvider());
  EXPECT_TRUE(c.eScope::constructsObjects);
  EXPECT_EQ(c.tryGetClassKind(), std::nullopt);
  EXPECT_EQ(c.tryGetFormalConstructionType(), nullptr);
  EXPECT_TRUE(c.getSupportedInterfaceScope_nd().empty());
  EXPECT_TRUE(c.lookUpDS_internal(none(), silent(u"p", 0)).empty());
  EXPECT_EQ(c.tryGetConstructionInterface(), nullptr);
  EXPECT_EQ(exceptionOf([&] { c.getConstructionType({}); }),
            u"eClassDeclaration::mustGetConstruction: No Construction Interface");
}

TEST_F(classDeclarationTest, OnlyAHomonymousConstructionInterfaceJoinsTheInScopeLookUp) {
  struct row {
    const char* what;
    std::u16string_view interfaceName;
    std::vector<uint32_t> inScope;
  };
  for (const row& r : std::vector<row>{{"same name", u"c", {11, 21}}, {"other name", u"shape", {11}}}) {
    eInterfaceDefinition& i = newInterface(r.interfaceName);
    i.addMember_withCheck(predicate(i, u"p", 0, 21));
    eClassDeclaration& c = newClass(u"c", &i);
    c.addMember_withCheck(predicate(c, u"p", 0, 11));
    EXPECT_EQ(found(c.lookUpDS_inScopeOnly(none(), silent(u"p", 0))), r.inScope) << r.what;
    EXPECT_EQ(found(c.lookUpDS_internal(none(), silent(u"p", 0))), (std::vector<uint32_t>{21})) << r.what;
    EXPECT_EQ(found(c.lookUpDS_inscope_and_supports(none(), silent(u"p", 0))), (std::vector<uint32_t>{11, 21}))
        << r.what;
    EXPECT_EQ(c.tryGetConstructionInterface(), &i) << r.what;
  }
}

TEST_F(classDeclarationTest, SupportsAreThoseOfTheConstructionInterface) {
  eInterfaceDefinition& base = newInterface(u"base");
  eInterfaceDefinition& unrelated = newInterface(u"unrelated");
  eInterfaceDefinition& i = newInterface(u"i");
  i.addSupportedInterface(refer(base));
  eClassDeclaration& c = newClass(u"c", &i);
  EXPECT_EQ(c.getClassKind().objectClass, &i);
  EXPECT_TRUE(c.isSupportedInterface(i)) << "by the name test";
  EXPECT_TRUE(c.isSupportedInterface(base));
  EXPECT_FALSE(c.isSupportedInterface(unrelated));
  EXPECT_EQ(c.getSupportedInterfaceScope_nd(), (std::vector<eScopeSupport*>{&base}));
  // Another object named and placed like i counts as i.
  eInterfaceDefinition& twin = newInterface(u"i");
  EXPECT_TRUE(c.isSupportedInterface(twin));
}

TEST_F(classDeclarationTest, MonitorKind) {
  eInterfaceDefinition& monitorInterface = newInterface(u"mi", {}, {}, true);
  eInterfaceDefinition& plainInterface = newInterface(u"pi");
  EXPECT_EQ(newClass(u"a", &monitorInterface).tryGetMonitorKind(), eMemberKind::objectMember);
  EXPECT_EQ(newClass(u"b", &plainInterface).tryGetMonitorKind(), std::nullopt);
  EXPECT_EQ(newClass(u"c", &plainInterface, {}, {}, true).tryGetMonitorKind(), eMemberKind::classMember);
  EXPECT_EQ(newClass(u"d", nullptr, {}, {}, true).tryGetMonitorKind(), eMemberKind::classMember);
}

TEST_F(classDeclarationTest, GeneratedEntityNames) {
  eClassDeclaration& c = newClass(u"c");
  EXPECT_EQ(c.gen_getExternalName(), u"class$c");
  referedEntity* table = c.gen_GetMainVTableReferedEntity();
  EXPECT_EQ(table->name(), u"class$c$vtable$");
  EXPECT_EQ(c.gen_GetInitObjectPredicateReferedEntity()->name(), u"c?_initObject@@@QAGXQAV1@H@Z");
  EXPECT_EQ(c.gen_GetInternalFinalizerReferedEntity()->name(), u"c?_InternalFinalizer@@@QAGXQAV1@@Z");
  EXPECT_EQ(c.gen_GetMainVTableReferedEntity(), table);
  c.finish_compile1Source();
  EXPECT_NE(c.gen_GetMainVTableReferedEntity(), table);
}

TEST_F(classDeclarationTest, ConstructionTypeOfAGenericClass) {
  eInterfaceDefinition& list = newInterface(u"list", {}, {}, false, eTree::makeList(ctx, {parameter(u"E")}));
  List<const eTypeExpression*> own = eTree::makeList(ctx, {parameter(u"T")});
  eClassDeclaration& c = newClass(u"stack", &list, {}, {}, false, own, own);
  EXPECT_EQ(eTools::typeExpression2Message(c.getFormalConstructionType()), u"list{@T}");
  EXPECT_EQ(eTools::typeExpression2Message(c.getConstructionType(eTree::makeList(ctx, {integer()}))),
            u"list{test::integer}");
  const eScopeExpr* constructed = c.tryGetConstructionInterface(eTree::makeList(ctx, {integer()}));
  ASSERT_NE(constructed, nullptr);
  EXPECT_EQ(eTools::scopeExpr2Message(constructed), u"list{test::integer}");
  c.errorFlag(true);
  EXPECT_EQ(c.tryGetConstructionInterface(eTree::makeList(ctx, {integer()})), nullptr);
}

TEST_F(classDeclarationTest, ObjectTypeRules) {
  eInterfaceDefinition& i = newInterface(u"i");
  eClassDeclaration& c = newClass(u"c", &i);
  EXPECT_TRUE(c.isSameObjectType(c));
  EXPECT_FALSE(c.isSameObjectType(i));
  EXPECT_EQ(text(internalErrorOf([&] { c.isSuperType(c.mkObjectType()); })),
            "Internal error: eClassDeclaration::isSuperType: Class declaration cannot be supertype");
  EXPECT_EQ(c.getImmediateSupportedFormalType_nd().size(), 1u);
}

}  // namespace
}  // namespace zrk::compiler::testing
