// The execution model of compiled 32-bit code: backtrack and trap records
// on the machine stack, chained through the thread block (FS:[0x14] the
// backtrack top, FS:[0] the trap top), and the primitives that push, cut,
// remove and unwind them.
//
// The primitives for generated code have register contracts of their own
// and are declared here only so that their addresses can be taken; they are
// called from assembly (generated code, or the fixtures of the tests). Each
// routine has a plain symbol; its link name lives in the export table.
//
// Run_Fail and TrapFail jump over C++ frames without running destructors:
// no RAII object, lock or C++ exception may span a point where compiled code
// can fail or raise.
#pragma once

#include <cstdint>

#include "foundation/callingConvention.h"
#include "platform/x86/exceptionRecord.h"

namespace ZRK::Kernel {

struct trapInfo_interface;

// Five words pushed on the stack; the backtrack top holds word 0's address.
struct TBackTrackBlock {
  TBackTrackBlock* previous;  // previous backtrack top, 0 for the oldest
  uint32_t trapTop;           // FS:[0] when pushed
  uint32_t retryAddress;
  uint32_t* factCursorCell;   // or null
  uint32_t savedEbp;
};
static_assert(sizeof(TBackTrackBlock) == 20);

// Five words pushed on the stack, at the same time a registration record of
// the exception chain; told from foreign records by its handler.
struct trapRecord {
  uint32_t next;
  uint32_t handler;  // traphandler
  uint32_t catchAddress;
  uint32_t backTrackTop;  // when pushed
  uint32_t savedEbp;
};
static_assert(sizeof(trapRecord) == 20);

// The kernel's own exception: code and parameter 0, parameter 1 the trap
// information.
inline constexpr uint32_t kernelExceptionCode = 0xE0FA1104;

#define ZRK_PRIMITIVE(name) void name() asm("zrkKernel_" #name)
extern "C" {
// Primitives for generated code (register contracts).
ZRK_PRIMITIVE(Stkb2);
ZRK_PRIMITIVE(Stkb3);
ZRK_PRIMITIVE(Run_Fail);
ZRK_PRIMITIVE(Run_Succeed);
ZRK_PRIMITIVE(Cut_Zarnik);
ZRK_PRIMITIVE(CutBackTrack);
ZRK_PRIMITIVE(LocalCut2);
ZRK_PRIMITIVE(StkTrap);
ZRK_PRIMITIVE(RemoveTrap);
ZRK_PRIMITIVE(JmpReturn1);
ZRK_PRIMITIVE(Succeed_Zarnik);
ZRK_PRIMITIVE(ErrorExit_Zarnik);
// Primitives for conventional routines that return twice or move ESP: only
// assembly may call them (the compiler may address locals through ESP and
// does not restore registers on a second return).
ZRK_PRIMITIVE(StackBTrack);
ZRK_PRIMITIVE(StackBTrack3);
ZRK_PRIMITIVE(StackTrap);
ZRK_PRIMITIVE(GetSP);
ZRK_PRIMITIVE(GetBackTrack);
ZRK_PRIMITIVE(AllocTemp);
}
#undef ZRK_PRIMITIVE

// Throws info to the nearest trap record (foreign records passed over are
// dropped, their handlers not run); without one, raises it as the kernel
// exception.
extern "C" [[noreturn]] void TrapFail(const trapInfo_interface* info) asm("zrkKernel_TrapFail");

// Runs body(argument) under a trap record: null when it returned, else the
// trap information of the error it raised. Both thread slots are as before
// on return; C++ frames that the error left ran no destructors.
extern "C" __attribute__((visibility("default"))) trapInfo_interface* zrkKernel_runTrapped(
    void (*body)(const void*), const void* argument);

// The structured-exception handler of every trap record.
extern "C" int ZRK_STDCALL traphandler(zrk::platform::x86::ExceptionRecord* record, void* establisherFrame,
                                       zrk::platform::x86::Context* context, void* dispatcherContext)
    asm("zrkKernel_traphandler");

// Calls a predicate of the language's own convention from a conventional
// routine (object may be null); returns its result cell.
extern "C" int ZRK_STDCALL CallEventHandler7(const void* handler, const void* object, const void* first,
                                             const void* second) asm("zrkKernel_CallEventHandler7");

// Accessors of the two thread slots.
TBackTrackBlock* ZRK_STDCALL GetBackTrackTop();
void ZRK_STDCALL SetBackTrackTop(TBackTrackBlock* record);
TBackTrackBlock* ZRK_STDCALL GetTrapTop();
void ZRK_STDCALL SetTrapTop(TBackTrackBlock* record);

// Number of records in the backtrack chain.
unsigned GetBackTrackPoints();

// Moves fact cursors held by backtrack records off a node being retracted:
// a cell holding the node gets the node's successor (its word 1), a cell
// holding the address of that link gets replacement.
void CheckRetract(const uint32_t* node, uint32_t replacement);

}  // namespace ZRK::Kernel
