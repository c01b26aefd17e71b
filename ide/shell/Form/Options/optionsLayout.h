// The Options dialog's layout as data: the dialog window's settings and its
// 37 controls in creation order, each with its parent (a row of the table,
// or the dialog), text, position and size in dialog units relative to its
// parent, the field that holds it, and for integer edits their range and
// the label their refusal names. A width of 0 or a height of 0 keeps the
// GUI library's default for that kind of control.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace zrk::ide {

enum class controlKind { groupBox, textControl, button, checkButton, editControl, integerControl, okButton,
                         cancelButton };

// The dialog's fields that hold a control; none for the controls held in
// no field (the section boxes and their captions).
enum class optionsField {
  none,
  mainGroupBox_ctl,
  font_txt,
  font_btn,
  monospaceFont_txt,
  monospaceFont_btn,
  caretLineHighlight_int,
  lineSeparation_int,
  tabSize_int,
  numberOfLines_int,
  leftAnchor_chk,
  topAnchor_chk,
  rightAnchor_chk,
  bottomAnchor_chk,
  bmp_edt,
  bmp_btn,
  ico_edt,
  ico_btn,
  cur_edt,
  cur_btn,
  linker_edt,
  linker_btn,
  ok_btn,
  cancel_btn,
};

struct controlRow {
  optionsField field;
  controlKind kind;
  int parent;  // the row number (from 1) of the containing group box; 0: the dialog
  std::u16string_view text;
  int x, y, width, height;
  int32_t minimum = 0, maximum = 0;  // integer edits
  std::u16string_view label = {};    // integer edits: empty for none
};

struct dialogSettings {
  std::u16string_view title;
  std::u16string_view fontFace;
  int fontSize;
  int left, top, right, bottom;  // dialog units
};

inline constexpr dialogSettings optionsDialogSettings{u"Options", u"Tahoma", 8, 50, 40, 338, 380};

inline constexpr std::array<controlRow, 37> optionsLayout{{
    {optionsField::mainGroupBox_ctl, controlKind::groupBox, 0, u"", 4, 0, 280, 314},
    {optionsField::none, controlKind::groupBox, 1, u"Fonts", 6, -2, 264, 44},
    {optionsField::none, controlKind::textControl, 2, u"Main &Font", 32, 4, 64, 10},
    {optionsField::font_txt, controlKind::textControl, 2, u"Verdana, 8", 102, 4, 80, 10},
    {optionsField::font_btn, controlKind::button, 2, u"...", 182, 4, 16, 12},
    {optionsField::none, controlKind::textControl, 2, u"&Monospace font", 32, 18, 64, 10},
    {optionsField::monospaceFont_txt, controlKind::textControl, 2, u"Consolas, 9", 102, 18, 80, 10},
    {optionsField::monospaceFont_btn, controlKind::button, 2, u"...", 182, 18, 16, 12},
    {optionsField::none, controlKind::groupBox, 1, u"Editor", 6, 44, 264, 64},
    {optionsField::none, controlKind::textControl, 9, u"Caret Line &Highlight (0-100)", 32, 6, 96, 10},
    {optionsField::caretLineHighlight_int, controlKind::integerControl, 9, u"", 136, 6, 0, 0, 0, 100,
     u"Caret Line Highlight"},
    {optionsField::none, controlKind::textControl, 9, u"Line &Separation (1-20)", 32, 22, 96, 10},
    {optionsField::lineSeparation_int, controlKind::integerControl, 9, u"", 136, 22, 0, 0, 1, 20, u"Line Separator"},
    {optionsField::none, controlKind::textControl, 9, u"Tab Si&ze (1-60)", 32, 38, 96, 10},
    {optionsField::tabSize_int, controlKind::integerControl, 9, u"", 136, 38, 0, 0, 1, 60},
    {optionsField::none, controlKind::groupBox, 1, u"Message Window", 6, 110, 264, 80},
    {optionsField::none, controlKind::textControl, 16, u"&Number of Lines to Keep", 34, 8, 96, 10},
    {optionsField::numberOfLines_int, controlKind::integerControl, 16, u"", 136, 8, 0, 0, 1, 32767,
     u"Number of Lines"},
    {optionsField::leftAnchor_chk, controlKind::checkButton, 16, u"&Left Anchor", 82, 22, 84, 0},
    {optionsField::topAnchor_chk, controlKind::checkButton, 16, u"&Top Anchor", 82, 34, 84, 0},
    {optionsField::rightAnchor_chk, controlKind::checkButton, 16, u"&Right Anchor", 82, 46, 84, 0},
    {optionsField::bottomAnchor_chk, controlKind::checkButton, 16, u"&Bottom Anchor", 82, 58, 84, 0},
    {optionsField::none, controlKind::groupBox, 1, u"Image Editors", 6, 192, 264, 70},
    {optionsField::none, controlKind::textControl, 23, u"BM&P", 14, 8, 16, 10},
    {optionsField::bmp_edt, controlKind::editControl, 23, u"", 34, 8, 196, 0},
    {optionsField::bmp_btn, controlKind::button, 23, u"...", 234, 8, 16, 12},
    {optionsField::none, controlKind::textControl, 23, u"&ICO", 14, 24, 16, 10},
    {optionsField::ico_edt, controlKind::editControl, 23, u"", 34, 24, 196, 0},
    {optionsField::ico_btn, controlKind::button, 23, u"...", 234, 24, 16, 12},
    {optionsField::none, controlKind::textControl, 23, u"C&UR", 14, 40, 16, 10},
    {optionsField::cur_edt, controlKind::editControl, 23, u"", 34, 40, 196, 0},
    {optionsField::cur_btn, controlKind::button, 23, u"...", 234, 40, 16, 12},
    {optionsField::none, controlKind::groupBox, 1, u"Microsoft Linker", 6, 264, 264, 40},
    {optionsField::linker_edt, controlKind::editControl, 33, u"", 38, 8, 192, 0},
    {optionsField::linker_btn, controlKind::button, 33, u"&...", 234, 8, 16, 12},
    {optionsField::ok_btn, controlKind::okButton, 0, u"&OK", 164, 318, 56, 0},
    {optionsField::cancel_btn, controlKind::cancelButton, 0, u"&Cancel", 228, 318, 56, 0},
}};

}  // namespace zrk::ide
