#include "platform/jui/dialogTemplate.h"

#include <array>
#include <vector>

#include "platform/jui/byteCursor.h"
#include "platform/jui/juiLists.h"

namespace ZRK_JUI {

namespace {

constexpr std::array<ControlType, 12> controlTypes{{
    {windowType::pushButton, classAtom::button, 0},
    {windowType::radioButton, classAtom::button, 4},
    {windowType::checkBox, classAtom::button, 2},
    {windowType::hScroll, classAtom::scrollBar, 0},
    {windowType::vScroll, classAtom::scrollBar, 1},
    {windowType::edit, classAtom::edit, 0x00800000},
    {windowType::text, classAtom::staticText, 0},
    {windowType::listBox, classAtom::listBox, 0x00800001},
    {windowType::listButton, classAtom::comboBox, 3},
    {windowType::listEdit, classAtom::comboBox, 2},
    {windowType::groupBox, classAtom::button, 7},
    {windowType::icon, classAtom::staticText, 3},
}};
constexpr ControlType customType{windowType::custom, 0, 0};

constexpr uint32_t listBoxNotify = 0x0001;
constexpr uint32_t staticTypeMask = 0x1F;
constexpr uint32_t staticIcon = 3;
constexpr uint32_t scrollVertical = 1;
constexpr uint32_t comboTypeMask = 3;
constexpr uint32_t comboDropDownList = 3;
constexpr uint32_t buttonTypeMask = 0xF;
constexpr uint32_t topMostExtended = 0x08;
constexpr uint32_t transparentExtended = 0x20;

// What a control's window type and flags must be for the style rules to
// give its style again.
struct ControlShape {
  intptr_t windowType;
  std::vector<intptr_t> flags;  // named flags; the raw bits follow
  uint32_t raw;
};

// Button kinds are a number in the low four bits, which the style rules
// set through flags (wsf_Default, wsf_Auto...) rather than through bits.
ControlShape buttonShape(uint32_t style) {
  struct Kind {
    uint32_t number;
    intptr_t windowType;
    intptr_t flag;  // 0: none
  };
  static constexpr std::array<Kind, 10> kinds{{
      {0, windowType::pushButton, 0},
      {1, windowType::pushButton, wsf::Default},
      {2, windowType::checkBox, 0},
      {3, windowType::checkBox, wsf::Auto},
      {4, windowType::radioButton, 0},
      {5, windowType::checkBox, wsf::ThreeState},
      {6, windowType::checkBox, wsf::Auto3State},
      {7, windowType::groupBox, 0},
      {9, windowType::radioButton, wsf::Auto},
      {0xB, windowType::pushButton, wsf::OwnerDraw},
  }};
  for (const Kind& kind : kinds) {
    if (kind.number != (style & buttonTypeMask)) continue;
    ControlShape shape{kind.windowType, {}, style & ~buttonTypeMask};
    if (kind.flag) shape.flags.push_back(kind.flag);
    return shape;
  }
  // Other kinds have no flag: a push button keeps them in its raw bits.
  return {windowType::pushButton, {}, style};
}

ControlShape controlShape(uint16_t atom, uint32_t style) {
  switch (atom) {
    case classAtom::button:
      return buttonShape(style);
    case classAtom::edit:
      return {windowType::edit, {}, style};
    case classAtom::staticText:
      return {(style & staticTypeMask) == staticIcon ? windowType::icon : windowType::text, {}, style};
    case classAtom::listBox:
      return {windowType::listBox, {}, style};
    case classAtom::scrollBar:
      return {(style & scrollVertical) ? windowType::vScroll : windowType::hScroll, {}, style};
    default:  // classAtom::comboBox
      return {(style & comboTypeMask) == comboDropDownList ? windowType::listButton : windowType::listEdit, {}, style};
  }
}

// The flags that take away what the type's starting style has and the
// control's style lacks.
void addRemovals(ControlShape& shape, uint32_t style) {
  uint32_t start = controlBaseStyle(shape.windowType) | controlType(shape.windowType)->typeStyle;
  auto lacks = [&](uint32_t bits) { return (start & bits) && !(style & bits); };
  if (lacks(windowStyle::visible)) shape.flags.push_back(wsf::Invisible);
  if (lacks(windowStyle::clipSiblings)) shape.flags.push_back(wsf::NoClipSiblings);
  bool bordered = shape.windowType == windowType::edit || shape.windowType == windowType::listBox;
  if (bordered && lacks(windowStyle::border)) shape.flags.push_back(wsf::NoBorder);
  if (shape.windowType == windowType::listBox && lacks(listBoxNotify)) shape.flags.push_back(wsf::NoNotify);
}

ListCell* flagList(const std::vector<intptr_t>& flags, uint32_t raw) {
  ListBuilder list;
  for (intptr_t flag : flags) list.appendInteger(flag);
  if (raw != 0) {
    list.appendInteger(0);
    list.appendInteger(static_cast<intptr_t>(raw));
  }
  return list.list();
}

struct Box {
  int16_t x, y, cx, cy;
};

Box readBox(ByteCursor& in) {
  Box box;
  box.x = static_cast<int16_t>(in.u16());
  box.y = static_cast<int16_t>(in.u16());
  box.cx = static_cast<int16_t>(in.u16());
  box.cy = static_cast<int16_t>(in.u16());
  return box;
}

wdef_struct* newWdef(intptr_t type, const Box& box, std::u16string_view title) {
  auto* rect = newRecord<rect_struct>();
  *rect = {box.x, box.y, box.x + box.cx, box.y + box.cy};
  auto* wdef = newRecord<wdef_struct>();
  *wdef = {type, rect, newString(title), 1};
  return wdef;
}

const void* readDialog(ByteCursor& in, uint16_t& controlCount) {
  uint32_t style = in.u32();
  in.u32();  // extended style: the dialog rules make none
  controlCount = in.u16();
  Box box = readBox(in);
  in.nameOrOrdinal();  // menu
  in.nameOrOrdinal();  // class
  std::u16string title = in.text16();
  bool modal = (style & windowStyle::modalFrame) && !(style & windowStyle::child);
  intptr_t type = modal ? windowType::modalDialog : windowType::modelessDialog;
  std::vector<intptr_t> flags;
  if (!(style & windowStyle::visible)) flags.push_back(wsf::Invisible);
  if ((style & windowStyle::child) && !(style & windowStyle::popup)) flags.push_back(wsf::ChildDialog);
  wdef_struct* wdef = newWdef(type, box, title);
  if (style & windowStyle::setFont) {
    uint16_t pointSize = in.u16();
    std::u16string face = in.text16();
    auto* dialog = newRecord<windef_dlgFont>();
    *dialog = {windefKind::dlgFont, wdef, newString(face), pointSize, flagList(flags, style)};
    return in.ok() ? dialog : nullptr;
  }
  auto* dialog = newRecord<windef_dlg>();
  *dialog = {windefKind::dlg, wdef, flagList(flags, style)};
  return in.ok() ? dialog : nullptr;
}

// Null when the control cannot be read or has no window type here.
const void* readControl(ByteCursor& in) {
  in.align(4);
  uint32_t style = in.u32();
  uint32_t extendedStyle = in.u32();
  Box box = readBox(in);
  uint16_t id = in.u16();
  NameOrOrdinal className = in.nameOrOrdinal();
  NameOrOrdinal title = in.nameOrOrdinal();
  in.skip(in.u16());  // creation data
  if (!in.ok()) return nullptr;
  if (!className.isOrdinal) {
    std::vector<intptr_t> flags;
    if (extendedStyle & topMostExtended) flags.push_back(wsf::TopMost);
    if (extendedStyle & transparentExtended) flags.push_back(wsf::Transparent);
    auto* control = newRecord<windef_customctl>();
    *control = {windefKind::customctl, newWdef(windowType::custom, box, title.text), newString(className.text), id,
                flagList(flags, style)};
    return control;
  }
  if (className.ordinal < classAtom::button || className.ordinal > classAtom::comboBox) return nullptr;
  ControlShape shape = controlShape(className.ordinal, style);
  addRemovals(shape, style);
  wdef_struct* wdef = newWdef(shape.windowType, box, title.text);
  if (title.isOrdinal) {
    auto* control = newRecord<windef_icon>();
    *control = {windefKind::icon, wdef, id, title.ordinal, flagList(shape.flags, shape.raw)};
    return control;
  }
  auto* control = newRecord<windef_ctl>();
  *control = {windefKind::ctl, wdef, id, flagList(shape.flags, shape.raw)};
  return control;
}

}  // namespace

const ControlType* controlType(intptr_t type) {
  if (type == windowType::custom) return &customType;
  for (const ControlType& c : controlTypes)
    if (c.windowType == type) return &c;
  return nullptr;
}

uint32_t controlBaseStyle(intptr_t type) {
  uint32_t base = windowStyle::child | windowStyle::visible;
  return type == windowType::groupBox ? base : base | windowStyle::clipSiblings;
}

uint32_t dialogBaseStyle(intptr_t type) {
  uint32_t base = windowStyle::popup | windowStyle::visible;
  return base | (type == windowType::modalDialog ? windowStyle::modalFrame : windowStyle::border);
}

ListCell* XKWB_GetWindefFromTemplate(std::span<const uint8_t> dialogTemplate) {
  ByteCursor in(dialogTemplate);
  // An extended template starts with its version 1 and the word 0xFFFF.
  if (in.u16() == 1 && in.u16() == 0xFFFF) return emptyList;
  in.seek(0);
  ListBuilder list;
  uint16_t controlCount = 0;
  const void* dialog = readDialog(in, controlCount);
  if (dialog == nullptr) return emptyList;
  list.appendPointer(dialog);
  for (uint16_t i = 0; i < controlCount; ++i) {
    const void* control = readControl(in);
    if (control == nullptr) break;
    list.appendPointer(control);
  }
  return list.list();
}

}  // namespace ZRK_JUI
