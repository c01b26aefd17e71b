// The development environment's listing: the facts recorded for messages,
// modules and the command line, the saved file, and the file read back
// with the run time's consult.
#include "compiler/Support/hxwListing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "commonTools/textFileReader.h"
#include "compiler/Support/compilerOptionsEx.h"
#include "compiler/Support/messageFormatter.h"
#include "compiler/api/basicTypes.h"
#include "compiler/compiler/compilerState.h"
#include "foundation/path.h"
#include "foundation/ustring.h"

namespace zrk::compiler {
namespace {

// A text inside a string inside a string: each backslash four times.
std::u16string escapedTwice(std::u16string_view text) {
  std::u16string out;
  for (char16_t c : text) out += c == u'\\' ? u"\\\\\\\\" : std::u16string(1, c);
  return out;
}

class HxwListingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("hxwListing." + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "." +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  // Options parsed from the command line, installed in the state, with the
  // message manager's output going to the listing.
  compilerOptionsEx& useOptions(std::u16string_view commandLine) {
    options = compilerOptionsEx::_parseCommandLine(commandLine, mgr, errors);
    state.initiate(options);
    mgr.listingSink([this](const Msg& m, Severity s) { options->listing().record(m, s); });
    return *options;
  }
  std::u16string name(const char* file) { return path::fromHostPath((folder / file).string()); }
  syntax::shortCursor at(uint32_t line, uint32_t column) {
    return {file, syntax::packCursor(line, column), syntax::packCursor(line, column + 3)};
  }

  std::filesystem::path folder;
  syntax::inputSourceFiles files;
  const syntax::inputSourceFile* file = files.create(u"c:\\p\\a.zar", u"a.zar");
  compilerState state{CompilerOptions::newDefault(messageFormatter::getMiniHelp)};
  MessageManager mgr{state};
  StringOutput errors;
  std::shared_ptr<compilerOptionsEx> options;
};

TEST_F(HxwListingTest, TheSavedListingIsTheGoldenOneAndConsultsBack) {
  std::u16string listing = name("out.lst");
  compilerOptionsEx& o = useOptions(u"/HXWLISTING:" + listing + u" a.zar");
  o.hxwListing_setModule(u"c:\\p\\a.zar");
  mgr.errorAndContinue(at(3, 5), message(MessageKind::syntaxError));
  mgr.seeAlso(at(7, 1));
  mgr.seeAlso(at(2, 9));
  mgr.warningEx(at(4, 1), message(MessageKind::unusedVariable, {u"X"}), at(4, 1), u"_X");
  mgr.warningEx(at(5, 1), message(MessageKind::unusedVariable, {u"Y"}), at(5, 1), u"");
  mgr.errorAndContinue(basicTypes::predefinedShortCursor, message(MessageKind::syntaxError));
  o.listing().setInclude(basicTypes::predefinedShortCursor, u"x.ph", false);
  o.listing().setInclude(at(1, 1), u"c:\\p\\x.ph", true);
  o.setStatistics(10, 5);
  o.setStatistics(12, 7);
  mgr.displayMessagesAndClear(errors, o);
  o.hxwListing_save();

  std::u16string expected = u"\nclauses\n"
                            u"module(\"c:\\\\p\\\\a.zar\").\n"
                            u"error(c7(\"c:\\\\p\\\\a.zar\",3,5,3,8),150,\"Syntax error\","
                            u"[c7(\"c:\\\\p\\\\a.zar\",7,1,7,4),c7(\"c:\\\\p\\\\a.zar\",2,9,2,12)]).\n"
                            u"error(c7(\"\",0,0,0,0),150,\"Syntax error\",[]).\n"
                            u"warning(c7(\"c:\\\\p\\\\a.zar\",5,1,5,4),507,\"Unused variable: 'Y'\",[]).\n"
                            u"include(c7(\"c:\\\\p\\\\a.zar\",1,1,1,4),\"c:\\\\p\\\\x.ph\",true).\n"
                            u"statistics(12,7).\n"
                            u"anyTerm(\"opt(\\\"/HXWLISTING:" + escapedTwice(listing) + u" a.zar\\\")\").\n"
                            u"warning2(c7(\"c:\\\\p\\\\a.zar\",4,1,4,4),507,\"Unused variable: 'X'\",[],"
                            u"c7(\"c:\\\\p\\\\a.zar\",4,1,4,4),\"_X\").\n";
  std::u16string saved = readTextFile(listing);
  EXPECT_EQ(toUtf8Lossy(saved), toUtf8Lossy(expected));
  EXPECT_TRUE(errors.text().empty());
  EXPECT_EQ(o.listing().text(), u"\nclauses\n%<--noFacts-->%") << "the save empties the database";

  hxwListing readBack;
  readBack.consult(saved);
  EXPECT_EQ(readBack.text(), saved);
}

TEST_F(HxwListingTest, NoFactsMarkerOnlyForAnEmptyDatabase) {
  hxwListing empty;
  EXPECT_EQ(empty.text(), u"\nclauses\n%<--noFacts-->%");
  // A run that compiles nothing still writes the command line.
  compilerOptionsEx& o = useOptions(u"/HXWLISTING:" + name("l.lst"));
  o.hxwListing_save();
  std::u16string saved = readTextFile(name("l.lst"));
  EXPECT_EQ(saved.find(u"%<--noFacts-->%"), std::u16string::npos);
  EXPECT_NE(saved.find(u"anyTerm("), std::u16string::npos);
}

TEST_F(HxwListingTest, AQuotedNameIsWrittenUnquotedAndAStaleListingIsRemoved) {
  std::u16string listing = name("q.lst");
  compilerOptionsEx& o = useOptions(u"a.zar");
  o.hxwlisting(u"\"" + listing + u"\"");
  { std::ofstream(path::hostPath(listing)) << "old"; }
  removeStaleListing(o);
  EXPECT_FALSE(std::filesystem::exists(path::hostPath(listing)));
  o.hxwListing_save();
  EXPECT_TRUE(std::filesystem::exists(path::hostPath(listing)));
  EXPECT_FALSE(std::filesystem::exists(path::hostPath(listing) + ".tmp"));
}

TEST_F(HxwListingTest, AListingThatCannotBeWrittenIsReportedAndTurnedOff) {
  std::u16string listing = name("missing\\dir\\l.lst");
  compilerOptionsEx& o = useOptions(u"/HXWLISTING:" + listing);
  mgr.errorAndContinue(at(1, 1), message(MessageKind::syntaxError));
  mgr.displayMessagesAndClear(errors, o);
  o.hxwListing_save();
  EXPECT_FALSE(o.isHxwlisting());
  EXPECT_EQ(mgr.getMaximalSeverity(), Severity::fatalError);
  EXPECT_NE(errors.text().find(u"fatal c025: Error during the file operation. File name: '" + listing +
                               u"'. Operation: 'HxwLising save'. System message: "),
            std::u16string::npos)
      << toUtf8Lossy(errors.text());
  EXPECT_EQ(o.listing().text(), u"\nclauses\n%<--noFacts-->%");
}

}  // namespace
}  // namespace zrk::compiler
