// A message form: a form window that one message control fills, and whose
// output stream is that control (the Script window writes its output
// there). Win64 only, as the control is.
#pragma once

#include <memory>

#include "foundation/gui/formWindow.h"
#include "foundation/gui/messageControl.h"

namespace zrk::gui {

class messageForm : public formWindow {
 public:
  messageForm(Jui& jui, WinHandle parent) : formWindow(jui, parent) {}

  // Shows the form and puts the control into it (once).
  void showWithMessages(EventHandler user = nullptr);
  // The control; raises the library's internal error before the form is
  // shown.
  messageControl& messages();
  program::outputStream& outputStream() { return messages(); }

 private:
  std::unique_ptr<messageControl> messages_;
};

}  // namespace zrk::gui
