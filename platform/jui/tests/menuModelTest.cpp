#include "platform/jui/menuModel.h"

#include <gtest/gtest.h>

#include "platform/jui/juiEvent.h"
#include "platform/jui/tests/menuTerms.h"

namespace ZRK_JUI {
namespace {

using namespace testing;

TEST(MenuModel, ItemsSeparatorsAcceleratorsStatesAndSubmenus) {
  const menu_struct* term = dynMenu(items(
      txt(0, u"&File",
          items(txt(100, u"&Open\tCtrl+O", emptyList, keyOf('O', modifier::c_Control)), separator(),
                txt(101, u"E&xit", emptyList, nullptr, 0, menuState::checked))),
      txt(102, u"&Help", emptyList, keyOf(keyCode::k_f1, 0), 1, menuState::rightJustified)));
  MenuModel menu = menuOfTerm(term);
  EXPECT_EQ(menu.kind, menuKind::dynMenu);
  ASSERT_EQ(menu.items.size(), 2u);
  const MenuItem& file = menu.items[0];
  EXPECT_EQ(file.text, u"&File");
  ASSERT_EQ(file.submenu.size(), 3u);
  EXPECT_TRUE(file.submenu[1].separator);
  EXPECT_FALSE(file.submenu[2].enabled);
  EXPECT_TRUE(file.submenu[2].checked);
  EXPECT_TRUE(menu.items[1].rightJustified);
  EXPECT_EQ(acceleratorsOf(menu.items),
            (std::vector<Accelerator>{{'O', modifier::c_Control, 100}, {keyCode::k_f1, 0, 102}}));
  ASSERT_NE(findMenuItem(menu.items, 101), nullptr);
  EXPECT_EQ(findMenuItem(menu.items, 101)->text, u"E&xit");
  EXPECT_EQ(findMenuItem(menu.items, 999), nullptr);
  // A popup's own number is no command.
  EXPECT_EQ(findMenuItem(menu.items, 0), nullptr);
}

TEST(MenuModel, NoMenuResourceMenusAndOtherItemKinds) {
  EXPECT_EQ(menuOfTerm(nullptr).kind, menuKind::noMenu);
  auto* resource = newRecord<menu_struct>();
  *resource = {menuKind::resMenu, reinterpret_cast<ListCell*>(intptr_t{2001})};
  MenuModel fromResource = menuOfTerm(resource);
  EXPECT_EQ(fromResource.kind, menuKind::resMenu);
  EXPECT_EQ(fromResource.resourceId, 2001);
  auto* ownerDrawn = newRecord<menu_ownerdraw>();
  *ownerDrawn = {menuItemKind::ownerdraw, 5};
  auto* none = newRecord<acceleratorKey>();
  *none = {acceleratorKind::noAccelerator, 'X', 0};
  MenuModel menu = menuOfTerm(dynMenu(items(ownerDrawn, txt(6, u"six", emptyList, none))));
  ASSERT_EQ(menu.items.size(), 1u);
  EXPECT_FALSE(menu.items[0].accelerator);
}

}  // namespace
}  // namespace ZRK_JUI
