// Saving and restoring the option values, and the options of source
// directives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commonTools/compilerOptions.h"
#include "foundation/ustring.h"

namespace zrk::compiler {
namespace {

// Options whose callbacks record each report with the line of its cursor
// (0 without one).
struct Recorder {
  std::vector<std::pair<uint32_t, std::u16string>> reports;
  CompilerOptions make(std::u16string_view commandLine) {
    auto line = [](const std::optional<syntax::shortCursor>& c) { return c ? syntax::lineOf(c->start) : 0u; };
    CompilerOptions o = CompilerOptions::initCallBack(
        [] { return std::u16string(); },
        [this, line](const std::optional<syntax::shortCursor>& c, std::u16string_view text) {
          reports.push_back({line(c), std::u16string(text)});
        },
        [this, line](const std::optional<syntax::shortCursor>& c, std::u16string_view value, std::u16string_view,
                     bool) { reports.push_back({line(c), std::u16string(value)}); });
    o.parse(commandLine);
    return o;
  }
};

syntax::shortCursor directiveAt(uint32_t line) { return {nullptr, syntax::packCursor(line, 1), syntax::packCursor(line, 9)}; }

TEST(OptionSaving, ADirectiveLastsUntilRestore) {
  Recorder r;
  CompilerOptions o = r.make(u"/I:inc a.zar b.zar");
  OptionValues before = o.values();
  o.restore();  // nothing kept: nothing happens
  EXPECT_EQ(o.values(), before);
  o.expand(directiveAt(3), u"  /CHECK:STACK ");
  EXPECT_TRUE(o.isCheckStack());
  o.expand(directiveAt(4), u"/OPTIMIZE:STACK /MAXERRORS:5");
  EXPECT_TRUE(o.isOptimizeStack() && o.isCheckStack());
  EXPECT_EQ(o.maxErrors(), 5u);
  o.restore();
  EXPECT_EQ(o.values(), before) << "the state before the first directive";
  EXPECT_FALSE(o.isCheckStack());
  EXPECT_TRUE(r.reports.empty());
}

TEST(OptionSaving, ABlankDirectiveSavesNothing) {
  Recorder r;
  CompilerOptions o = r.make(u"");
  o.expand(directiveAt(1), u" \t ");
  o.parse(u"/CHECK:STACK");  // not a directive: no restore undoes it
  o.restore();
  EXPECT_TRUE(o.isCheckStack());
}

TEST(OptionSaving, OptionsNotAllowedInDirectivesAreReportedAtTheDirective) {
  Recorder r;
  CompilerOptions o = r.make(u"a.zar");
  o.expand(directiveAt(7), u"/INCLUDE:x /LISTING:ALL other.zar @opts.txt /CHECK:STACK /nosuch");
  EXPECT_TRUE(o.getIncludeDirectories().empty());
  EXPECT_EQ(o.getSourceFileNames(), std::vector<std::u16string>{u"a.zar"});
  EXPECT_TRUE(o.isCheckStack()) << "the allowed option still applies";
  std::vector<std::pair<uint32_t, std::u16string>> expected = {
      {7, u"INCLUDE:x"}, {7, u"LISTING:ALL"}, {7, u"other.zar"}, {7, u"opts.txt"}, {7, u"nosuch"}};
  ASSERT_EQ(r.reports.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(r.reports[i].first, 7u);
    EXPECT_NE(r.reports[i].second.find(expected[i].second), std::u16string::npos) << toUtf8Lossy(r.reports[i].second);
  }
  o.parse(u"/W:507-");
  EXPECT_EQ(r.reports.size(), expected.size()) << "outside a directive no cursor";
}

TEST(OptionSaving, AWarningSwitchedOffByADirectiveLastsForTheFile) {
  Recorder r;
  CompilerOptions o = r.make(u"/W:507-");
  std::vector<WarningSetting> before = o.values().warnings_fact;
  ASSERT_EQ(o.getWarningKind(214), Severity::warning);
  o.expand(directiveAt(2), u"/WARNINGS:SCOPE-");
  EXPECT_EQ(o.getWarningKind(214), Severity::skipMessage);
  o.restore();
  EXPECT_EQ(o.getWarningKind(214), Severity::warning);
  EXPECT_EQ(o.values().warnings_fact, before) << "the same entries in the same order";
}

TEST(OptionSaving, SaveConvertsTheThreeDirectoriesOnly) {
  Recorder r;
  CompilerOptions o = r.make(u"/I:inc\\a /I:lib /OBJECTDIR:obj /DEBUGDIR:dbg /ZAR2C:hdr /REDIRECT:a=b");
  StringOutput out;
  o.save(out, [](std::u16string_view s) {
    std::u16string upper(s);
    for (char16_t& c : upper)
      if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
    return upper;
  });
  EXPECT_EQ(o.getIncludeDirectories(), (std::vector<std::u16string>{u"INC\\A", u"LIB"}));
  EXPECT_EQ(o.objectDirectory(), u"OBJ");
  EXPECT_EQ(o.getDebugDirectory(), u"DBG");
  EXPECT_EQ(o.getZar2cDirectory(), u"hdr");
  const std::u16string& text = out.text();
  EXPECT_TRUE(text.starts_with(u"\nclauses\ncheckRANge(true).\ncheckINTegraloverflow(true).\n")) << toUtf8Lossy(text);
  for (std::u16string_view line : {u"\nincludeDir_fact(\"INC\\\\A\").\nincludeDir_fact(\"LIB\").\n",
                                   u"\nwarnings_fact(231,skipMessage).\n", u"\ngoalMode(pm_procedure).\n",
                                   u"\nobjectDirectory(\"OBJ\").\n", u"\nzar2cDir(\"hdr\").\n",
                                   u"\nprofile(prof_OFF).\n", u"\ntargetMachine(machine_X86).\n"})
    EXPECT_NE(text.find(line), std::u16string::npos) << toUtf8Lossy(line) << "\n" << toUtf8Lossy(text);
  StringOutput again;
  o.save(again, [](std::u16string_view s) { return std::u16string(s); });
  EXPECT_EQ(again.text(), text) << "the same values give the same text";
}

}  // namespace
}  // namespace zrk::compiler
