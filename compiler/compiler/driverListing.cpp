// The driver's outputs besides the phases: the listing stream, the
// per-file statistics line, the timers and the statistics file, the
// compiler log per source file, the fatal-error message and the link to
// the development environment.
#include <chrono>
#include <cmath>
#include <fstream>
#include <thread>

#include "compiler/Support/eTreePP.h"
#include "compiler/api/basicTypes.h"
#include "compiler/compiler/compilation.h"
#include "compiler/compiler/listingOutput.h"
#include "compiler/parser/yTreePP/yTreePP.h"
#include "runtime/kernel/collectedHeap.h"
#include "runtime/kernel/memoryProfile.h"
#include "foundation/exception.h"
#include "foundation/format.h"
#include "foundation/path.h"
#include "foundation/ustring.h"
#include "platform/fileTime.h"
#include "platform/localTime.h"

namespace zrk::compiler::driver {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::u16string_view statisticsFileName = u"zrk7compiler.statistics";
// In the current directory, like the statistics file.
constexpr std::u16string_view memoryProfileFileName = u"ZRK7Compiler.zrkmp";

std::u16string localDateAndTime() {
  auto local = platform::localCalendarTime(static_cast<platform::Moment>(platform::currentFileTime()));
  return zrk::format(u"%04d-%02d-%02d %02d:%02d:%02d.%03d", local.year, local.month, local.day, local.hour,
                     local.minute, local.second, local.fraction / 10'000);
}

void printDiagnosticTimeCSV(Compilation& c, int retries) {
  std::u16string error;
  auto file = FileOutput::create(statisticsFileName, error, true);
  if (!file) {
    if (retries > 0) {
      std::this_thread::yield();
      return printDiagnosticTimeCSV(c, retries - 1);
    }
    throw Exception(u"compiler::statisticsFileNotOpened", error).with(extraName::fileName, statisticsFileName);
  }
  // "%s;%s %s;%d": main file, local date and time, lines parsed.
  std::u16string prefix =
      zrk::format(u"%s;%s;%u", path::fileName(c.driver.lastMainSourceName), localDateAndTime(), c.driver.totalLines);
  c.driver.timeProfile.printToCsvAndReset(*file, prefix);
}

double secondsSince(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

}  // namespace

TextOutput& listing(Compilation& c) {
  if (!c.driver.listing) c.driver.listing = std::make_unique<ConsoleOutput>();
  return *c.driver.listing;
}

void maybeResetListing(Compilation& c, const CompilerOptions& options) {
  const std::u16string& name = options.getListingFile();
  if (!name.empty()) {
    std::u16string error;
    if (auto file = FileOutput::create(name, error)) {
      c.driver.listing = std::move(file);
    } else {
      c.messages.fatalErrorWithCursor(basicTypes::predefinedShortCursor,
                                      message(MessageKind::fileError, {name, u"Open", error}));
    }
  }
  listing(c).setCodePage(options.isListingUnicode() ? codePageUtf8 : codePageAnsi);
}

void profileInit(Compilation& c, const CompilerOptions& options) {
  if (options.isDiagnosticTime() || options.isDiagnosticTimeCSV()) c.driver.timeProfile.start();
  if (c.state.isDiagnosticMemory()) ZRK::Kernel::memProf_Open(memoryProfileFileName.data());
}

void memProfilePhase(Compilation& c, std::u16string_view label) {
  if (c.state.isDiagnosticMemory()) ZRK::Kernel::memProf_WriteBookMark(std::u16string(label).c_str());
}

void collectGarbage_IfNeed(Compilation& c) {
  if (c.state.isDiagnosticMemory()) ZRK::Kernel::GarbageCollector();
}

void close(Compilation& c) {
  listing(c).flush();
  c.driver.listing.reset();
}

void printProfile(Compilation& c) {
  const CompilerOptions& options = c.state.options();
  if (options.isDiagnosticTime()) c.driver.timeProfile.printAndReset(listing(c));
  if (options.isDiagnosticTimeCSV()) printDiagnosticTimeCSV(c, 5);
  if (c.state.isDiagnosticMemory()) ZRK::Kernel::memProf_Close();
}

std::u16string getDumpFileName(const Compilation& c) {
  std::u16string name = path::replaceExtension(path::fileName(c.state.mainSourceName()), u"dump");
  return path::combine(c.state.options().objectDirectory(), name);
}

Message fatalErrorHandler(Compilation& c, const std::exception_ptr& exception) {
  std::u16string text = MessageManager::exception2string(exception);
  if (c.state.options().isHxwlisting()) {
    std::u16string name = getDumpFileName(c);
    std::ofstream dump(path::hostPath(name), std::ios::binary);
    dump << toUtf8Lossy(text);
    dump.flush();
    if (dump) return message(MessageKind::internalErrorWithDumpFile, {name});
  }
  return message(MessageKind::internalError, {text});
}

void profileTimeStart(Compilation& c, std::u16string_view name) {
  if (c.driver.timeProfile.isRunning()) c.driver.runningTimers[std::u16string(name)] = Clock::now();
}

void profileTimeStop(Compilation& c, std::u16string_view name) {
  auto it = c.driver.runningTimers.find(std::u16string(name));
  if (it == c.driver.runningTimers.end()) return;
  c.driver.timeProfile.record(name, secondsSince(it->second));
  c.driver.runningTimers.erase(it);
}

void statisticsStart(Compilation& c) {
  if (!c.state.options().isListingStatistics()) return;
  c.driver.startTime = Clock::now();
  if (!c.driver.startTime0) c.driver.startTime0 = c.driver.startTime;
}

void statisticsEnd(Compilation& c) {
  DriverState& s = c.driver;
  if (!s.startTime) return;
  double e1 = secondsSince(*s.startTime);
  if (e1 == 0) return;
  uint32_t lps = uint32_t(std::llround(s.totalLines / e1));
  double e2 = secondsSince(*s.startTime0);
  c.state.options().setStatistics(s.totalLines, uint32_t(std::llround(1000 * e2)));
  if (!c.state.options().isHxwlisting())
    listing(c).write(zrk::format(u"Compiled %u lines in %.3f sec (%u lines per second)\n", s.totalLines, e1, lps));
}

void logOn(Compilation& c) {
  const CompilerOptions& options = c.state.options();
  if (!options.isDiagnosticLog()) return;
  std::u16string name = path::combine(
      options.objectDirectory(), path::replaceExtension(path::fileName(c.state.mainSourceName()), u"diaglog"));
  c.files.ensureDirectory(options.objectDirectory());
  std::u16string error;
  std::unique_ptr<FileOutput> file = FileOutput::create(name, error);
  if (!file) throw Exception(u"compiler::logOn", error).with(extraName::fileName, name);
  c.log.on(std::move(file));
}

void logOff(Compilation& c) { c.log.off(); }

void logSyntaxTree(Compilation& c, const yTree::ySyntaxTree* tree) {
  if (!c.log.isOn()) return;
  std::shared_ptr<TextOutput> log = c.log.getLogStream();
  yTreePP printer([&](std::u16string_view text) { log->write(text); });
  printer.pp_ySyntaxTree(tree);
  printer.nl();
  printer.nl();
}

void logSemanticTree(Compilation& c, const unit::eCompilationUnit& unit) {
  if (!c.log.isOn()) return;
  std::shared_ptr<TextOutput> log = c.log.getLogStream();
  eTreePP printer([&](std::u16string_view text) { log->write(text); });
  printer.pp_eCompilationUnit(unit);
  printer.flush();
}

void writeCompilingFile(Compilation& c, std::u16string_view fileName) {
  CompilerOptions& options = c.state.options();
  if (options.isHxwlisting()) {
    options.hxwListing_setModule(fileName);
    return;
  }
  if (options.isListingNone()) return;
  listing(c).write(zrk::format(u"Compiling file '%s'\n", fileName));
}

void ide_compilingFile(Compilation& c, bool isBegin, std::u16string_view fileName) {
  CompilerOptions& options = c.state.options();
  if (!options.isHxwlisting()) return;
  DriverState& s = c.driver;
  if (s.comunicationWindow == 0) {
    if (options.ideCommunication().empty()) return;
    s.comunicationWindow =
        platform::ideWindowLink().findWindowExW(platform::ideWindowClass, options.ideCommunication());
    if (s.comunicationWindow == 0) {
      options.ideCommunication(u"");
      return;
    }
  }
  sendData2IDE(c, isBegin, fileName);
}

void sendData2IDE(Compilation& c, bool isBegin, std::u16string_view text) {
  platform::CopyData record{isBegin ? platform::ideFileBegin : platform::ideFileEnd,
                            uint32_t((text.size() + 1) * 2), {}};
  record.data.resize(record.cbData);
  for (size_t i = 0; i < text.size(); ++i) {
    record.data[2 * i] = uint8_t(text[i]);
    record.data[2 * i + 1] = uint8_t(text[i] >> 8);
  }
  platform::ideWindowLink().sendCopyData(c.driver.comunicationWindow, record);
}

}  // namespace zrk::compiler::driver
