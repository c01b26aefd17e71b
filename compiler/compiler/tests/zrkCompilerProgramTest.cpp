// Runs the zrkCompiler program itself: its output byte for byte, its exit
// codes, the user's additional options and the stop on Ctrl+C.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "compiler/Support/messageFormatter.h"
#include "compiler/compiler/tests/childProcess.h"
#include "foundation/ustring.h"
#include "platform/settingsStore.h"
#include "platform/tests/scratchFolder.h"

namespace zrk::compiler {
namespace {

using testing::ChildProcess;
using testing::exitCode;

class ZrkCompilerProgram : public ::testing::Test {
 protected:
  std::pair<std::string, int> run(const std::vector<std::string>& arguments) {
    ChildProcess child(arguments, environment(), folder.path().string());
    return child.finish();
  }
  std::vector<std::string> environment() {
    return {"ZRK_SETTINGS_FILE=" + folder.file("settings"), "ZRK_LOCK_DIR=" + folder.path().string(), "NO_COLOR=1"};
  }
  void writeFile(const std::string& name, const std::string& text) { std::ofstream(folder.file(name)) << text; }

  platform::testing::ScratchFolder folder;
  std::string usage = toUtf8(messageFormatter::getMiniHelp());
};

TEST_F(ZrkCompilerProgram, NoArgumentsPrintTheUsageText) {
  auto [out, status] = run({});
  EXPECT_EQ(out, usage + "Compilation terminated with code 0\n");
  EXPECT_EQ(exitCode(status), 0);
}

TEST_F(ZrkCompilerProgram, OptionsWithoutFilesPrintTheUsageTextToo) {
  auto [out, status] = run({"/W:ASERROR"});
  EXPECT_EQ(out, usage + "Compilation terminated with code 0\n");
  EXPECT_EQ(exitCode(status), 0);
}

TEST_F(ZrkCompilerProgram, UnknownOptionIsC071AndNothingIsCompiled) {
  writeFile("a.zar", "");
  auto [out, status] = run({"/bogus", "a.zar"});
  EXPECT_EQ(out, "error c071: The invalid option 'bogus'\nCompilation terminated with code 2\n");
  EXPECT_EQ(exitCode(status), 2);
}

TEST_F(ZrkCompilerProgram, BadValuesAreC071Too) {
  auto [out, status] = run({"/MAXE:x", "/DEB", "a.zar"});
  EXPECT_EQ(out,
            "error c071: MAXERRORS cannot use the value x\n"
            "error c071: Unexpected value '' for 'DEBUG' option\n"
            "Compilation terminated with code 2\n");
  EXPECT_EQ(exitCode(status), 2);
}

TEST_F(ZrkCompilerProgram, SourceFilesAreCompiledInOrder) {
  writeFile("a.zar", "");
  auto [out, status] = run({"a.zar", folder.file("b.zar"), "/MAXE:5"});
  EXPECT_EQ(out, "a.zar\n" + folder.file("b.zar") + "\nCompilation terminated with code 0\n");
  EXPECT_EQ(exitCode(status), 0);
}

TEST_F(ZrkCompilerProgram, VersionLine) {
  auto [out, status] = run({"/VER", "a.zar"});
  EXPECT_NE(out.find("; Build Time: "), std::string::npos);
  EXPECT_NE(out.find("\na.zar\nCompilation terminated with code 0\n"), std::string::npos);
  EXPECT_EQ(exitCode(status), 0);
}

TEST_F(ZrkCompilerProgram, AdditionalOptionsFromTheSettingsStoreComeLast) {
  platform::SettingsStore store(folder.file("settings"));
  store.write(u"Software\\Tolvern Systems\\Zarnik6\\settings", u"AdditionalCompilerOptions", std::u16string(u"/extra"));
  auto [out, status] = run({"a.zar"});
  EXPECT_EQ(out, "error c071: The invalid option 'extra'\nCompilation terminated with code 2\n");
  EXPECT_EQ(exitCode(status), 2);
  auto [usageOut, usageStatus] = run({});  // a blank command line takes none
  EXPECT_EQ(usageOut, usage + "Compilation terminated with code 0\n");
}

TEST_F(ZrkCompilerProgram, NoListingWritesNoClosingLine) {
  auto [out, status] = run({"/NOLISTING", "/bogus"});
  EXPECT_EQ(out, usage);  // no source file: the usage text, but no messages and no closing line
  EXPECT_EQ(exitCode(status), 2);
}

TEST_F(ZrkCompilerProgram, ListingFileTakesTheOutput) {
  auto [out, status] = run({"/LISTINGFILE:out.txt", "a.zar"});
  EXPECT_EQ(out, "");
  std::ifstream in(folder.file("out.txt"));
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "a.zar\nCompilation terminated with code 0\n");
  EXPECT_EQ(exitCode(status), 0);
}

TEST_F(ZrkCompilerProgram, ListingFileThatCannotBeCreatedIsFatal) {
  auto [out, status] = run({"/LISTINGFILE:no-dir/out.txt", "a.zar"});
  EXPECT_EQ(out.rfind("fatal c025: Error during the file operation. File name: 'no-dir/out.txt'. Operation: 'Open'. "
                      "System message: ", 0), 0u) << out;
  EXPECT_NE(out.find("\nCompilation terminated with code 2\n"), std::string::npos);
  EXPECT_EQ(out.find("\na.zar\n"), std::string::npos);  // nothing compiled
  EXPECT_EQ(exitCode(status), 2);
}

TEST_F(ZrkCompilerProgram, OptionFileOnTheCommandLine) {
  writeFile("opts", "# options\n/MAXE:3\nb.zar\n");
  auto [out, status] = run({"a.zar", "@opts", "@opts"});
  EXPECT_EQ(out, "error c071: The invalid option 'opts Fatal error: recursive redirection during options parsing'\n"
                 "Compilation terminated with code 2\n");
  EXPECT_EQ(exitCode(status), 2);
}

// Ctrl+C while the first of three files is being compiled: the first is
// completed, the others are skipped, exit code 2. The first source is a
// pipe, so the file stays open until the test has sent the signal.
TEST_F(ZrkCompilerProgram, CtrlCStopsAfterTheCurrentFile) {
  ASSERT_EQ(mkfifo(folder.file("a.zar").c_str(), 0600), 0);
  ChildProcess child({"a.zar", "b.zar", "c.zar"}, environment(), folder.path().string());
  int writer = open(folder.file("a.zar").c_str(), O_WRONLY);  // returns once the compiler reads the file
  ASSERT_GE(writer, 0);
  child.signal(SIGINT);
  ASSERT_EQ(write(writer, "x", 1), 1);
  close(writer);
  auto [out, status] = child.finish();
  EXPECT_EQ(out, "a.zar\nCompilation terminated with code 2\n");
  EXPECT_EQ(exitCode(status), 2);
}

}  // namespace
}  // namespace zrk::compiler
