#include "runtime/kernel/trapInfo.h"

#include <cstring>

#include <gtest/gtest.h>

#include "runtime/kernel/fatalReport.h"
#include "runtime/kernel/runTimeError.h"
#include "runtime/kernel/tests/errorExpectation.h"

namespace ZRK::Kernel {
namespace {

using ZRK::Kernel::testing::raisedBy;

TEST(TrapInfo, MethodTableHoldsThirteenOperationsInOrder) {
  trapInfo_interface* trap = newTrapInfo(17, 0x1234);
  const TrapInfoMethods& m = *trap->methods;
  static_assert(sizeof(TrapInfoMethods) == 13 * sizeof(void*));
  static_assert(sizeof(trapInfo_interface) == 9 * sizeof(void*));
  EXPECT_EQ(m.getErrorCode(trap), 17u);
  EXPECT_EQ(m.getErrorAddress(trap), 0x1234u);
  EXPECT_FALSE(m.isSystemException(trap));
  EXPECT_EQ(std::u16string_view(m.getDescription(trap)), u"");
  m.setUserWord(trap, 7);
  EXPECT_EQ(m.getUserWord(trap), 7u);
  m.setStackPosition(trap, 9);
  EXPECT_EQ(m.getStackPosition(trap), 9u);
  m.setDescription(trap, u"text");
  EXPECT_EQ(std::u16string_view(m.getDescription(trap)), u"text");
  EXPECT_EQ(m.getCursor(trap), nullptr);
  ASSERT_NE(m.getBacktrace(trap), nullptr);
  EXPECT_EQ(binaryByteCount(m.getBacktrace(trap)), 51 * sizeof(uintptr_t));
  uintptr_t first;
  std::memcpy(&first, m.getBacktrace(trap), sizeof first);
  EXPECT_EQ(first, 0u);
}

TEST(TrapInfo, HeapErrorsHaveNoBacktrace) {
  for (unsigned code : {204u, 205u, 206u}) EXPECT_EQ(newTrapInfo(code, 0)->backtrace, nullptr);
}

TEST(TrapInfo, SystemExceptionDescriptionIsMadeOnDemand) {
  ExceptionRecord record{};
  record.exceptionCode = 0xC0000005;
  record.exceptionAddress = 0x401000;
  trapInfo_interface* trap = newSystemTrapInfo(record);
  EXPECT_EQ(trap->errorCode, 1u);
  EXPECT_EQ(trap->description, nullptr);
  EXPECT_TRUE(trap->methods->isSystemException(trap));
  EXPECT_EQ(trap->methods->getExceptionCode(trap), 0xC0000005u);
  EXPECT_EQ(std::u16string_view(trap->methods->getDescription(trap)), u"Exception C0000005: Access violation");
  EXPECT_EQ(systemExceptionDescription(0x12345678), u"Exception 12345678: Unknown exception");
  EXPECT_EQ(systemExceptionTexts().size(), 26u);
}

TEST(TrapInfo, SystemExceptionTableHoldsEveryCodeOnceInAscendingOrder) {
  auto texts = systemExceptionTexts();
  for (size_t i = 1; i < texts.size(); ++i) EXPECT_LT(texts[i - 1].code, texts[i].code) << i;
  EXPECT_EQ(systemExceptionDescription(0xC00000FD), u"Exception C00000FD: Stack overflow");
  EXPECT_EQ(systemExceptionDescription(0xE06D7363), u"Exception E06D7363: MS C++ Exception");
  EXPECT_EQ(systemExceptionDescription(0xE0001234), u"Exception E0001234: Unknown exception");
}

trapInfo_interface* seen;
void* seenData;
void remember(trapInfo_interface* trap) { seen = trap; }
void rememberWithData(void* data, trapInfo_interface* trap) {
  seenData = data;
  seen = trap;
}

TEST(TrapInfo, HookSeesEveryRaiseButErrorExit) {
  RZarnikExceptionPredicateStruct first{reinterpret_cast<void*>(remember), nullptr};
  RZarnikExceptionPredicateStruct* previous = nullptr;
  SetZarnikExceptionPredicate(&first, &previous);
  EXPECT_EQ(previous->function, nullptr);
  seen = nullptr;
  EXPECT_TRUE(raisedBy([&] { RunTimeError(206, {100u, 100u}); }));
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(seen->errorCode, 206u);
  EXPECT_EQ(std::u16string_view(seen->description), u"Heap exhausted. Request=100 (0x00000064)");
  EXPECT_EQ(seen->backtrace, nullptr);

  static int data = 5;
  RZarnikExceptionPredicateStruct second{reinterpret_cast<void*>(rememberWithData), &data};
  SetZarnikExceptionPredicate(&second, &previous);
  EXPECT_EQ(previous->function, first.function);
  seen = nullptr;
  EXPECT_TRUE(raisedBy([&] { ZRK_ErrorExit(2000); }));
  EXPECT_EQ(seen, nullptr);
  EXPECT_TRUE(raisedBy([&] { RunTimeError_StackCheck(); }));
  EXPECT_EQ(seenData, &data);
  EXPECT_EQ(seen->errorCode, 17u);

  RZarnikExceptionPredicateStruct none{nullptr, nullptr};
  SetZarnikExceptionPredicate(&none, &previous);
  EXPECT_EQ(previous->data, &data);
}

TEST(FatalReport, TextsOfTheReport) {
  TFullCursor cursor{(42u << 12) | 3, u"main.zrk"};
  ExceptionRecord access{};
  access.exceptionCode = 0xC0000005;
  struct Case {
    trapInfo_interface* trap;
    std::u16string_view program;
    std::u16string_view expected;
  };
  trapInfo_interface* withCursor = newTrapInfo(302, 0);
  withCursor->cursor = &cursor;
  withCursor->description = u"bad";
  const Case cases[] = {
      {newTrapInfo(17, 0), u"c:\\apps\\prog.exe", u"Exception in module: prog.exe\r\nerror r017"},
      {newTrapInfo(2000, 0), u"/usr/bin/prog", u"Exception in module: prog\r\nerror r2000"},
      {withCursor, u"", u"main.zrk(42) : error r302: bad"},
      {newSystemTrapInfo(access), u"", u"error r001: Exception C0000005: Access violation"},
  };
  for (const auto& c : cases) EXPECT_EQ(fatalReportText(c.trap, c.program), c.expected);
}

struct ReportCase {
  std::u16string_view program;
  TFullCursor position;
  unsigned code;
  const char16_t* description;
  std::u16string_view expected;
};

const ReportCase reportCases[] = {
    {u"C:\\work\\app.exe", {}, 17, u"", u"Exception in module: app.exe\r\nerror r017"},
    {u"/home/user/app", {}, 2000, u"", u"Exception in module: app\r\nerror r2000"},
    {u"app", {}, 1, u"Exception C0000005: Access violation",
     u"Exception in module: app\r\nerror r001: Exception C0000005: Access violation"},
    {u"", {}, 1049, u"Profile contexts recursion", u"error r1049: Profile contexts recursion"},
    {u"app", {12u << 12, u"src\\main.zrk"}, 308, u"Cyclic",
     u"Exception in module: app\r\nsrc\\main.zrk(12) : error r308: Cyclic"},
    {u"", {0, u"main.zrk"}, 17, u"", u"main.zrk : error r017"},
};

trapInfo_interface* trapFor(unsigned code, const char16_t* description, const TFullCursor* position) {
  trapInfo_interface* trap = newTrapInfo(code, 0);
  trap->description = description;
  if (position->fileName) trap->cursor = position;
  return trap;
}

TEST(FatalReport, TextNamesModuleCodeAndDescription) {
  for (const auto& c : reportCases)
    EXPECT_EQ(fatalReportText(trapFor(c.code, c.description, &c.position), c.program), c.expected);
}

TEST(FatalReport, TextIsCutAt2046Characters) {
  std::u16string longDescription(5000, u'x');
  TFullCursor none{};
  EXPECT_EQ(fatalReportText(trapFor(1, longDescription.c_str(), &none), u"app").size(), 2046u);
}

TEST(FatalReport, TrappedProgramAnswersTheErrorCode) {
  EXPECT_EQ(RunTrappedProgramWithDiagnostics([] { ZRK_ErrorExit(2000); }), 2000u);
  EXPECT_EQ(RunTrappedProgramWithDiagnostics([] { RunTimeError(206, {5u, 5u}); }), 206u);
#if !defined(ZRK_X86)
  // A C++ exception escapes only in the host build; the x86 build's last
  // resort takes system exceptions (its own tests).
  EXPECT_EQ(RunTrappedProgramWithDiagnostics([] { throw 1; }), 1u);
#endif
  EXPECT_EQ(RunTrappedProgramWithDiagnostics([] { SetApplicationExitCode(3); }), 3u);
  EXPECT_EQ(RunTrappedProgramWithDiagnostics([] {}), 0u);
  DisableErrorMessageBox();
  EXPECT_FALSE(errorMessageBoxAllowed());
}

TEST(FatalReport, ReportGoesToStandardError) {
  ::testing::internal::CaptureStderr();
  RunTrappedProgramWithDiagnostics([] { RunTimeError(206, {100u, 100u}); });
  std::string written = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(written.find("error r206: Heap exhausted. Request=100 (0x00000064)\r\n"), std::string::npos) << written;
  EXPECT_EQ(written.substr(0, 2), "\r\n");
}

TEST(FatalReport, RawMemoryTexts) {
  const unsigned char bytes[12] = {0x01, 0xAB, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  EXPECT_EQ(std::u16string_view(PrepareRawMemoryForErrorMessage(bytes, 2)), u"$[01,AB]");
  EXPECT_EQ(std::u16string_view(PrepareRawMemoryForErrorMessage(bytes, 12)), u"$[01,AB,02,03,04,05,06,07,08,09 ... ]");
  EXPECT_EQ(std::u16string_view(PrepareRawMemoryForErrorMessage(reinterpret_cast<void*>(16), 4)), u"Unreadable memory");
  TBinary binary = CreateBinary(1, true);
  binary[0] = 0x7F;
  EXPECT_EQ(std::u16string_view(PrepareBinaryForErrorMessage(binary)), u"$[7F]");
}

TEST(RunTimeErrorForms, AddressesCursorsAndInternalErrors) {
  if (auto raised = raisedBy([&] {
    RunTimeErrorFromModule7(&kernelStrings, 17, 0x4321);
      })) {
    const auto& e = *raised;
    EXPECT_EQ(e.address(), 0x4321u);
  }
  TFullCursor cursor{(3u << 12) | 1, u"x.zrk"};
  if (auto raised = raisedBy([&] {
    RunTimeErrorWithCursorFromModule(&kernelStrings, 207, cursor);
      })) {
    const auto& e = *raised;
    EXPECT_EQ(e.address(), 0u);
    ASSERT_TRUE(e.cursor());
    EXPECT_EQ(e.cursor()->fileName, u"x.zrk");
    EXPECT_EQ(e.description(), u"Access to non-initialized fact");
  }
  if (auto raised = raisedBy([&] {
    InternalError(u"broken invariant");
      })) {
    const auto& e = *raised;
    EXPECT_EQ(e.code(), 321u);
    EXPECT_EQ(e.description(), u"broken invariant");
  }
}

}  // namespace
}  // namespace ZRK::Kernel
