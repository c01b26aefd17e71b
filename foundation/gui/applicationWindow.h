// The application window: the object of the task window (the frame of the
// program's windows). Besides what every window object has, it runs the
// message loop and answers and changes the frame's maximized and minimized
// state.
//
// The program holds its one application window and passes it to whoever
// needs it (the library keeps no process-wide state): `_get` of the
// original library is the object itself.
#pragma once

#include <span>
#include <string_view>

#include "foundation/gui/window.h"

namespace zrk::gui {

class applicationWindow : public window {
 public:
  explicit applicationWindow(Jui& jui) : window(jui) {}

  // Creates the task window with the style flags, menu and title, runs the
  // message loop and returns when the task window has been destroyed.
  // user receives the task window's events after this object's handling.
  void run(std::span<const intptr_t> styleFlags, const ZRK_JUI::menu_struct* menu, std::u16string_view title,
           EventHandler user);

  bool isMaximized() const;
  bool isMinimized() const;
  // True maximizes the frame; false shows it in its normal state.
  void setMaximized(bool maximized);

 private:
  int sizeState() const;
};

}  // namespace zrk::gui
