// The IDE's close command (File Exit and the task window's close request):
// the debug session and build questions, the project and the editors with
// their save prompts, then every other document window is asked to close
// and the shut-down runs. Each refusal leaves the IDE running.
#pragma once

#include <optional>
#include <vector>

#include "ide/shell/qel/inithxw.h"
#include "platform/jui/jui.h"

namespace zrk::ide::shell::qel {

class closeCommandServices {
 public:
  virtual ~closeCommandServices() = default;
  virtual bool debugConfirm() = 0;
  virtual void closeProject() = 0;
  virtual bool hasMainProject() = 0;
  // Closes the editors left open; false when the user cancelled a save
  // prompt.
  virtual bool closeProjectEditors() = 0;
  virtual void setIdeClosing() = 0;
  // The frame of the Messages window; nullopt when it does not exist.
  virtual std::optional<ZRK_JUI::WinHandle> messageWindowFrame() = 0;
  // The task window's child windows in the GUI library's order, whether a
  // window is of the document windows' class "KWBMDI32" (nullopt when its
  // class cannot be read), and the close-request event sent synchronously
  // (its answer does not matter).
  virtual std::vector<ZRK_JUI::WinHandle> taskWindowChildren() = 0;
  virtual std::optional<bool> isDocumentWindow(ZRK_JUI::WinHandle window) = 0;
  virtual void sendCloseRequest(ZRK_JUI::WinHandle window) = 0;
};

// Always succeeds; the IDE ends only when every step agrees.
void closeIDEwithSaveFilesPromt(closeCommandServices& services, inithxw& startup);

}  // namespace zrk::ide::shell::qel
