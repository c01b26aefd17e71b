// The base information objects and the context's class-wide facts: the
// override cursor, the predefined object, serials, kept cursors.
#include <stdexcept>

#include "compiler/eTree/tests/eTreeFixture.h"

namespace zrk::compiler::testing {
namespace {

TEST_F(eTreeTest, InfoObjectsTakeTheOverrideCursorWhileItIsSet) {
  auto* before = eBaseInfo::_new(ctx, at(1, 1));
  eBaseInfo* during;
  eBaseInfo* copyDuring;
  {
    overrideCursorScope override(ctx, at(9, 9));
    during = eBaseInfo::_new(ctx, at(2, 2));
    copyDuring = eBaseInfo::_new_info(ctx, *before);
  }
  auto* after = eBaseInfo::_new(ctx, at(3, 3));
  auto* copyAfter = eBaseInfo::_new_info(ctx, *during);
  EXPECT_EQ(before->getCursor().where, at(1, 1).where);
  EXPECT_EQ(during->getCursor().where, at(9, 9).where);
  EXPECT_EQ(copyDuring->getCursor().where, at(9, 9).where);
  EXPECT_EQ(after->getCursor().where, at(3, 3).where);
  EXPECT_EQ(copyAfter->getCursor().where, at(9, 9).where);  // the copy takes the source's cursor
}

TEST_F(eTreeTest, OverrideScopesDoNotNest) {
  overrideCursorScope outer(ctx, at(1, 1));
  auto raised = runTimeErrorOf([&] { overrideCursorScope inner(ctx, at(2, 2)); });
  ASSERT_TRUE(raised);
  EXPECT_EQ(raised->first, 311u);
  EXPECT_EQ(raised->second,
            u"Attempt to assert the second instance of the determ fact 'overrideCursor' in the database 'eBaseInfo' ");
  EXPECT_EQ(eBaseInfo::_new(ctx, at(3, 3))->getCursor().where, at(1, 1).where);
}

// A raise between setting and removing the override used to leave it set
// for the rest of the run: the scope removes it on every path.
TEST_F(eTreeTest, AnExceptionInsideTheOverrideScopeRemovesTheOverride) {
  EXPECT_THROW(
      {
        overrideCursorScope override(ctx, at(9, 9));
        throw std::runtime_error("phase failed");
      },
      std::runtime_error);
  EXPECT_FALSE(ctx.overrideCursor());
  EXPECT_EQ(eBaseInfo::_new(ctx, at(2, 2))->getCursor().where, at(2, 2).where);
}

// The predefined object made first under an override used to keep that
// cursor for the run: it always carries the predefined cursor.
TEST_F(eTreeTest, ThePredefinedInfoAlwaysHasThePredefinedCursor) {
  eBaseInfo* predefined;
  {
    overrideCursorScope override(ctx, at(9, 9));
    predefined = eBaseInfo::getPredefined(ctx);
  }
  EXPECT_TRUE(isPredefined(predefined->getCursor()));
  EXPECT_EQ(eBaseInfo::getPredefined(ctx), predefined);
}

TEST_F(eTreeTest, ErrorAndContinueMarksTheNodeAndReports) {
  auto* info = eValidityInfo::_new(ctx, at(1, 1));
  EXPECT_FALSE(info->errorFlag());
  info->errorAndContinue(at(4, 2), message(MessageKind::termsCannotBeMatched, {u"a", u"b"}));
  EXPECT_TRUE(info->errorFlag());
  EXPECT_FALSE(eValidityInfo::_new_info(ctx, *info)->errorFlag());
  messages.flush();
  ASSERT_EQ(messages.collected().size(), 1u);
  EXPECT_EQ(messages.collected()[0].code, 540u);
  EXPECT_EQ(messages.collected()[0].cursor, at(4, 2).where);
  EXPECT_EQ(messages.errorCount(), 1u);
}

TEST_F(eTreeTest, IdentityObjectsCarryCreationSerials) {
  auto* a = eBaseInfo::_new(ctx, at(1, 1));
  auto* b = eTypeExpressionList::_free(ctx);
  auto* c = eBaseInfo::_new(ctx, at(1, 1));
  EXPECT_LT(a->serial(), b->serial());
  EXPECT_LT(b->serial(), c->serial());
  EXPECT_EQ(text(eTree::text(make<eTerm::erroneousValue>(ctx, c))), "erroneousValue(<" + std::to_string(c->serial()) + ">)");
}

TEST_F(eTreeTest, InfoObjectsKeepTheirCursorsComments) {
  eBaseInfo* info;
  {
    Arena syntaxTree;
    std::u16string remark = u"% a remark longer than a short-string buffer";
    auto* comment = syntaxTree.make<syntax::comment>(at(1, 1).where, syntaxTree.copy(remark), false);
    syntax::cursor c{at(1, 5).where, {}, makeList<const syntax::comment*>(syntaxTree, {comment})};
    info = eBaseInfo::_new(ctx, c);
  }  // the syntax tree's arena is gone
  ASSERT_EQ(info->getCursor().postComments.size(), 1u);
  EXPECT_EQ(info->getCursor().postComments.front()->text, u"% a remark longer than a short-string buffer");
}

TEST_F(eTreeTest, InternalErrorsAreRecordedAsMessage98) {
  EXPECT_EQ(internalErrorOf([&] { ctx.internalError(at(2, 1).where, u"%s: bad % here", {u"op", 7u}); }),
            u"Internal error: op: bad 7 here");
  messages.flush();
  ASSERT_EQ(messages.collected().size(), 1u);
  EXPECT_EQ(messages.collected()[0].code, 98u);
  EXPECT_EQ(messages.collected()[0].cursor, at(2, 1).where);
}

}  // namespace
}  // namespace zrk::compiler::testing
