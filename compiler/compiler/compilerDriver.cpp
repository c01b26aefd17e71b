#include "compiler/compiler/compilerDriver.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <memory>
#include <thread>

#include "commonTools/textFileReader.h"
#include "compiler/Support/compilerState.h"
#include "compiler/Support/messageMgr.h"
#include "compiler/compiler/listingOutput.h"
#include "compiler/compiler/timeProfile.h"
#include "foundation/exception.h"
#include "foundation/format.h"
#include "foundation/path.h"
#include "foundation/ustring.h"

namespace zrk::compiler::driver {
namespace {

struct DriverState {
  std::unique_ptr<TextOutput> listing;
  TimeProfile timeProfile;
  // The last main file compiled: the first field of the statistics lines
  // (the state's main source name is empty again once a file is done).
  std::u16string lastMainSourceName;
};

DriverState& state() {
  static DriverState s;
  return s;
}

constexpr std::u16string_view statisticsFileName = u"zrk7compiler.statistics";

// Stands in for the seventeen phases until they are built: reads the
// source's text (from the file REDIRECT names for it) as the first phase
// will, and reports nothing whatever the outcome.
void runAllPhases_notYetBuilt(std::u16string_view sourceName) {
  try {
    readTextFile(compilerState::options().redirect(sourceName));
  } catch (const Exception&) {
  }
}

void writeCompilingFile(std::u16string_view sourceName) {
  const CompilerOptions& options = compilerState::options();
  if (options.isHxwlisting() || options.isListingNone()) return;
  listing().write(sourceName);
  listing().write(u"\n");
}

std::u16string localDateAndTime() {
  auto now = std::chrono::system_clock::now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  return zrk::format(u"%04d-%02d-%02d %02d:%02d:%02d.%03d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                     local.tm_hour, local.tm_min, local.tm_sec, int(millis));
}

void printDiagnosticTimeCSV(int retries) {
  std::u16string error;
  auto file = FileOutput::create(statisticsFileName, error, true);
  if (!file) {
    if (retries > 0) {
      std::this_thread::yield();
      return printDiagnosticTimeCSV(retries - 1);
    }
    throw Exception(u"compiler::statisticsFileNotOpened", error).with(extraName::fileName, statisticsFileName);
  }
  // "%s;%s %s;%d": main file, local date and time, lines read.
  std::u16string prefix = zrk::format(u"%s;%s;%d", path::fileName(state().lastMainSourceName), localDateAndTime(), 0);
  state().timeProfile.printToCsvAndReset(*file, prefix);
}

}  // namespace

void init() { state().listing = std::make_unique<ConsoleOutput>(); }

TextOutput& listing() {
  if (!state().listing) init();
  return *state().listing;
}

void maybeResetListing(const CompilerOptions& options) {
  const std::u16string& name = options.getListingFile();
  if (!name.empty()) {
    std::u16string error;
    if (auto file = FileOutput::create(name, error)) {
      state().listing = std::move(file);
    } else {
      messageMgr().fatalErrorWithCursor(SourceCursor::predefined(),
                                        message(MessageKind::fileError, {name, u"Open", error}));
    }
  }
  listing().setCodePage(options.isListingUnicode() ? codePageUtf8 : codePageAnsi);
}

void profileInit(const CompilerOptions& options) {
  if (options.isDiagnosticTime() || options.isDiagnosticTimeCSV()) state().timeProfile.start();
}

void compile1Source(std::u16string_view sourceName) {
  auto started = std::chrono::steady_clock::now();
  MessageManager& mgr = messageMgr();
  mgr.fatalErrorHandler(fatalErrorHandler);
  Severity saved = mgr.setMaximalSeverity(Severity::information);
  writeCompilingFile(sourceName);
  compilerState::mainSourceName(std::u16string(sourceName));
  try {
    runAllPhases_notYetBuilt(sourceName);
  } catch (...) {
    mgr.exceptionHandler(std::current_exception());
  }
  mgr.displayMessagesAndClear(listing(), compilerState::options());
  mgr.updateMaximalSeverity(saved);
  state().lastMainSourceName = sourceName;
  compilerState::mainSourceName(u"");
  state().timeProfile.record(u"compile1Source",
                             std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
}

void close() {
  listing().flush();
  state().listing.reset();
}

void printProfile() {
  const CompilerOptions& options = compilerState::options();
  if (options.isDiagnosticTime()) state().timeProfile.printAndReset(listing());
  if (options.isDiagnosticTimeCSV()) printDiagnosticTimeCSV(5);
}

std::u16string getDumpFileName() {
  std::u16string name = path::replaceExtension(path::fileName(compilerState::mainSourceName()), u"dump");
  return path::combine(compilerState::options().objectDirectory(), name);
}

Message fatalErrorHandler(const std::exception_ptr& exception) {
  std::u16string text = MessageManager::exception2string(exception);
  if (compilerState::options().isHxwlisting()) {
    std::u16string name = getDumpFileName();
    std::ofstream dump(path::hostPath(name), std::ios::binary);
    dump << toUtf8Lossy(text);
    dump.flush();
    if (dump) return message(MessageKind::internalErrorWithDumpFile, {name});
  }
  return message(MessageKind::internalError, {text});
}

}  // namespace zrk::compiler::driver
