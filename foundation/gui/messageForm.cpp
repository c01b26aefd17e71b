#include "foundation/gui/messageForm.h"

#include "foundation/exception.h"

namespace zrk::gui {

void messageForm::showWithMessages(EventHandler user) {
  if (messages_) return;
  show(std::move(user));
  messages_ = std::make_unique<messageControl>(*this, 1, Rect{0, 0, 1, 1});
  messages_->dockFill();
}

messageControl& messageForm::messages() {
  if (!messages_) throw internalException(u"messageForm: the form is not shown yet");
  return *messages_;
}

}  // namespace zrk::gui
