#include "platform/memoryAccess.h"
#include "platform/x86/exceptionDispatch.h"

#include <pthread.h>

#include <csetjmp>
#include <cstring>
#include <future>
#include <thread>

#include <gtest/gtest.h>

#include "platform/x86/threadBlock.h"

namespace zrk::platform::x86 {
namespace {

// What the test handlers saw.
struct Seen {
  int calls = 0;
  ExceptionRecord record{};
  uint32_t frame = 0;
  uint32_t contextEsp = 0;
  uint32_t contextEip = 0;
};
Seen seen;
uint32_t skipBytes = 0;   // how far the resuming handler moves EIP
std::jmp_buf escape;

int __attribute__((stdcall)) resumingHandler(ExceptionRecord* record, void* frame, Context* context, void*) {
  ++seen.calls;
  if (record->exceptionCode == statusNoncontinuableException) return continueSearch;
  seen.record = *record;
  seen.frame = reinterpret_cast<uint32_t>(frame);
  seen.contextEsp = context->esp;
  seen.contextEip = context->eip;
  context->eip += skipBytes;
  return continueExecution;
}

int __attribute__((stdcall)) passingHandler(ExceptionRecord*, void*, Context*, void*) {
  ++seen.calls;
  return continueSearch;
}

int __attribute__((stdcall)) escapingHandler(ExceptionRecord* record, void*, Context*, void*) {
  ++seen.calls;
  seen.record = *record;
  std::longjmp(escape, 1);
}

uint32_t trapTop() {
  uint32_t value;
  asm volatile("movl %%fs:0, %0" : "=r"(value));
  return value;
}
void setTrapTop(uint32_t value) { asm volatile("movl %0, %%fs:0" : : "r"(value) : "memory"); }

class ExceptionDispatch : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(attachThreadBlock(), nullptr);
    installExceptionDispatch();
    seen = Seen{};
    skipBytes = 0;
  }
  void TearDown() override { detachThreadBlock(); }

  // Links a registration record with handler at the top of the chain.
  void link(RegistrationRecord& record, ExceptionHandler handler) {
    record.next = trapTop();
    record.handler = reinterpret_cast<uint32_t>(handler);
    setTrapTop(reinterpret_cast<uint32_t>(&record));
  }
  void unlink(RegistrationRecord& record) { setTrapTop(record.next); }
};

TEST_F(ExceptionDispatch, RaiseWalksTheChainAndContinuesAfterTheCall) {
  RegistrationRecord outer, inner;
  link(outer, resumingHandler);
  link(inner, passingHandler);
  const uint32_t parameters[] = {7, 8, 9};
  RaiseException(0xE0001234, 0, 3, parameters);
  unlink(inner);
  unlink(outer);
  EXPECT_EQ(seen.calls, 2);
  EXPECT_EQ(seen.record.exceptionCode, 0xE0001234u);
  EXPECT_EQ(seen.record.numberParameters, 3u);
  EXPECT_EQ(seen.record.exceptionInformation[2], 9u);
  EXPECT_EQ(seen.frame, reinterpret_cast<uint32_t>(&outer));
  EXPECT_EQ(seen.record.exceptionAddress, seen.contextEip);
}

TEST_F(ExceptionDispatch, ContinuedNoncontinuableExceptionIsRefused) {
  RegistrationRecord outer, inner;
  link(outer, escapingHandler);
  link(inner, resumingHandler);
  uint32_t raisedRecord = 0;
  if (setjmp(escape) == 0) {
    RaiseException(0xE0000001, exceptionNoncontinuable, 0, nullptr);
    ADD_FAILURE() << "a non-continuable exception continued";
  }
  raisedRecord = seen.record.exceptionRecord;
  setTrapTop(endOfChain);
  // The resuming handler continued the exception; its refusal went down the
  // whole chain again, resumed once more and refused again, until the
  // escaping handler took it.
  EXPECT_EQ(seen.record.exceptionCode, statusNoncontinuableException);
  EXPECT_NE(raisedRecord, 0u);
}

// Faults from instructions of known length; the handler resumes after them.
struct FaultCase {
  const char* name;
  void (*fault)();
  uint32_t skip;
  uint32_t code;
  uint32_t parameters;
  uint32_t accessKind;
  uint32_t address;
};

