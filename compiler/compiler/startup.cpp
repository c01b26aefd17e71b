#include "compiler/compiler/startup.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "compiler/Support/compilerOptionsEx.h"
#include "compiler/Support/messageFormatter.h"
#include "compiler/compiler/compilation.h"
#include "compiler/compiler/listingOutput.h"
#include "compiler/compiler/stopChannel.h"
#include "foundation/format.h"
#include "platform/consoleControl.h"
#include "platform/process.h"
#include "platform/settingsStore.h"

namespace zrk::compiler::startup {

namespace consoleControl = platform::consoleControl;
namespace {

// The highest exit code of the files compiled so far.
uint32_t compileAllSources(Compilation& c, const CompilerOptions& options) {
  uint32_t maxExitCode = 0;
  for (const std::u16string& name : options.getSourceFileNames()) {
    driver::compile1Source(c, name);
    if (consoleControl::stopRequested()) maxExitCode = 2;
    maxExitCode = std::max(maxExitCode, getCompilerExitCode(c.messages));
    if (maxExitCode >= 2 || consoleControl::stopRequested()) break;
  }
  return maxExitCode;
}

void setCompilerErrorExit(Compilation& c, uint32_t exitCode) {
  const CompilerOptions& options = c.state.options();
  if (!options.isHxwlisting() && !options.isListingNone())
    driver::listing(c).write(zrk::format(u"Compilation terminated with code %u\n", exitCode));
}

uint32_t compileIfGoodOptions(Compilation& c, const CompilerOptions& options) {
  uint32_t maxExitCode = 0;
  if (!c.messages.toBeContinue()) {
    c.messages.displayMessagesAndClear(driver::listing(c), options);
    maxExitCode = 2;
  } else {
    bool handlerAdded = consoleControl::addHandler(consoleControl::SecondRequest::endsProcess);
    if (options.ideCommunication().empty()) {
      maxExitCode = compileAllSources(c, options);
    } else {
      StopChannel channel(stopEventName(options.ideCommunication(), platform::currentProcessId()));
      maxExitCode = compileAllSources(c, options);
      if (!consoleControl::stopRequested()) channel.release();
    }
    if (handlerAdded) consoleControl::removeHandler();
  }
  setCompilerErrorExit(c, maxExitCode);
  return maxExitCode;
}

}  // namespace

uint32_t getCompilerExitCode(const MessageManager& messages) {
  if (!messages.failIfFatalError()) return 2;
  if (!messages.failIfError()) return 1;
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
  ConsoleOutput errors(true);
  Compilation c;
  MessageManager& mgr = c.messages;
  std::shared_ptr<compilerOptionsEx> options =
      compilerOptionsEx::_parseCommandLine(effectiveCommandLine(commandLine), mgr, errors);
  mgr.listingSink([listing = &options->listing()](const Msg& m, Severity s) { listing->record(m, s); });
  removeStaleListing(*options);
  c.state.initiate(options);
  driver::maybeResetListing(c, *options);
  options->helpAndVer(driver::listing(c));
  driver::profileInit(c, *options);
  uint32_t exitCode = compileIfGoodOptions(c, *options);
  options->hxwListing_save();
  driver::printProfile(c);
  driver::close(c);
  return exitCode;
}

}  // namespace zrk::compiler::startup
