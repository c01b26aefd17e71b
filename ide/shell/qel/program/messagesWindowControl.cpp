#include <vector>

#include "foundation/gui/messageForm.h"
#include "ide/shell/qel/program/messagesWindow.h"

namespace zrk::ide::shell::qel {

namespace {

// Where a new window goes in the frame's client area, in pixels.
constexpr ZRK_JUI::Rect firstPlace{0, 0, 640, 200};

}  // namespace

// The shown form, and the forms already closed: a form is never deleted
// inside its own event handling, so the closed ones stay until the end.
struct messagesWindow::form {
  std::unique_ptr<gui::messageForm> open;
  std::vector<std::unique_ptr<gui::messageForm>> closed;
};

messagesWindow::messagesWindow(gui::applicationWindow& frame, integratedDevelopmentEnvironment& ide,
                               program::outputStream& nullStream)
    : frame_(frame), ide_(ide), nullStream_(nullStream), form_(std::make_unique<form>()) {}

messagesWindow::~messagesWindow() {
  if (form_->open) ide_.outputMessageStream(nullStream_);
}

void messagesWindow::_display() {
  ZRK_JUI::Jui& jui = frame_.jui();
  if (!form_->open) {
    auto made = std::make_unique<gui::messageForm>(jui, frame_.handle());
    made->setUnit(gui::coordinateUnit::pixelUnit);
    made->setTitle(u"Messages");
    made->setRect(firstPlace);
    made->setDecoration(gui::decoration::titleBarCloseMinMax);
    made->setBorder(gui::border::sizing);
    made->destroyEvent().addListener([this](const ZRK_JUI::WinHandle&) {
      ide_.outputMessageStream(nullStream_);
      form_->closed.push_back(std::move(form_->open));
    });
    made->showWithMessages();
    form_->open = std::move(made);
    ide_.outputMessageStream(form_->open->outputStream());
  }
  const int visible[] = {ZRK_JUI::winState::visible};
  jui.win_SetState(form_->open->handle(), visible);
  jui.win_SetFocus(form_->open->handle());
}

std::optional<ZRK_JUI::WinHandle> messagesWindow::frameWindow() const {
  if (!form_->open) return std::nullopt;
  return form_->open->handle();
}

}  // namespace zrk::ide::shell::qel
