// The application window: the object of the task window (the frame of the
// program's windows). Besides what every window object has, it runs the
// message loop, answers and changes the frame's maximized and minimized
// state, and calls a help responder for the help key (F1).
//
// The program holds its one application window and passes it to whoever
// needs it (the library keeps no process-wide state): `_get` of the
// original library is the object itself.
#pragma once

#include <functional>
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

  // Called for the help key (F1 without modifiers) instead of the user's
  // handler; none set: the key goes on as any other.
  void setHelpResponder(std::function<void()> responder) { helpResponder_ = std::move(responder); }

 private:
  int sizeState() const;
  std::function<void()> helpResponder_;
};

}  // namespace zrk::gui
