#include "ide/shell/qel/taskWindow.h"

#include <array>
#include <limits>
#include <source_location>

#include "foundation/exceptions/continuation.h"
#include "foundation/format.h"
#include "ide/shell/qel/menuHistoryText.h"
#include "runtime/kernel/raisingAsException.h"
#include "runtime/support/numericConversion.h"

namespace zrk::ide::shell::qel {

namespace ek = ZRK_JUI::eventKind;
using ZRK_JUI::Event;
using ZRK_JUI::WinHandle;

namespace {

constexpr uint32_t dropFilesMessage = 0x233;  // WM_DROPFILES
constexpr int dropDownList = 16;               // the window type of the platform selector
// The menu tags of the platform selector's entries, by index.
constexpr std::array<menuTag, 2> platformTags = {10823, 10824};

bool isMinimized(ZRK_JUI::Jui& jui, WinHandle window) {
  for (int flag : jui.win_GetState(window))
    if (flag == ZRK_JUI::winState::minimized) return true;
  return false;
}

}  // namespace

optionFinder startupState::options() const {
  return [this](std::u16string_view name) { return comlineArguments::_findOption(name, commandLineArguments); };
}

taskWindow::taskWindow(gui::applicationWindow& frame, taskWindowServices& services, historyRecorder& history,
                       cooperationService& signals, sectionSettings& geometrySettings, startupState& startup)
    : frame_(frame),
      services_(services),
      history_(history),
      signals_(signals),
      geometry_(frame, geometrySettings),
      startup_(startup) {}

void taskWindow::record(std::u16string_view text, historyRecorder::traceId trace) {
  std::source_location where = std::source_location::current();
  history_.event_explicit(programPoint{u"qel", u"main_Event", where.file_name(), where.line(), where.column()}, text,
                          trace);
}

bool taskWindow::noDDE() const { return startup_.options()(u"nodde").has_value(); }

void taskWindow::onCreate() {
  startup_.commandLineArguments = comlineArguments::_parse(services_.commandLine());
  services_.setUpTabManager();
  geometry_.restoreTaskWinSize();
  services_.initNewModuleCustoms();
  services_.memoryProfileBookmark(u"openZNIK");
  ZRK_JUI::Jui& jui = frame_.jui();
  if (!noDDE()) {
    jui.dde_Init({});
    jui.dde_RegisterService(ddeService, true);
  }
  jui.win_PostEvent(frame_.handle(), ZRK_JUI::userEvent(userEvent::openIDE, 0));
  services_.acceptDroppedFiles(frame_.handle());
  frame_.addNativeMessageHandler(dropFilesMessage, [this](uintptr_t drop, intptr_t) {
    try {
      services_.dragFiles(drop);
    } catch (...) {
      services_.finishDrop(drop);
      throw;
    }
    services_.finishDrop(drop);
    return gui::defaultNativeHandling();
  });
}

void taskWindow::openIDE() {
  signals_.ideState().sendSignal(true);
  try {
    services_.openZNIK();
    frame_.jui().win_PostEvent(frame_.handle(), ZRK_JUI::userEvent(userEvent::runScript, 0));
    if (services_.isDebuggerPresent()) services_.setDebuggerIcon();
  } catch (const std::exception& e) {
    const Exception* known = dynamic_cast<const Exception*>(&e);
    Exception shown = known ? *known : internalOf(e);
    record(u"openZNIK", std::current_exception());
    services_.exceptionDialog(shown, u"\nPlease install Zarnik correctly.");
    frame_.destroy();
  }
}

void taskWindow::closeRequest() {
  std::optional<bool> maximized = geometry_.isMaximized();
  ZRK_JUI::Jui& jui = frame_.jui();
  if (isMinimized(jui, frame_.handle())) {
    const int normal[] = {ZRK_JUI::winState::normal};
    jui.win_SetState(frame_.handle(), normal);
    if (maximized.value_or(false)) frame_.setMaximized(true);
  }
  services_.closeIDEwithSaveFilesPromt();
}

std::optional<intptr_t> taskWindow::_main_Event(WinHandle window, const Event& e) {
  ZRK_JUI::Jui& jui = frame_.jui();
  switch (e.kind) {
    case ek::e_Menu: {
      menuTag tag = static_cast<menuTag>(e.tag);
      record(format(u"Menu: '%s'", menuHistoryText(services_.menuItemText(tag), tag)));
      if (!services_.menuCommand(tag)) return std::nullopt;
      return 1;
    }
    case ek::e_Control: {
      if (e.id != platformSelectorId || e.controlType != dropDownList || e.info != ZRK_JUI::controlInfo::selchanged)
        return std::nullopt;
      int index = services_.platformSelectorIndex(e.control);
      if (index < 0)
        ZRK::Kernel::raisingAsException([&] {
          ZRK::RunTime::ErrorRangeSigned(
              ZRK::RunTime::NumericDomain::signedInteger(4, 1, std::numeric_limits<int32_t>::max(), u"positive"),
              index);
        });
      if (static_cast<size_t>(index) >= platformTags.size()) return std::nullopt;
      jui._winSendEvent(window, ZRK_JUI::menuEvent(platformTags[index], 0));
      services_.updatePlatformListButton();
      return 1;
    }
    case ek::e_Activate:
      record(u"e_Activate");
      if (isMinimized(jui, window)) return std::nullopt;
      services_.checkExistingProjects();
      try {
        jui.win_SetFocus(window);
      } catch (...) {
      }
      return 1;
    case ek::e_Deactivate:
      services_.hideTooltip();
      return std::nullopt;
    case ek::e_User:
      switch (e.id) {
        case userEvent::openIDE:
          openIDE();
          return 1;
        case userEvent::runScript:
          if (startup_.script.scriptFile.empty()) return std::nullopt;
          services_.closeWelcomePage();
          services_.executeScriptFile(startup_.script.scriptFile, startup_.script.scriptPlatform.empty()
                                                                       ? std::u16string(u"Win32")
                                                                       : startup_.script.scriptPlatform);
          return 0;
        case userEvent::rebuildMenus:
          services_.replaceMenuInAllWindows();
          return 1;
        case userEvent::gettingStarted:
          services_.showWikiHelp(u"Getting Started");
          return 0;
      }
      return std::nullopt;
    case ek::e_Update:
      jui.win_Clear(window, e.rect,
                    static_cast<ZRK_JUI::Color>(jui.jui_GetAttrVal(ZRK_JUI::attribute::workspaceColor)));
      return 1;
    case ek::e_EndApplication:
      return 1;
    case ek::e_DDE:
      if (e.dde.kind == ZRK_JUI::ddeKind::execute && e.dde.topic == u"System") {
        services_.executeDDECommand(e.dde.command);
        return 1;
      }
      if (e.dde.kind == ZRK_JUI::ddeKind::connect && e.dde.service == ddeService && e.dde.topic == u"System") return 1;
      return std::nullopt;
    case ek::e_Destroy:
      if (!noDDE()) {
        jui.dde_RegisterService(ddeService, false);
        jui.dde_End();
      }
      return 1;
    case ek::e_EndSession:
      record(u"e_EndSession");
      services_.exitZNIK(false);
      services_.exitZNIK(true);
      return 1;
    case ek::e_GetFocus:
      services_.redirectToolbars();
      return 1;
    case ek::e_Create:
      onCreate();
      return std::nullopt;
    case ek::e_CloseRequest:
      closeRequest();
      return 1;
    case ek::e_Size:
      record(u"e_Size");
      services_.layoutToolbars();
      geometry_.saveTaskWinSize();
      return 1;
    case ek::e_Move:
      geometry_.saveTaskWinSize();
      return 1;
    case ek::e_InitMenu:
      services_.handleMenuItems();
      return 1;
  }
  return std::nullopt;
}

}  // namespace zrk::ide::shell::qel
