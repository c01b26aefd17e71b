#include "platform/jui/dialogTemplate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/jui/juiLists.h"

namespace ZRK_JUI {
namespace {

// A dialog template put together word by word.
struct Template {
  std::vector<uint8_t> bytes;
  void word(uint16_t v) {
    bytes.push_back(v & 0xFF);
    bytes.push_back(v >> 8);
  }
  void dword(uint32_t v) {
    word(v & 0xFFFF);
    word(v >> 16);
  }
  void text(std::u16string_view s) {
    for (char16_t c : s) word(c);
    word(0);
  }
  void align() {
    while (bytes.size() % 4) bytes.push_back(0);
  }
  void header(uint32_t style, uint16_t count, std::u16string_view title) {
    dword(style);
    dword(0);
    word(count);
    for (uint16_t v : {10, 20, 200, 100}) word(v);
    word(0);  // no menu
    word(0);  // no class
    text(title);
  }
  void control(uint32_t style, uint32_t extended, uint16_t id) {
    align();
    dword(style);
    dword(extended);
    for (uint16_t v : {5, 6, 50, 14}) word(v);
    word(id);
  }
};

std::vector<intptr_t> flagsOf(const ListCell* flags) {
  std::vector<intptr_t> values;
  forEachHead(flags, [&](const void* head) { values.push_back(integerHead(head)); });
  return values;
}

TEST(WindefFromTemplate, DialogWithFontAndControls) {
  Template t;
  t.header(0x80C800C0, 3, u"About");  // pop-up, caption, system menu, modal frame, set font
  t.word(8);
  t.text(u"MS Shell Dlg");
  t.control(0x50010001, 0, 1);  // default push button without clip siblings
  t.word(0xFFFF), t.word(0x0080), t.text(u"OK"), t.word(0);
  t.control(0x50000003, 0, 0xFFFF);  // static icon with an ordinal title
  t.word(0xFFFF), t.word(0x0082), t.word(0xFFFF), t.word(7), t.word(0);
  t.control(0x54000000, 0x28, 5);  // a control of a named class
  t.text(u"MyClass"), t.text(u"x"), t.word(0);

  ListCell* list = XKWB_GetWindefFromTemplate(t.bytes);
  ASSERT_EQ(listLength(list), 4u);
  auto* dialog = static_cast<const windef_dlgFont*>(list->head);
  EXPECT_EQ(dialog->kind, windefKind::dlgFont);
  EXPECT_EQ(dialog->wdef->windowType, windowType::modalDialog);
  EXPECT_EQ(std::u16string(dialog->wdef->title), u"About");
  EXPECT_EQ(dialog->wdef->unit, 1);
  EXPECT_EQ(dialog->wdef->rect->left, 10);
  EXPECT_EQ(dialog->wdef->rect->right, 210);
  EXPECT_EQ(dialog->wdef->rect->bottom, 120);
  EXPECT_EQ(dialog->fontSize, 8);
  EXPECT_EQ(std::u16string(dialog->fontName), u"MS Shell Dlg");
  EXPECT_EQ(flagsOf(dialog->flags), (std::vector<intptr_t>{wsf::Invisible, 0, static_cast<intptr_t>(0x80C800C0)}));

  auto* button = static_cast<const windef_ctl*>(list->tail->head);
  EXPECT_EQ(button->kind, windefKind::ctl);
  EXPECT_EQ(button->wdef->windowType, windowType::pushButton);
  EXPECT_EQ(button->controlId, 1);
  EXPECT_EQ(std::u16string(button->wdef->title), u"OK");
  EXPECT_EQ(flagsOf(button->flags), (std::vector<intptr_t>{wsf::Default, wsf::NoClipSiblings, 0, 0x50010000}));

  auto* icon = static_cast<const windef_icon*>(list->tail->tail->head);
  EXPECT_EQ(icon->kind, windefKind::icon);
  EXPECT_EQ(icon->wdef->windowType, windowType::icon);
  EXPECT_EQ(icon->iconId, 7);
  EXPECT_EQ(icon->controlId, 0xFFFF);

  auto* custom = static_cast<const windef_customctl*>(list->tail->tail->tail->head);
  EXPECT_EQ(custom->kind, windefKind::customctl);
  EXPECT_EQ(custom->wdef->windowType, windowType::custom);
  EXPECT_EQ(std::u16string(custom->className), u"MyClass");
  EXPECT_EQ(flagsOf(custom->flags), (std::vector<intptr_t>{wsf::TopMost, wsf::Transparent, 0, 0x54000000}));
}

TEST(WindefFromTemplate, ButtonKindsBecomeTypesAndFlags) {
  struct Case {
    uint32_t style;
    intptr_t type;
    std::vector<intptr_t> flags;
  };
  const std::vector<Case> cases{
      {0x54000000, windowType::pushButton, {0, 0x54000000}},
      {0x54000003, windowType::checkBox, {wsf::Auto, 0, 0x54000000}},
      {0x54000005, windowType::checkBox, {wsf::ThreeState, 0, 0x54000000}},
      {0x54000006, windowType::checkBox, {wsf::Auto3State, 0, 0x54000000}},
      {0x54000029, windowType::radioButton, {wsf::Auto, 0, 0x54000020}},
      {0x40000007, windowType::groupBox, {wsf::Invisible, 0, 0x40000000}},
      {0x5400000B, windowType::pushButton, {wsf::OwnerDraw, 0, 0x54000000}},
  };
  for (const Case& c : cases) {
    Template t;
    t.header(0x90000000, 1, u"");
    t.control(c.style, 0, 3);
    t.word(0xFFFF), t.word(0x0080), t.text(u"b"), t.word(0);
    ListCell* list = XKWB_GetWindefFromTemplate(t.bytes);
    ASSERT_EQ(listLength(list), 2u);
    auto* control = static_cast<const windef_ctl*>(list->tail->head);
    EXPECT_EQ(control->wdef->windowType, c.type) << std::hex << c.style;
    EXPECT_EQ(flagsOf(control->flags), c.flags) << std::hex << c.style;
  }
}

TEST(WindefFromTemplate, ModelessChildDialogAndRemovedBorder) {
  Template t;
  t.header(0x40000000, 1, u"c");  // a child, not visible
  t.control(0x50000004, 0, 9);    // edit without border and clip siblings
  t.word(0xFFFF), t.word(0x0081), t.text(u""), t.word(0);
  ListCell* list = XKWB_GetWindefFromTemplate(t.bytes);
  ASSERT_EQ(listLength(list), 2u);
  auto* dialog = static_cast<const windef_dlg*>(list->head);
  EXPECT_EQ(dialog->kind, windefKind::dlg);
  EXPECT_EQ(dialog->wdef->windowType, windowType::modelessDialog);
  EXPECT_EQ(flagsOf(dialog->flags), (std::vector<intptr_t>{wsf::Invisible, wsf::ChildDialog, 0, 0x40000000}));
  auto* edit = static_cast<const windef_ctl*>(list->tail->head);
  EXPECT_EQ(edit->wdef->windowType, windowType::edit);
  EXPECT_EQ(flagsOf(edit->flags), (std::vector<intptr_t>{wsf::NoClipSiblings, wsf::NoBorder, 0, 0x50000004}));
}

TEST(WindefFromTemplate, CutShortExtendedOrUnknownStopsTheList) {
  Template t;
  t.header(0x90000000, 2, u"d");
  t.control(0x54000000, 0, 1);
  t.word(0xFFFF), t.word(0x0080), t.text(u"a"), t.word(0);
  t.control(0x54000000, 0, 2);
  t.word(0xFFFF), t.word(0x0099), t.text(u"b"), t.word(0);  // no such atom
  EXPECT_EQ(listLength(XKWB_GetWindefFromTemplate(t.bytes)), 2u);

  std::vector<uint8_t> cut(t.bytes.begin(), t.bytes.begin() + 20);
  EXPECT_EQ(XKWB_GetWindefFromTemplate(cut), emptyList);

  Template extended;
  extended.word(1), extended.word(0xFFFF), extended.dword(0), extended.dword(0), extended.dword(0x90000000);
  EXPECT_EQ(XKWB_GetWindefFromTemplate(extended.bytes), emptyList);
  EXPECT_EQ(XKWB_GetWindefFromTemplate({}), emptyList);
}

}  // namespace
}  // namespace ZRK_JUI
