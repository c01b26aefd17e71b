#include "commonTools/HistoryRecorder/historyRecorder.h"

#include <gtest/gtest.h>

#include "foundation/exception.h"
#include "foundation/format.h"

namespace zrk {
namespace {

std::u16string written(const historyRecorder& recorder) {
  program::stringOutputStream out;
  recorder.writeExtraInfo(out);
  return out.text();
}

programPoint pointOf(std::u16string className, std::u16string predicate) {
  programPoint p;
  p.className = std::move(className);
  p.predicateName = std::move(predicate);
  return p;
}

TEST(HistoryRecorder, BeforeAnyEventOnlyTheAdditionalInformationAndTheHeader) {
  historyRecorder recorder;
  EXPECT_EQ(written(recorder), historyHeader);
  recorder.setAdditionalInfo([](program::outputStream& s) { s.write(u"Version 7.5\n"); });
  EXPECT_EQ(written(recorder), u"Version 7.5\n" + std::u16string(historyHeader));
  EXPECT_EQ(recorder.lastRecordedEntry(), 0u);
}

TEST(HistoryRecorder, EventLinesNameTextClassAndPredicate) {
  historyRecorder recorder;
  recorder.event_explicit(pointOf(u"ide\\debug\\debugCommander", u"stepOver"), u"COMMAND: StepOver");
  recorder.event_explicit(pointOf(u"ide\\debug\\debugger", u"onEvent"), u"EVENT Stop\n");
  EXPECT_EQ(written(recorder), std::u16string(historyHeader) +
                                   u"COMMAND: StepOver in ide\\debug\\debugCommander::stepOver\n"
                                   u"EVENT Stop\n in ide\\debug\\debugger::onEvent\n");
}

TEST(HistoryRecorder, TheHundredAndFirstEventReplacesTheFirst) {
  historyRecorder recorder;
  for (int i = 1; i <= 100; ++i) recorder.event_explicit(pointOf(u"c", u"p"), format(u"e%d", i));
  EXPECT_EQ(recorder.lastRecordedEntry(), 100u);
  auto events = recorder.snapshot();
  ASSERT_EQ(events.size(), 100u);
  EXPECT_EQ(events.front().text, u"e1");
  EXPECT_EQ(events.back().text, u"e100");

  recorder.event_explicit(pointOf(u"c", u"p"), u"e101");
  EXPECT_EQ(recorder.lastRecordedEntry(), 1u);
  events = recorder.snapshot();
  ASSERT_EQ(events.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(events[i].text, format(u"e%d", i + 2));
  std::u16string text = written(recorder);
  EXPECT_EQ(text.find(u"e1 in"), std::u16string::npos);
  EXPECT_LT(text.find(u"e2 in"), text.find(u"e101 in"));
}

TEST(HistoryRecorder, AnEventWithATraceIsFollowedByTheExceptionDump) {
  historyRecorder recorder;
  std::exception_ptr trace;
  try {
    throw internalException(u"broken");
  } catch (...) {
    trace = std::current_exception();
  }
  recorder.event_explicit(pointOf(u"ide\\communicationTube", u"doNotify2"), u"!!! EXCEPTION", trace);
  recorder.event_explicit(pointOf(u"c", u"p"), u"next");
  std::u16string text = written(recorder);
  size_t line = text.find(u"!!! EXCEPTION in ide\\communicationTube::doNotify2\n");
  size_t dump = text.find(u"exception::internal");
  size_t next = text.find(u"next in c::p");
  ASSERT_NE(line, std::u16string::npos);
  ASSERT_NE(dump, std::u16string::npos);
  EXPECT_LT(line, dump);
  EXPECT_LT(dump, next);
  EXPECT_NE(text.find(u"broken"), std::u16string::npos);
}

TEST(HistoryRecorder, ARaisingAdditionalWriterDoesNotStopTheHistory) {
  historyRecorder recorder;
  recorder.setAdditionalInfo([](program::outputStream& s) {
    s.write(u"partial");
    throw internalException(u"writer failed");
  });
  recorder.event_explicit(pointOf(u"c", u"p"), u"kept");
  EXPECT_EQ(written(recorder), u"partial" + std::u16string(historyHeader) + u"kept in c::p\n");
}

TEST(HistoryRecorder, TheCallersOwnPointIsRecorded) {
  historyRecorder recorder;
  recorder.event(u"here");
  auto events = recorder.snapshot();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].point.predicateName, u"TestBody");
  EXPECT_NE(events[0].point.file.find("historyRecorderTest.cpp"), std::string::npos);
}

struct SplitCase {
  const char* functionName;
  const char16_t* className;
  const char16_t* predicateName;
};

class FunctionNames : public ::testing::TestWithParam<SplitCase> {};

TEST_P(FunctionNames, SplitIntoClassAndPredicate) {
  std::u16string className, predicate;
  splitFunctionName(GetParam().functionName, className, predicate);
  EXPECT_EQ(className, GetParam().className);
  EXPECT_EQ(predicate, GetParam().predicateName);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FunctionNames,
    ::testing::Values(SplitCase{"void zrk::ide::debug::debugCommander::stepOver()", u"ide\\debug\\debugCommander", u"stepOver"},
                      SplitCase{"zrk::ide::communicationTube::communicationTube(zrk::ide::x&)", u"ide\\communicationTube",
                                u"communicationTube"},
                      SplitCase{"std::vector<int> zrk::a::b(std::map<int, int>)", u"a", u"b"},
                      SplitCase{"int main()", u"", u"main"},
                      SplitCase{"zrk::ide::tube::run()::<lambda()>", u"ide\\tube", u"run"},
                      SplitCase{"void zrk::ide::keeper<T>::add(T) [with T = bool]", u"ide\\keeper", u"add"}));

}  // namespace
}  // namespace zrk
