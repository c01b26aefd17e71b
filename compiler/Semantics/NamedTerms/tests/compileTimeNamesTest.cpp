// The values of the compile-time names: what is being linked decides the
// predicate and constant names and the program point (c254 elsewhere);
// the source file gives its name and its last write in local time (c025
// when it cannot be examined).
#include "compiler/Semantics/MemberLinking/tests/compilationFixture.h"
#include "compiler/Semantics/NamedTerms/namedTerms.h"
#include "compiler/eTree/ClauseInfo/eApplicationInfo.h"
#include "compiler/eTree/DeclInfo/eConstantInfo.h"
#include <fstream>

#include "foundation/path.h"
#include "platform/fileTime.h"
#include "platform/localTime.h"
#include "platform/tests/scratchFolder.h"

namespace zrk::compiler::testing {
namespace {

using namespace semantics;

class compileTimeNamesTest : public compilationUnitTest {
 protected:
  compileTimeNamesTest() { linker.initiate(cu); }
  ~compileTimeNamesTest() override { linker.clear(); }

  void inClause(std::u16string_view written) {
    linker.currentClauseNameOpt = make<eClauseName>(ctx, eBaseInfo::_new(ctx, at(5)), intern(written), written);
  }
  void inConstant(std::u16string_view written) {
    linker.currentConstantOpt =
        eConstantInfo::_new(ctx, at(6), intern(written), written, scope, eTree::noTypeExpression(), eTree::noTerm());
  }
  // A cursor in a source file of the name.
  syntax::cursor inFile(std::u16string_view name) {
    const syntax::inputSourceFile* source = files.create(name, name);
    return syntax::cursor{syntax::shortCursor{source, syntax::packCursor(3, 1), syntax::packCursor(3, 9)}, {}, {}};
  }

  eClassDeclaration& scope = classDeclaration(u"myClass", 2);
  scopeLinker& linker = compilation.linker;
};

TEST_F(compileTimeNamesTest, PredicateNameAsWrittenInAClause) {
  inClause(u"myPred");
  EXPECT_EQ(_getPredicateName(linker, at(7)), u"myPred");
  EXPECT_EQ(_getPredicateFullName(linker, at(7), scope), u"myClass::myPred");
  EXPECT_EQ(messages(), Lines{});
}

TEST_F(compileTimeNamesTest, OutsideAClauseThePredicateNamesAreEmptyWithOneError) {
  inConstant(u"maxSize");
  EXPECT_EQ(_getPredicateName(linker, at(7)), u"");
  EXPECT_EQ(_getPredicateFullName(linker, at(8), scope), u"myClass::");
  EXPECT_EQ(_getConstantName(linker, at(9)), u"maxSize");
  EXPECT_EQ(_getClassName(linker, scope), u"myClass");
  EXPECT_EQ(messages(), (Lines{"254 7 Illegal usage of the built-in compile time predicate",
                               "254 8 Illegal usage of the built-in compile time predicate"}));
}

TEST_F(compileTimeNamesTest, ConstantNameOutsideAConstantIsAnError) {
  inClause(u"p");
  EXPECT_EQ(_getConstantName(linker, at(9)), u"");
  EXPECT_EQ(messages(), Lines{"254 9 Illegal usage of the built-in compile time predicate"});
}

TEST_F(compileTimeNamesTest, ProgramPointNamesTheClauseBeforeTheConstant) {
  EXPECT_EQ(_isLegal_programPointPredicate(linker), std::nullopt);
  eApplicationInfo* application = eApplicationInfo::_new(ctx, at(11));
  EXPECT_EQ(_tryCreateProgramPointTerm_withCheck(linker, application, scope), nullptr);
  EXPECT_EQ(messages(), Lines{"254 11 Illegal usage of the built-in compile time predicate"});
  inConstant(u"here");
  EXPECT_EQ(_isLegal_programPointPredicate(linker), u"here");
  inClause(u"Run");
  EXPECT_EQ(_isLegal_programPointPredicate(linker), u"Run");
  EXPECT_NE(_tryCreateProgramPointTerm_withCheck(linker, application, scope), nullptr);
}

TEST_F(compileTimeNamesTest, SourceFileNameIsTheFilePartOnly) {
  EXPECT_EQ(_getSourceFileName(linker, inFile(u"c:\\work\\src\\Main.zar")), u"Main.zar");
  EXPECT_EQ(_getSourceFileName(linker, inFile(u"inc.ph")), u"inc.ph");
}

TEST_F(compileTimeNamesTest, TimeStampIsTheLastWriteInLocalTime) {
  platform::testing::ScratchFolder folder;
  std::u16string name = path::fromHostPath(folder.file("stamped.zar"));
  std::ofstream(folder.file("stamped.zar")) << "%\n";
  struct Case {
    platform::CalendarTime local;
    const char16_t* expected;
  } cases[] = {{{2013, 4, 30, 17, 5, 9}, u"2013-04-30 17:05:09"}, {{2021, 11, 2, 9, 3, 0}, u"2021-11-02 09:03:00"}};
  for (const Case& c : cases) {
    auto moment = platform::momentOfLocalTime(c.local);
    ASSERT_TRUE(moment);
    ASSERT_TRUE(platform::setFileTimes(name, *moment, *moment));
    EXPECT_EQ(_getSourceFileTimeStamp(linker, inFile(name)), c.expected);
  }
  EXPECT_EQ(messages(), Lines{});
}

TEST_F(compileTimeNamesTest, AFileThatCannotBeExaminedGivesAnEmptyStampAndC025) {
  platform::testing::ScratchFolder folder;
  std::u16string name = path::fromHostPath(folder.file("gone.zar"));
  EXPECT_EQ(_getSourceFileTimeStamp(linker, inFile(name)), u"");
  Lines lines = messages();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("25 3 Error during the file operation. File name: '" + toUtf8(name) +
                               "'. Operation: 'getFileProperties'. System message: ",
                           0),
            0u)
      << lines[0];
}

}  // namespace
}  // namespace zrk::compiler::testing
