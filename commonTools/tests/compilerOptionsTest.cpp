#include "commonTools/compilerOptions.h"

#include <gtest/gtest.h>

#include "commonTools/tests/optionRecorder.h"

namespace zrk::compiler {
namespace {

using testing::OptionRecorder;

TEST(CompilerOptions, FreshObjectAnswersTheDefaults) {
  CompilerOptions o = CompilerOptions::newDefault({});
  EXPECT_TRUE(o.isCheckRange() && o.isCheckIntegralOverflow() && o.isCheckFacts() && o.isDebugLineNo());
  EXPECT_TRUE(o.isListingStatistics() && o.isListingMessage());
  EXPECT_TRUE(o.isOptimizeFinal() && o.isOptimizeTerms() && o.isOptimizeSize());
  EXPECT_FALSE(o.isCheckStack() || o.isCheckCCCC() || o.isListingNone() || o.isListingInclude());
  EXPECT_FALSE(o.isOptimizeStack() || o.isProfile() || o.isMinProfile() || o.isZar2c() || o.isHxwlisting());
  EXPECT_EQ(o.maxErrors(), 200u);
  EXPECT_EQ(o.maxWarnings(), 1000u);
  EXPECT_EQ(o.getGoalMode(), PredicateMode::pm_procedure);
  EXPECT_EQ(o.targetMachine(), targetTypes::MachineType::machine_X86);
  EXPECT_TRUE(o.coffExtension());
  ASSERT_EQ(o.values().warnings_fact.size(), 7u);
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(o.values().warnings_fact[i].number, defaultSuppressedWarnings[i]);
  EXPECT_FALSE(o.compilerBuildDateAndTime().empty());
}

TEST(CompilerOptions, TwoObjectsHaveIndependentDefaults) {
  CompilerOptions a = CompilerOptions::newDefault({});
  CompilerOptions b = CompilerOptions::newDefault({});
  a.parse(u"/W:507-");
  EXPECT_EQ(a.values().warnings_fact.size(), 8u);
  EXPECT_EQ(b.values().warnings_fact.size(), 7u);
}

TEST(CompilerOptions, NewDefaultDropsReportsSilently) {
  CompilerOptions o = CompilerOptions::newDefault({});
  o.parse(u"/unknown /MAXE:x");
  EXPECT_EQ(o.maxErrors(), 200u);
}

// Warnings by number and by name, with the three signs, the general values
// and the effective severity they give.
TEST(CompilerOptions, WarningSettingsAndEffectiveSeverity) {
  struct Case {
    const char16_t* commandLine;
    uint32_t number;
    Severity expected;
  };
  const Case cases[] = {
      {u"", 231, Severity::skipMessage},
      {u"", 1, Severity::warning},
      {u"/W:ASERROR", 1, Severity::error},
      {u"/W:ASERROR", 231, Severity::skipMessage},
      {u"/W:NO", 1, Severity::skipMessage},
      {u"/W:NOW", 1, Severity::skipMessage},
      {u"/W:ASE,ASW", 1, Severity::warning},
      {u"/W:UNUSEDV-", 507, Severity::skipMessage},
      {u"/W:-unusedvar", 507, Severity::skipMessage},
      {u"/W:UNUSEDENT*", 654, Severity::error},
      {u"/W:UNUSEDENT*", 662, Severity::error},
      {u"/W:UNUSEDENT*", 661, Severity::error},
      {u"/W:507-", 507, Severity::skipMessage},
      {u"/W:-507", 507, Severity::skipMessage},
      {u"/W:507*", 507, Severity::error},
      {u"/W:231+", 231, Severity::warning},
      {u"/W:INITOBJECT", 657, Severity::warning},
      {u"/W:SCOPE*", 214, Severity::error},
      {u"/W:SCOPER*", 213, Severity::error},
      {u"/W:507-,507*", 507, Severity::error},
      {u"/W:NOTHING /W:507+", 507, Severity::warning},
  };
  for (const Case& c : cases) {
    OptionRecorder r;
    CompilerOptions o = r.parse(c.commandLine);
    EXPECT_EQ(o.getWarningKind(c.number), c.expected) << std::string(c.commandLine, c.commandLine + std::char_traits<char16_t>::length(c.commandLine)) << " " << c.number;
    EXPECT_TRUE(r.reports.empty());
  }
}

TEST(CompilerOptions, LaterWarningForTheSameNumberReplacesTheEntryAtTheEnd) {
  OptionRecorder r;
  CompilerOptions o = r.parse(u"/W:231* /W:507- /W:231+");
  const auto& w = o.values().warnings_fact;
  EXPECT_EQ(std::count_if(w.begin(), w.end(), [](const WarningSetting& s) { return s.number == 231; }), 1);
  EXPECT_EQ(w.back(), (WarningSetting{231, Severity::warning}));
}

TEST(CompilerOptions, BadWarningItemsAreReported) {
  struct Case {
    const char16_t* commandLine;
    const char16_t* report;
  };
  const Case cases[] = {
      {u"/W:+", u"value:+|WARNINGS|1"},
      {u"/W:ASERROR-", u"value:ASERROR-|WARNINGS|1"},
      {u"/W:0", u"value:warning(\"0\",0,warning)|WARNINGS|0"},
      {u"/W:XYZ", u"value:XYZ|WARNINGS|1"},
  };
  for (const Case& c : cases) {
    OptionRecorder r;
    r.parse(c.commandLine);
    ASSERT_EQ(r.reports.size(), 1u);
    EXPECT_EQ(r.reports[0], c.report);
  }
}

// Both callbacks hand over the object's cursor: none while nothing set one
// (the command line), the given place once it is set (option text of a
// source directive), none again after it is cleared.
TEST(CompilerOptions, ReportsCarryTheCursorOpt) {
  std::vector<std::optional<syntax::shortCursor>> seen;
  CompilerOptions o = CompilerOptions::initCallBack(
      {}, [&](const std::optional<syntax::shortCursor>& at, std::u16string_view) { seen.push_back(at); },
      [&](const std::optional<syntax::shortCursor>& at, std::u16string_view, std::u16string_view, bool) {
        seen.push_back(at);
      });
  syntax::inputSourceFiles files;
  const syntax::inputSourceFile* file = files.create(u"d.zar", u"d.zar");
  const syntax::shortCursor directive{file, syntax::packCursor(4, 2), syntax::packCursor(4, 20)};
  o.parseText(u"/nosuchoption");
  o.cursorOpt(directive);
  o.parseText(u"/nosuchoption /W:XYZ");
  o.cursorOpt(std::nullopt);
  o.parseText(u"/W:XYZ");
  EXPECT_EQ(seen, (std::vector<std::optional<syntax::shortCursor>>{std::nullopt, directive, directive, std::nullopt}));
}

// Assigners through the parser: each row a command line and the check that
// must hold afterwards, with the reports expected.
TEST(CompilerOptions, AssignersThroughTheParser) {
  struct Case {
    const char16_t* commandLine;
    bool (*holds)(const CompilerOptions&);
    std::vector<std::u16string> reports;
  };
  const Case cases[] = {
      {u"/C:ALL", [](const CompilerOptions& o) { return o.isCheckStack() && o.isCheckCCCC() && o.isCheckRange(); }, {}},
      {u"/NOC", [](const CompilerOptions& o) { return !o.isCheckRange() && !o.isCheckFacts() && !o.isCheckIntegralOverflow(); }, {}},
      {u"/C:RANGE-", [](const CompilerOptions& o) { return !o.isCheckRange() && o.isCheckFacts(); }, {}},
      {u"/C:-RANGE", [](const CompilerOptions& o) { return !o.isCheckRange(); }, {}},
      {u"/C:RANGE,,STACK", [](const CompilerOptions& o) { return o.isCheckStack(); }, {u"value:|CHECK|1"}},
      {u"/C:RANGE:x", [](const CompilerOptions& o) { return o.isCheckRange(); }, {u"value:RANGE:x|CHECK|1"}},
      {u"/C:OFF-", [](const CompilerOptions& o) { return o.isCheckStack(); }, {}},
      {u"/O:ALL", [](const CompilerOptions& o) { return o.isOptimizeFinal() && !o.isOptimizeStack() && !o.optimizeStrings(); }, {}},
      {u"/O:NONE", [](const CompilerOptions& o) { return !o.isOptimizeFinal() && !o.isOptimizeSize() && !o.isOptimizeTerms(); }, {}},
      {u"/O:ALL,FINAL", [](const CompilerOptions& o) { return o.isOptimizeFinal(); }, {u"value:ALL,FINAL|OPTIMIZE|1"}},
      {u"/DEB:FULL", [](const CompilerOptions& o) { return o.debugFull() && o.isDebugLineNo(); }, {}},
      {u"/DEB:FULL-", [](const CompilerOptions& o) { return !o.debugFull() && o.isDebugLineNo(); }, {}},
      {u"/DEB", [](const CompilerOptions& o) { return !o.debugFull(); }, {u"value:|DEBUG|1"}},
      {u"/NODEB", [](const CompilerOptions& o) { return !o.debugFull() && !o.isDebugLineNo(); }, {}},
      {u"/NOL /L:INCLUDE", [](const CompilerOptions& o) { return o.isListingInclude() && !o.isListingNone() && !o.isListingStatistics(); }, {}},
      {u"/NOL /L:MIN-", [](const CompilerOptions& o) { return o.isListingNone(); }, {}},
      {u"/L:ERRORTEXT", [](const CompilerOptions& o) { return o.isListingTextWithError(); }, {}},
      {u"/GOAL:DET", [](const CompilerOptions& o) { return o.getGoalMode() == PredicateMode::pm_determ; }, {}},
      {u"/VER", [](const CompilerOptions& o) { return o.isShowVersion(); }, {}},
      {u"/VER:OFF", [](const CompilerOptions& o) { return !o.isShowVersion(); }, {}},
      {u"/VER /VER:OFF-", [](const CompilerOptions& o) { return o.isShowVersion(); }, {}},
      {u"/H:x", [](const CompilerOptions& o) { return !o.isHelp(); }, {u"option:HELP Unexpected parameter :x"}},
      {u"/PROFILE:min", [](const CompilerOptions& o) { return o.isMinProfile() && !o.isProfile(); }, {}},
      {u"/PROFILE:max", [](const CompilerOptions& o) { return !o.isMinProfile(); }, {u"value:max|PROFILE|0"}},
      {u"/ZAR2C:c:\\out", [](const CompilerOptions& o) { return o.getZar2cDirectory() == u"c:\\out"; }, {}},
      {u"/ZAR2C:dir /ZAR2C:OFF", [](const CompilerOptions& o) { return o.isZar2c(); }, {}},
      {u"/MAXE:0", [](const CompilerOptions& o) { return o.maxErrors() == 0; }, {}},
      {u"/MAXE:4294967295", [](const CompilerOptions& o) { return o.maxErrors() == 4294967295u; }, {}},
      {u"/MAXE:4294967296", [](const CompilerOptions& o) { return o.maxErrors() == 200; }, {u"value:4294967296|MAXERRORS|0"}},
      {u"/MAXE:+5", [](const CompilerOptions& o) { return o.maxErrors() == 200; }, {u"value:+5|MAXERRORS|0"}},
      {u"/MAXE:", [](const CompilerOptions& o) { return o.maxErrors() == 200; }, {u"value:|MAXERRORS|0"}},
      {u"/MAXW:3", [](const CompilerOptions& o) { return o.maxWarnings() == 3; }, {}},
      {u"/MACH:X64", [](const CompilerOptions& o) { return o.targetMachine() == targetTypes::MachineType::machine_X64; }, {}},
      {u"/MACH:x64", [](const CompilerOptions& o) { return o.targetMachine() == targetTypes::MachineType::machine_X64; }, {}},
      {u"/MACH:arm", [](const CompilerOptions& o) { return o.targetMachine() == targetTypes::MachineType::machine_X86; }, {u"value:arm|MACHINE|0"}},
      {u"/OB:\"my dir\"", [](const CompilerOptions& o) { return o.objectDirectory() == u"my dir"; }, {}},
      {u"/OBJECTFILE:c:\\obj\\a.obj", [](const CompilerOptions& o) { return o.objectDirectory() == u"c:\\obj"; }, {}},
      {u"/OB:NUL", [](const CompilerOptions& o) { return !o.isGoodObjectDirectory(); }, {}},
      {u"/I:a;\"b c\"", [](const CompilerOptions& o) { return o.getIncludeDirectories() == std::vector<std::u16string>{u"a", u"b c"}; }, {}},
      {u"/I", [](const CompilerOptions& o) { return o.getIncludeDirectories() == std::vector<std::u16string>{u""}; }, {}},
      {u"/HXWLISTING:a.lst;tube /HXWLISTING:tube2", [](const CompilerOptions& o) { return o.hxwlisting() == u"a.lst" && o.ideCommunication() == u"tube2"; }, {}},
      {u"/REDIRECT:x;y;z", [](const CompilerOptions& o) { return o.redirect(u"x") == u"y" && o.redirect(u"X") == u"X" && o.redirect(u"z") == u"z"; }, {}},
      {u"/REDIRECT:a;b;a;c", [](const CompilerOptions& o) { return o.redirect(u"a") == u"b"; }, {}},
      {u"/IDEVAR:ZarDir=c:\\dir;zardir=d:\\dir", [](const CompilerOptions& o) { return o.values().ideVariable_nd == std::vector<IdeVariable>{{u"zardir", u"zardir", u"d:\\dir"}}; }, {}},
      {u"/IDEVAR:A=\"x y\"", [](const CompilerOptions& o) { return o.values().ideVariable_nd.at(0).value == u"x y"; }, {}},
      {u"/IDEVAR:A=", [](const CompilerOptions& o) { return o.values().ideVariable_nd.empty(); }, {u"value:A=|IDEVARIABLES|0"}},
      {u"/IDEVAR:1A=x", [](const CompilerOptions& o) { return o.values().ideVariable_nd.empty(); }, {u"value:1A=x|IDEVARIABLES|0"}},
      {u"/WEAKT", [](const CompilerOptions& o) { return o.weakTypeCheck(); }, {}},
      {u"/COFFEXT:OFF", [](const CompilerOptions& o) { return !o.coffExtension(); }, {}},
      {u"/DIAG:CSV", [](const CompilerOptions& o) { return o.isDiagnosticTimeCSV(); }, {}},
      {u"/LISTINGF:out.txt", [](const CompilerOptions& o) { return o.getListingFile() == u"out.txt"; }, {}},
  };
  for (const Case& c : cases) {
    OptionRecorder r;
    CompilerOptions o = r.parse(c.commandLine);
    std::string line(c.commandLine, c.commandLine + std::char_traits<char16_t>::length(c.commandLine));
    EXPECT_TRUE(c.holds(o)) << line;
    EXPECT_EQ(r.reports, c.reports) << line;
  }
}

TEST(CompilerOptions, CheckModeRefusesTheProjectsOwnOptions) {
  OptionRecorder r;
  CompilerOptions o = r.make();
  o.ideCheckMode(true);
  o.parse(u"/I:x /OB:o /OBJECTFILE:o\\a /DEBUGD:d /DEBUGFILE:d\\a /MACH:x64 src.zar");
  EXPECT_EQ(r.reports.size(), 7u);
  EXPECT_EQ(r.reports.back(), u"option:src.zar");
  EXPECT_EQ(o.filesCount(), 0u);
  EXPECT_TRUE(o.getSourceFileNames().empty());
}

TEST(CompilerOptions, HelpAndVersionOutput) {
  struct Case {
    const char16_t* commandLine;
    const char16_t* output;
  };
  const Case cases[] = {
      {u"", u"usage\n"},     {u"   ", u"usage\n"}, {u"/?", u"usage\n"}, {u"/H a.zar", u"usage\n"},
      {u"/C:ALL", u"usage\n"}, {u"a.zar", u""},
  };
  for (const Case& c : cases) {
    OptionRecorder r;
    CompilerOptions o = r.parse(c.commandLine);
    StringOutput out;
    o.helpAndVer(out);
    EXPECT_EQ(out.text(), c.output);
  }
  OptionRecorder r;
  CompilerOptions o = r.parse(u"/VER a.zar");
  StringOutput out;
  o.helpAndVer(out);
  EXPECT_NE(out.text().find(u"; Build Time: "), std::u16string::npos);
  EXPECT_EQ(out.codePage(), codePageAnsi);
  CompilerOptions unicode = r.parse(u"/L:UNICODE");
  unicode.helpAndVer(out);
  EXPECT_EQ(out.codePage(), codePageUtf8);
}

}  // namespace
}  // namespace zrk::compiler
