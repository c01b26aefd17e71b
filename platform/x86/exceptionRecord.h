// The exception record and the processor context of the x86 build, byte
// for byte in the Windows layouts that exception handlers of compiled code
// read and edit.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zrk::platform::x86 {

inline constexpr unsigned maximumParameters = 15;

// Flags of an exception record.
inline constexpr uint32_t exceptionNoncontinuable = 0x01;
inline constexpr uint32_t exceptionUnwinding = 0x02;
inline constexpr uint32_t exceptionExitUnwind = 0x04;
inline constexpr uint32_t exceptionNestedCall = 0x10;

// Status codes the dispatch produces itself.
enum StatusCode : uint32_t {
  statusAccessViolation = 0xC0000005,
  statusIllegalInstruction = 0xC000001D,
  statusNoncontinuableException = 0xC0000025,
  statusFloatDenormalOperand = 0xC000008D,
  statusFloatDivideByZero = 0xC000008E,
  statusFloatInexactResult = 0xC000008F,
  statusFloatInvalidOperation = 0xC0000090,
  statusFloatOverflow = 0xC0000091,
  statusFloatStackCheck = 0xC0000092,
  statusFloatUnderflow = 0xC0000093,
  statusIntegerDivideByZero = 0xC0000094,
  statusIntegerOverflow = 0xC0000095,
  statusStackOverflow = 0xC00000FD,
};

struct ExceptionRecord {
  uint32_t exceptionCode;
  uint32_t exceptionFlags;
  uint32_t exceptionRecord;  // the record of an exception raised during this one's dispatch
  uint32_t exceptionAddress;
  uint32_t numberParameters;
  uint32_t exceptionInformation[maximumParameters];
};
static_assert(sizeof(ExceptionRecord) == 80);

struct FloatingSaveArea {
  uint32_t controlWord, statusWord, tagWord, errorOffset, errorSelector, dataOffset, dataSelector;
  uint8_t registerArea[80];
  uint32_t cr0NpxState;
};
static_assert(sizeof(FloatingSaveArea) == 112);

inline constexpr uint32_t contextI386 = 0x00010000;
inline constexpr uint32_t contextControl = contextI386 | 0x1;
inline constexpr uint32_t contextInteger = contextI386 | 0x2;
inline constexpr uint32_t contextSegments = contextI386 | 0x4;
inline constexpr uint32_t contextFloatingPoint = contextI386 | 0x8;
inline constexpr uint32_t contextExtendedRegisters = contextI386 | 0x20;

struct Context {
  uint32_t contextFlags;
  uint32_t dr0, dr1, dr2, dr3, dr6, dr7;
  FloatingSaveArea floatSave;
  uint32_t segGs, segFs, segEs, segDs;
  uint32_t edi, esi, ebx, edx, ecx, eax;
  uint32_t ebp, eip, segCs, eFlags, esp, segSs;
  uint8_t extendedRegisters[512];  // the FXSAVE image: x87, MXCSR, XMM0-7
};
static_assert(offsetof(Context, floatSave) == 0x1C);
static_assert(offsetof(Context, segGs) == 0x8C);
static_assert(offsetof(Context, edi) == 0x9C);
static_assert(offsetof(Context, eax) == 0xB0);
static_assert(offsetof(Context, ebp) == 0xB4);
static_assert(offsetof(Context, eip) == 0xB8);
static_assert(offsetof(Context, eFlags) == 0xC0);
static_assert(offsetof(Context, esp) == 0xC4);
static_assert(offsetof(Context, extendedRegisters) == 0xCC);
static_assert(sizeof(Context) == 0x2CC);

// Dispositions a handler returns.
enum Disposition : int {
  continueExecution = 0,
  continueSearch = 1,
  nestedException = 2,
  collidedUnwind = 3,
};

// A registration record of the chain at FS:[0]; records carry more words
// after these two as their owners like.
struct RegistrationRecord {
  uint32_t next;
  uint32_t handler;
};

using ExceptionHandler = int(__attribute__((stdcall)) *)(ExceptionRecord* record, void* establisherFrame,
                                                        Context* context, void* dispatcherContext);

}  // namespace zrk::platform::x86
