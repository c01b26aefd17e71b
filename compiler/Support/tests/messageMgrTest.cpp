#include "compiler/Support/messageMgr.h"

#include <gtest/gtest.h>

#include "compiler/compiler/compilerState.h"
#include "compiler/Support/messageFormatter.h"
#include "compiler/api/basicTypes.h"
#include "foundation/exception.h"

namespace zrk::compiler {
namespace {

class MessageMgrTest : public ::testing::Test {
 protected:
  void useOptions(std::u16string_view commandLine) {
    auto o = std::make_shared<CompilerOptions>(CompilerOptions::newDefault(messageFormatter::getMiniHelp));
    o->parse(commandLine);
    state.initiate(o);
  }

  syntax::shortCursor at(uint32_t line, uint32_t column) {
    return syntax::shortCursor{file, syntax::packCursor(line, column), syntax::packCursor(line, column + 1)};
  }
  std::u16string output() {
    StringOutput out;
    mgr.displayMessagesAndClear(out, state.options());
    return out.text();
  }

  syntax::inputSourceFiles files;
  const syntax::inputSourceFile* file = files.create(u"a.zar", u"a.zar");
  compilerState state{CompilerOptions::newDefault(messageFormatter::getMiniHelp)};
  MessageManager mgr{state};
  Message unused = message(MessageKind::unusedVariable, {u"X"});
  Message syntax = message(MessageKind::syntaxError);
};

TEST_F(MessageMgrTest, SeeAlsoAttachesToTheMessageReportedLast) {
  mgr.errorAndContinue(at(1, 1), syntax);
  mgr.seeAlso(at(2, 1));
  mgr.seeAlso(at(3, 1));
  mgr.seeAlso(at(2, 1));                       // twice: once
  mgr.seeAlso(at(1, 1));                       // the message's own cursor
  mgr.seeAlso(basicTypes::predefinedShortCursor);  // no place
  mgr.errorAndContinue(at(4, 1), syntax);
  mgr.flush();
  ASSERT_EQ(mgr.collected().size(), 2u);
  EXPECT_EQ(mgr.collected()[0].seeAlso, (std::vector<syntax::shortCursor>{at(2, 1), at(3, 1)}));
  EXPECT_TRUE(mgr.collected()[1].seeAlso.empty());
  EXPECT_EQ(output(),
            u"a.zar(1,1) : error c150: Syntax error\n"
            u"        a.zar(2,1) : See also\n"
            u"        a.zar(3,1) : See also\n"
            u"a.zar(4,1) : error c150: Syntax error\n");
}

TEST_F(MessageMgrTest, SeeAlsoBeforeAnyMessageGoesToTheNextOne) {
  mgr.seeAlso(at(9, 9));
  mgr.information(at(1, 1), message(MessageKind::compilingFile, {u"a.zar"}));
  mgr.flush();
  EXPECT_EQ(mgr.collected().at(0).seeAlso, (std::vector<syntax::shortCursor>{at(9, 9)}));
}

TEST_F(MessageMgrTest, WarningAsErrorCountsAsAnError) {
  useOptions(u"/W:ASERROR");
  mgr.warning(at(1, 1), unused);
  EXPECT_FALSE(mgr.toBeContinue());
  EXPECT_EQ(mgr.errorCount(), 1u);
  EXPECT_FALSE(mgr.failIfError());
  EXPECT_EQ(output(), u"a.zar(1,1) : error c507: Unused variable: 'X'\n");
}

TEST_F(MessageMgrTest, SuppressedWarningChangesNothing) {
  useOptions(u"/W:UNUSEDV-");
  mgr.warning(at(1, 1), unused);
  EXPECT_TRUE(mgr.toBeContinue());
  EXPECT_EQ(mgr.getMaximalSeverity(), Severity::information);
  EXPECT_EQ(output(), u"");
}

TEST_F(MessageMgrTest, UnusedEntityAsErrorByName) {
  useOptions(u"/W:UNUSEDENT*");
  mgr.warning(at(1, 1), message(MessageKind::unusedEntity, {u"fact", u"f"}));
  EXPECT_EQ(mgr.getMaximalSeverity(), Severity::error);
  EXPECT_EQ(output(), u"a.zar(1,1) : error c654: Unused fact 'f'\n");
}

TEST_F(MessageMgrTest, LimitsCountPerFileInReportingOrder) {
  useOptions(u"/MAXW:2");
  for (int file = 0; file < 2; ++file) {
    for (uint32_t line = 1; line <= 5; ++line) mgr.warning(at(line, 1), unused);
    std::u16string text = output();
    EXPECT_EQ(text, u"a.zar(1,1) : warning c507: Unused variable: 'X'\na.zar(2,1) : warning c507: Unused variable: 'X'\n");
  }
}

TEST_F(MessageMgrTest, ErrorLimitZeroShowsNothingButTheRunStillFails) {
  useOptions(u"/MAXE:0");
  mgr.errorAndContinue(at(1, 1), syntax);
  mgr.information(at(2, 1), message(MessageKind::compilingFile, {u"a"}));
  EXPECT_EQ(output(), u"a.zar(2,1) : information c995: Compiling file 'a'\n");
  EXPECT_FALSE(mgr.failIfError());
  EXPECT_TRUE(mgr.failIfFatalError());
}

TEST_F(MessageMgrTest, SeverityStateAndExitCodeOrder) {
  EXPECT_EQ(mgr.setMaximalSeverity(Severity::information), Severity::information);
  mgr.fatalErrorWithCursor(at(1, 1), syntax);
  EXPECT_TRUE(mgr.failIfError());  // fatal is not "error"
  EXPECT_FALSE(mgr.failIfFatalError());
  EXPECT_EQ(mgr.setMaximalSeverity(Severity::information), Severity::fatalError);
  mgr.updateMaximalSeverity(Severity::warning);
  EXPECT_TRUE(mgr.toBeContinue());
  EXPECT_EQ(mgr.errorCount(), 1u);
  EXPECT_TRUE(mgr.toBeContinue_ifNoExtraErrors(1));
  output();
  EXPECT_EQ(mgr.errorCount(), 0u);
}

TEST_F(MessageMgrTest, ListingNoneAndDevelopmentEnvironmentRouting) {
  useOptions(u"/NOLISTING");
  mgr.errorAndContinue(at(1, 1), syntax);
  EXPECT_EQ(output(), u"");
  useOptions(u"/HXWLISTING:out.lst");
  std::vector<std::pair<uint32_t, Severity>> records;
  mgr.listingSink([&](const Msg& m, Severity s) { records.push_back({m.code, s}); });
  mgr.warning(at(1, 1), unused);
  EXPECT_EQ(output(), u"");
  EXPECT_EQ(records, (std::vector<std::pair<uint32_t, Severity>>{{507, Severity::warning}}));
}

TEST_F(MessageMgrTest, ReplacementOnlyWithText) {
  mgr.errorAndContinueEx(at(1, 1), syntax, at(1, 1), u"");
  mgr.warningEx(at(2, 1), unused, at(2, 1), u"_X");
  mgr.flush();
  EXPECT_FALSE(mgr.collected()[0].replacement);
  ASSERT_TRUE(mgr.collected()[1].replacement);
  EXPECT_EQ(mgr.collected()[1].replacement->text, u"_X");
}

TEST_F(MessageMgrTest, OptionCallbacksAndNotImplemented) {
  mgr.invalidOptionError(std::nullopt, u"BOGUS");
  mgr.invalidOptionValueError(std::nullopt, u"x", u"MAXERRORS", false);
  mgr.invalidOptionValueError(at(3, 3), u"x", u"DEBUG", true);
  mgr.notImplemented(u"C", u"p", at(1, 1), u"T");
  EXPECT_EQ(output(),
            u"error c071: The invalid option 'BOGUS'\n"
            u"error c071: MAXERRORS cannot use the value x\n"
            u"a.zar(3,3) : error c071: Unexpected value 'x' for 'DEBUG' option\n"
            u"a.zar(1,1) : error c998: Not implemented: C::p: T\n");
}

TEST_F(MessageMgrTest, InternalErrorRecordsAndRaises) {
  try {
    mgr.internalError(at(1, 1), u"broken invariant");
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.kind(), fatalExceptionKind);
    EXPECT_EQ(e.extra(u"message").value_or(u""), u"broken invariant");
    mgr.exceptionHandler(std::current_exception());
  }
  mgr.fatalErrorHandler([](const std::exception_ptr& e) {
    return message(MessageKind::internalError, {MessageManager::exception2string(e).substr(0, 26)});
  });
  try {
    mgr.systemError(syntax);
  } catch (...) {
    mgr.exceptionHandler(std::current_exception());
  }
  EXPECT_EQ(output(),
            u"a.zar(1,1) : fatal c098: broken invariant\n"
            u"fatal c098: Internal error: Fatal error, but no fatal error handler\n"
            u"fatal c150: Syntax error\n"
            u"fatal c098: Internal error: messageMgr::fatalException\n");
}

TEST_F(MessageMgrTest, ExceptionsNamingAFileBecomeFileErrors) {
  mgr.fatalErrorHandler([](const std::exception_ptr&) { return message(MessageKind::internalError, {u"handler"}); });
  auto raise = [&](Exception e) { mgr.exceptionHandler(std::make_exception_ptr(std::move(e))); };
  raise(std::move(Exception(u"f::open").with(u"Filename", u"x.zar").with(u"ErrorDescription", u"gone")));
  raise(std::move(Exception(u"f::open").with(u"Filename", u"x.zar")));
  mgr.exceptionHandler(std::make_exception_ptr(std::runtime_error("plain")));
  mgr.exceptionHandler(nullptr);
  EXPECT_EQ(output(),
            u"fatal c025: Error during the file operation. File name: 'x.zar'. Operation: 'Open'. System message: gone\n"
            u"fatal c098: Internal error: handler\n"
            u"fatal c098: Internal error: handler\n");
}

}  // namespace
}  // namespace zrk::compiler
