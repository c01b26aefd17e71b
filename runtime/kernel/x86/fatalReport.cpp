#include "runtime/kernel/x86/fatalReport.h"

#include "foundation/format.h"
#include "platform/console.h"
#include "platform/process.h"
#include "platform/x86/exceptionDispatch.h"
#include "runtime/kernel/x86/executionModel.h"
#include "runtime/kernel/x86/raising.h"

using namespace zrk::platform::x86;

namespace ZRK::Kernel {

namespace {

constexpr size_t longestReport = 2046;
constexpr size_t longestModuleName = 2025;

unsigned applicationExitCode = 0;
// Whether a program without a console may show a message box; every
// program of this build has standard error, so the flag is only kept.
bool errorMessageBox = true;

}  // namespace

std::u16string fatalReportText(std::u16string_view programFileName, const SourcePosition& position, unsigned code,
                               std::u16string_view description) {
  std::u16string text;
  if (!programFileName.empty()) {
    size_t cut = programFileName.find_last_of(u"\\/");
    std::u16string_view name = cut == std::u16string_view::npos ? programFileName : programFileName.substr(cut + 1);
    text += u"Exception in module: ";
    text += name.substr(0, longestModuleName);
    text += u"\r\n";
  }
  if (!position.fileName.empty()) {
    text += position.fileName;
    if (position.line != 0) text += zrk::format(std::u16string_view(u"(%u)"), position.line);
    text += u" : ";
  }
  text += zrk::format(std::u16string_view(u"error r%03u"), code);
  if (!description.empty()) {
    text += u": ";
    text += description;
  }
  if (text.size() > longestReport) text.resize(longestReport);
  return text;
}

void reportFatalError(TrapInfo* info) {
  const char16_t* description = getDescription(info);
  // Positions come from the raise's cursor; looking up the source line of
  // a code address joins when the kernel's line tables do.
  SourcePosition position;
  if (info->cursor != nullptr && info->cursor->fileName != nullptr)
    position = {info->cursor->fileName, info->cursor->packed >> 12};
  std::u16string text = fatalReportText(zrk::platform::executableFileName(), position, info->errorCode,
                                        description ? std::u16string_view(description) : std::u16string_view());
  using zrk::platform::ConsoleStream;
  zrk::platform::writeConsole(ConsoleStream::error, u"\r\n");
  zrk::platform::writeConsole(ConsoleStream::error, text, zrk::platform::ConsoleColour::red);
  zrk::platform::writeConsole(ConsoleStream::error, u"\r\n");
}

void x86::SetApplicationExitCode(unsigned code) { applicationExitCode = code; }

void x86::DisableErrorMessageBox() { errorMessageBox = false; }

}  // namespace ZRK::Kernel

using namespace ZRK::Kernel;

extern "C" {

void zrkKernel_trappedProgramLanding() __attribute__((visibility("hidden")));

__attribute__((visibility("hidden"))) void zrkKernel_clearApplicationExitCode() { applicationExitCode = 0; }
__attribute__((visibility("hidden"))) unsigned zrkKernel_applicationExitCode() { return applicationExitCode; }

// The handler of RunTrappedProgramWithDiagnostics' registration record
// {next, handler, backtrack top, EBP}: reports the exception and lands at
// the routine's end with the error code as its result.
__attribute__((visibility("hidden"))) int ZRK_STDCALL zrkKernel_trappedProgramHandler(ExceptionRecord* record,
                                                                                   void* establisherFrame,
                                                                                   Context* context, void*) {
  if (record->exceptionFlags & (exceptionUnwinding | exceptionExitUnwind | exceptionNestedCall))
    return continueSearch;
  unsigned result;
  if (record->exceptionCode == kernelExceptionCode && record->numberParameters == 2 &&
      record->exceptionInformation[0] == kernelExceptionCode) {
    auto* info = reinterpret_cast<TrapInfo*>(record->exceptionInformation[1]);
    reportFatalError(info);
    result = info->errorCode;
  } else {
    ExceptionRecord copy = *record;
    if (copy.exceptionCode == statusIntegerOverflow && copy.exceptionAddress == context->eip)
      copy.exceptionAddress -= 1;
    reportFatalError(newSystemExceptionInfo(copy));
    result = 1;
  }
  auto* frame = static_cast<uint32_t*>(establisherFrame);
  context->eip = reinterpret_cast<uint32_t>(&zrkKernel_trappedProgramLanding);
  context->esp = reinterpret_cast<uint32_t>(frame);
  context->ebp = frame[3];
  context->eax = result;
  if (record->exceptionFlags & exceptionNoncontinuable) resumeContext(context);
  return continueExecution;
}
}
