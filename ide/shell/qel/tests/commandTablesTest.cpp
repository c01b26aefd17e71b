#include <gtest/gtest.h>

#include <set>

#include "ide/shell/qel/functionName.h"
#include "ide/shell/qel/namedCommands.h"

namespace zrk::ide::shell::qel {
namespace {

TEST(FunctionNames, FiftyFourRowsWithoutSharedIdsOrNames) {
  std::set<menuTag> ids;
  std::set<std::u16string_view> names;
  for (const functionNameRow& row : functionNames()) {
    ids.insert(row.id);
    names.insert(row.name);
  }
  EXPECT_EQ(ids.size(), 54u);
  EXPECT_EQ(names.size(), 54u);
  EXPECT_EQ(functionNames().front().name, u"projectNew");
  EXPECT_EQ(functionNames().back().id, 0x2AA2u);
}

TEST(FunctionNames, InvokingByNameComparesTheWholeTextExactly) {
  struct Case {
    std::u16string_view name;
    std::optional<menuTag> posted;
  } cases[] = {
      {u"projectNew", 0x2A84},
      {u"ProjectNew", std::nullopt},
      {u"projectnew", std::nullopt},
      {u"Current file compiling", 0x2A3F},
      {u"Compile active module", std::nullopt},
      {u"Start debug", 0x2A4B},
      {u"Start", std::nullopt},
      {u"mnu_edit_copy", std::nullopt},
      {u"Build", 0x2A40},
      {u"id_window_message_window", 0x2AA2},
      {u"", std::nullopt},
  };
  for (const Case& c : cases) {
    std::optional<menuTag> posted;
    bool invoked = tryInvokeMenu(c.name, [&](menuTag id) { posted = id; });
    EXPECT_EQ(invoked, c.posted.has_value()) << std::string(c.name.begin(), c.name.end());
    EXPECT_EQ(posted, c.posted);
  }
}

TEST(FunctionNames, TheHistoryTextIsTheDescriptionOrTheNumber) {
  EXPECT_EQ(historyText(0x2A84), u"Creates new project");
  EXPECT_EQ(historyText(0x2A4B), u"Start debug");
  EXPECT_EQ(historyText(10851), u"10851");  // Comment Lines has no row
}

TEST(NamedCommands, TwentyFourTagsEachOnce) {
  std::set<menuTag> tags;
  for (const namedCommandRow& row : namedCommands()) tags.insert(row.tag);
  EXPECT_EQ(tags.size(), 24u);
  EXPECT_EQ(_tryGetMenuCommand(9400), namedCommand::onStartMenuReplace);
  EXPECT_EQ(_tryGetMenuCommand(10914), namedCommand::onMessageWindow);
  EXPECT_EQ(_tryGetMenuCommand(10909), namedCommand::configToolsDir);
  for (menuTag absent : {0u, 10861u, 10932u, 2000u, 10898u, 12345u}) EXPECT_FALSE(_tryGetMenuCommand(absent)) << absent;
}

}  // namespace
}  // namespace zrk::ide::shell::qel
