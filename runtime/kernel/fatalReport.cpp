#include "runtime/kernel/fatalReport.h"

#include <atomic>
#include <cstring>
#include <exception>
#include <optional>

#include "foundation/format.h"
#include "foundation/path.h"
#include "platform/console.h"
#include "platform/process.h"
#include "platform/memoryAccess.h"
#include "runtime/kernel/memoryProfile.h"
#include "runtime/kernel/moduleStrings.h"
#include "runtime/kernel/runTimeError.h"
#include "runtime/kernel/sourcePositions.h"
#include "runtime/kernel/stackSourceSearch.h"
#include "platform/imageBase.h"
#include "platform/memoryMap.h"

#if defined(ZRK_X86)
#include "runtime/kernel/x86/executionModel.h"
#endif

namespace ZRK::Kernel {

using zrk::platform::isReadable;

namespace {

constexpr size_t maximalModuleName = 2025;
constexpr size_t shownBytes = 10;
#if !defined(ZRK_X86)
// The code of a C++ exception as the system reports it.
constexpr uint32_t cppExceptionCode = 0xE06D7363;
#endif

std::atomic<unsigned> exitCode{0};
std::atomic<bool> messageBoxAllowed{true};

#if !defined(ZRK_X86)
trapInfo_interface* trapOf(const RunTimeErrorException& e, TFullCursor& cursor) {
  trapInfo_interface* trap = newTrapInfo(e.code(), e.address());
  if (!e.description().empty())
    trap->description = CopyStringToHeapWithLength(e.description().data(), e.description().size());
  if (e.cursor()) {
    cursor = {e.cursor()->packedCursor, CopyStringToHeap(e.cursor()->fileName.c_str())};
    trap->cursor = &cursor;
  }
  trap->stackPosition = e.stackPosition();
  return trap;
}
#endif

// Return addresses whose highest byte is this lie in the run-time
// libraries, which have no source positions of the program.
constexpr uintptr_t runTimeLibraryHighByte = 0x14;

bool isProgramPosition(const std::optional<SourcePosition>& position) {
  return position && !isRunTimeSourceName(position->file);
}

// The stack search for the report of one error: run at most once, since
// its answer does not depend on the address that asked for it.
class ReportStackSearch {
 public:
  explicit ReportStackSearch(uintptr_t stackPosition) : stackPosition_(stackPosition) {}

  std::optional<SourcePosition> result() {
    if (!searched_) {
      searched_ = true;
      result_ = search();
    }
    return result_;
  }

 private:
  std::optional<SourcePosition> search() const {
    std::optional<StackExtent> stack = currentStackExtent();
    if (!stack) return std::nullopt;
    const void* program = zrk::platform::programImageBase();
    const LineTable* table = moduleLineTable(program);
    if (!table) return std::nullopt;
    return searchStackForSourcePosition(*stack, stackPosition_, zrk::platform::MemoryMap::current(),
                                        [&](uintptr_t address) { return sourcePositionIn(*table, program, address); });
  }

