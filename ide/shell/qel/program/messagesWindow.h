// The Messages window as the IDE program opens it: a document window
// titled "Messages" that one message control fills, whose control is the
// IDE object's message stream while the window exists (the null stream
// before and after). Closing it destroys it; showing it again makes a new
// one, empty.
//
// On the headless window system of the Linux program there is no message
// control: the window is never shown there.
#pragma once

#include <memory>
#include <optional>

#include "foundation/gui/applicationWindow.h"
#include "ide/shell/IDE/integratedDevelopmentEnvironment.h"

namespace zrk::ide::shell::qel {

class messagesWindow {
 public:
  messagesWindow(gui::applicationWindow& frame, integratedDevelopmentEnvironment& ide,
                 program::outputStream& nullStream);
  ~messagesWindow();
  messagesWindow(const messagesWindow&) = delete;
  messagesWindow& operator=(const messagesWindow&) = delete;

  // Shows the window, creating it when it does not exist, and activates it.
  void _display();
  // The window's frame; nullopt when it does not exist.
  std::optional<ZRK_JUI::WinHandle> frameWindow() const;

 private:
  struct form;
  gui::applicationWindow& frame_;
  integratedDevelopmentEnvironment& ide_;
  program::outputStream& nullStream_;
  std::unique_ptr<form> form_;
};

}  // namespace zrk::ide::shell::qel
