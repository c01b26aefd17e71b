// A Scintilla editing control inside a window of the library (win64 only):
// its text in UTF-8 (SC_CP_UTF8), Lexilla's lexers chosen by name
// (SCI_SETILEXER), keyword lists and the style at a position, and any other
// message of the control through send.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/gui/window.h"
#include "platform/nativeControl.h"

namespace zrk::gui {

class scintillaView {
 public:
  // A child of parent filling the rectangle. Raises the native-call error
  // of "CreateWindowEx" when the system makes no control.
  scintillaView(const window& parent, int id, Rect rect);

  intptr_t send(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0) const {
    return control_->send(message, wParam, lParam);
  }
  uintptr_t handle() const { return control_->handle(); }
  void move(Rect rect) const;

  void setText(std::u16string_view text) const;
  std::u16string text() const;
  // Fails when Lexilla has no lexer of that name.
  bool setLexer(const char* name) const;
  void setKeywords(int set, const char* words) const;
  // Styles the whole text now and gives the style of the byte at position.
  int styleAt(intptr_t position) const;

 private:
  std::unique_ptr<platform::NativeControl> control_;
};

}  // namespace zrk::gui
