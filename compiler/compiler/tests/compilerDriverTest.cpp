#include "compiler/compiler/compilerDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "compiler/Support/compilerState.h"
#include "compiler/Support/messageFormatter.h"
#include "compiler/Support/messageMgr.h"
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
    compilerState::initiate(o);
  }
  void SetUp() override { std::filesystem::current_path(folder.path()); }
  void TearDown() override {
    std::filesystem::current_path(home);
    useOptions(u"");
    compilerState::mainSourceName(u"");
  }
  std::u16string textOf(const std::string& file) {
    std::ifstream in(folder.file(file));
    std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return std::u16string(s.begin(), s.end());
  }

  std::filesystem::path home = std::filesystem::current_path();
  platform::testing::ScratchFolder folder;
};

TEST_F(CompilerDriver, DumpFileIsNamedAfterTheMainSourceInTheObjectDirectory) {
  useOptions(u"/OB:obj");
  compilerState::mainSourceName(u"c:\\p\\main.zar");
  EXPECT_EQ(driver::getDumpFileName(), u"obj\\main.dump");
}

TEST_F(CompilerDriver, FatalErrorMessageWithAndWithoutTheDevelopmentEnvironment) {
  auto failure = std::make_exception_ptr(Exception(u"phase::broken", u"bad state"));
  useOptions(u"/OB:obj");
  compilerState::mainSourceName(u"c:\\p\\main.zar");
  auto [code, text] = messageFormatter::getMessageDescription(driver::fatalErrorHandler(failure));
  EXPECT_EQ(code, 98u);
  EXPECT_EQ(text.rfind(u"Internal error: phase::broken", 0), 0u);
  EXPECT_FALSE(std::filesystem::exists(folder.file("obj/main.dump")));

  std::filesystem::create_directory(folder.file("obj"));
  useOptions(u"/OB:obj /HXWLISTING:x.lst");
  std::tie(code, text) = messageFormatter::getMessageDescription(driver::fatalErrorHandler(failure));
  EXPECT_EQ(code, 99u);
  EXPECT_EQ(text, u"Internal error, dump file was stored to 'obj\\main.dump'");
  EXPECT_NE(textOf("obj/main.dump").find(u"bad state"), std::u16string::npos);

  useOptions(u"/OB:missing /HXWLISTING:x.lst");  // the dump cannot be written: the plain message
  std::tie(code, text) = messageFormatter::getMessageDescription(driver::fatalErrorHandler(failure));
  EXPECT_EQ(code, 98u);
}

TEST_F(CompilerDriver, StatisticsLinesAreAppendedRunAfterRun) {
  for (int run = 0; run < 2; ++run) {
    useOptions(u"/DIAG:CSVTIME");
    driver::init();
    driver::profileInit(compilerState::options());
    driver::compile1Source(u"dir\\first.zar");
    driver::printProfile();
  }
  std::u16string text = textOf("zrk7compiler.statistics");
  EXPECT_EQ(std::count(text.begin(), text.end(), u'\n'), 2);
  EXPECT_EQ(text.rfind(u"first.zar;", 0), 0u);
  EXPECT_NE(text.find(u";0;compile1Source;1;"), std::u16string::npos);
}

TEST_F(CompilerDriver, WithoutDiagnosticsNoProfileIsWritten) {
  useOptions(u"a.zar");
  driver::init();
  driver::profileInit(compilerState::options());
  driver::compile1Source(u"a.zar");
  driver::printProfile();
  EXPECT_FALSE(std::filesystem::exists(folder.file("zrk7compiler.statistics")));
}

TEST_F(CompilerDriver, SeverityOfEachFileMergesIntoTheRunsMaximum) {
  useOptions(u"");
  messageMgr().setMaximalSeverity(Severity::error);  // an earlier file had an error
  driver::init();
  driver::compile1Source(u"no-such.zar");
  EXPECT_EQ(messageMgr().getMaximalSeverity(), Severity::error);
  EXPECT_TRUE(compilerState::mainSourceName().empty());
  messageMgr().setMaximalSeverity(Severity::information);
}

}  // namespace
}  // namespace zrk::compiler
