// Errors reaching trap records: raised by the kernel, thrown with
// TrapFail, or faults of the processor; and the exception-predicate hook.
#include <gc/gc.h>

#include <cerrno>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "platform/x86/exceptionRecord.h"
#include "runtime/kernel/x86/executionModel.h"
#include "runtime/kernel/runTimeError.h"
#include "runtime/kernel/x86/raising.h"
#include "runtime/kernel/x86/tests/fixtures.h"

namespace ZRK::Kernel {
namespace {

using namespace x86;

std::u16string descriptionOf(trapInfo_interface* info) {
  const char16_t* text = info->methods->getDescription(info);
  return text ? std::u16string(text) : std::u16string();
}

// Hook bookkeeping: calls, and the last object it saw.
int hookCalls;
trapInfo_interface* hookSaw;
const void* hookData;
void hookWithoutData(trapInfo_interface* info) {
  ++hookCalls;
  hookSaw = info;
}
void hookWithData(const void* data, trapInfo_interface* info) {
  ++hookCalls;
  hookData = data;
  hookSaw = info;
}
void hookThatFaults(trapInfo_interface*) {
  ++hookCalls;
  asm volatile("movl $8, %%eax\n\tmovl (%%eax), %%eax" ::: "eax", "memory");
}
void hookThatCollects(trapInfo_interface* info) {
  ++hookCalls;
  for (int i = 0; i < 1000; ++i) std::memset(GC_MALLOC(64), 0xEE, 64);
  GC_gcollect();
  hookSaw = info;
}

TBackTrackBlock* backTrackTopInHook;
void hookThatReadsTheBacktrackTop(trapInfo_interface*) {
  ++hookCalls;
  backTrackTopInHook = GetBackTrackTop();
}

class Traps : public ::testing::Test {
 protected:
  void SetUp() override {
    hookCalls = 0;
    hookSaw = nullptr;
    hookData = nullptr;
    install(nullptr, nullptr);
  }
  void TearDown() override { install(nullptr, nullptr); }
  static void install(const void* function, const void* data) {
    RZarnikExceptionPredicateStruct hook{function, data};
    SetZarnikExceptionPredicate(&hook, nullptr);
  }
  trapInfo_interface* trapped(void (*body)(void*), void* argument = nullptr) {
    trapInfo_interface* info = fixtureTrapped(o, body, argument);
    EXPECT_EQ(o[espAtCatch], o[trapRecordAddress] + 16) << "ESP at word 4 of the trap record";
    EXPECT_EQ(o[trapTopAtCatch], o[trapTopBefore]);
    EXPECT_EQ(o[backTrackTopAtCatch], o[backTrackTopBefore]);
    EXPECT_EQ(o[ebpAtCatch], o[fixtureEbp]);
    return info;
  }
  uint32_t o[16] = {};
};

void raiseHeapExhausted(void*) {
  asm volatile("" ::: "memory");
  x86::RunTimeError(206, 100u, 100u);
}

TEST_F(Traps, TrapCatchesAnErrorRaisedThreeFramesDeeper) {
  install(reinterpret_cast<const void*>(&hookWithoutData), nullptr);
  trapInfo_interface* info = trapped(raiseHeapExhausted);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->errorCode, 206u);
  EXPECT_EQ(descriptionOf(info), u"Heap exhausted. Request=100 (0x00000064)");
  EXPECT_EQ(info->backtrace, nullptr) << "no backtrace for 206";
  auto body = reinterpret_cast<uint32_t>(&raiseHeapExhausted);
  EXPECT_GT(info->errorAddress, body);
  EXPECT_LT(info->errorAddress, body + 64);
  EXPECT_EQ(info->exceptionRecord, nullptr);
  EXPECT_EQ(hookCalls, 1) << "the hook sees RunTimeError";
  EXPECT_EQ(hookSaw, info);
}

int foreignCalls;
int __attribute__((stdcall)) foreignHandler(void*, void*, void*, void*) {
  ++foreignCalls;
  return 1;
}

TEST_F(Traps, TrapFailPassesOverForeignRecordsWithoutRunningThem) {
  foreignCalls = 0;
  install(reinterpret_cast<const void*>(&hookWithoutData), nullptr);
  uint32_t words[2] = {reinterpret_cast<uint32_t>(ZRK_ErrorExitCreate(4711)),
                       reinterpret_cast<uint32_t>(&foreignHandler)};
  trapInfo_interface* info = trapped(bodyTrapFailPastForeign, words);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(reinterpret_cast<uint32_t>(info), words[0]);
  EXPECT_EQ(info->errorCode, 4711u);
  EXPECT_EQ(foreignCalls, 0);
  EXPECT_EQ(hookCalls, 0) << "TrapFail does not call the hook";
}

TEST_F(Traps, ErrorExitTakesTheContinuationAsRaiseAddressWithoutTheHook) {
  install(reinterpret_cast<const void*>(&hookWithoutData), nullptr);
  trapInfo_interface* info = trapped(bodyErrorExitZarnik, reinterpret_cast<void*>(2000));
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->errorCode, 2000u);
  EXPECT_EQ(info->errorAddress, reinterpret_cast<uint32_t>(errorExitContinuation) - 1);
  EXPECT_NE(info->stackPosition, 0u);
  EXPECT_EQ(descriptionOf(info), u"");
  EXPECT_EQ(hookCalls, 0);
}

