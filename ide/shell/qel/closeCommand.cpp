#include "ide/shell/qel/closeCommand.h"

namespace zrk::ide::shell::qel {

void closeIDEwithSaveFilesPromt(closeCommandServices& services, inithxw& startup) {
  if (!services.debugConfirm()) return;
  if (!startup._checkBuildingState()) return;
  services.closeProject();
  if (services.hasMainProject()) return;
  if (!services.closeProjectEditors()) return;
  services.setIdeClosing();
  std::optional<ZRK_JUI::WinHandle> messages = services.messageWindowFrame();
  for (ZRK_JUI::WinHandle child : services.taskWindowChildren()) {
    if (messages && child == *messages) continue;
    if (!services.isDocumentWindow(child).value_or(false)) continue;
    services.sendCloseRequest(child);
  }
  startup.exitZNIK(false);
}

}  // namespace zrk::ide::shell::qel
