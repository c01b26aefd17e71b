#include "compiler/compiler/startup.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "compiler/Support/compilerState.h"
#include "compiler/Support/messageFormatter.h"
#include "compiler/Support/messageMgr.h"
#include "compiler/compiler/compilerDriver.h"
#include "platform/consoleControl.h"
#include "compiler/compiler/stopChannel.h"
#include "foundation/format.h"
#include "platform/process.h"
#include "platform/settingsStore.h"

namespace zrk::compiler::startup {

namespace consoleControl = platform::consoleControl;
namespace {

uint32_t maxExitCode = 0;

void compileAllSources(const CompilerOptions& options) {
  for (const std::u16string& name : options.getSourceFileNames()) {
    driver::compile1Source(name);
    if (consoleControl::stopRequested()) maxExitCode = 2;
    maxExitCode = std::max(maxExitCode, getCompilerExitCode());
    if (maxExitCode >= 2 || consoleControl::stopRequested()) return;
  }
}

void setCompilerErrorExit(uint32_t exitCode) {
  const CompilerOptions& options = compilerState::options();
  if (!options.isHxwlisting() && !options.isListingNone())
    driver::listing().write(zrk::format(u"Compilation terminated with code %u\n", exitCode));
}

void compileIfGoodOptions(const CompilerOptions& options) {
  if (!messageMgr().toBeContinue()) {
    messageMgr().displayMessagesAndClear(driver::listing(), options);
    maxExitCode = 2;
  } else {
    bool handlerAdded = consoleControl::addHandler(consoleControl::SecondRequest::endsProcess);
    if (options.ideCommunication().empty()) {
      compileAllSources(options);
    } else {
      StopChannel channel(stopEventName(options.ideCommunication(), platform::currentProcessId()));
      compileAllSources(options);
      if (!consoleControl::stopRequested()) channel.release();
    }
    if (handlerAdded) consoleControl::removeHandler();
  }
  setCompilerErrorExit(maxExitCode);
}

}  // namespace

uint32_t getCompilerExitCode() {
  if (!messageMgr().failIfFatalError()) return 2;
  if (!messageMgr().failIfError()) return 1;
  return 0;
}

std::u16string effectiveCommandLine(std::u16string_view commandLine) {
  bool blank = std::all_of(commandLine.begin(), commandLine.end(),
                           [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; });
  if (blank) return std::u16string(commandLine);
  std::optional<std::u16string> additional =
      platform::SettingsStore::user().readString(settingsKey, additionalOptionsValue);
  if (!additional) return std::u16string(commandLine);
  return zrk::format(u"%s %s", commandLine, *additional);
}

uint32_t commandLineCompiler(std::u16string_view commandLine) {
  maxExitCode = 0;
  driver::init();
  MessageManager& mgr = messageMgr();
  auto options = std::make_shared<CompilerOptions>(CompilerOptions::initCallBack(
      messageFormatter::getMiniHelp,
      [&mgr](const std::optional<syntax::shortCursor>& cursor, std::u16string_view text) {
        mgr.invalidOptionError(cursor, text);
      },
      [&mgr](const std::optional<syntax::shortCursor>& cursor, std::u16string_view value, std::u16string_view keyword,
             bool unexpected) { mgr.invalidOptionValueError(cursor, value, keyword, unexpected); }));
  options->parse(effectiveCommandLine(commandLine));
  compilerState::initiate(options);
  driver::maybeResetListing(*options);
  options->helpAndVer(driver::listing());
  driver::profileInit(*options);
  compileIfGoodOptions(*options);
  options->hxwListing_save();
  driver::printProfile();
  driver::close();
  return maxExitCode;
}

}  // namespace zrk::compiler::startup
