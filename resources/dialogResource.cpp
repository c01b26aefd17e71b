#include "resources/dialogResource.h"

#include <optional>
#include <string_view>

#include "platform/jui/dialogTemplate.h"
#include "platform/jui/dialogUnits.h"
#include "platform/jui/juiLists.h"
#include "resources/windowStyles.h"

namespace ZrkResource {

using namespace ZRK_JUI;

namespace {

constexpr size_t mostControls = 0xFFFF;

std::u16string_view textOf(const char16_t* text) { return text ? std::u16string_view(text) : std::u16string_view(); }

// Position and size in dialog units.
void writeBox(ByteWriter& out, const wdef_struct& wdef) {
  rect_struct rect = *wdef.rect;
  if (wdef.unit == 0) XKWB_ConvertPixels2Dlg(&rect);
  out.word(static_cast<uint16_t>(rect.left));
  out.word(static_cast<uint16_t>(rect.top));
  out.word(static_cast<uint16_t>(rect.right - rect.left));
  out.word(static_cast<uint16_t>(rect.bottom - rect.top));
}

int writeDialogHeader(ByteWriter& out, const windef_struct& dialog) {
  bool withFont = dialog.kind == windefKind::dlgFont;
  auto* font = reinterpret_cast<const windef_dlgFont*>(&dialog);
  const ListCell* flags = withFont ? font->flags : reinterpret_cast<const windef_dlg*>(&dialog)->flags;
  std::optional<uint32_t> style = dialogStyle(dialog.wdef->windowType, flags, withFont);
  if (!style) return dialogFailure::badControl;
  out.dword(*style);
  out.dword(0);  // extended style
  out.word(0);   // control count, patched at the end
  writeBox(out, *dialog.wdef);
  out.word(0);  // menu
  out.word(0);  // class
  out.text(textOf(dialog.wdef->title));
  if (withFont) {
    out.word(static_cast<uint16_t>(font->fontSize));
    out.text(textOf(font->fontName));
  }
  out.align4();
  return dialogFailure::none;
}

int writeControl(ByteWriter& out, const windef_struct& control) {
  if (control.kind != windefKind::icon && control.kind != windefKind::ctl && control.kind != windefKind::customctl)
    return dialogFailure::badDefinition;
  if (control.wdef == nullptr || control.wdef->rect == nullptr) return dialogFailure::badDefinition;
  intptr_t type = control.wdef->windowType;
  if (type < windowType::firstControl || type > windowType::lastControl) return dialogFailure::badControl;
  auto* custom = reinterpret_cast<const windef_customctl*>(&control);
  bool named = control.kind == windefKind::customctl;
  if (named ? textOf(custom->className).empty() : type == windowType::custom) return dialogFailure::badControl;

  const ListCell* flags;
  intptr_t id;
  if (control.kind == windefKind::icon) {
    auto* icon = reinterpret_cast<const windef_icon*>(&control);
    flags = icon->flags, id = icon->controlId;
  } else if (named) {
    flags = custom->flags, id = custom->controlId;
  } else {
    auto* ctl = reinterpret_cast<const windef_ctl*>(&control);
    flags = ctl->flags, id = ctl->controlId;
  }
  ControlStyle style = controlStyle(type, flags);
  out.dword(style.style);
  out.dword(named ? style.extendedStyle : 0);
  writeBox(out, *control.wdef);
  out.word(static_cast<uint16_t>(id));
  if (named) {
    out.text(textOf(custom->className));
  } else {
    out.word(0xFFFF);
    out.word(controlType(type)->classAtom);
  }
  if (control.kind == windefKind::icon) {
    out.word(0xFFFF);
    out.word(static_cast<uint16_t>(reinterpret_cast<const windef_icon*>(&control)->iconId));
  } else {
    out.text(textOf(control.wdef->title));
  }
  out.word(0);  // creation data size
  out.align4();
  return dialogFailure::none;
}

}  // namespace

int buildDialogTemplate(ByteWriter& out, const ListCell* windefs) {
  constexpr size_t controlCountAt = 8;
  out.clear();
  if (isEmptyList(windefs)) return dialogFailure::badDefinition;
  auto* dialog = static_cast<const windef_struct*>(windefs->head);
  if (dialog->kind != windefKind::dlg && dialog->kind != windefKind::dlgFont) return dialogFailure::badDefinition;
  if (dialog->wdef == nullptr || dialog->wdef->rect == nullptr) return dialogFailure::badDefinition;
  if (int failure = writeDialogHeader(out, *dialog)) return failure;
  size_t controls = 0;
  for (const ListCell* cell = windefs->tail; !isEmptyList(cell); cell = cell->tail, ++controls) {
    if (controls == mostControls) return dialogFailure::badDefinition;
    if (int failure = writeControl(out, *static_cast<const windef_struct*>(cell->head))) return failure;
  }
  out.patchWord(controlCountAt, static_cast<uint16_t>(controls));
  return dialogFailure::none;
}

}  // namespace ZrkResource
