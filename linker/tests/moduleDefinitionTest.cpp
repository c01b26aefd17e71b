#include "linker/moduleDefinition.h"

#include <gtest/gtest.h>

#include "linker/linkContext.h"

namespace zrk::link {
namespace {

struct DefinitionRun {
  std::string out;
  OutputWriters writers{{[this](std::string_view b) { out.append(b); }, [](std::string_view) {}}};
  Reporter reporter{writers, u""};
  LinkContext link{reporter};
  bool fatal = false;

  explicit DefinitionRun(std::string_view text, TargetKind kind = TargetKind::pe) {
    reporter.setBanner(false);
    link.settings.targetKind = kind;
    applyTargetDefaults(link.settings);
    internWellKnownNames(link);
    try {
      readModuleDefinition(link, text, u"m.def");
    } catch (const LinkStop&) {
      fatal = true;
    }
  }
};

TEST(ModuleDefinition, NameGivesTheModuleAndOutputName) {
  DefinitionRun pe("NAME app\n");
  EXPECT_EQ(pe.link.settings.moduleName, "app.exe");
  EXPECT_EQ(pe.link.settings.outputName, u"app.exe");
  DefinitionRun ne("NAME app WINDOWSAPI\n", TargetKind::ne);
  EXPECT_EQ(ne.link.settings.moduleName, "app");
  EXPECT_EQ(ne.link.settings.subsystem, subsystemWindows);
  DefinitionRun twice("NAME a\nLIBRARY b INITINSTANCE\n");
  EXPECT_EQ(twice.out, "Warning 2541: Module name redefinition.\n");
  EXPECT_TRUE(twice.link.settings.library);
  EXPECT_EQ(twice.link.settings.moduleName, "b.dll");
}

TEST(ModuleDefinition, SyntaxErrorsNameTokenAndLine) {
  struct Case {
    std::string_view text;
    std::string message;
  } cases[] = {
      {"IMPORTS\n  dll.7\n", "Error 2537: 'm.def' - Incorrect definition file syntax of token '7' at line 2.\n"},
      {"name app\n", "Error 2537: 'm.def' - Incorrect definition file syntax of token 'name' at line 1.\n"},
      {"; comment\n\nEXPORTS\n  f = \n", "Error 2537: 'm.def' - Incorrect definition file syntax of token '' at line 4.\n"},
      {"CODE PRELOAD SHARED\n", "Error 2537: 'm.def' - Incorrect definition file syntax of token 'SHARED' at line 1.\n"},
      {"STACKSIZE #\n", "Error 2537: 'm.def' - Incorrect definition file syntax of token '#' at line 1.\n"},
  };
  for (const Case& c : cases) {
    DefinitionRun run(c.text);
    EXPECT_TRUE(run.fatal) << c.text;
    EXPECT_EQ(run.out, c.message) << c.text;
  }
}

TEST(ModuleDefinition, SameOrdinalTwiceIs2534) {
  DefinitionRun run("EXPORTS\n  f @3\n  g @3\n");
  EXPECT_FALSE(run.fatal);
  EXPECT_EQ(run.out, "Error 2534: 'm.def' - 'Ord=3' export redefinition.\n");
  EXPECT_EQ(run.reporter.errorCount(), 1u);
  DefinitionRun names("EXPORTS\n  f\n  f = g\n");
  EXPECT_EQ(names.out, "Error 2534: 'm.def' - 'f' export redefinition.\n");
}

TEST(ModuleDefinition, HeapAndStackAreClampedAndAttributesSet) {
  DefinitionRun run("HEAPSIZE 1\nSTACKSIZE 0x200000 ; comment\nCODE PRELOAD EXECUTEONLY\nDATA READONLY SHARED\n"
                    "EXETYPE WINDOWS\nSTUB 'x.exe'\nPROTMODE\nSEGMENTS\n  _TEXT CLASS 'CODE' PRELOAD\n");
  EXPECT_EQ(run.out, "");
  const LinkSettings& s = run.link.settings;
  EXPECT_EQ(s.heapSize, 0x10000u);
  EXPECT_EQ(s.stackSize, 0x200000u);
  EXPECT_EQ(s.codeCharacteristics, 0x20080020u);
  EXPECT_EQ(s.dataCharacteristics, 0x50000040u);
}

TEST(ModuleDefinition, ImportsByNameAndOrdinal) {
  DefinitionRun run("IMPORTS\n  kernel32.Sleep\n  local = user32.7\n  other = user32.MessageBoxW\n");
  EXPECT_EQ(run.out, "");
  LinkModel& model = run.link.model;
  Symbol* sleep = model.findSymbol(model.names.intern("Sleep"));
  ASSERT_NE(sleep, nullptr);
  EXPECT_EQ(sleep->kind, SymbolKind::import);
  EXPECT_EQ(sleep->import->module->name->text(), "kernel32.dll");
  Symbol* local = model.findSymbol(model.names.intern("local"));
  EXPECT_EQ(local->import->ordinal, 7);
  EXPECT_EQ(local->import->name, nullptr);
  DefinitionRun again("IMPORTS\n  kernel32.Sleep\n  Sleep = kernel32.SleepEx\n");
  EXPECT_EQ(again.out, "Error 2528: 'm.def' - symbol 'Sleep' redefinition (see 'm.def')\n");
}

}  // namespace
}  // namespace zrk::link
