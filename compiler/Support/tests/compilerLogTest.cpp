#include "compiler/Support/compilerLog.h"

#include <gtest/gtest.h>

namespace zrk::compiler {
namespace {

// The log is process-wide and keeps its first stream: one test walks its
// whole life.
TEST(CompilerLog, LifeOfTheLog) {
  LogStream unattached;
  compilerLog::write(u"lost");
  unattached.write(u"lost too");
  EXPECT_FALSE(compilerLog::isOn());
  EXPECT_NE(dynamic_cast<LogStream*>(compilerLog::getLogStream().get()), nullptr);

  auto a = std::make_shared<StringOutput>();
  auto b = std::make_shared<StringOutput>();
  compilerLog::on(a);
  compilerLog::on(b);  // already on: changes nothing
  compilerLog::write(u"one");
  compilerLog::nl();
  compilerLog::off();
  EXPECT_FALSE(compilerLog::isOn());
  unattached.write(u"swallowed");
  compilerLog::getLogStream()->write(u"safe ");  // the first stream, even while off
  compilerLog::on(b);
  compilerLog::write(u"two");
  EXPECT_EQ(a->text(), u"one\nsafe two");
  EXPECT_EQ(b->text(), u"");
}

}  // namespace
}  // namespace zrk::compiler