uint32_t nullReadAddress;
void readSingleFactThroughNull(void*) {
  asm volatile(
      "call 1f\n1:\tpopl %%ecx\n\taddl $2f-1b, %%ecx\n\tmovl %%ecx, %0\n\t"
      "xorl %%eax, %%eax\n2:\t.byte 0x8B, 0x00\n\tnop"
      : "=m"(nullReadAddress)
      :
      : "eax", "ecx", "memory");
}
void readThroughNullOtherwise(void*) { asm volatile("xorl %%eax, %%eax\n\tmovl (%%eax), %%ecx" ::: "eax", "ecx", "memory"); }

TEST_F(Traps, NullReadOfASingleFactIsError207) {
  trapInfo_interface* info = trapped(readSingleFactThroughNull);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->errorCode, 207u);
  EXPECT_EQ(info->errorAddress, nullReadAddress);
  EXPECT_EQ(info->exceptionRecord, nullptr);
}

TEST_F(Traps, OtherAccessViolationsAreError1) {
  install(reinterpret_cast<const void*>(&hookWithoutData), nullptr);
  trapInfo_interface* info = trapped(readThroughNullOtherwise);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->errorCode, 1u);
  ASSERT_NE(info->exceptionRecord, nullptr);
  EXPECT_EQ(info->exceptionRecord->exceptionCode, 0xC0000005u);
  EXPECT_EQ(info->description, nullptr) << "computed when first asked for";
  EXPECT_EQ(descriptionOf(info), u"Exception C0000005: Access violation");
  EXPECT_NE(info->backtrace, nullptr);
  EXPECT_EQ(hookCalls, 1) << "trapped system exceptions pass the hook";
}

TEST_F(Traps, BacktrackRecordsBelowTheTrapAreGoneBeforeTheHookRuns) {
  install(reinterpret_cast<const void*>(&hookThatReadsTheBacktrackTop), nullptr);
  backTrackTopInHook = reinterpret_cast<TBackTrackBlock*>(1);
  trapInfo_interface* info = trapped(bodyBacktrackThenFault);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->errorCode, 1u);
  EXPECT_EQ(hookCalls, 1);
  EXPECT_EQ(reinterpret_cast<uint32_t>(backTrackTopInHook), o[backTrackTopBefore]);
}

void readNullPlainly() { asm volatile("xorl %%eax, %%eax\n\tmovl (%%eax), %%ecx" ::: "eax", "ecx", "memory"); }
void doNothing() {}

TEST_F(Traps, StackTrapReturnsAgainWithTheCaughtError) {
  fixtureStackTrap(o, readNullPlainly);
  EXPECT_EQ(o[0], 2u) << "StackTrap returned twice";
  auto* info = reinterpret_cast<trapInfo_interface*>(o[2]);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->errorCode, 1u);
  EXPECT_EQ(o[3], o[1]) << "ESP as before the call";
  EXPECT_EQ(o[4], o[6]);
  EXPECT_EQ(o[5], o[7]) << "the trap record is gone";
}

TEST_F(Traps, StackTrapRegionEndsWithRemoveTrap) {
  fixtureStackTrap(o, doNothing);
  EXPECT_EQ(o[0], 1u);
  EXPECT_EQ(o[8], o[1]) << "ESP back at the position";
  EXPECT_EQ(o[4], o[6]);
  EXPECT_EQ(o[5], o[7]);
}

volatile int recursionEnd = -1;
int __attribute__((noinline)) recurse(int depth) {
  volatile char frame[256];
  frame[0] = static_cast<char>(depth);
  if (depth == recursionEnd) return 0;
  return recurse(depth + 1) + frame[0];
}
void overflowTheStack(void*) { recurse(0); }

