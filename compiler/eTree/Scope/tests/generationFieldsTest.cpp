// Monitor entries, type-library facts, the labels of per-class run-time
// data and fact variables by name of a class implementation.
#include "compiler/eTree/DeclInfo/referedEntity.h"
#include "compiler/eTree/Scope/tests/classScopeFixture.h"

namespace zrk::compiler::testing {
namespace {

class generationFieldsTest : public classScopeTest {};

TEST_F(generationFieldsTest, MonitorEntries) {
  C& c = newImplementation(u"c");
  const M* p = predicate(c, u"p", 0, 11);
  const M* q = predicate(c, u"q", 0, 12);
  eMonitorEntry& entry = c.registerMonitorEntry(infoOf(p), p);
  EXPECT_EQ(&c.registerMonitorEntry(infoOf(p), q), &entry) << "whatever the second member";
  EXPECT_EQ(entry.predicateOrProperty(), p);
  EXPECT_EQ(entry.guardPredicate(), nullptr);
  EXPECT_EQ(c.tryGetMonitorEntry(infoOf(p)), &entry);
  EXPECT_EQ(c.tryGetMonitorEntry(infoOf(q)), nullptr);
  eMonitorEntry& second = c.registerMonitorEntry(infoOf(q), q);
  EXPECT_EQ(c.getMonitorEntry_nd(), (std::vector<eMonitorEntry*>{&entry, &second}));
}

TEST_F(generationFieldsTest, TypeLibraryFacts) {
  C& c = newImplementation(u"c");
  const M* variable = factVariable(c, u"@T", eMemberKind::objectMember, 14);
  eFactInfo& fact = *variable->as<M::factVariable>()->info;
  c.addTypeLibraryFact(typeVariable(u"T", true), fact, intern(u"@T"));
  ASSERT_EQ(c.getTypeLibraryFact_nd().size(), 1u);
  const M* recorded = c.getTypeLibraryFact_nd()[0].factVariable;
  ASSERT_TRUE(recorded->as<M::factVariable>());
  EXPECT_EQ(recorded->as<M::factVariable>()->info, &fact);

  const eTerm* access = c.tryGetTypeLibraryTerm(typeVariable(u"T", true));
  ASSERT_NE(access, nullptr);
  auto* named = access->as<eTerm::namedTerm>();
  ASSERT_TRUE(named);
  EXPECT_TRUE(named->scope->as<eScopeExprOpt::noScope>());
  EXPECT_EQ(named->selector->string, u"@T");
  EXPECT_TRUE(named->info->_tryGetType()->as<eTypeExpression::typeLibType>());
  EXPECT_EQ(c.tryGetTypeLibraryTerm(typeVariable(u"T", false)), nullptr) << "a local variable of the same name";
  EXPECT_EQ(c.tryGetTypeLibraryTerm(typeVariable(u"U", true)), nullptr);
  EXPECT_EQ(c.tryGetTypeLibraryTerm(make<eTypeVariable::anonymous>(ctx, eAnonymousTypeVariableInfo::_new(ctx, at(3, 1)))),
            nullptr);
}

TEST_F(generationFieldsTest, LabelsAreMadeOnce) {
  C& c = newImplementation(u"c");
  using getter = referedEntity* (C::*)();
  for (getter g : {&C::gen_GetObjectClassDescriptorInfoReferedEntity,
                   &C::gen_GetFunctionGetObjectClassDescriptorInfoReferedEntity,
                   &C::gen_ThunkInitializationInfoReferedEntity}) {
    referedEntity* label = (c.*g)();
    EXPECT_EQ((c.*g)(), label);
    EXPECT_EQ(label->name(), std::nullopt) << "unnamed";
  }
  EXPECT_NE(c.gen_GetObjectClassDescriptorInfoReferedEntity(), c.gen_ThunkInitializationInfoReferedEntity());
}

TEST_F(generationFieldsTest, FactVariablesByName) {
  C& c = newImplementation(u"c");
  c.addMember_withCheck(predicate(c, u"p", 0, 11));
  c.addMember_withCheck(fact(c, u"f", 0));
  c.addMember_withCheck(predicate(c, u"g", 1, 12));
  const M* v = factVariable(c, u"v");
  c.addMember_withCheck(v);
  c.addMember_withCheck(factVariable(c, u"g", eMemberKind::objectMember, 13));
  EXPECT_EQ(c.tryGetFactVariableByName(intern(u"v")), v->as<M::factVariable>()->info);
  EXPECT_EQ(c.tryGetFactVariableByName(intern(u"p")), nullptr);
  EXPECT_EQ(c.tryGetFactVariableByName(intern(u"f")), nullptr);
  EXPECT_NE(c.tryGetFactVariableByName(intern(u"g")), nullptr) << "the fact variable, not the predicate g/1";
  auto* size = property(c, u"size")->as<M::property>()->info;
  EXPECT_FALSE(c.isPropertyImplementedByFact(*size, intern(u"v")));
  v->as<M::factVariable>()->info->setPropertyImplementation_withClauseOpt(*size, nullptr, nullptr);
  EXPECT_TRUE(c.isPropertyImplementedByFact(*size, intern(u"v")));
  EXPECT_FALSE(c.isPropertyImplementedByFact(*size, intern(u"p")));
}

TEST_F(generationFieldsTest, FieldsKeepWhatIsSet) {
  C& c = newImplementation(u"c");
  const M* p = predicate(c, u"p", 0);
  c.hasComplexFactInitializers({true, false});
  c.objectSize(c.objectSize() + 12);
  c.finalizePredicateInfo(std::pair{&infoOf(p), true});
  c.closeMonitorPredicate(p);
  EXPECT_EQ(c.hasComplexFactInitializers(), (std::pair{true, false}));
  EXPECT_EQ(c.objectSize(), 12u);
  EXPECT_EQ(c.finalizePredicateInfo(), (std::optional<std::pair<ePredicateInfo*, bool>>{{&infoOf(p), true}}));
  EXPECT_EQ(c.closeMonitorPredicate(), p);
}

}  // namespace
}  // namespace zrk::compiler::testing
