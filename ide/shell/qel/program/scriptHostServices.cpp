#include "ide/shell/qel/program/scriptHostServices.h"

#include "platform/process.h"

namespace zrk::ide::shell::qel {

void scriptHostServices::messageToMainThread(std::u16string text) { tube_.postToMessage(std::move(text)); }

bool scriptHostServices::tryInvokeMenu(std::u16string_view commandName) {
  return qel::tryInvokeMenu(commandName, [this](menuTag id) {
    tube_.postActionRun([this, id] { sendMenuEvent_(id); });
  });
}

void scriptHostServices::showNote(std::u16string_view title, std::u16string_view text) {
  platform::showMessageBox(title, text);
}

void scriptHostServices::exceptionAsWarning(std::u16string_view text, const Exception& e) {
  ide_.exceptionAsWarning(text, std::make_exception_ptr(e));
}

}  // namespace zrk::ide::shell::qel