void readNull() { asm volatile("xorl %%eax, %%eax\n\t.byte 0x8B, 0x00" ::: "eax", "memory"); }
void writeLowAddress() { asm volatile("movl $16, %%eax\n\t.byte 0x89, 0x00" ::: "eax", "memory"); }
void divideByZero() { asm volatile("xorl %%ecx, %%ecx\n\txorl %%edx, %%edx\n\t.byte 0xF7, 0xF1" ::: "eax", "ecx", "edx"); }
void overflowTrap() { asm volatile("movl $0x7FFFFFFF, %%eax\n\taddl $1, %%eax\n\t.byte 0xCE" ::: "eax", "cc"); }
void illegalInstruction() { asm volatile(".byte 0x0F, 0x0B"); }

const FaultCase faultCases[] = {
    {"null read", readNull, 2, statusAccessViolation, 2, 0, 0},
    {"write", writeLowAddress, 2, statusAccessViolation, 2, 1, 16},
    {"integer divide", divideByZero, 2, statusIntegerDivideByZero, 0, 0, 0},
    {"overflow trap", overflowTrap, 0, statusIntegerOverflow, 0, 0, 0},
    {"illegal instruction", illegalInstruction, 2, statusIllegalInstruction, 0, 0, 0},
};

TEST_F(ExceptionDispatch, FaultsBecomeExceptionsWithWindowsCodes) {
  for (const auto& c : faultCases) {
    SCOPED_TRACE(c.name);
    seen = Seen{};
    skipBytes = c.skip;
    RegistrationRecord record;
    link(record, resumingHandler);
    c.fault();
    unlink(record);
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.record.exceptionCode, c.code);
    EXPECT_EQ(seen.record.numberParameters, c.parameters);
    if (c.parameters == 2) {
      EXPECT_EQ(seen.record.exceptionInformation[0], c.accessKind);
      EXPECT_EQ(seen.record.exceptionInformation[1], c.address);
    }
    EXPECT_EQ(seen.record.exceptionAddress, seen.contextEip);
  }
}

thread_local int threadLocalMark = 0;

// A fault while another thread runs: the faulting thread keeps its own
// thread-local storage once the dispatch has resumed it (under qemu, the
// return from the signal would otherwise hand it the newest thread's).
TEST_F(ExceptionDispatch, FaultKeepsTheThreadsOwnThreadLocalStorage) {
  threadLocalMark = 17;
  pthread_t self = pthread_self();
  int* mark = &threadLocalMark;
  std::promise<void> release;
  std::thread other([done = release.get_future()] {
    threadLocalMark = 99;
    done.wait();
  });
  skipBytes = 2;
  RegistrationRecord record;
  link(record, resumingHandler);
  void (*volatile fault)() = readNull;
  fault();
  unlink(record);
  bool sameThread = pthread_equal(pthread_self(), self) != 0;
  int* markAfter = &threadLocalMark;
  int markValue = threadLocalMark;
  release.set_value();
  other.join();
  EXPECT_EQ(seen.calls, 1);
  EXPECT_TRUE(sameThread);
  EXPECT_EQ(markAfter, mark);
  EXPECT_EQ(markValue, 17);
}

volatile int recursionEnd = -1;  // never reached: the stack ends first
int __attribute__((noinline)) recurse(int depth) {
  volatile char frame[512];
  frame[0] = static_cast<char>(depth);
  if (depth == recursionEnd) return 0;
  return recurse(depth + 1) + frame[0];
}

TEST_F(ExceptionDispatch, StackOverflowIsDispatchedTwice) {
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    seen = Seen{};
    RegistrationRecord record;
    link(record, escapingHandler);
    if (setjmp(escape) == 0) {
      recurse(0);
      ADD_FAILURE() << "the recursion ended";
    }
    unlink(record);
    rearmStackGuard(*currentThreadBlock());
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.record.exceptionCode, statusStackOverflow);
  }
}

TEST_F(ExceptionDispatch, EndOfChainReportsAndExits) {
  EXPECT_EXIT(readNull(), ::testing::ExitedWithCode(5), "Unhandled exception C0000005");
}

