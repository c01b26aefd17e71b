#include <gtest/gtest.h>

#include <stdexcept>

#include "foundation/program/exceptionDump.h"
#include "foundation/program/mainRunner.h"
#include "foundation/program/profileTime.h"
#include "foundation/program/standardIO.h"
#include "foundation/ustring.h"

namespace zrk::program {
namespace {

TEST(MainRunner, GivesSuccessOrDumpsTheEscapingError) {
  stringOutputStream errors;
  EXPECT_EQ(runMain([] {}, errors), exitSuccess);
  EXPECT_TRUE(errors.text().empty());

  EXPECT_EQ(runMain([] { throw internalException(u"bad state"); }, errors), exitError);
  const std::u16string& text = errors.text();
  EXPECT_TRUE(text.starts_with(u"Exception: exception::internal\nRaised at: ")) << toUtf8Lossy(text);
  EXPECT_NE(text.find(u"programTest.cpp("), std::u16string::npos);
  EXPECT_NE(text.find(u"\n  ErrorDescription: Internal run-time exception occurred\n  Arguments: bad state\n"),
            std::u16string::npos);
}

TEST(MainRunner, OtherExceptionsAreTheInternalError) {
  stringOutputStream errors;
  EXPECT_EQ(runMain([] { throw std::runtime_error("no disk"); }, errors), exitError);
  EXPECT_NE(errors.text().find(u"  Arguments: no disk\n"), std::u16string::npos);
}

TEST(MainRunner, AFailingErrorStreamStillGivesTheErrorCode) {
  struct broken : outputStream {
    void write(std::u16string_view) override { throw std::runtime_error("closed"); }
  } errors;
  EXPECT_EQ(runMain([] { throw internalException(u"x"); }, errors), exitError);
}

TEST(StandardIO, TheNullStreamStandsInUntilOneIsSet) {
  standardIO io;
  EXPECT_EQ(io.tryGetOutputStream(), nullptr);
  io.outputOrNull().write(u"lost");
  stringOutputStream window;
  io.setOutputStream(&window);
  io.outputOrNull().write(u"shown");
  io.outputOrNull().nl();
  EXPECT_EQ(window.text(), u"shown\n");
  io.setOutputStream(nullptr);
  EXPECT_EQ(io.tryGetOutputStream(), nullptr);
}

TEST(ProfileTime, NetTimeLeavesOutNestedMeasurements) {
  double now = 0;
  profileTime profile([&now] { return now; });
  profile.start_pr(u"menu_build");        // 0
  now = 0.010;
  profile.start_pr(u"compile");           // 10 ms
  now = 0.0305;
  profile.stop_pr(u"compile");            // 20.5 ms inside
  now = 0.040;
  profile.stop_pr(u"menu_build");         // 40 ms in all
  profile.start_pr(u"menu_build");
  now = 0.045;
  profile.stop_pr(u"menu_build");
  profile.stop_pr(u"never started");
  EXPECT_EQ(profile.getLines(),
            (std::vector<std::u16string>{u"Cost\tCallsN\tAccTime\tTotalTime", u"menu_build\t2\t24\t45",
                                         u"compile\t1\t20\t20"}));
  EXPECT_EQ(profile.getLines(u"menu_"),
            (std::vector<std::u16string>{u"Cost\tCallsN\tAccTime\tTotalTime", u"menu_build\t2\t24\t45"}));
  stringOutputStream out;
  profile.printAndReset(out);
  EXPECT_EQ(out.text(), u"Cost\tCallsN\tAccTime\tTotalTime\nmenu_build\t2\t24\t45\ncompile\t1\t20\t20\n");
  EXPECT_EQ(profile.getLines().size(), 1u);
}

TEST(ProfileTime, StoppingAnOuterMeasurementEndsTheOpenInnerOnes) {
  double now = 0;
  profileTime profile([&now] { return now; });
  profile.start_pr(u"outer");
  profile.start_pr(u"inner");
  now = 0.002;
  profile.stop_pr(u"outer");
  EXPECT_EQ(profile.getLines(), (std::vector<std::u16string>{u"Cost\tCallsN\tAccTime\tTotalTime",
                                                              u"outer\t1\t0\t2", u"inner\t1\t2\t2"}));
}

}  // namespace
}  // namespace zrk::program
