// The task window's life: its creation steps (`onCreate`) and its event
// handler (`_main_Event`), which opens the IDE after creation (user event
// 9402), runs the start-up script (9403), passes menu commands to the
// dispatcher with a history record, keeps the geometry, takes DDE and
// closes the IDE.
//
// Each event is handled (a result value) or declined (nullopt: the GUI
// library's default processing follows).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "commonTools/ComlineArguments/comlineArguments.h"
#include "commonTools/HistoryRecorder/historyRecorder.h"
#include "foundation/gui/applicationWindow.h"
#include "ide/shell/CooperationService/cooperationService.h"
#include "ide/shell/qel/startupOptions.h"
#include "ide/shell/qel/taskWindowGeometry.h"
#include "ide/shell/qel/taskWindowServices.h"

namespace zrk::ide::shell::qel {

// The user events of the task window.
namespace userEvent {
inline constexpr intptr_t openIDE = 9402;
inline constexpr intptr_t runScript = 9403;
inline constexpr intptr_t rebuildMenus = 9400;
inline constexpr intptr_t gettingStarted = 3;
}  // namespace userEvent

inline constexpr std::u16string_view ddeService = u"zrk7";
inline constexpr ZRK_JUI::WinHandle platformSelectorId = 10823;

// What the start-up stores for every later reader (inithxw's facts).
struct startupState {
  std::vector<comlineArguments::arg> commandLineArguments;
  scriptOptions script;
  optionFinder options() const;
};

class taskWindow {
 public:
  taskWindow(gui::applicationWindow& frame, taskWindowServices& services, historyRecorder& history,
             cooperationService& signals, sectionSettings& geometrySettings, startupState& startup);

  // The task window's handler, for applicationWindow::run.
  std::optional<intptr_t> _main_Event(ZRK_JUI::WinHandle window, const ZRK_JUI::Event& event);
  void onCreate();
  taskWindowGeometry& geometry() { return geometry_; }

 private:
  void record(std::u16string_view text, historyRecorder::traceId trace = nullptr);
  bool noDDE() const;
  void openIDE();
  void closeRequest();

  gui::applicationWindow& frame_;
  taskWindowServices& services_;
  historyRecorder& history_;
  cooperationService& signals_;
  taskWindowGeometry geometry_;
  startupState& startup_;
};

}  // namespace zrk::ide::shell::qel