TEST_F(ExceptionDispatch, RaiseKeepsAtMost15ParametersAndOnlyTheNoncontinuableFlag) {
  RegistrationRecord record;
  link(record, resumingHandler);
  uint32_t parameters[20];
  for (uint32_t i = 0; i < 20; ++i) parameters[i] = 100 + i;
  RaiseException(0xE0000002, 0xFE, 20, parameters);
  unlink(record);
  EXPECT_EQ(seen.record.numberParameters, 15u);
  EXPECT_EQ(seen.record.exceptionInformation[14], 114u);
  EXPECT_EQ(seen.record.exceptionFlags, 0u);
}

TEST_F(ExceptionDispatch, CorruptChainEndsTheDispatch) {
  EXPECT_EXIT(
      {
        setTrapTop(0x13);  // not a record on this stack
        RaiseException(0xE0000003, 0, 0, nullptr);
      },
      ::testing::ExitedWithCode(3), "Unhandled exception E0000003");
}

// The floating-point state a fault interrupts: the eight XMM registers, the
// SSE control and status register and the top of the x87 stack.
struct FloatingState {
  alignas(16) uint32_t xmm[8][4];
  uint32_t mxcsr;
  double st0;
};

// Loads state, reads through a null pointer with a 2-byte instruction (the
// handler resumes after it), then stores the registers back into state.
void __attribute__((noinline)) faultWithFloatingState(FloatingState* state) {
  asm volatile(
      "movdqa 0(%0), %%xmm0\n\tmovdqa 16(%0), %%xmm1\n\tmovdqa 32(%0), %%xmm2\n\tmovdqa 48(%0), %%xmm3\n\t"
      "movdqa 64(%0), %%xmm4\n\tmovdqa 80(%0), %%xmm5\n\tmovdqa 96(%0), %%xmm6\n\tmovdqa 112(%0), %%xmm7\n\t"
      "ldmxcsr 128(%0)\n\tfldl 132(%0)\n\t"
      "xorl %%eax, %%eax\n\t.byte 0x8B, 0x00\n\t"
      "fstpl 132(%0)\n\tstmxcsr 128(%0)\n\t"
      "movdqa %%xmm0, 0(%0)\n\tmovdqa %%xmm1, 16(%0)\n\tmovdqa %%xmm2, 32(%0)\n\tmovdqa %%xmm3, 48(%0)\n\t"
      "movdqa %%xmm4, 64(%0)\n\tmovdqa %%xmm5, 80(%0)\n\tmovdqa %%xmm6, 96(%0)\n\tmovdqa %%xmm7, 112(%0)"
      :
      : "r"(state)
      : "eax", "memory", "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7");
}

TEST_F(ExceptionDispatch, ResumedFaultKeepsTheFloatingPointState) {
  static_assert(offsetof(FloatingState, mxcsr) == 128 && offsetof(FloatingState, st0) == 132);
  FloatingState state{};
  for (uint32_t r = 0; r < 8; ++r)
    for (uint32_t w = 0; w < 4; ++w) state.xmm[r][w] = 0x01010101u * (r + 1) + w;
  const uint32_t towardZero = 0x1F80 | 0x6000;  // all exceptions masked, rounding toward zero
  state.mxcsr = towardZero;
  state.st0 = 2.5;
  const FloatingState before = state;
  skipBytes = 2;
  RegistrationRecord record;
  link(record, resumingHandler);
  faultWithFloatingState(&state);
  unlink(record);
  uint32_t standard = 0x1F80;
  asm volatile("ldmxcsr %0" : : "m"(standard));
  EXPECT_EQ(seen.calls, 1);
  for (int r = 0; r < 8; ++r) EXPECT_EQ(std::memcmp(state.xmm[r], before.xmm[r], 16), 0) << "xmm" << r;
  EXPECT_EQ(state.mxcsr & 0xFFC0, towardZero) << "MXCSR control bits";
  EXPECT_EQ(state.st0, 2.5);
}

TEST_F(ExceptionDispatch, ReadabilityProbeNeverFaults) {
  int local = 1;
  EXPECT_TRUE(platform::isReadable(&local, sizeof local));
  EXPECT_FALSE(platform::isReadable(nullptr, 1));
  EXPECT_FALSE(platform::isReadable(reinterpret_cast<const void*>(16), 4));
}

}  // namespace
}  // namespace zrk::platform::x86
