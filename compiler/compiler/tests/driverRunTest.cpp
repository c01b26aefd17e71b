// One main file through the phase table, in process: include restarts,
// duplicate inclusion, include cycles, recycling between main files, an
// exception in a phase, the syntax-only option, the compiler log, the
// timing record and the link to the development environment.
#include <gtest/gtest.h>

#include <regex>

#include "compiler/api/basicTypes.h"
#include "compiler/compiler/driverState.h"
#include "compiler/compiler/tests/driverFixture.h"
#include "compiler/eTree/Builtin/embeddedScopesBuilder.h"
#include "foundation/exception.h"
#include "platform/tests/ideWindowLinkFake.h"

namespace zrk::compiler {
namespace {

using testing::DriverFixture;
using platform::testing::FakeIdeWindow;

size_t count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

std::vector<std::string> translatedFileNames(const Compilation& c) {
  std::vector<std::string> names;
  for (const auto& file : c.driver.translatedFiles)
    names.push_back(toUtf8Lossy(path::lowerName(path::fileName(file))));
  return names;
}

// The scopes of earlier main files the unit shows: the processed ones but
// the embedded scopes and the object interface.
std::vector<const eScopeSupport*> recycledScopes(const Compilation& c) {
  std::vector<const eScopeSupport*> scopes;
  for (const eScopeSupport* scope : c.driver.semanticTree->_getProcessedScopeDeclaration_nd())
    if (!embeddedScopesBuilder::isEmbeddedScopeOrPredefinedObjectInterface(*scope)) scopes.push_back(scope);
  return scopes;
}

class DriverRun : public DriverFixture {};

TEST_F(DriverRun, IncludedFilesRestartThePhasesAndACycleEnds) {
  writeFile("cyc.zar", "#include @\"inc\\ca.ph\"\nclass cyc\nend class cyc\nimplement cyc\nend implement cyc\n");
  writeFile("inc/ca.ph", "#include @\"inc\\Cb.ph\"\ninterface ca\nend interface ca\n");
  writeFile("inc/Cb.ph", "#include @\"inc\\ca.ph\"\ninterface cb\nend interface cb\n");
  driver::compile1Source(*c, u"cyc.zar");
  EXPECT_EQ(translatedFileNames(*c), (std::vector<std::string>{"cyc.zar", "ca.ph", "cb.ph"}));
  EXPECT_EQ(listingText(), "Compiling file 'cyc.zar'\n");
  EXPECT_TRUE(c->messages.toBeContinue());
}

TEST_F(DriverRun, HeaderIncludedTwiceGivesOneWarningWithSeeAlso) {
  writeFile("dup.zar",
            "#include @\"dup.ph\"\n#include @\"DUP.ph\"\n"
            "class twice\nend class twice\nimplement twice\nend implement twice\n");
  writeFile("dup.ph", "interface dup\nend interface dup\n");
  driver::compile1Source(*c, u"dup.zar");
  EXPECT_EQ(listingText(),
            "Compiling file 'dup.zar'\n"
            "dup.zar(2,10) : warning c241: File 'DUP.ph' is already included\n"
            "        dup.zar(1,10) : See also\n");
  EXPECT_EQ(translatedFileNames(*c), (std::vector<std::string>{"dup.zar", "dup.ph"}));
}

TEST_F(DriverRun, MissingIncludeIsReportedAtTheFileName) {
  writeFile("miss.zar", "\n#include @\"absent.ph\"\n");
  driver::compile1Source(*c, u"miss.zar");
  EXPECT_EQ(listingText(), "Compiling file 'miss.zar'\nmiss.zar(2,10) : error c100: The file 'absent.ph' is not found\n");
}

TEST_F(DriverRun, SecondMainFileRecyclesTheHeaderWithoutReadingIt) {
  writeFile("r1.zar", "#include @\"rh.ph\"\nclass r1\nend class r1\nimplement r1\nend implement r1\n");
  writeFile("r2.zar", "#include @\"rh.ph\"\nclass r2\nend class r2\nimplement r2\nend implement r2\n");
  writeFile("rh.ph", "#include @\"rg.ph\"\ninterface rh\nend interface rh\n");
  writeFile("rg.ph", "interface rg\nend interface rg\n");
  driver::compile1Source(*c, u"r1.zar");
  EXPECT_EQ(translatedFileNames(*c), (std::vector<std::string>{"r1.zar", "rh.ph", "rg.ph"}));
  driver::compile1Source(*c, u"r2.zar");
  EXPECT_EQ(translatedFileNames(*c), (std::vector<std::string>{"r2.zar"}));
  std::vector<std::u16string> recycled;
  for (const eScopeSupport* scope : recycledScopes(*c)) {
    recycled.emplace_back(scope->originalName());
    EXPECT_EQ(scope->recyclingState(), recyclingState::rs_processedOK);
  }
  EXPECT_EQ(recycled, (std::vector<std::u16string>{u"rh", u"rg"}));
}

TEST_F(DriverRun, WaitingIncludesAreTakenInSearchNameOrder) {
  writeFile("ord.zar", "#include @\"b.i\"\n#include @\"A.i\"\n");
  writeFile("b.i", "");
  writeFile("A.i", "");
  driver::compile1Source(*c, u"ord.zar");
  EXPECT_EQ(translatedFileNames(*c), (std::vector<std::string>{"ord.zar", "a.i", "b.i"}));
}

int codeGenerationRuns = 0;
void countCodeGeneration(Compilation&, bool) { ++codeGenerationRuns; }

// Code generation runs once per step: declarations, then implementations.
TEST_F(DriverRun, StepsTakenByTheKindOfSyntaxError) {
  struct Case {
    const char* text;
    int generations;
  } cases[] = {
      {"interface st\nend interface st\n", 2},
      // Errors only in implementations: the tree is emptied, the
      // declaration step still succeeds, the implementation step is skipped.
      {"implement st\nclauses\n    ru:-).\nend implement st\n", 1},
      // Errors in a declaration stop the declaration step after phase 1.
      {"interface st\n    ru:-).\nend interface st\n", 0},
  };
  driver::replacePhaseEntry(*c, 16, countCodeGeneration);
  for (const Case& step : cases) {
    writeFile("st.zar", step.text);
    codeGenerationRuns = 0;
    driver::compile1Source(*c, u"st.zar");
    EXPECT_EQ(codeGenerationRuns, step.generations) << step.text;
  }
}

void reportErrorInPhase(Compilation& c, bool) {
  c.messages.errorAndContinue(basicTypes::predefinedShortCursor, message(MessageKind::syntaxError));
}

// After a failed declaration step, a later main file runs phases 1 to 3
// first and goes on only when no scope it sees may carry those errors.
TEST_F(DriverRun, FailedDeclarationsMakeRecycledScopesSuspect) {
  writeFile("d1.zar", "#include @\"dh.ph\"\ninterface d1\nend interface d1\n");
  writeFile("d2.zar", "#include @\"dh.ph\"\nclass d2\nend class d2\nimplement d2\nend implement d2\n");
  writeFile("d3.zar", "class d3\nend class d3\nimplement d3\nend implement d3\n");
  writeFile("dh.ph", "interface dh\nend interface dh\n");
  auto analysis = driver::replacePhaseEntry(*c, 4, reportErrorInPhase);
  driver::compile1Source(*c, u"d1.zar");
  driver::replacePhaseEntry(*c, 4, analysis);
  driver::replacePhaseEntry(*c, 16, countCodeGeneration);
  codeGenerationRuns = 0;
  driver::compile1Source(*c, u"d2.zar");
  ASSERT_EQ(recycledScopes(*c).size(), 1u);
  EXPECT_EQ(recycledScopes(*c)[0]->recyclingState(), recyclingState::rs_processedMayBeWithErrors);
  EXPECT_EQ(codeGenerationRuns, 0);
  driver::compile1Source(*c, u"d3.zar");
  EXPECT_EQ(codeGenerationRuns, 2);
}

// With browse information wanted, files still waiting after an error in
// the first three phases of an included file are read and translated;
// without, they are not.
TEST_F(DriverRun, BrowseInformationKeepsReadingIncludesAfterAnError) {
  for (bool browse : {false, true}) {
    std::string n = browse ? "1" : "0";
    writeFile("br" + n + ".zar", "#include @\"b" + n + "a.ph\"\n#include @\"b" + n + "b.ph\"\n");
    writeFile("b" + n + "a.ph", "interface ba\n    ru:-).\nend interface ba\n");
    writeFile("b" + n + "b.ph", "interface bb\nend interface bb\n");
    useOptions(browse ? u"/DEBUG:FULL" : u"");
    driver::compile1Source(*c, fromUtf8("br" + n + ".zar"));
    std::vector<std::string> expected{"br" + n + ".zar"};
    if (browse) expected.push_back("b" + n + "b.ph");
    EXPECT_EQ(translatedFileNames(*c), expected);
  }
}

// A header that declares nothing and includes nothing leaves no trace in
// the recycle stock: the next main file reads it again.
TEST_F(DriverRun, HeaderWithoutScopesIsReadAgain) {
  writeFile("n1.zar", "#include @\"nothing.ph\"\n");
  writeFile("n2.zar", "#include @\"nothing.ph\"\n");
  writeFile("nothing.ph", "% no scopes\n");
  driver::compile1Source(*c, u"n1.zar");
  driver::compile1Source(*c, u"n2.zar");
  EXPECT_EQ(translatedFileNames(*c), (std::vector<std::string>{"n2.zar", "nothing.ph"}));
}

void raiseInPhase(Compilation&, bool) { throw Exception(u"test::phaseFailed", u"broken on purpose"); }

TEST_F(DriverRun, ExceptionInAPhaseIsOneFatalMessageNamingThePhase) {
  writeFile("ex.zar", "interface ex\nend interface ex\n");
  driver::replacePhaseEntry(*c, 7, raiseInPhase);
  driver::compile1Source(*c, u"ex.zar");
  std::string text = listingText();
  EXPECT_EQ(count(text, "fatal c"), 1u) << text;
  EXPECT_NE(text.find("fatal c098: Internal error: test::phaseFailed"), std::string::npos) << text;
  EXPECT_NE(text.find("\nException in phase: P07: Type Analysis"), std::string::npos) << text;
  EXPECT_FALSE(c->messages.failIfFatalError());
}

int phaseRuns[17];
void countPhase2(Compilation&, bool) { ++phaseRuns[2]; }
void countPhase3(Compilation&, bool) { ++phaseRuns[3]; }

TEST_F(DriverRun, SyntaxOnlyRunsPhasesOneAndTwo) {
  writeFile("so.zar", "interface so\nend interface so\n");
  useOptions(u"/SYNTAXONLY");
  driver::replacePhaseEntry(*c, 2, countPhase2);
  driver::replacePhaseEntry(*c, 3, countPhase3);
  driver::compile1Source(*c, u"so.zar");
  EXPECT_EQ(phaseRuns[2], 1);
  EXPECT_EQ(phaseRuns[3], 0);
}

// The compiler log is on during the phases of a file and paused after it.
TEST_F(DriverRun, CompilerLogPerFile) {
  writeFile("lg.zar", "interface lg\nend interface lg\n");
  useOptions(u"/DIAGNOSTIC:LOG /OBJECTDIR:obj");
  driver::compile1Source(*c, u"lg.zar");
  EXPECT_FALSE(c->log.isOn());
  c->log.write(u"while paused\n");
  std::ifstream in(folder.file("obj/lg.diaglog"));
  std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(log.rfind("==========   Started: P01: Syntax Tree\n==========   Ended:   P01: Syntax Tree\n\n", 0), 0u)
      << log;
  EXPECT_NE(log.find("Started: P16: Codes Generation\n"), std::string::npos);
  EXPECT_NE(log.find("Started: P17: Browse Info Generation\n"), std::string::npos);
  EXPECT_EQ(log.find("while paused"), std::string::npos);
}

TEST_F(DriverRun, TimingRecordInTheStatisticsFile) {
  writeFile("tm.zar", "interface tm\nend interface tm\n\n");
  useOptions(u"/DIAGNOSTIC:CSVTIME");
  driver::profileInit(*c, c->state.options());
  uint32_t lines = c->driver.totalLines;
  driver::compile1Source(*c, u"tm.zar");
  lines = c->driver.totalLines;
  driver::printProfile(*c);
  std::ifstream in(folder.file("zrk7compiler.statistics"));
  std::string csv((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string prefix = "tm\\.zar;\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3};" + std::to_string(lines) + ";";
  EXPECT_TRUE(std::regex_search(csv, std::regex("(^|\n)" + prefix + "P01: Syntax Tree;1;"))) << csv;
  EXPECT_TRUE(std::regex_search(csv, std::regex("(^|\n)" + prefix + "compile1Source;1;"))) << csv;
}

TEST_F(DriverRun, LinkToTheDevelopmentEnvironment) {
  writeFile("a.zar", "interface a\nend interface a\n");
  auto owned = std::make_unique<FakeIdeWindow>();
  FakeIdeWindow& fake = *owned;
  platform::installIdeWindowLink(std::move(owned));

  // Without the environment's listing: no look-up even with a link name.
  useOptions(u"/HXWLISTING:l.hxw;tube");
  c->state.options().hxwlisting(u"");
  driver::compile1Source(*c, u"a.zar");
  EXPECT_TRUE(fake.lookups.empty());

  // No window of that name: the link is switched off for the compilation.
  useOptions(u"/HXWLISTING:l.hxw;tube");
  driver::compile1Source(*c, u"a.zar");
  driver::compile1Source(*c, u"a.zar");
  EXPECT_EQ(fake.lookups, (std::vector<std::u16string>{u"IDECommunicationTube/tube"}));
  EXPECT_EQ(c->state.options().ideCommunication(), u"");
  EXPECT_TRUE(fake.sent.empty());

  // Found: 42 before and 41 after the file, even when a phase raised.
  fake.window = 7;
  useOptions(u"/HXWLISTING:l.hxw;tube");
  driver::replacePhaseEntry(*c, 4, raiseInPhase);
  driver::compile1Source(*c, u"a.zar");
  auto stillOwned = platform::installIdeWindowLink(nullptr);
  ASSERT_EQ(fake.sent.size(), 2u);
  std::vector<uint8_t> text{'a', 0, '.', 0, 'z', 0, 'a', 0, 'r', 0, 0, 0};
  EXPECT_EQ(fake.sent[0].dwData, 42u);
  EXPECT_EQ(fake.sent[0].cbData, 12u);
  EXPECT_EQ(fake.sent[0].data, text);
  EXPECT_EQ(fake.sent[1].dwData, 41u);
  EXPECT_EQ(fake.sent[1].data, text);
}

TEST_F(DriverRun, ParserCodesBecomeMessageTerms) {
  EXPECT_EQ(driver::parserMessage(117, u"", u"#").kind, MessageKind::notExpectedCharacter);
  EXPECT_EQ(std::get<char16_t>(driver::parserMessage(117, u"", u"#").args[0]), u'#');
  EXPECT_EQ(std::get<char16_t>(driver::parserMessage(117, u"", u"").args[0]), u'\0');
  Message unknown = driver::parserMessage(999, u"msg", u"info");
  EXPECT_EQ(unknown.kind, MessageKind::internalError);
  EXPECT_EQ(std::get<std::u16string>(unknown.args[0]), u"Unknown parser error: code=999, msg='msg', info='info'");
  EXPECT_EQ(driver::parserMessage(150, u"", u"").kind, MessageKind::syntaxError);
  EXPECT_EQ(driver::parserMessage(161, u"", u".").kind, MessageKind::tokenExpected);
}

}  // namespace
}  // namespace zrk::compiler
