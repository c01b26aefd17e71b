#include "resources/windowStyles.h"

#include <array>
#include <initializer_list>

#include "platform/jui/dialogTemplate.h"
#include "platform/jui/juiLists.h"

namespace ZrkResource {

using namespace ZRK_JUI;

namespace {

enum class Effect { add, remove, lowWord, ownerDrawAtEnd, leftTextAtEnd, addExtended, childDialog };

struct Rule {
  uint32_t types;  // bit (window type - 8) for each type the rule holds for
  intptr_t flag;
  Effect effect;
  uint32_t value;
};

constexpr uint32_t typeSet(std::initializer_list<intptr_t> types) {
  uint32_t set = 0;
  for (intptr_t t : types) set |= 1u << (t - windowType::firstControl);
  return set;
}

constexpr uint32_t allControls = typeSet({8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
// Static text and group boxes take only the visibility, disabling and
// clipping flags.
constexpr uint32_t groupAndTab = allControls & ~typeSet({14, 18});

constexpr std::array controlRules{
    Rule{allControls, wsf::Invisible, Effect::remove, 0x10000000},
    Rule{allControls, wsf::Disabled, Effect::add, 0x08000000},
    Rule{allControls, wsf::ClipSiblings, Effect::add, 0x04000000},
    Rule{groupAndTab, wsf::Group, Effect::add, 0x00020000},
    Rule{groupAndTab, wsf::TabStop, Effect::add, 0x00010000},
    Rule{allControls, wsf::NoClipSiblings, Effect::remove, 0x04000000},
    // Buttons.
    Rule{typeSet({8}), wsf::Default, Effect::lowWord, 1},
    Rule{typeSet({8, 9, 10}), wsf::OwnerDraw, Effect::ownerDrawAtEnd, 0x0B},
    Rule{typeSet({9, 10}), wsf::LeftText, Effect::leftTextAtEnd, 0x20},
    Rule{typeSet({9}), wsf::Auto, Effect::lowWord, 9},
    Rule{typeSet({10}), wsf::ThreeState, Effect::lowWord, 5},
    Rule{typeSet({10}), wsf::Auto, Effect::lowWord, 3},
    Rule{typeSet({10}), wsf::Auto3State, Effect::lowWord, 6},
    // Scrolling and borders.
    Rule{typeSet({13, 15, 20}), wsf::HScroll, Effect::add, 0x00100000},
    Rule{typeSet({13, 15, 16, 17, 20}), wsf::VScroll, Effect::add, 0x00200000},
    Rule{typeSet({13, 15}), wsf::NoBorder, Effect::remove, 0x00800000},
    // Edit.
    Rule{typeSet({13}), wsf::ReadOnly, Effect::add, 0x0800},
    Rule{typeSet({13}), wsf::MultiLine, Effect::add, 0x0004},
    Rule{typeSet({13}), wsf::AlignCenter, Effect::add, 0x0001},
    Rule{typeSet({13}), wsf::AlignRight, Effect::add, 0x0002},
    Rule{typeSet({13}), wsf::UpperCase, Effect::add, 0x0008},
    Rule{typeSet({13}), wsf::LowerCase, Effect::add, 0x0010},
    Rule{typeSet({13}), wsf::Password, Effect::add, 0x0020},
    Rule{typeSet({13}), wsf::AutoVScroll, Effect::add, 0x0040},
    Rule{typeSet({13}), wsf::AutoHScroll, Effect::add, 0x0080},
    Rule{typeSet({13}), wsf::NoHideSel, Effect::add, 0x0100},
    Rule{typeSet({13}), wsf::OEMConvert, Effect::add, 0x0400},
    Rule{typeSet({13}), wsf::WantReturn, Effect::add, 0x1000},
    // Static text.
    Rule{typeSet({14}), wsf::AlignLeft, Effect::lowWord, 0},
    Rule{typeSet({14}), wsf::AlignCenter, Effect::lowWord, 1},
    Rule{typeSet({14}), wsf::AlignRight, Effect::lowWord, 2},
    Rule{typeSet({14}), wsf::Simple, Effect::lowWord, 0x0B},
    Rule{typeSet({14}), wsf::NoWrap, Effect::lowWord, 0x0C},
    Rule{typeSet({14}), wsf::NoPrefix, Effect::add, 0x0080},
    Rule{typeSet({14}), wsf::BlackRect, Effect::lowWord, 4},
    Rule{typeSet({14}), wsf::GrayRect, Effect::lowWord, 5},
    Rule{typeSet({14}), wsf::WhiteRect, Effect::lowWord, 6},
    Rule{typeSet({14}), wsf::BlackFrame, Effect::lowWord, 7},
    Rule{typeSet({14}), wsf::GrayFrame, Effect::lowWord, 8},
    Rule{typeSet({14}), wsf::WhiteFrame, Effect::lowWord, 9},
    // List boxes and combo boxes.
    Rule{typeSet({15}), wsf::MultiSelect, Effect::add, 0x0008},
    Rule{typeSet({15}), wsf::MultiColumn, Effect::add, 0x0200},
    Rule{typeSet({15, 16, 17}), wsf::OwnerDraw, Effect::add, 0x0010},
    Rule{typeSet({15}), wsf::NoNotify, Effect::remove, 0x0001},
    Rule{typeSet({15}), wsf::Sort, Effect::add, 0x0002},
    Rule{typeSet({15}), wsf::NoReDraw, Effect::add, 0x0004},
    Rule{typeSet({15, 16, 17}), wsf::OwnerDrawVariable, Effect::add, 0x0020},
    Rule{typeSet({15}), wsf::HasStrings, Effect::add, 0x0040},
    Rule{typeSet({15}), wsf::UseTabStops, Effect::add, 0x0080},
    Rule{typeSet({15}), wsf::NoIntegralHeight, Effect::add, 0x0100},
    Rule{typeSet({15}), wsf::WantKeyboardInput, Effect::add, 0x0400},
    Rule{typeSet({15}), wsf::ExtendedSel, Effect::add, 0x0800},
    Rule{typeSet({15}), wsf::DisableNoScroll, Effect::add, 0x1000},
    Rule{typeSet({16, 17}), wsf::AutoHScroll, Effect::add, 0x0040},
    Rule{typeSet({17}), wsf::OEMConvert, Effect::add, 0x0080},
    Rule{typeSet({16, 17}), wsf::Sort, Effect::add, 0x0100},
    Rule{typeSet({16, 17}), wsf::HasStrings, Effect::add, 0x0200},
    Rule{typeSet({16, 17}), wsf::NoIntegralHeight, Effect::add, 0x0400},
    Rule{typeSet({16, 17}), wsf::DisableNoScroll, Effect::add, 0x0800},
    // Custom controls.
    Rule{typeSet({20}), wsf::Border, Effect::add, 0x00800000},
    Rule{typeSet({20}), wsf::TopMost, Effect::addExtended, 0x08},
    Rule{typeSet({20}), wsf::Transparent, Effect::addExtended, 0x20},
};

// The dialog's rules hold for every dialog; the type set is not used.
constexpr std::array dialogRules{
    Rule{0, wsf::SizeBorder, Effect::add, 0x00040000},   Rule{0, wsf::Close, Effect::add, 0x00080000},
    Rule{0, wsf::Maximize, Effect::add, 0x00010000},     Rule{0, wsf::Minimize, Effect::add, 0x00020000},
    Rule{0, wsf::HScroll, Effect::add, 0x00100000},      Rule{0, wsf::VScroll, Effect::add, 0x00200000},
    Rule{0, wsf::TitleBar, Effect::add, 0x00C00000},     Rule{0, wsf::Visible, Effect::add, 0x10000000},
    Rule{0, wsf::Invisible, Effect::remove, 0x10000000}, Rule{0, wsf::Disabled, Effect::add, 0x08000000},
    Rule{0, wsf::ClipChildren, Effect::add, 0x02000000}, Rule{0, wsf::ClipSiblings, Effect::add, 0x04000000},
    Rule{0, wsf::ChildDialog, Effect::childDialog, 0},
};

constexpr uint32_t lowWord = 0xFFFF;

// The state a flag list builds up.
struct Styles {
  uint32_t style;
  uint32_t extended = 0;
  bool ownerDraw = false;
  bool leftText = false;
  bool childDialog = false;
};

void apply(Styles& s, const Rule& rule) {
  switch (rule.effect) {
    case Effect::add: s.style |= rule.value; break;
    case Effect::remove: s.style &= ~rule.value; break;
    case Effect::lowWord: s.style = (s.style & ~lowWord) | rule.value; break;
    case Effect::ownerDrawAtEnd: s.ownerDraw = true; break;
    case Effect::leftTextAtEnd: s.leftText = true; break;
    case Effect::addExtended: s.extended |= rule.value; break;
    case Effect::childDialog:
      s.childDialog = true;
      s.style = (s.style & ~windowStyle::popup) | windowStyle::child;
      break;
  }
}

// Walks the flag list with find(flag) giving the rule of a named flag or null.
template <typename Find>
void applyFlags(Styles& s, const ListCell* flags, Find find) {
  bool raw = false;
  forEachHead(flags, [&](const void* head) {
    intptr_t value = integerHead(head);
    if (raw) {
      s.style |= static_cast<uint32_t>(value);
    } else if (value == 0) {
      raw = true;
    } else if (const Rule* rule = find(value)) {
      apply(s, *rule);
    }
  });
}

}  // namespace

ControlStyle controlStyle(intptr_t type, const ListCell* flags) {
  Styles s{controlBaseStyle(type) | controlType(type)->typeStyle};
  uint32_t typeBit = 1u << (type - windowType::firstControl);
  applyFlags(s, flags, [&](intptr_t flag) -> const Rule* {
    for (const Rule& rule : controlRules)
      if (rule.flag == flag && (rule.types & typeBit)) return &rule;
    return nullptr;
  });
  if (s.ownerDraw) s.style = (s.style & ~lowWord) | 0x0B;
  if (s.leftText) s.style |= 0x20;
  return {s.style, s.extended};
}

std::optional<uint32_t> dialogStyle(intptr_t type, const ListCell* flags, bool withFont) {
  Styles s{dialogBaseStyle(type)};
  applyFlags(s, flags, [&](intptr_t flag) -> const Rule* {
    for (const Rule& rule : dialogRules)
      if (rule.flag == flag) return &rule;
    return nullptr;
  });
  if (s.childDialog && type == windowType::modalDialog) return std::nullopt;
  if (withFont) s.style |= windowStyle::setFont;
  return s.style;
}

}  // namespace ZrkResource
