#include "compiler/Support/compilerLog.h"

#include <gtest/gtest.h>

namespace zrk::compiler {
namespace {

// The log keeps its first stream for the whole compilation: one test walks
// its whole life.
TEST(CompilerLog, LifeOfTheLog) {
  compilerLog log;
  LogStream unattached(log);
  log.write(u"lost");
  unattached.write(u"lost too");
  EXPECT_FALSE(log.isOn());
  EXPECT_NE(dynamic_cast<LogStream*>(log.getLogStream().get()), nullptr);

  auto a = std::make_shared<StringOutput>();
  auto b = std::make_shared<StringOutput>();
  log.on(a);
  log.on(b);  // already on: changes nothing
  log.write(u"one");
  log.nl();
  log.off();
  EXPECT_FALSE(log.isOn());
  unattached.write(u"swallowed");
  log.getLogStream()->write(u"safe ");  // the first stream, even while off
  log.on(b);
  log.write(u"two");
  EXPECT_EQ(a->text(), u"one\nsafe two");
  EXPECT_EQ(b->text(), u"");
}

// Two logs share nothing: each keeps its own first stream.
TEST(CompilerLog, TwoLogsKeepTheirOwnStreams) {
  compilerLog first, second;
  auto a = std::make_shared<StringOutput>();
  auto b = std::make_shared<StringOutput>();
  first.on(a);
  EXPECT_FALSE(second.isOn());
  second.on(b);
  first.write(u"1");
  second.write(u"2");
  first.off();
  second.write(u"3");
  EXPECT_EQ(a->text(), u"1");
  EXPECT_EQ(b->text(), u"23");
}

}  // namespace
}  // namespace zrk::compiler