  uintptr_t stackPosition_;
  bool searched_ = false;
  std::optional<SourcePosition> result_;
};

// The position the report names: the raise's cursor; else the line of the
// error address (one before it for the codes 201 to 399, whose address is
// a return address), else a return address found on the stack; else the
// first backtrace entry that has one. Sources of the run time itself do
// not count. May raise (the heap can be exhausted).
std::optional<SourcePosition> reportedSourcePosition(trapInfo_interface* trap) {
  if (const TFullCursor* cursor = trap->methods->getCursor(trap); cursor && cursor->fileName)
    return SourcePosition{cursorLine(cursor->packedCursor), cursor->fileName};
  ReportStackSearch stack(trap->methods->getStackPosition(trap));
  const uintptr_t code = trap->methods->getErrorCode(trap);
  const uintptr_t address = trap->methods->getErrorAddress(trap) - (code >= 201 && code <= 399 ? 1 : 0);
  if (address != 0) {
    if (auto position = GetLineFromAddrZarnik(address); isProgramPosition(position)) return position;
    if (auto position = stack.result()) return position;
  }
  if (TBinary backtrace = trap->methods->getBacktrace(trap)) {
    // The words are only 4-byte aligned in the binary; word 0 is not an entry.
    const size_t words = std::min(binaryByteCount(backtrace) / sizeof(uintptr_t), backtraceEntries + 1);
    for (size_t i = 1; i < words; ++i) {
      uintptr_t entry;
      std::memcpy(&entry, backtrace + i * sizeof entry, sizeof entry);
      if (entry == 0 || entry >> 24 == runTimeLibraryHighByte) continue;
      if (auto position = GetLineFromAddrZarnik(entry); isProgramPosition(position)) return position;
      if (auto position = stack.result()) return position;
    }
  }
  return std::nullopt;
}

// The report must not fail while it looks for a position: an error raised
// on the way (an exhausted heap) leaves the report without one. After heap
// errors it does not ask the heap at all.
std::optional<SourcePosition> reportedSourcePositionOrNone(trapInfo_interface* trap) {
  const uintptr_t code = trap->methods->getErrorCode(trap);
  if (code >= 204 && code <= 206 && !trap->methods->getCursor(trap)) return std::nullopt;
  struct Search {
    trapInfo_interface* trap;
    std::optional<SourcePosition> position;
  } search{trap, std::nullopt};
#if defined(ZRK_X86)
  zrkKernel_runTrapped([](const void* s) {
    auto* search = static_cast<Search*>(const_cast<void*>(s));
    search->position = reportedSourcePosition(search->trap);
  }, &search);
#else
  try {
    search.position = reportedSourcePosition(trap);
  } catch (const RunTimeErrorException&) {
  }
#endif
  return search.position;
}

}  // namespace

std::u16string fatalReportText(trapInfo_interface* trap, std::u16string_view programFileName) {
  std::u16string text;
  if (!programFileName.empty()) {
    std::u16string_view name = zrk::path::fileName(programFileName);
    text += u"Exception in module: ";
    text += name.substr(0, maximalModuleName);
    text += u"\r\n";
  }
  if (std::optional<SourcePosition> position = reportedSourcePositionOrNone(trap)) {
    text += position->file;
    if (position->line) text += zrk::format(std::u16string_view(u"(%u)"), position->line);
    text += u" : ";
  }
  text += zrk::format(std::u16string_view(u"error r%03u"), static_cast<unsigned>(trap->methods->getErrorCode(trap)));
  if (const char16_t* description = trap->methods->getDescription(trap); description && *description) {
    text += u": ";
    text += description;
  }
  if (text.size() > maximalFatalReport) text.resize(maximalFatalReport);
  return text;
}

void writeFatalReport(std::u16string_view report) {
  using zrk::platform::ConsoleStream;
  zrk::platform::writeConsole(ConsoleStream::error, u"\r\n");
  zrk::platform::writeConsole(ConsoleStream::error, report, zrk::platform::ConsoleColour::red);
  zrk::platform::writeConsole(ConsoleStream::error, u"\r\n");
}

unsigned reportFatalError(trapInfo_interface* trap) {
  writeFatalReport(fatalReportText(trap, zrk::platform::executableFileName()));
  return static_cast<unsigned>(trap->methods->getErrorCode(trap));
}

#if !defined(ZRK_X86)
// The x86 build's runs in assembly (x86/trappedProgram.cpp has its handler).
unsigned RunTrappedProgramWithDiagnostics(TrappedRoutine routine) {
  exitCode = 0;
  try {
    routine();
    return exitCode;
  } catch (const RunTimeErrorException& e) {
    TFullCursor cursor{};
    return reportFatalError(trapOf(e, cursor));
  } catch (...) {
    ExceptionRecord record{};
    record.exceptionCode = cppExceptionCode;
    return reportFatalError(newSystemTrapInfo(record));
  }
}
#endif

void SetApplicationExitCode(unsigned code) { exitCode = code; }
unsigned applicationExitCode() { return exitCode; }
void DisableErrorMessageBox() { messageBoxAllowed = false; }
bool errorMessageBoxAllowed() { return messageBoxAllowed; }

char16_t* PrepareRawMemoryForErrorMessage(const void* address, size_t n) {
  size_t k = std::min(n, shownBytes);
  if (!isReadable(address, k)) {
    auto text = kernelStrings.find(300).value_or(unknownErrorText);
    auto* buffer = static_cast<char16_t*>(AllocAtomicHeapWithContext(100 * sizeof(char16_t), context::errorManagement, 0));
    std::copy(text.begin(), text.end(), buffer);
    buffer[text.size()] = 0;
    return buffer;
  }
  const auto* bytes = static_cast<const unsigned char*>(address);
  std::u16string text = u"$[";
  for (size_t i = 0; i < k; ++i) {
    if (i) text += u",";
    text += zrk::format(std::u16string_view(u"%02X"), unsigned(bytes[i]));
  }
  if (n > shownBytes) text += u" ... ";
  text += u"]";
  char16_t* copy = AllocHeapStringWithContext(text.size(), context::errorManagement);
  std::copy(text.begin(), text.end(), copy);
  return copy;
}

char16_t* PrepareBinaryForErrorMessage(const unsigned char* binary) {
  return PrepareRawMemoryForErrorMessage(binary, binaryByteCount(binary));
}

}  // namespace ZRK::Kernel
