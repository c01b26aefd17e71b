// Runs the zrkCompiler program itself: its output byte for byte, its exit
// codes, the user's additional options and the stop on Ctrl+C.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "commonTools/textFileReader.h"
#include "compiler/Support/messageFormatter.h"
#include "compiler/compiler/tests/childProcess.h"
#include "foundation/path.h"
#include "foundation/ustring.h"
#include "platform/settingsStore.h"
#include "platform/tests/scratchFolder.h"

namespace zrk::compiler {
namespace {

using testing::ChildProcess;
using testing::exitCode;

class ZrkCompilerProgram : public ::testing::Test {
 protected:
  // The output without the statistics lines, whose times vary.
  std::pair<std::string, int> run(const std::vector<std::string>& arguments) {
    auto [out, status] = runWithStatistics(arguments);
    return {std::regex_replace(out, statisticsLine, ""), status};
  }
  std::pair<std::string, int> runWithStatistics(const std::vector<std::string>& arguments) {
    ChildProcess child(arguments, environment(), folder.path().string());
    return child.finish();
  }
  const std::regex statisticsLine{"Compiled \\d+ lines in \\d+\\.\\d{3} sec \\(\\d+ lines per second\\)\n"};
  std::vector<std::string> environment() {
    return {"ZRK_SETTINGS_FILE=" + folder.file("settings"), "ZRK_LOCK_DIR=" + folder.path().string(), "NO_COLOR=1"};
  }
  void writeFile(const std::string& name, const std::string& text) { std::ofstream(folder.file(name)) << text; }
  // A file of examples/compiler, to the same place in the folder.
  void copyExample(const std::string& name) {
    std::filesystem::create_directories(std::filesystem::path(folder.file(name)).parent_path());
    std::filesystem::copy_file(platform::testing::sourcePath("examples/compiler/" + name), folder.file(name));
  }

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
  writeFile("b.zar", "");
  auto [out, status] = run({"a.zar", folder.file("b.zar"), "/MAXE:5"});
  EXPECT_EQ(out, "Compiling file 'a.zar'\nCompiling file '" + folder.file("b.zar") +
                     "'\nCompilation terminated with code 0\n");
  EXPECT_EQ(exitCode(status), 0);
}

TEST_F(ZrkCompilerProgram, VersionLine) {
  writeFile("a.zar", "");
  auto [out, status] = run({"/VER", "a.zar"});
  EXPECT_NE(out.find("; Build Time: "), std::string::npos);
  EXPECT_NE(out.find("\nCompiling file 'a.zar'\nCompilation terminated with code 0\n"), std::string::npos);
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
  writeFile("a.zar", "");
  auto [out, status] = run({"/LISTINGFILE:out.txt", "/L:STAT-", "a.zar"});
  EXPECT_EQ(out, "");
  std::ifstream in(folder.file("out.txt"));
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "Compiling file 'a.zar'\nCompilation terminated with code 0\n");
  EXPECT_EQ(exitCode(status), 0);
}

TEST_F(ZrkCompilerProgram, ListingFileThatCannotBeCreatedIsFatal) {
  auto [out, status] = run({"/LISTINGFILE:no-dir/out.txt", "a.zar"});
  EXPECT_EQ(out.rfind("fatal c025: Error during the file operation. File name: 'no-dir/out.txt'. Operation: 'Open'. "
                      "System message: ", 0), 0u) << out;
  EXPECT_NE(out.find("\nCompilation terminated with code 2\n"), std::string::npos);
  EXPECT_EQ(out.find("Compiling file"), std::string::npos);  // nothing compiled
  EXPECT_EQ(exitCode(status), 2);
}

TEST_F(ZrkCompilerProgram, OptionFileOnTheCommandLine) {
  writeFile("opts", "# options\n/MAXE:3\nb.zar\n");
  auto [out, status] = run({"a.zar", "@opts", "@opts"});
  EXPECT_EQ(out, "error c071: The invalid option 'opts Fatal error: recursive redirection during options parsing'\n"
                 "Compilation terminated with code 2\n");
  EXPECT_EQ(exitCode(status), 2);
}

TEST_F(ZrkCompilerProgram, OneSourceFileWithAnError) {
  copyExample("bad.zar");
  struct Case {
    const char* file;
    const char* message;
  } cases[] = {
      {"bad.zar", "bad.zar(3,9) : error c150: Syntax error\n"},
      {"missing.zar", "error c100: The file 'missing.zar' is not found\n"},
  };
  for (const Case& c : cases) {
    auto [out, status] = run({"/L:STAT-", c.file});
    EXPECT_EQ(out, "Compiling file '" + std::string(c.file) + "'\n" + c.message + "Compilation terminated with code 1\n");
    EXPECT_EQ(exitCode(status), 1);
  }
}

TEST_F(ZrkCompilerProgram, SyntaxOnly) {
  copyExample("bad.zar");
  writeFile("good.zar", "interface good\nend interface good\n");
  auto [out, status] = run({"/L:STAT-", "/SYNTAXONLY", "good.zar"});
  EXPECT_EQ(out, "Compiling file 'good.zar'\nCompilation terminated with code 0\n");
  EXPECT_EQ(exitCode(status), 0);
  auto [badOut, badStatus] = run({"/L:STAT-", "/SYNTAXONLY", "bad.zar"});
  EXPECT_NE(badOut.find("bad.zar(3,9) : error c150: Syntax error\n"), std::string::npos);
  EXPECT_EQ(exitCode(badStatus), 1);
}

TEST_F(ZrkCompilerProgram, StatisticsLineComesBeforeTheMessages) {
  copyExample("bad.zar");
  auto [out, status] = runWithStatistics({"bad.zar"});
  EXPECT_TRUE(std::regex_match(out, std::regex("Compiling file 'bad.zar'\n"
                                               "Compiled \\d+ lines in \\d+\\.\\d{3} sec \\(\\d+ lines per second\\)\n"
                                               "bad.zar\\(3,9\\) : error c150: Syntax error\n"
                                               "Compilation terminated with code 1\n")))
      << out;
}

TEST_F(ZrkCompilerProgram, StatisticsCountTheLinesOfTheWholeRun) {
  writeFile("a.zar", "interface a\nend interface a\n");
  auto [out, status] = runWithStatistics({"a.zar", "a.zar"});
  std::smatch first, second;
  ASSERT_TRUE(std::regex_search(out, first, std::regex("Compiled (\\d+) lines"))) << out;
  std::string rest = first.suffix();
  ASSERT_TRUE(std::regex_search(rest, second, std::regex("Compiled (\\d+) lines"))) << out;
  EXPECT_EQ(std::stoi(second[1]), 2 * std::stoi(first[1]));
}

TEST_F(ZrkCompilerProgram, IncludesOfTheExampleAndASecondMainFile) {
  for (const char* file : {"main.zar", "second.zar", "include/cycle.ph", "include/x/shape.ph"}) copyExample(file);
  auto [out, status] = run({"/L:STAT-", "/L:INCLUDE", "main.zar", "second.zar"});
  std::string dir = toUtf8(path::fromHostPath(folder.path().string()));
  EXPECT_EQ(out,
            "Compiling file 'main.zar'\n"
            "main.zar(3,10) : information c175: Include the file '" + dir + "\\include\\x\\shape.ph'\n"
            "main.zar(4,10) : information c175: Include the file '" + dir + "\\include\\cycle.ph'\n"
            "main.zar(5,10) : warning c241: File 'include\\x\\shape.ph' is already included\n"
            "        main.zar(3,10) : See also\n"
            "Compiling file 'second.zar'\n"
            "second.zar(3,10) : information c175: Include the file '" + dir + "\\include\\cycle.ph'\n"
            "Compilation terminated with code 0\n");
  EXPECT_EQ(exitCode(status), 0);
}

// Ctrl+C while the first of three files is being compiled: the first is
// completed, the others are skipped, exit code 2. The first file's
// diagnostic log is a pipe, so the compiler waits in the middle of that
// file until the test has sent the signal (a source may not be a pipe).
TEST_F(ZrkCompilerProgram, CtrlCStopsAfterTheCurrentFile) {
  for (const char* name : {"a.zar", "b.zar", "c.zar"})
    writeFile(name, "class x\nend class x\nimplement x\nend implement x\n");
  std::filesystem::create_directories(folder.file("obj"));
  ASSERT_EQ(mkfifo(folder.file("obj/a.diaglog").c_str(), 0600), 0);
  ChildProcess child({"/DIAG:LOG", "/OBJ:obj", "a.zar", "b.zar", "c.zar"}, environment(), folder.path().string());
  int reader = open(folder.file("obj/a.diaglog").c_str(), O_RDONLY);  // returns once the compiler opens the log
  ASSERT_GE(reader, 0);
  child.signal(SIGINT);
  char buffer[4096];
  while (read(reader, buffer, sizeof buffer) > 0) {
  }
  close(reader);
  auto [out, status] = child.finish();
  EXPECT_EQ(std::regex_replace(out, statisticsLine, ""), "Compiling file 'a.zar'\nCompilation terminated with code 2\n");
  EXPECT_EQ(exitCode(status), 2);
}

TEST_F(ZrkCompilerProgram, TheDevelopmentEnvironmentsListingReplacesAStaleOne) {
  copyExample("bad.zar");
  copyExample("main.zar");
  copyExample("include/x/shape.ph");
  copyExample("include/cycle.ph");
  writeFile("out.lst", "a listing of an earlier run");
  auto [out, status] = run({"/HXWLISTING:out.lst", "/LISTING:INCLUDE", "bad.zar", "main.zar"});
  EXPECT_EQ(out, "") << "no console lines";
  EXPECT_EQ(exitCode(status), 1);
  std::u16string listing = readTextFile(path::fromHostPath(folder.file("out.lst")));
  EXPECT_EQ(listing.rfind(u"\nclauses\nmodule(\"bad.zar\").\nmodule(\"main.zar\").\nerror(c7(\"bad.zar\",", 0), 0u)
      << toUtf8Lossy(listing);
  EXPECT_NE(listing.find(u"\nanyTerm(\"opt(\\\"/HXWLISTING:out.lst /LISTING:INCLUDE bad.zar main.zar\\\")\").\n"),
            std::u16string::npos)
      << toUtf8Lossy(listing);
  EXPECT_NE(listing.find(u"\ninclude(c7(\"main.zar\",3,10,"), std::u16string::npos)
      << toUtf8Lossy(listing);
  EXPECT_FALSE(std::filesystem::exists(folder.file("out.lst.tmp")));
}

TEST_F(ZrkCompilerProgram, TheMemoryDiagnosticWritesAProfileWithPhaseBookmarks) {
  writeFile("a.zar", "class a\nend class a\nimplement a\nend implement a\n");
  auto [out, status] = run({"/DIAG:MEMORY", "/L:STAT-", "a.zar"});
  EXPECT_EQ(exitCode(status), 0) << out;
  std::ifstream in(folder.file("ZRK7Compiler.zrkmp"), std::ios::binary);
  ASSERT_TRUE(in) << "the profile is written to the current directory";
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string bookmark;
  for (char ch : std::string("P01: Syntax Tree")) bookmark += {ch, '\0'};
  EXPECT_NE(bytes.find(bookmark), std::string::npos);
}

}  // namespace
}  // namespace zrk::compiler
