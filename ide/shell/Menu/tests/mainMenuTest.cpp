#include "ide/shell/Menu/mainMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/jui/headlessJui.h"
#include "platform/jui/menuModel.h"

namespace zrk::ide::shell::menu {
namespace {

using namespace ZRK_JUI;

TEST(MainMenu, HoldsTheCommandsThatRunWithTheirTextsAndKeys) {
  MenuModel model = menuOfTerm(_prepareMenu());
  ASSERT_EQ(model.kind, menuKind::dynMenu);
  std::vector<std::u16string> labels;
  for (const MenuItem& top : model.items) {
    labels.push_back(top.text);
    EXPECT_EQ(top.tag, 1);
  }
  EXPECT_EQ(labels, (std::vector<std::u16string>{u"&File", u"&View", u"&Window"}));

  struct row {
    intptr_t tag;
    std::u16string text;
    intptr_t key;
    int modifiers;
  };
  const row rows[] = {
      {10861, u"E&xit\tAlt+F4", 0, 0},
      {10914, u"&Messages\tCtrl+Alt+O", 0x4F, modifier::c_Control + modifier::c_Alt},
      {10932, u"Zoom in\tCtrl++", 0x6B, modifier::c_Control},
      {10933, u"Zoom out\tCtrl+-", 0x6D, modifier::c_Control},
      {10934, u"&Zoom to Normal\tCtrl+0", 0x30, modifier::c_Control},
      {10692, u"&Cascade", 0, 0},
      {10693, u"&Horizontal Tile", 0, 0},
      {10694, u"&Vertical Tile", 0, 0},
      {10695, u"&Arrange Icons", 0, 0},
  };
  for (const row& r : rows) {
    const MenuItem* found = findMenuItem(model.items, r.tag);
    ASSERT_NE(found, nullptr) << r.tag;
    EXPECT_EQ(found->text, r.text) << r.tag;
    EXPECT_TRUE(found->enabled) << r.tag;
    EXPECT_EQ(found->accelerator.has_value(), r.key != 0) << r.tag;
    if (found->accelerator) {
      EXPECT_EQ(found->accelerator->key, r.key) << r.tag;
      EXPECT_EQ(found->accelerator->modifiers, r.modifiers) << r.tag;
    }
  }
  EXPECT_EQ(acceleratorsOf(model.items).size(), 4u);
}

TEST(MainMenu, IsTheTaskWindowsMenuWhoseItemsAreChosen) {
  HeadlessJui jui;
  std::vector<intptr_t> chosen;
  jui.setIdle([&] {
    WinHandle task = jui.jui_GetTaskWin();
    EXPECT_TRUE(jui.menu_Check(task, 10914, true));
    EXPECT_FALSE(jui.menu_Check(task, 10696, true));  // not on this menu
    EXPECT_TRUE(jui.chooseMenuItem(task, 10861));
    jui.win_Destroy(task);
    return true;
  });
  const intptr_t flags[] = {wsf::TitleBar};
  jui.init(
      flags,
      [&](WinHandle, const Event& e) -> std::optional<intptr_t> {
        if (e.kind == eventKind::e_Menu) chosen.push_back(e.tag);
        return std::nullopt;
      },
      _prepareMenu(), u"test", u"test");
  EXPECT_EQ(chosen, std::vector<intptr_t>{10861});
}

}  // namespace
}  // namespace zrk::ide::shell::menu
