// The trap information object in its 9-word layout, with the least the
// execution model needs: building one for a kernel error or a system
// exception, its description and its backtrace. It stands in for the
// kernel's own trap information object until that joins the x86 build.
#pragma once

#include <cstdint>

#include "foundation/callingConvention.h"
#include "platform/x86/exceptionRecord.h"

namespace ZRK::Kernel {

// A source position as compiled code records it: the packed cursor (line
// in the bits above 12, column in the low 12 bits) and the file name.
struct TFullCursor {
  uint32_t packed;
  const char16_t* fileName;
};

struct TrapInfo {
  const void* const* methods;  // the 13 operations, stdcall, object first
  uint32_t errorCode;
  uint32_t errorAddress;
  zrk::platform::x86::ExceptionRecord* exceptionRecord;  // collected copy, or null
  const char16_t* description;  // null for a system exception until asked for
  const TFullCursor* cursor;  // the raise position in the source, or null
  const uint32_t* backtrace;  // binary data: word 0 is 0, words 1 to 50 return addresses
  uint32_t userWord;
  uint32_t stackPosition;
};
static_assert(sizeof(TrapInfo) == 36);

inline constexpr unsigned backtraceEntries = 50;

// A new object for a kernel error: empty description, backtrace captured
// from the caller's stack (none for codes 204 to 206).
TrapInfo* newKernelErrorInfo(unsigned code, uint32_t address);

// A new object for a system exception: code 1, the exception address, a
// copy of the record, backtrace captured.
TrapInfo* newSystemExceptionInfo(const zrk::platform::x86::ExceptionRecord& record);

// The description, computed for a system exception on first request
// ("Exception %08X: %S").
const char16_t* ZRK_STDCALL getDescription(TrapInfo* info);

}  // namespace ZRK::Kernel
