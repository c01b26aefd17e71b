// The trap information object: one per raised error, on the collected heap,
// describing a numbered run-time error or an exception of the processor or
// the system (error code 1).
//
// Layout, one word each: method table (the thirteen operations below, in
// this order), error code, error address, copy of the system exception
// record or null, description, cursor, backtrace, user word, stack position.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "foundation/callingConvention.h"
#include "runtime/kernel/collectedHeap.h"
#include "runtime/kernel/fullCursor.h"

#if defined(ZRK_X86)
#include "platform/x86/exceptionRecord.h"
#endif

namespace ZRK::Kernel {

// The system's exception record (80 bytes in the 32-bit build): the x86
// build's dispatch hands over its own; the host build has no dispatch and
// keeps the same fields in a record of its own.
#if defined(ZRK_X86)
using ExceptionRecord = zrk::platform::x86::ExceptionRecord;
#else
struct ExceptionRecord {
  uint32_t exceptionCode;
  uint32_t exceptionFlags;
  uintptr_t exceptionRecord;
  uintptr_t exceptionAddress;
  uint32_t numberParameters;
  uintptr_t exceptionInformation[15];
};
#endif

struct trapInfo_interface;

struct TrapInfoMethods {
  uintptr_t(ZRK_STDCALL* getErrorCode)(trapInfo_interface*);
  uintptr_t(ZRK_STDCALL* getErrorAddress)(trapInfo_interface*);
  uint32_t(ZRK_STDCALL* getExceptionCode)(trapInfo_interface*);
  const char16_t*(ZRK_STDCALL* getDescription)(trapInfo_interface*);
  TBinary(ZRK_STDCALL* getBacktrace)(trapInfo_interface*);
  bool(ZRK_STDCALL* isSystemException)(trapInfo_interface*);
  void(ZRK_STDCALL* setUserWord)(trapInfo_interface*, uintptr_t);
  uintptr_t(ZRK_STDCALL* getUserWord)(trapInfo_interface*);
  void(ZRK_STDCALL* setDescription)(trapInfo_interface*, const char16_t*);
  const TFullCursor*(ZRK_STDCALL* getCursor)(trapInfo_interface*);
  const ExceptionRecord*(ZRK_STDCALL* getExceptionRecord)(trapInfo_interface*);
  uintptr_t(ZRK_STDCALL* getStackPosition)(trapInfo_interface*);
  void(ZRK_STDCALL* setStackPosition)(trapInfo_interface*, uintptr_t);
};

struct trapInfo_interface {
  const TrapInfoMethods* methods;
  uintptr_t errorCode;
  uintptr_t errorAddress;
  ExceptionRecord* exceptionRecord;
  const char16_t* description;
  const TFullCursor* cursor;
  TBinary backtrace;
  uintptr_t userWord;
  uintptr_t stackPosition;
};

inline constexpr unsigned systemErrorCode = 1;
inline constexpr size_t backtraceEntries = 50;

// A kernel error: empty description; a backtrace unless the code is 204,
// 205 or 206 (an exhausted heap is not asked for more).
trapInfo_interface* newTrapInfo(unsigned code, uintptr_t address);
// A kernel error in storage the caller owns: no description, no backtrace;
// for an error raised while the heap cannot give an object.
trapInfo_interface* placeTrapInfo(trapInfo_interface& storage, unsigned code, uintptr_t address);
// A system exception: code 1, a copy of the record, the description made on
// first demand.
trapInfo_interface* newSystemTrapInfo(const ExceptionRecord& record);

struct SystemExceptionText {
  uint32_t code;
  std::string_view text;
};
std::span<const SystemExceptionText> systemExceptionTexts();
// "Exception %08X: %S" with the code's text ("Unknown exception" when the
// system has none).
std::u16string systemExceptionDescription(uint32_t code);

// The hook through which the language's exception machinery sees every
// error before the catch code runs: function(trap) when data is null, else
// function(data, trap).
struct RZarnikExceptionPredicateStruct {
  const void* function;
  const void* data;
};
using ExceptionPredicate = void (*)(trapInfo_interface*);
using ExceptionPredicateWithData = void (*)(void* data, trapInfo_interface*);

// Stores a collected-heap copy of the current hook through previous (when
// not null), then installs a copy of newHook (when not null).
void ZRK_STDCALL SetZarnikExceptionPredicate(const RZarnikExceptionPredicateStruct* newHook,
                                             RZarnikExceptionPredicateStruct** previous);
// The installed hook ({null, null} when none).
RZarnikExceptionPredicateStruct installedExceptionPredicate();
// Calls the installed hook, when there is one whose data can be read.
void callExceptionPredicate(trapInfo_interface* trap);

}  // namespace ZRK::Kernel
