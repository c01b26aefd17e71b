#include "compiler/compiler/compilerDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "compiler/Support/messageFormatter.h"
#include "compiler/compiler/compilation.h"
#include "foundation/exception.h"
#include "foundation/path.h"
#include "platform/tests/scratchFolder.h"

namespace zrk::compiler {
namespace {

class CompilerDriver : public ::testing::Test {
 protected:
  void useOptions(std::u16string_view commandLine) {
    auto o = std::make_shared<CompilerOptions>(CompilerOptions::newDefault(messageFormatter::getMiniHelp));
    o->parse(commandLine);
    c.state.initiate(o);
  }
  void SetUp() override { std::filesystem::current_path(folder.path()); }
  void TearDown() override { std::filesystem::current_path(home); }
  // The message's number and text as the listing shows it.
  std::pair<uint32_t, std::u16string> describe(const Message& m) {
    return messageFormatter::getMessageDescription(m, {c.state.options().isHxwlisting(), c.state.mainSourceName()});
  }
  std::u16string textOf(const std::string& file) {
    std::ifstream in(folder.file(file));
    std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return std::u16string(s.begin(), s.end());
  }

  std::filesystem::path home = std::filesystem::current_path();
  platform::testing::ScratchFolder folder;
  Compilation c{path::fromHostPath(folder.path().string())};
};

TEST_F(CompilerDriver, DumpFileIsNamedAfterTheMainSourceInTheObjectDirectory) {
  useOptions(u"/OB:obj");
  c.state.mainSourceName(u"c:\\p\\main.zar");
  EXPECT_EQ(driver::getDumpFileName(c), u"obj\\main.dump");
}

TEST_F(CompilerDriver, FatalErrorMessageWithAndWithoutTheDevelopmentEnvironment) {
  auto failure = std::make_exception_ptr(Exception(u"phase::broken", u"bad state"));
  useOptions(u"/OB:obj");
  c.state.mainSourceName(u"c:\\p\\main.zar");
  auto [code, text] = describe(driver::fatalErrorHandler(c, failure));
  EXPECT_EQ(code, 98u);
  EXPECT_EQ(text.rfind(u"Internal error: phase::broken", 0), 0u);
  EXPECT_FALSE(std::filesystem::exists(folder.file("obj/main.dump")));

  std::filesystem::create_directory(folder.file("obj"));
  useOptions(u"/OB:obj /HXWLISTING:x.lst");
  std::tie(code, text) = describe(driver::fatalErrorHandler(c, failure));
  EXPECT_EQ(code, 99u);
  EXPECT_EQ(text, u"Internal error, dump file was stored to 'obj\\main.dump'");
  EXPECT_NE(textOf("obj/main.dump").find(u"bad state"), std::u16string::npos);

  useOptions(u"/OB:missing /HXWLISTING:x.lst");  // the dump cannot be written: the plain message
  std::tie(code, text) = describe(driver::fatalErrorHandler(c, failure));
  EXPECT_EQ(code, 98u);
}

TEST_F(CompilerDriver, StatisticsLinesAreAppendedRunAfterRun) {
  for (int run = 0; run < 2; ++run) {
    Compilation compilation;
    auto o = std::make_shared<CompilerOptions>(CompilerOptions::newDefault(messageFormatter::getMiniHelp));
    o->parse(u"/DIAG:CSVTIME");
    compilation.state.initiate(o);
    driver::profileInit(compilation, *o);
    driver::compile1Source(compilation, u"dir\\first.zar");
    driver::printProfile(compilation);
  }
  std::u16string text = textOf("zrk7compiler.statistics");
  EXPECT_EQ(std::count(text.begin(), text.end(), u'\n'), 2);
  EXPECT_EQ(text.rfind(u"first.zar;", 0), 0u);
  EXPECT_NE(text.find(u";0;compile1Source;1;"), std::u16string::npos);
}

TEST_F(CompilerDriver, WithoutDiagnosticsNoProfileIsWritten) {
  useOptions(u"a.zar");
  driver::profileInit(c, c.state.options());
  driver::compile1Source(c, u"a.zar");
  driver::printProfile(c);
  EXPECT_FALSE(std::filesystem::exists(folder.file("zrk7compiler.statistics")));
}

TEST_F(CompilerDriver, SeverityOfEachFileMergesIntoTheRunsMaximum) {
  c.messages.setMaximalSeverity(Severity::error);  // an earlier file had an error
  driver::compile1Source(c, u"no-such.zar");
  EXPECT_EQ(c.messages.getMaximalSeverity(), Severity::error);
  EXPECT_TRUE(c.state.mainSourceName().empty());
}

}  // namespace
}  // namespace zrk::compiler
