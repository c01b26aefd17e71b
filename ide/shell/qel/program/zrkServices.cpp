#include "ide/shell/qel/program/zrkServices.h"

#include <string>

#include "foundation/format.h"
#include "foundation/program/exceptionDump.h"
#include "foundation/time/time.h"
#include "platform/process.h"
#include "runtime/kernel/collectedHeap.h"
#include "runtime/kernel/memoryProfile.h"

namespace zrk::ide::shell::qel {

namespace {

constexpr menuTag fileExit = 10861;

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

zrkServices::zrkServices(gui::applicationWindow& frame, cooperationService& signals, startupState& startup,
                         std::u16string commandLine)
    : frame_(frame),
      signals_(signals),
      startup_(startup),
      commandLine_(std::move(commandLine)),
      engine_(std::make_unique<scriptEngine::scriptEngine>(*this)) {}

bool zrkServices::menuCommand(menuTag tag) { return qel::menuCommand(*this, tag); }

std::optional<std::u16string> zrkServices::menuItemText(menuTag) { return std::nullopt; }

void zrkServices::openZNIK() { applyScriptOptions(startup_.options(), startup_.script); }

void zrkServices::exceptionDialog(const Exception& e, std::u16string_view extraText) {
  program::stringOutputStream text;
  program::dumpException(text, e);
  platform::showMessageBox(u"Error", text.text() + std::u16string(extraText));
}

void zrkServices::exitZNIK(bool keepTaskWindow) {
  if (!keepTaskWindow) frame_.destroy();
}

void zrkServices::closeIDEwithSaveFilesPromt() { exitZNIK(false); }

void zrkServices::executeScriptFile(std::u16string_view file, std::u16string_view platform) {
  engine_->executeFile(file, platform);
}

void zrkServices::memoryProfileBookmark(std::u16string_view name) {
  ZRK::Kernel::memProf_WriteBookMark(std::u16string(name).c_str());
}

bool zrkServices::runNamedCommand(namedCommand) { return true; }

bool zrkServices::hasFocusedWindow() { return frame_.jui().win_GetFocus() != 0; }

bool zrkServices::runDirect(menuTag tag) {
  if (tag == fileExit) closeIDEwithSaveFilesPromt();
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
