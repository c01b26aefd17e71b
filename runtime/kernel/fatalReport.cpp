#include "runtime/kernel/fatalReport.h"

#include <atomic>
#include <exception>

#include "foundation/format.h"
#include "foundation/path.h"
#include "platform/console.h"
#include "platform/miniDump.h"
#include "platform/process.h"
#include "platform/memoryAccess.h"
#include "runtime/kernel/memoryProfile.h"
#include "runtime/kernel/moduleStrings.h"
#include "runtime/kernel/reportSourcePosition.h"
#include "runtime/kernel/runTimeError.h"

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

}  // namespace

std::u16string fatalReportText(trapInfo_interface* trap, std::u16string_view programFileName) {
  std::u16string text;
  if (!programFileName.empty()) {
    std::u16string_view name = zrk::path::fileName(programFileName);
    text += u"Exception in module: ";
    text += name.substr(0, maximalModuleName);
    text += u"\r\n";
  }
  if (std::optional<SourcePosition> position = reportedSourcePosition(trap)) {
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
  // A dump of the process when one is requested; it tells of the system
  // exception the trap was built from, when there was one.
  zrk::platform::writeRequestedMiniDump(trap->exceptionRecord);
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
