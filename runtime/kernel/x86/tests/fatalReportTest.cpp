// The last-resort handler of RunTrappedProgramWithDiagnostics in the x86
// build: what reaches it and the report it writes (the report's text is
// tested with the kernel's).
#include <gc/gc.h>

#include <string>

#include <gtest/gtest.h>

#include "runtime/kernel/x86/executionModel.h"
#include "runtime/kernel/fatalReport.h"
#include "runtime/kernel/runTimeError.h"
#include "runtime/kernel/x86/raising.h"

namespace ZRK::Kernel {
namespace {

using namespace x86;

// Runs routine under RunTrappedProgramWithDiagnostics; returns its result
// and what it wrote on standard error.
std::pair<unsigned, std::string> runTrapped(void (*routine)()) {
  testing::internal::CaptureStderr();
  unsigned result = RunTrappedProgramWithDiagnostics(routine);
  return {result, testing::internal::GetCapturedStderr()};
}

bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

void exitWith2000() { ZRK_ErrorExit(2000); }
void readNull() { asm volatile("xorl %%eax, %%eax\n\tmovl (%%eax), %%ecx" ::: "eax", "ecx", "memory"); }
void finishWith7() { SetApplicationExitCode(7); }
void failWithoutBacktrackPoint() {
  SetBackTrackTop(nullptr);
  Run_Fail();
}

TEST(RunTrappedProgram, ErrorExitIsReportedAndBecomesTheResult) {
  auto [result, report] = runTrapped(exitWith2000);
  EXPECT_EQ(result, 2000u);
  EXPECT_TRUE(endsWith(report, "error r2000\r\n")) << report;
  EXPECT_NE(report.find("Exception in module: kernelX86Tests\r\n"), std::string::npos) << report;
}

TEST(RunTrappedProgram, AccessViolationIsError1) {
  auto [result, report] = runTrapped(readNull);
  EXPECT_EQ(result, 1u);
  EXPECT_TRUE(endsWith(report, "error r001: Exception C0000005: Access violation\r\n")) << report;
}

void divideByZero() {
  asm volatile("xorl %%ecx, %%ecx\n\txorl %%edx, %%edx\n\tdivl %%ecx" ::: "eax", "ecx", "edx");
}
void overflowTrap() { asm volatile("movl $0x7FFFFFFF, %%eax\n\taddl $1, %%eax\n\tinto" ::: "eax", "cc"); }
void illegalInstruction() { asm volatile("ud2"); }

struct FaultReport {
  const char* name;
  void (*routine)();
  const char* ending;
};
const FaultReport faultReports[] = {
    {"divide", divideByZero, "error r001: Exception C0000094: Integral divide by zero\r\n"},
    {"overflow", overflowTrap, "error r001: Exception C0000095: Integral overflow\r\n"},
    {"illegal", illegalInstruction, "error r001: Exception C000001D: Illegal instruction\r\n"},
};

TEST(RunTrappedProgram, ProcessorFaultsAreReportedAsError1) {
  for (const auto& f : faultReports) {
    SCOPED_TRACE(f.name);
    auto [result, report] = runTrapped(f.routine);
    EXPECT_EQ(result, 1u);
    EXPECT_TRUE(endsWith(report, f.ending)) << report;
  }
}

const TFullCursor raisePosition{(40u << 12) | 7u, u"src\\shapes.zrk"};
void raiseWithCursor() { x86::RunTimeErrorWithCursorFromModule(&kernelStrings, 17, &raisePosition); }

TEST(RunTrappedProgram, ErrorWithCursorIsReportedAtItsSourceLine) {
  auto [result, report] = runTrapped(raiseWithCursor);
  EXPECT_EQ(result, 17u);
  EXPECT_TRUE(endsWith(report, "src\\shapes.zrk(40) : error r017: Stack is corrupted\r\n")) << report;
}

TEST(RunTrappedProgram, NormalEndReturnsTheApplicationExitCode) {
  auto [result, report] = runTrapped(finishWith7);
  EXPECT_EQ(result, 7u);
  EXPECT_EQ(report, "");
  EXPECT_EQ(RunTrappedProgramWithDiagnostics(+[] {}), 0u) << "the exit code starts at 0 for each run";
}

TEST(RunTrappedProgram, FailWithoutBacktrackPointIsReportedAsError17) {
  auto [result, report] = runTrapped(failWithoutBacktrackPoint);
  EXPECT_EQ(result, 17u);
  EXPECT_TRUE(endsWith(report, "error r017\r\n")) << report;
}

// A foreign handler between the raise and the last resort that forces a
// collection: the trap information lives on in the exception parameters.
int __attribute__((stdcall)) collectingHandler(void*, void*, void*, void*) {
  for (int i = 0; i < 1000; ++i) GC_MALLOC(64);
  GC_gcollect();
  return 1;
}

void raiseUnderCollectingHandler() {
  uint32_t record[2] = {reinterpret_cast<uint32_t>(GetTrapTop()), reinterpret_cast<uint32_t>(&collectingHandler)};
  SetTrapTop(reinterpret_cast<TBackTrackBlock*>(record));
  x86::RunTimeError(206, 100u, 100u);
}

TEST(RunTrappedProgram, CollectionDuringDispatchKeepsTheTrapInformation) {
  auto [result, report] = runTrapped(raiseUnderCollectingHandler);
  EXPECT_EQ(result, 206u);
  EXPECT_TRUE(endsWith(report, "error r206: Heap exhausted. Request=100 (0x00000064)\r\n")) << report;
}

TEST(RunTrappedProgram, LeavesBothThreadSlotsAsItFoundThem) {
  TBackTrackBlock* trapTop = GetTrapTop();
  TBackTrackBlock* backTrackTop = GetBackTrackTop();
  runTrapped(readNull);
  EXPECT_EQ(GetTrapTop(), trapTop);
  EXPECT_EQ(GetBackTrackTop(), backTrackTop);
}

}  // namespace
}  // namespace ZRK::Kernel
