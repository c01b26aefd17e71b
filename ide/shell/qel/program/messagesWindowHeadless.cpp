#include "ide/shell/qel/program/messagesWindow.h"

namespace zrk::ide::shell::qel {

struct messagesWindow::form {};

messagesWindow::messagesWindow(gui::applicationWindow& frame, integratedDevelopmentEnvironment& ide,
                               program::outputStream& nullStream)
    : frame_(frame), ide_(ide), nullStream_(nullStream) {}

messagesWindow::~messagesWindow() = default;

void messagesWindow::_display() {}

std::optional<ZRK_JUI::WinHandle> messagesWindow::frameWindow() const { return std::nullopt; }

}  // namespace zrk::ide::shell::qel
