// The build rules document: rule lists read in file order, written back,
// and what an unusable file gives.
#include <gtest/gtest.h>

#include "projectStorage/projectKeepsImpl/buildRulesImpl.h"
#include "projectStorage/tests/storageTestSupport.h"

namespace storage::testing {
namespace {

using ide::storage::buildRulesImpl;
using makeRule = zrk::buildRules::makeRule;
using linkerRule = zrk::buildRules::linkerRule;

class BuildRulesTest : public ::testing::Test {
 protected:
  ScratchFolder folder;
  zrk::platform::SettingsStore settings{folder.file("settings")};
  std::string path = folder.file("GUI.rules");

  void write(std::u16string_view rootName, storage& root) {
    documentFile file(textName(path));
    xmlOut::save(file, rootName, root, false, settings);
  }
};

mapStoragePtr rule(std::initializer_list<std::pair<std::u16string, storagePtr>> fields) { return map(fields); }

TEST_F(BuildRulesTest, RulesReadInFileOrderWithMissingFieldsEmpty) {
  auto root = map({
      {u"make_rule", list({rule({{u"src", value(u"pro")}, {u"tgt", value(u"obj")}, {u"rule", value(u"$(C)")}}),
                           rule({{u"src", value(u"rc")}, {u"rule", value(u"rc $(*)")}})})},
      {u"linker_rule", list({rule({{u"name", value(u"MS")}, {u"rule", value(u"link")}, {u"extra", value(u"x")}}),
                             rule({{u"name", value(u"Zar")}})})},
      {u"other", value(u"kept")},
  });
  write(u"rules", *root);
  auto rules = buildRulesImpl::_new(textName(path));
  EXPECT_EQ(rules->makeRules(), (std::vector<makeRule>{{u"pro", u"obj", u"$(C)"}, {u"rc", u"", u"rc $(*)"}}));
  EXPECT_EQ(rules->linkerRules(), (std::vector<linkerRule>{{u"MS", u"link", u"x"}, {u"Zar", u"", u""}}));
  EXPECT_EQ(rules->fileName(), textName(path));
}

TEST_F(BuildRulesTest, SettingAListReplacesItInOrderStoringEmptyFields) {
  auto root = map({{u"linker_rule", list({rule({{u"name", value(u"old")}})})}});
  write(u"rules", *root);
  buildRulesImpl rules(textName(path));
  const std::vector<makeRule> make = {{u"b", u"", u"2"}, {u"a", u"t", u"1"}};
  rules.makeRules(make);
  EXPECT_EQ(rules.makeRules(), make);
  const std::vector<linkerRule> link = {{u"new", u"r", u""}};
  rules.linkerRules(link);
  EXPECT_EQ(rules.linkerRules(), link);
}

TEST_F(BuildRulesTest, ARulesFileWithoutMakeRulesGainsAnEmptyList) {
  auto root = map({{u"linker_rule", list({rule({{u"name", value(u"MS")}})})}});
  write(u"rules", *root);
  buildRulesImpl rules(textName(path));
  EXPECT_TRUE(rules.makeRules().empty());
  EXPECT_EQ(rules.linkerRules().size(), 1u);
}

TEST_F(BuildRulesTest, AForeignUnreadableOrUnnamedFileGivesEmptyLists) {
  auto root = map({{u"make_rule", list({rule({{u"src", value(u"pro")}})})}});
  write(u"Rules", *root);
  const std::pair<std::u16string, std::string> cases[] = {
      {textName(path), "another root name"},
      {textName(folder.file("absent.rules")), "no file"},
      {u"", "empty name"},
  };
  for (const auto& [name, what] : cases) {
    auto rules = buildRulesImpl::_new(name);
    EXPECT_TRUE(rules->makeRules().empty()) << what;
    EXPECT_TRUE(rules->linkerRules().empty()) << what;
    EXPECT_EQ(rules->fileName(), name) << what;
  }
  writeBytes(path, "<?xml version=\"1.0\"?><rules><make_rule-list>");
  EXPECT_TRUE(buildRulesImpl::_new(textName(path))->makeRules().empty());
}

TEST_F(BuildRulesTest, ARuleThatIsNoMapRaises306) {
  auto root = map({{u"make_rule", list({value(u"text")})}});
  write(u"rules", *root);
  buildRulesImpl rules(textName(path));
  EXPECT_EQ(runTimeErrorOf([&] { rules.makeRules(); }).code(), 306u);
}

}  // namespace
}  // namespace storage::testing
