// The IDE's close command (File Exit and the task window's close request):
// the debug session and build questions, the project and the editors with
// their save prompts, then every other document window is asked to close
// and the shut-down runs. Each refusal leaves the IDE running.
#pragma once

#include <optional>
#include <string>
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
  // The task window's child windows in the GUI library's order, a window's
  // class name (nullopt when it cannot be read), and the close-request
  // event sent synchronously (its answer does not matter).
  virtual std::vector<ZRK_JUI::WinHandle> taskWindowChildren() = 0;
  virtual std::optional<std::u16string> windowClassName(ZRK_JUI::WinHandle window) = 0;
  virtual void sendCloseRequest(ZRK_JUI::WinHandle window) = 0;
};

inline constexpr std::u16string_view documentWindowClass = u"KWBMDI32";

// Always succeeds; the IDE ends only when every step agrees.
void closeIDEwithSaveFilesPromt(closeCommandServices& services, inithxw& startup);

}  // namespace zrk::ide::shell::qel
