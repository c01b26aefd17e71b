#include "ide/shell/qel/program/zrkServices.h"

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/format.h"
#include "foundation/path.h"
#include "foundation/program/exceptionDump.h"
#include "foundation/time/time.h"
#include "ide/shell/Menu/mainMenu.h"
#include "ide/shell/qel/windowCommands.h"
#include "platform/environmentVariable.h"
#include "platform/process.h"
#include "platform/shellOpen.h"
#include "platform/threadLocale.h"
#include "runtime/kernel/collectedHeap.h"
#include "runtime/kernel/memoryProfile.h"
#include "runtime/kernel/raisingAsException.h"

namespace zrk::ide::shell::qel {

namespace {

constexpr menuTag fileExit = 10861;
constexpr menuTag zoomIn = 10932, zoomOut = 10933, zoomToNormal = 10934;
constexpr menuTag lockEditors = 10696;

}  // namespace

std::u16string registrySection::readText(std::u16string_view name, std::u16string_view fallback) {
  return settings_._getSettingsAsStr(section_, name, fallback);
}

uint32_t registrySection::readNumber(std::u16string_view name, uint32_t fallback) {
  return settings_._getSettingsAsDword(section_, name, fallback);
}

void registrySection::writeText(std::u16string_view name, std::u16string_view text) {
  settings_.setSettingsAsStr(section_, name, text);
}

void registrySection::writeNumber(std::u16string_view name, uint32_t value) {
  settings_.setSettingsAsDword(section_, name, value);
}

zrkServices::zrkServices(gui::applicationWindow& frame, cooperationService& signals, registryUserInfo& settings,
                         startupState& startup, studio& ide, messageWindows& messages, std::u16string commandLine)
    : frame_(frame),
      signals_(signals),
      settings_(settings),
      startup_(startup),
      ide_(ide),
      messages_(messages),
      steps_(*this, settings, startup),
      commandLine_(std::move(commandLine)),
      engine_(std::make_unique<scriptEngine::scriptEngine>(*this)) {}

bool zrkServices::menuCommand(menuTag tag) { return qel::menuCommand(*this, tag); }

std::optional<std::u16string> zrkServices::menuItemText(menuTag) { return std::nullopt; }

void zrkServices::openZNIK() { steps_.openZNIK(); }

void zrkServices::showWikiHelp(std::u16string_view topic) {
  if (ideOpener* opener = ide_.opener()) opener->showWikiHelp(topic);
}

void zrkServices::exceptionDialog(const Exception& e, std::u16string_view extraText) {
  program::stringOutputStream text;
  program::dumpException(text, e);
  platform::showMessageBox(u"Error", text.text() + std::u16string(extraText));
}

void zrkServices::closeIDEwithSaveFilesPromt() { qel::closeIDEwithSaveFilesPromt(*this, steps_); }

void zrkServices::layoutToolbars() {
  ZRK_JUI::Jui& jui = frame_.jui();
  if (ZRK_JUI::WinHandle client = jui.jui_GetAttrVal(ZRK_JUI::attribute::mdiClient))
    jui.win_Move(client, jui.win_GetClientRect(frame_.handle()));
}

std::optional<ZRK_JUI::WinHandle> zrkServices::messageWindowFrame() {
  if (messageForm* form = messages_._tryGet()) return form->handle();
  return std::nullopt;
}

std::vector<ZRK_JUI::WinHandle> zrkServices::taskWindowChildren() {
  return frame_.jui().win_GetDescendants(frame_.handle());
}

std::optional<bool> zrkServices::isDocumentWindow(ZRK_JUI::WinHandle window) {
  ZRK_JUI::Jui& jui = frame_.jui();
  auto client = static_cast<ZRK_JUI::WinHandle>(jui.jui_GetAttrVal(ZRK_JUI::attribute::mdiClient));
  try {
    return ZRK::Kernel::raisingAsException([&] {
      return jui.win_GetType(window) == ZRK_JUI::winType::topLevel && jui.win_GetParent(window) == client;
    });
  } catch (const ZRK::Kernel::RunTimeErrorException&) {
    return std::nullopt;
  }
}

void zrkServices::sendCloseRequest(ZRK_JUI::WinHandle window) { gui::window::closeWindow(frame_.jui(), window); }

void zrkServices::lockEditorsTogether(bool locked) {
  // The check mark only: the editors' mode belongs to the editors.
  frame_.jui().menu_Check(frame_.handle(), lockEditors, locked);
}

std::optional<std::u16string> zrkServices::getEnvironmentVariable(std::u16string_view name) {
  return platform::getEnvironmentVariable(name);
}

void zrkServices::setEnvironmentVariable(std::u16string_view name, std::u16string_view value) {
  platform::setEnvironmentVariable(name, value);
}

void zrkServices::applyLocale() {
  qel::applyLocale(startup_.options(), platform::setThreadLocale, ide_.outputMessageStream());
}

void zrkServices::setMainMenu() { frame_.jui().menu_Set(frame_.handle(), menu::_prepareMenu()); }

bool zrkServices::fileExists(std::u16string_view fileName) {
  std::error_code ignored;
  return std::filesystem::is_regular_file(path::hostPath(fileName), ignored);
}

intptr_t zrkServices::shellOpen(std::u16string_view fileName) { return platform::shellOpen(fileName); }

void zrkServices::errorBox(std::u16string_view caption, std::u16string_view text) {
  platform::showMessageBox(caption, text);
}

bool zrkServices::askYesNo(std::u16string_view caption, std::u16string_view text) {
  return platform::askYesNo(caption, text);
}

void zrkServices::executeScriptFile(std::u16string_view file, std::u16string_view platform) {
  engine_->executeFile(file, platform);
}

void zrkServices::memoryProfileBookmark(std::u16string_view name) {
  ZRK::Kernel::memProf_WriteBookMark(std::u16string(name).c_str());
}

bool zrkServices::runNamedCommand(namedCommand command) {
  ZRK_JUI::Jui& jui = frame_.jui();
  // The windows that are no text editors: of them only the Messages window
  // exists in the program.
  std::vector<ZRK_JUI::WinHandle> notTextEditors;
  if (messageForm* form = messages_._tryGet()) notTextEditors.push_back(form->handle());
  switch (command) {
    case namedCommand::onVerticalTile:
      arrangeTextEditors(jui, notTextEditors, arrangement::verticalTile);
      break;
    case namedCommand::onHorizontalTile:
      arrangeTextEditors(jui, notTextEditors, arrangement::horizontalTile);
      break;
    case namedCommand::onCascade:
      arrangeTextEditors(jui, notTextEditors, arrangement::cascade);
      break;
    case namedCommand::onArrangeIcon:
      onArrangeIcon(jui);
      break;
    case namedCommand::onMessageWindow:
      messages_._display();
      break;
    default:
      break;
  }
  return true;
}

bool zrkServices::hasFocusedWindow() { return frame_.jui().win_GetFocus() != 0; }

bool zrkServices::runDirect(menuTag tag) {
  switch (tag) {
    case fileExit:
      closeIDEwithSaveFilesPromt();
      break;
    case zoomIn:
      ide_.zoomFactorInc(1);
      break;
    case zoomOut:
      ide_.zoomFactorDec();
      break;
    case zoomToNormal:
      ide_.zoomFactorReset();
      break;
  }
  return true;
}

void zrkServices::delayCall(uint32_t milliseconds, std::function<void()> action) {
  frame_.delayCall(milliseconds, u"scriptEngine::resumeAfterDelay", std::move(action));
}

void zrkServices::askBox(std::u16string_view title, std::u16string_view text) {
  platform::showMessageBox(title, text);
}

bool zrkServices::hasScriptTraceOption() {
  std::optional<std::vector<std::u16string>> values = startup_.options()(u"scripttrace");
  return values && values->empty();
}

listenerSignalTerm<bool>& zrkServices::signalOf(scriptEngine::ideSignal signal) {
  switch (signal) {
    case scriptEngine::ideSignal::building:
      return signals_.building();
    case scriptEngine::ideSignal::running:
      return signals_.running();
    case scriptEngine::ideSignal::debugger:
      break;
  }
  return signals_.debugger();
}

uintptr_t zrkServices::addListener(scriptEngine::ideSignal signal, std::function<void(bool)> listener) {
  uintptr_t id = ++lastListener_;
  signalOf(signal).add(signalListener<const bool&>::keyed(
      this, std::to_string(id), [listener = std::move(listener)](const bool& value) { listener(value); }));
  return id;
}

void zrkServices::removeListener(scriptEngine::ideSignal signal, uintptr_t listener) {
  signalOf(signal).remove(signalListener<const bool&>::keyed(this, std::to_string(listener), {}));
}

void zrkServices::garbageCollect() { ZRK::Kernel::GarbageCollector(); }

uint64_t zrkServices::usedHeapBytes() { return ZRK::Kernel::UsedHeapSize(); }

std::u16string zrkServices::currentTimeText() {
  DateAndTime now = Time::now().getDateAndTime();
  return format(u"%04d-%02d-%02d %02d:%02d:%02d", now.year, now.month, now.day, now.hour, now.minute,
                static_cast<int>(now.second));
}

}  // namespace zrk::ide::shell::qel