// Frames that reach 12 KB below ESP before they lower it: the fault lies far
// from ESP.
int __attribute__((noinline)) recurseFar(int depth) {
  asm volatile("movb $0, -0x3000(%%esp)" ::: "memory");
  volatile char frame[0x3000];
  frame[0] = static_cast<char>(depth);
  if (depth == recursionEnd) return 0;
  return recurseFar(depth + 1) + frame[0];
}
void overflowFarFromEsp(void*) { recurseFar(0); }

TEST_F(Traps, StackOverflowIsCaughtTwiceInARow) {
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    trapInfo_interface* info = trapped(round % 2 ? overflowFarFromEsp : overflowTheStack);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->errorCode, 1u);
    ASSERT_NE(info->exceptionRecord, nullptr);
    EXPECT_EQ(info->exceptionRecord->exceptionCode, 0xC00000FDu);
    EXPECT_EQ(descriptionOf(info), u"Exception C00000FD: Stack overflow");
  }
}

void failWithoutBacktrackPoint(void*) {
  SetBackTrackTop(nullptr);
  Run_Fail();
}

TEST_F(Traps, RunFailWithoutBacktrackPointIsError17AtTheNearestTrap) {
  trapInfo_interface* info = trapped(failWithoutBacktrackPoint);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->errorCode, 17u);
  EXPECT_EQ(descriptionOf(info), u"") << "no text";
  auto runFail = reinterpret_cast<uint32_t>(&Run_Fail);
  EXPECT_GE(info->errorAddress, runFail);
  EXPECT_LT(info->errorAddress, runFail + 64) << "raised inside Run_Fail";
}

TEST_F(Traps, HookWithDataGetsDataAndInformation) {
  static int data = 42;
  install(reinterpret_cast<const void*>(&hookWithData), &data);
  trapInfo_interface* info = trapped(raiseHeapExhausted);
  EXPECT_EQ(hookCalls, 1);
  EXPECT_EQ(hookData, &data);
  EXPECT_EQ(hookSaw, info);
}

TEST_F(Traps, InvalidHooksAreSkipped) {
  install(reinterpret_cast<const void*>(16), nullptr);
  EXPECT_NE(trapped(raiseHeapExhausted), nullptr);
  install(reinterpret_cast<const void*>(&hookWithData), reinterpret_cast<const void*>(16));
  EXPECT_NE(trapped(raiseHeapExhausted), nullptr);
  EXPECT_EQ(hookCalls, 0);
}

TEST_F(Traps, AFaultInTheHookStillDeliversTheError) {
  install(reinterpret_cast<const void*>(&hookThatFaults), nullptr);
  trapInfo_interface* raised = trapped(raiseHeapExhausted);
  ASSERT_NE(raised, nullptr);
  EXPECT_EQ(raised->errorCode, 206u);
  trapInfo_interface* trappedFault = trapped(readThroughNullOtherwise);
  ASSERT_NE(trappedFault, nullptr);
  EXPECT_EQ(trappedFault->errorCode, 1u);
  EXPECT_EQ(hookCalls, 2);
}

TEST_F(Traps, CollectionDuringDispatchKeepsTheTrapInformation) {
  install(reinterpret_cast<const void*>(&hookThatCollects), nullptr);
  trapInfo_interface* info = trapped(readThroughNullOtherwise);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(hookSaw, info);
  EXPECT_EQ(info->errorCode, 1u);
  ASSERT_NE(info->exceptionRecord, nullptr);
  EXPECT_EQ(info->exceptionRecord->exceptionCode, 0xC0000005u);
  EXPECT_EQ(descriptionOf(info), u"Exception C0000005: Access violation");
}

TEST_F(Traps, SetZarnikExceptionPredicateReturnsACopyOfTheHookItReplaces) {
  static int data = 1;
  RZarnikExceptionPredicateStruct first{reinterpret_cast<const void*>(&hookWithData), &data};
  RZarnikExceptionPredicateStruct second{reinterpret_cast<const void*>(&hookWithoutData), nullptr};
  RZarnikExceptionPredicateStruct* previous = nullptr;
  SetZarnikExceptionPredicate(&first, &previous);
  SetZarnikExceptionPredicate(&second, &previous);
  ASSERT_NE(previous, nullptr);
  EXPECT_NE(previous, &first);
  EXPECT_EQ(previous->function, first.function);
  EXPECT_EQ(previous->data, first.data);
}

