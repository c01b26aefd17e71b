#include "platform/miniDump.h"

// The system header first: the others build on it.
#include "platform/windows/windowsApi.h"
#include <dbghelp.h>

#include <cstring>

#include "platform/process.h"

namespace zrk::platform {
namespace {

static_assert(sizeof(CONTEXT) == sizeof(ProcessorContext), "the dump's context is the system's CONTEXT");

EXCEPTION_RECORD systemRecord(const DumpedException& dumped) {
  EXCEPTION_RECORD record{};
  record.ExceptionCode = dumped.code;
  record.ExceptionFlags = dumped.flags;
  record.ExceptionAddress = reinterpret_cast<void*>(static_cast<uintptr_t>(dumped.address));
  record.NumberParameters = dumped.numberParameters;
  for (uint32_t i = 0; i < dumped.numberParameters && i < EXCEPTION_MAXIMUM_PARAMETERS; ++i)
    record.ExceptionInformation[i] = static_cast<ULONG_PTR>(dumped.parameters[i]);
  return record;
}

}  // namespace

// The debugging-helper library writes the dump of this process into a
// temporary beside the file, which then replaces the file: a dump that
// cannot be written leaves the old one.
bool writeMiniDump(const std::string& hostPath, const DumpedException* exception) {
  std::u16string target = windows::widePath(hostPath);
  std::u16string partial = target + u".partial." + windows::widePath(std::to_string(currentThreadId()));
  HANDLE file = CreateFileW(windows::wide(partial), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  EXCEPTION_RECORD record{};
  CONTEXT context{};
  EXCEPTION_POINTERS pointers{&record, &context};
  MINIDUMP_EXCEPTION_INFORMATION information{GetCurrentThreadId(), &pointers, FALSE};
  if (exception) {
    record = systemRecord(*exception);
    if (exception->context)
      std::memcpy(&context, exception->context, sizeof context);
    else
      RtlCaptureContext(&context);
  }
  bool written = MiniDumpWriteDump(GetCurrentProcess(), GetCurrentProcessId(), file, MiniDumpNormal,
                                   exception ? &information : nullptr, nullptr, nullptr) != 0;
  written = CloseHandle(file) && written;
  if (written && MoveFileExW(windows::wide(partial), windows::wide(target), MOVEFILE_REPLACE_EXISTING)) return true;
  DeleteFileW(windows::wide(partial));
  return false;
}

}  // namespace zrk::platform
