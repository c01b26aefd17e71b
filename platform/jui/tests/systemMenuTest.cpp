#include "platform/jui/systemMenu.h"

#include <gtest/gtest.h>

#include "platform/jui/juiLists.h"

namespace ZRK_JUI {
namespace {

const menu_txt* txtAt(const ListCell* list, size_t index) {
  for (size_t i = 0; i < index; ++i) list = list->tail;
  return static_cast<const menu_txt*>(list->head);
}

TEST(SystemMenu, ItemListKeepsCommandsTextsStatesAndSubmenus) {
  SystemMenu menu;
  SystemMenuItem file{menuFlag::popup, 0, u"&File", {}};
  file.submenu.push_back({0, 100, u"&Open", {}});
  file.submenu.push_back({0, 0, u"", {}});
  file.submenu.push_back({menuFlag::end | menuFlag::checked | menuFlag::grayed, 101, u"E&xit", {}});
  menu.items.push_back(file);
  menu.items.push_back({menuFlag::end | menuFlag::menuBarBreak | menuFlag::rightJustified, 102, u"Help", {}});

  ListCell* items = xKWB_Create_MENU_list(menu);
  ASSERT_EQ(listLength(items), 2u);
  const menu_txt* fileItem = txtAt(items, 0);
  EXPECT_EQ(fileItem->kind, menuItemKind::txt);
  EXPECT_EQ(std::u16string(fileItem->text), u"&File");
  ASSERT_EQ(listLength(fileItem->submenu), 3u);
  const menu_txt* open = txtAt(fileItem->submenu, 0);
  EXPECT_EQ(open->commandId, 100);
  EXPECT_EQ(open->enabled, 1);
  EXPECT_EQ(open->state, 0);
  EXPECT_TRUE(isEmptyList(open->submenu));
  EXPECT_EQ(static_cast<const menu_item*>(fileItem->submenu->tail->head)->kind, menuItemKind::separator);
  const menu_txt* exit = txtAt(fileItem->submenu, 2);
  EXPECT_EQ(exit->enabled, 0);
  EXPECT_EQ(exit->state, menuState::checked);
  const menu_txt* help = txtAt(items, 1);
  EXPECT_EQ(std::u16string(help->text), u"|Help");
  EXPECT_EQ(help->state, 0);  // right justification is not given back
  EXPECT_EQ(help->accelerator, nullptr);
}

TEST(SystemMenu, EmptyMenuGivesTheEmptyList) { EXPECT_EQ(xKWB_Create_MENU_list(SystemMenu{}), emptyList); }

}  // namespace
}  // namespace ZRK_JUI
