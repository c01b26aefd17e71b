#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <regex>

#include "foundation/ustring.h"
#include "linker/buildDate.h"
#include "linker/linkRun.h"
#include "linker/optionPasses.h"
#include "platform/consoleControl.h"
#include "linker/responseFile.h"
#include "linker/tests/linkRunHarness.h"

namespace zrk::link {
namespace {

using testing::LinkOutcome;
using testing::runLinkWith;
using testing::ScratchDirectory;

std::string withoutBanner(const std::string& out) {
  return std::regex_replace(out, std::regex(testing::bannerPattern), "");
}

TEST(CommandLine, NoArgumentsPrintsBannerAndUsage) {
  LinkOutcome outcome = runLinkWith({});
  EXPECT_EQ(outcome.result, 0);
  std::smatch match;
  ASSERT_TRUE(std::regex_search(outcome.out, match, std::regex(std::string("^") + testing::bannerPattern)));
  std::string usage = match.suffix();
  EXPECT_EQ(std::count(usage.begin(), usage.end(), '\n'), 22);
  EXPECT_EQ(usage.substr(0, 48), "\nUsage: zrkLink [<argument>] [<argument>] ...\n\nA");
  EXPECT_NE(usage.find("   -machine:{x86|x64}\tgenerate 32bit or 64bit target (default 'x86')\n"), std::string::npos);
}

struct FatalCase {
  std::vector<std::string> arguments;
  std::string message;
};

TEST(CommandLine, OptionErrorsAreFatalAndNameTheArgument) {
  const FatalCase cases[] = {
      {{"-TDD"}, "Fatal error 2510: Invalid target specification '-TDD'\n"},
      {{"-TDC"}, "Fatal error 2511: Unsupported target specification '-TDC'\n"},
      {{"-TNC"}, "Fatal error 2510: Invalid target specification '-TNC'\n"},
      {{"-TX"}, "Fatal error 2510: Invalid target specification '-TX'\n"},
      {{"-TPX"}, "Fatal error 2510: Invalid target specification '-TPX'\n"},
      {{"-machine:x64", "-TNE"}, "Fatal error 2510: Invalid target specification '-TNE'\n"},
      {{"-TD", "-dll"}, "Fatal error 2510: Invalid target specification '-dll'\n"},
      {{"-b0"}, "Fatal error 2512: Invalid command-line argument '-b0'\n"},
      {{"-bFFFFFFFF"}, "Fatal error 2512: Invalid command-line argument '-bFFFFFFFF'\n"},
      {{"-base:12G"}, "Fatal error 2512: Invalid command-line argument '-base:12G'\n"},
      {{"-Mapfoo"}, "Fatal error 2512: Invalid command-line argument '-Mapfoo'\n"},
      {{"-Map:"}, "Fatal error 2512: Invalid command-line argument '-Map:'\n"},
      {{"-s0"}, "Fatal error 2512: Invalid command-line argument '-s0'\n"},
      {{"-s12k"}, "Fatal error 2512: Invalid command-line argument '-s12k'\n"},
      {{"-Entry:"}, "Fatal error 2512: Invalid command-line argument '-Entry:'\n"},
      {{"-out:"}, "Fatal error 2512: Invalid command-line argument '-out:'\n"},
      {{"-implib:"}, "Fatal error 2512: Invalid command-line argument '-implib:'\n"},
      {{"-debugx"}, "Fatal error 2512: Invalid command-line argument '-debugx'\n"},
      {{"-errorreport:"}, "Fatal error 2512: Invalid command-line argument '-errorreport:'\n"},
      {{"-machine:arm"}, "Fatal error 2512: Invalid command-line argument '-machine:arm'\n"},
      {{"-WX"}, "Fatal error 2512: Invalid command-line argument '-WX'\n"},
      {{"-SFOO"}, "Fatal error 2512: Invalid command-line argument '-SFOO'\n"},
      {{"-S4x"}, "Fatal error 2512: Invalid command-line argument '-S4x'\n"},
      {{"-SGUI:4.0x"}, "Fatal error 2512: Invalid command-line argument '-SGUI:4.0x'\n"},
      {{"-U1.2.3"}, "Fatal error 2512: Invalid command-line argument '-U1.2.3'\n"},
      {{"-I"}, "Fatal error 2512: Invalid command-line argument '-I'\n"},
      {{"-65"}, "Fatal error 2512: Invalid command-line argument '-65'\n"},
      {{"-x"}, "Fatal error 2512: Invalid command-line argument '-x'\n"},
      {{"/nonexistent-option"}, "Fatal error 2512: Invalid command-line argument '/nonexistent-option'\n"},
      {{"missing.obj"}, "Fatal error 2506: Cannot open file 'missing.obj', errno=2 (No such file or directory). LastError:2\n"},
  };
  ScratchDirectory dir;
  for (const FatalCase& c : cases) {
    LinkOutcome outcome = runLinkWith(c.arguments);
    EXPECT_EQ(outcome.result, 1) << c.arguments[0];
    EXPECT_EQ(withoutBanner(outcome.out), c.message) << c.arguments[0];
  }
}

// The settings that the option passes leave for a command line.
LinkSettings parsed(const std::vector<std::string>& arguments) {
  OutputWriters writers({[](std::string_view) {}, [](std::string_view) {}});
  Reporter reporter(writers, u"");
  LinkSettings settings;
  std::vector<std::u16string> wide;
  for (const std::string& a : arguments) wide.push_back(fromUtf8(a));
  parseOptions(wide, settings, reporter, writers);
  applyTargetDefaults(settings);
  return settings;
}

TEST(CommandLine, AcceptedOptionsSetTheSettings) {
  EXPECT_EQ(parsed({}).targetKind, TargetKind::pe);
  EXPECT_EQ(parsed({}).imageBase, 0x400000u);
  EXPECT_EQ(parsed({}).stackSize, 0x100000u);
  EXPECT_TRUE(parsed({"-DLL"}).library);
  EXPECT_EQ(parsed({"-DLL"}).targetKind, TargetKind::pe);
  EXPECT_TRUE(parsed({"-TPD"}).library);
  EXPECT_EQ(parsed({"-machine:x64"}).imageBase, 0x140000000u);
  EXPECT_EQ(parsed({"-64", "-dll"}).imageBase, 0x180000000u);
  EXPECT_EQ(parsed({"-b"}).imageBase, 0x100000u);
  EXPECT_EQ(parsed({"-base:10000000"}).imageBase, 0x10000000u);
  EXPECT_EQ(parsed({"-s0x20000"}).stackSize, 0x20000u);
  EXPECT_EQ(parsed({"-s0x10"}).stackSize, 0x10000u);  // below the minimum: ignored
  EXPECT_EQ(parsed({"-stack:0400000"}).stackSize, 0x20000u);  // octal
  EXPECT_EQ(parsed({"-Mfoo"}).mapName, u"foo");
  EXPECT_EQ(parsed({"-Map:bar.map"}).mapName, u"bar.map");
  EXPECT_EQ(parsed({"-m"}).mapRequests, 1);
  EXPECT_EQ(parsed({"-out:x.exe"}).outputName, u"x.exe");
  EXPECT_EQ(parsed({"-Oy.exe"}).outputName, u"y.exe");
  EXPECT_EQ(parsed({"-Entry:start"}).entryName, "start");
  EXPECT_TRUE(parsed({"-Estart", "-E"}).entryName.empty());
  EXPECT_EQ(parsed({"-l"}).importLibraryKind, ImportLibraryKind::coff);
  EXPECT_EQ(parsed({"-Lx.lib"}).importLibraryName, u"x.lib");
  EXPECT_EQ(parsed({"-subsystem:console"}).subsystem, subsystemConsole);
  EXPECT_EQ(parsed({"-SGUI:5.1"}).subsystemMinor, 1);
  EXPECT_EQ(parsed({"-Snovio"}).subsystem, subsystemNoWindowApi);
  EXPECT_EQ(parsed({"-S6"}).subsystemMajor, 6);
  EXPECT_EQ(parsed({"-U2.3"}).imageMinor, 3);
  EXPECT_EQ(parsed({"-WIMU"}).reportFlags, 11u);
  EXPECT_EQ(parsed({"-dll", "-deffoo"}).debug, 0);  // other -d<text> is ignored
  EXPECT_EQ(parsed({"-Debug"}).debug, 1);
  EXPECT_EQ(parsed({"-C", "-C"}).caseInsensitive, 2);
  EXPECT_EQ(parsed({"-Ilib.lib"}).inputs.at(0).dictionaryModules, true);
}

TEST(CommandLine, SlashArgumentsAreFilesWhenTheyExist) {
  ScratchDirectory dir;
  dir.write("in.obj", "x");
  std::string absolute = (dir.path() / "in.obj").string();
  EXPECT_TRUE(isOptionArgument(u"/nologo"));
  EXPECT_FALSE(isOptionArgument(fromUtf8(absolute)));
  LinkSettings s = parsed({absolute, "/nologo", "-TPE"});
  ASSERT_EQ(s.inputs.size(), 1u);
  EXPECT_EQ(s.inputs[0].name, fromUtf8(absolute));
}

// A mistyped path must never be read as an option: "/data/b.o" would drop
// the input (read as -d...), "/opt/x.o" write the image to "pt/x.o",
// "/etc/missing.o" send every message to "tc/missing.o".
TEST(CommandLine, SlashPathsAreFilesWhetherTheyExistOrNot) {
  ScratchDirectory dir;
  dir.write("a.obj", testing::startObject());
  const std::string missing = (dir.path() / "no-such-folder" / "b.o").string();
  for (const std::string& path : {missing, std::string("/data/b.o"), std::string("/opt/x.o"), std::string("/etc/missing.o")}) {
    if (std::filesystem::exists(path)) continue;
    EXPECT_FALSE(isOptionArgument(fromUtf8(path))) << path;
    LinkOutcome outcome = runLinkWith({"-Entry:_start", "a.obj", path});
    EXPECT_EQ(outcome.result, 1) << path;
    EXPECT_EQ(withoutBanner(outcome.out), "Fatal error 2506: Cannot open file '" + path +
                                              "', errno=2 (No such file or directory). LastError:2\n");
    EXPECT_FALSE(dir.exists("out.exe")) << path;
    EXPECT_FALSE(dir.exists("pt")) << path;
    EXPECT_FALSE(dir.exists("tc")) << path;
  }
  // Options keep their slash form, also with a path after their colon.
  EXPECT_TRUE(isOptionArgument(u"/out:c:/folder/x.exe"));
  EXPECT_TRUE(isOptionArgument(u"/Entry:_start"));
  EXPECT_EQ(parsed({"/out:c:/folder/x.exe"}).outputName, u"c:/folder/x.exe");
}

TEST(CommandLine, QuietOptionsNeverReachThePasses) {
  ScratchDirectory dir;
  for (const char* quiet : {"-q", "-Q", "-quiet", "-nologo", "/nologo"}) {
    LinkOutcome outcome = runLinkWith({quiet, "missing.obj"});
    EXPECT_EQ(outcome.out.rfind("Fatal error 2506", 0), 0u) << quiet;
  }
}

TEST(Messages, BannerPrecedesOnlyTheFirstMessage) {
  ScratchDirectory dir;
  dir.write("a.obj", testing::startObject());
  LinkOutcome outcome = runLinkWith({"-Entry:_start", "a.obj", "./a.obj", (dir.path() / "a.obj").string()});
  EXPECT_EQ(outcome.result, 0);
  EXPECT_TRUE(std::regex_match(outcome.out, std::regex(std::string(testing::bannerPattern) +
                                                       "Warning 2564: File './a.obj' Include twice"
                                                       "Warning 2564: File '.*/a.obj' Include twice")))
      << outcome.out;
}

TEST(Messages, QuietRunPrintsNoBanner) {
  ScratchDirectory dir;
  dir.write("a.obj", testing::startObject());
  EXPECT_EQ(runLinkWith({"-q", "-Entry:_start", "a.obj", "a.obj"}).out, "Warning 2564: File 'a.obj' Include twice");
}

TEST(Messages, DashESendsMessagesToStandardError) {
  ScratchDirectory dir;
  LinkOutcome outcome = runLinkWith({"-e", "-x"});
  EXPECT_TRUE(std::regex_match(outcome.out, std::regex(testing::bannerPattern)));
  EXPECT_EQ(outcome.err, "Fatal error 2512: Invalid command-line argument '-x'\n");
}

TEST(Messages, ErrorReportFileHoldsThisRunsMessages) {
  ScratchDirectory dir;
  dir.write("report.txt", "stale");
  dir.write("a.obj", testing::startObject());
  LinkOutcome quiet = runLinkWith({"-errorreport:report.txt", "-TPE", "-Entry:_start", "a.obj"});
  EXPECT_EQ(quiet.result, 0);
  EXPECT_FALSE(dir.exists("report.txt"));  // deleted at once, nothing printed
  LinkOutcome failing = runLinkWith({"-ErrorReport:report.txt", "-x"});
  EXPECT_EQ(failing.result, 1);
  EXPECT_EQ(dir.read("report.txt"), "Fatal error 2512: Invalid command-line argument '-x'\n");
  EXPECT_TRUE(std::regex_match(failing.out, std::regex(testing::bannerPattern)));
}

TEST(Messages, UnopenableReportFileFallsBackToStandardOutput) {
  ScratchDirectory dir;
  LinkOutcome outcome = runLinkWith({"-errorreport:no-such-folder/report.txt", "-x"});
  EXPECT_EQ(outcome.result, 1);
  EXPECT_EQ(withoutBanner(outcome.out),
            "Fatal error 2505: Cannot create file 'no-such-folder/report.txt', errno=2 (No such file or directory). "
            "LastError:2\n");
}

TEST(Messages, RawOutputWritesUtf16CodeUnits) {
  ScratchDirectory dir;
  LinkOutcome outcome = runLinkWith({"-V", "-x\xC3\xA9"});
  std::u16string expected = u"Fatal error 2512: Invalid command-line argument '-x\u00e9'\n";
  std::string bytes;
  for (char16_t unit : expected) bytes += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
  ASSERT_GT(outcome.out.size(), bytes.size());
  EXPECT_EQ(outcome.out.substr(outcome.out.size() - bytes.size()), bytes);
  EXPECT_EQ(outcome.out.substr(0, 4), std::string("Z\0a\0", 4));  // the banner is raw too

  LinkOutcome toFile = runLinkWith({"-Vraw.txt", "-q", "-x"});
  EXPECT_EQ(toFile.out, "");
  EXPECT_EQ(dir.read("raw.txt").substr(0, 6), std::string("F\0a\0t\0", 6));
}

struct SplitCase {
  std::u16string text;
  std::vector<std::u16string> arguments;
};

TEST(ResponseFiles, SplittingRules) {
  const SplitCase cases[] = {
      {u"a b\n c", {u"a", u"b", u"c"}},
      {u"# comment\na", {u"a"}},
      {u"x\n#comment line\ny", {u"x", u"y"}},
      {u"x\n # x", {u"x", u"#", u"x"}},  // not in the first column: two arguments
      {u"a#b", {u"a#b"}},
      {u"\"a b\"c 'd\"e'", {u"a bc", u"d\"e"}},
      {u"''", {u""}},
  };
  OutputWriters writers({[](std::string_view) {}, [](std::string_view) {}});
  Reporter reporter(writers, u"");
  for (const SplitCase& c : cases) EXPECT_EQ(splitResponseText(c.text, u"r", reporter), c.arguments) << toUtf8(c.text);
}

TEST(ResponseFiles, ExpandInPlaceAndReportTheirErrors) {
  ScratchDirectory dir;
  dir.write("args.rsp", "-TDD\n");
  EXPECT_EQ(withoutBanner(runLinkWith({"-Fargs.rsp"}).out), "Fatal error 2510: Invalid target specification '-TDD'\n");
  dir.write("open.rsp", "-out:\"a b\n\"");
  EXPECT_EQ(withoutBanner(runLinkWith({"/fopen.rsp"}).out),
            "Fatal error 2554: Syntax error in response file 'open.rsp' - literal string is not terminated\n");
  dir.write("long.rsp", std::string(512, 'x'));
  EXPECT_EQ(withoutBanner(runLinkWith({"-Flong.rsp"}).out),
            "Fatal error 2508: Response file 'long.rsp' contains too long line\n");
  dir.write("ok.rsp", std::string(511, 'x'));
  EXPECT_NE(withoutBanner(runLinkWith({"-Fok.rsp"}).out).find("2506"), std::string::npos);  // read as an input
  // UTF-16 with a byte-order mark; the nested -F is not expanded.
  std::u16string wide = u"-q -x\u00e9 -Fother";
  std::string bytes = "\xFF\xFE";
  for (char16_t unit : wide) bytes += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
  dir.write("wide.rsp", bytes);
  EXPECT_EQ(runLinkWith({"-Fwide.rsp"}).out, "Fatal error 2512: Invalid command-line argument '-x\xC3\xA9'\n");
  EXPECT_EQ(withoutBanner(runLinkWith({"-Fnone.rsp"}).out),
            "Fatal error 2506: Cannot open file 'none.rsp', errno=2 (No such file or directory). LastError:2\n");
}

TEST(Interruption, SignalEndsTheRunWithProcessInterrupted) {
  ScratchDirectory dir;
  dir.write("a.obj", testing::startObject());
  zrk::platform::consoleControl::addHandler(zrk::platform::consoleControl::SecondRequest::isIgnored);
  std::raise(SIGINT);
  EXPECT_EQ(zrk::platform::consoleControl::requestCount(), 1u);
  std::raise(SIGINT);  // now ignored
  EXPECT_EQ(zrk::platform::consoleControl::requestCount(), 1u);
  LinkOutcome outcome = runLinkWith({"a.obj"});
  EXPECT_EQ(outcome.result, 2);
  EXPECT_EQ(exitCodeOf(outcome.result), 1);
  EXPECT_EQ(withoutBanner(outcome.out), "Process interrupted\n");
  LinkOutcome quiet = runLinkWith({"-q", "a.obj"});
  EXPECT_EQ(quiet.out, "");
  EXPECT_EQ(exitCodeOf(quiet.result), 1);
  zrk::platform::consoleControl::addHandler(zrk::platform::consoleControl::SecondRequest::isIgnored);
}

// Every file is read through the same reader, which looks at the request
// before and while it reads: a shut-down request (SIGTERM) ends the run at
// the next file read, whatever kind of file it is, before what the file
// holds (here a bad option, a syntax error) is looked at.
TEST(Interruption, EveryFileReadLooksAtTheRequest) {
  ScratchDirectory dir;
  dir.write("args.rsp", "-TDD\n");
  dir.write("m.def", "name app\n");
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{"-Fargs.rsp"}, {"m.def"}}) {
    zrk::platform::consoleControl::addHandler(zrk::platform::consoleControl::SecondRequest::isIgnored);
    std::raise(SIGTERM);
    LinkOutcome outcome = runLinkWith(arguments);
    EXPECT_EQ(outcome.result, 2) << arguments[0];
    EXPECT_EQ(withoutBanner(outcome.out), "Process interrupted\n") << arguments[0];
  }
  zrk::platform::consoleControl::addHandler(zrk::platform::consoleControl::SecondRequest::isIgnored);
}

TEST(Banner, BuildDateText) {
  EXPECT_EQ(buildDateText("Jul  9 2014", "15:42:26"), u"2014-07-09  15:42:26");
  EXPECT_EQ(buildDateText("Dec 31 1999", "00:00:01"), u"1999-12-31  00:00:01");
}

TEST(Numbers, ReadLikeTheCLibrary) {
  EXPECT_EQ(wholeNumber(u"0x1F"), 31u);
  EXPECT_EQ(wholeNumber(u"017"), 15u);
  EXPECT_EQ(wholeNumber(u"0"), 0u);
  EXPECT_EQ(wholeNumber(u"12"), 12u);
  EXPECT_FALSE(wholeNumber(u"0x"));
  EXPECT_FALSE(wholeNumber(u"08"));
  EXPECT_FALSE(wholeNumber(u"99999999999999999999"));
  EXPECT_FALSE(wholeNumber(u""));
}

}  // namespace
}  // namespace zrk::link