void raiseFromOtherModule(void*) { x86::RunTimeErrorFromModule(&kernelStrings, 13, "CreateFileW", 5, 5); }
void raiseUnknown(void*) { x86::RunTimeErrorFromModule(nullptr, 333); }

TEST_F(Traps, RaiseTextsAreFormattedFromTheirArguments) {
  trapInfo_interface* info = trapped(raiseFromOtherModule);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(descriptionOf(info), u"API call 'CreateFileW' terminated with error 5 (0x00000005)");
  info = trapped(raiseUnknown);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->errorCode, 333u);
  EXPECT_EQ(descriptionOf(info), u"Unknown Error");
}

const TFullCursor cursorOfRaise{(3u << 12) | 5u, u"a.zrk"};
void raiseWithCursor(void*) { x86::RunTimeErrorWithCursorFromModule(&kernelStrings, 206, &cursorOfRaise, 8u, 8u); }

TEST_F(Traps, ErrorWithCursorCarriesItAndNoAddress) {
  trapInfo_interface* info = trapped(raiseWithCursor);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->cursor, &cursorOfRaise);
  EXPECT_EQ(info->errorAddress, 0u);
  EXPECT_EQ(descriptionOf(info), u"Heap exhausted. Request=8 (0x00000008)");
}

uint32_t raiseSlot[1] = {0x08049999};
void raiseApiError(void*) {
  errno = 2;
  x86::SystemAPIError("CreateFileW");
}
void raiseInternal(void*) { x86::InternalError(u"ignored", 1, 2); }
void raiseAt(void*) { x86::RunTimeErrorFromModule7(&kernelStrings, 207, 0x08041234); }
void raiseAtSlot(void*) { x86::RunTimeErrorFromModule8(&kernelStrings, 207, raiseSlot); }
void raiseStackCheck(void*) { RunTimeError_StackCheck(); }

struct RaiseCase {
  const char* name;
  void (*body)(void*);
  unsigned code;
  std::u16string_view description;
  uint32_t address;  // 0: somewhere in the body
  uint32_t stackPosition;
};

TEST_F(Traps, RaiseRoutinesFillTheirObjects) {
  const RaiseCase cases[] = {
      {"SystemAPIError", raiseApiError, 13, u"API call 'CreateFileW' terminated with error 2 (0x00000002)", 0, 0},
      {"InternalError", raiseInternal, 321, u"Unknown Error", 0, 0},
      {"FromModule7", raiseAt, 207, u"Access to non-initialized fact", 0x08041234, 0},
      {"FromModule8", raiseAtSlot, 207, u"Access to non-initialized fact", 0x08049999,
       reinterpret_cast<uint32_t>(raiseSlot)},
      {"StackCheck", raiseStackCheck, 17, u"Stack is corrupted", 0, 0},
  };
  install(reinterpret_cast<const void*>(&hookWithoutData), nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    hookCalls = 0;
    trapInfo_interface* info = trapped(c.body);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->errorCode, c.code);
    EXPECT_EQ(descriptionOf(info), c.description);
    if (c.address != 0) {
      EXPECT_EQ(info->errorAddress, c.address);
    } else {
      auto body = reinterpret_cast<uint32_t>(c.body);
      EXPECT_GT(info->errorAddress, body);
      EXPECT_LT(info->errorAddress, body + 64);
    }
    if (c.stackPosition != 0) {
      EXPECT_EQ(info->stackPosition, c.stackPosition);
    }
    EXPECT_EQ(hookCalls, 1);
  }
}

void floatDivideByZero(void*) { RunTimeError_FloatDivideByZero(); }

TEST_F(Traps, FloatDivideByZeroIsRaisedFromTheStatusWord) {
  volatile double zero = 0.0;
  double one = 1.0;
  asm volatile("fldl %1\n\tfdivl %2\n\tfstp %%st(0)" : "=m"(one) : "m"(one), "m"(zero));
  trapInfo_interface* info = trapped(floatDivideByZero);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->errorCode, 1u);
  ASSERT_NE(info->exceptionRecord, nullptr);
  EXPECT_EQ(info->exceptionRecord->exceptionCode, 0xC000008Eu);
  info = trapped(floatDivideByZero);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->exceptionRecord->exceptionCode, 0xC0000090u) << "the flag was cleared by the first raise";
}

}  // namespace
}  // namespace ZRK::Kernel
