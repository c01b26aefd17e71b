// The settings of one target: macro variables and their recording, the
// obsolete entries and the upgrade to format 6.
#include <gtest/gtest.h>

#include "projectStorage/projectKeepsImpl/projectSettingsSupport.h"
#include "projectStorage/tests/storageTestSupport.h"

namespace storage::testing {
namespace {

using ide::storage::projectSettingsSupport;
using macroVariable = zrk::projectSettings::macroVariable;
using variables = std::vector<macroVariable>;

class ProjectSettingsTest : public ::testing::Test {
 protected:
  std::shared_ptr<actionHistory> history = std::make_shared<actionHistory>();
  std::shared_ptr<projectSettingsSupport> settings(std::u16string target) {
    return projectSettingsSupport::_create(std::move(target), history);
  }
};

const actionHistory::path varPath(std::u16string target) { return {u"setting", std::move(target), u"var"}; }

TEST_F(ProjectSettingsTest, ANewTargetHoldsOnlyItsName) {
  auto x64 = settings(u"x64");
  EXPECT_TRUE(sameTree(*map({{u"target", value(u"x64")}}), *x64->storage()));
  EXPECT_EQ(x64->target(), u"x64");
  EXPECT_FALSE(x64->hidden());
  EXPECT_EQ(x64->finalDirectoryObs() + x64->intermediateDirectoryObs() + x64->libraryDirectoryObs(), u"");
  EXPECT_TRUE(x64->makeRulesObs().empty());
  EXPECT_TRUE(x64->linkerRulesObs().empty());
  EXPECT_TRUE(x64->_getMacroVariable_nd().empty());
  x64->hidden(true);
  EXPECT_TRUE(x64->hidden());
}

TEST_F(ProjectSettingsTest, ANewVariableWithAnEmptyValueHasNoValueKeyAndIsRecorded) {
  auto win32 = settings(u"Win32");
  win32->setMacroVariable(u"Flag", u"");
  auto var = win32->storage()->getListStorage(u"var");
  ASSERT_EQ(var->elementCount(), 1u);
  auto element = var->getAll_nd().front()->getMapStorage();
  EXPECT_TRUE(sameTree(*map({{u"name", value(u"Flag")}}), *element));
  EXPECT_EQ(win32->_tryGetMacroVariable(u"Flag"), u"");
  EXPECT_EQ(win32->_tryGetMacroVariable(u"flag"), std::nullopt);
  ASSERT_EQ(history->action_nd().size(), 1u);
  EXPECT_EQ(history->action_nd()[0].first, varPath(u"Win32"));
  EXPECT_EQ(history->action_nd()[0].second, actionHistory::storageAction(actionHistory::actSwitch{element, true}));
}

TEST_F(ProjectSettingsTest, ChangesAreRecordedOnceAndNamesKeepTheirCase) {
  auto win32 = settings(u"Win32");
  win32->setMacroVariable(u"Out", u"bin");
  win32->setMacroVariable(u"Out", u"exe");
  size_t recorded = history->action_nd().size();
  win32->setMacroVariable(u"Out", u"exe");  // the same value: nothing
  EXPECT_EQ(history->action_nd().size(), recorded);
  auto update = std::get<actionHistory::actUpdate>(history->action_nd().back().second);
  EXPECT_EQ(update.key, u"Out");
  EXPECT_EQ(update.node->getValueStorage()->value(), u"exe");
  win32->setMacroVariable(u"OUT", u"lib");
  EXPECT_EQ(win32->_getMacroVariable_nd(), (variables{{u"Out", u"exe"}, {u"OUT", u"lib"}}));
}

TEST_F(ProjectSettingsTest, OfTwoVariablesOfOneNameTheFirstIsUsed) {
  auto win32 = settings(u"Win32");
  win32->storage()->getListStorage(u"var")->insert(map({{u"name", value(u"A")}, {u"value", value(u"1")}}));
  win32->storage()->getListStorage(u"var")->insert(map({{u"name", value(u"A")}, {u"value", value(u"2")}}));
  EXPECT_EQ(win32->_tryGetMacroVariable(u"A"), u"1");
  win32->setMacroVariable(u"A", u"3");
  EXPECT_EQ(win32->_getMacroVariable_nd(), (variables{{u"A", u"3"}, {u"A", u"2"}}));
}

TEST_F(ProjectSettingsTest, UpgradeAddsDefaultsAndTheDllBaseAndDropsObsoleteKeys) {
  struct upgradeCase {
    std::u16string target;
    std::vector<std::u16string> linkerRules;
    variables expected;
  };
  const upgradeCase cases[] = {
      {u"Win32", {u"link -b268435456 -x"}, {{u"Target.Machine", u"x86"}, {u"Target.BaseDll", u"0x10000000"}}},
      {u"x64",
       {u"link -b0x400000"},
       {{u"Target.Machine", u"x64"}, {u"Target.DirPrefix", u"64"}, {u"Target.BaseDll", u"0x00400000"}}},
      {u"win32", {u"link -b4096"}, {{u"Target.BaseDll", u"0x00001000"}}},
      {u"Win32", {u"link /dll", u"link -b4096"}, {{u"Target.Machine", u"x86"}}},
      {u"Win32", {u"link -b 4096", u"link -B4096", u"link -bx"}, {{u"Target.Machine", u"x86"}}},
      {u"Win32", {u"link -b99999999999"}, {{u"Target.Machine", u"x86"}}},
      {u"ARM", {}, {}},
  };
  for (const auto& c : cases) {
    auto target = settings(c.target);
    std::vector<zrk::buildRules::linkerRule> rules;
    for (const auto& rule : c.linkerRules) rules.push_back({u"MS", rule, u""});
    target->linkerRulesObs(rules);
    target->makeRulesObs({{u"pro", u"obj", u"c"}});
    target->finalDirectoryObs(u"Exe");
    target->intermediateDirectoryObs(u"Obj");
    target->libraryDirectoryObs(u"Lib");
    target->upgradeSettingsTo6();
    EXPECT_EQ(target->_getMacroVariable_nd(), c.expected) << zrk::toUtf8(c.target);
    for (auto key : {u"final_directory", u"intermediate_directory", u"library_directory", u"make_rule",
                     u"linker_rule"})
      EXPECT_FALSE(target->storage()->contains(key)) << zrk::toUtf8(key);
  }
  EXPECT_TRUE(history->action_nd().empty());
}

TEST_F(ProjectSettingsTest, ObsoleteRuleListsAreSetAndReadInOrder) {
  auto win32 = settings(u"Win32");
  win32->makeRulesObs({});
  EXPECT_TRUE(win32->storage()->getListStorage(u"make_rule")->isEmpty());
  const std::vector<zrk::buildRules::makeRule> three = {{u"c", u"o", u"1"}, {u"a", u"", u"2"}, {u"b", u"x", u""}};
  win32->makeRulesObs(three);
  EXPECT_EQ(win32->makeRulesObs(), three);
  EXPECT_EQ(win32->storage()->getListStorage(u"make_rule")->elementCount(), 3u);
}

TEST_F(ProjectSettingsTest, ANodeThatIsNoMapIsRefused) {
  EXPECT_EQ(runTimeErrorOf([&] { projectSettingsSupport::_load(value(u"x"), history); }).code(), 306u);
}

}  // namespace
}  // namespace storage::testing
