// The storage of conditional code in process: a call with nothing stored,
// a directive other than #export as a condition (hand-built: the grammar
// refuses it), the next significant unit, and what cleanup leaves.
#include <gtest/gtest.h>

#include "compiler/parser/tests/builderFixture.h"
#include "compiler/y2eTranslator/Conditional/conditionalBlocksStorage.h"
#include "compiler/y2eTranslator/Conditional/conditionalUnits.h"
#include "compiler/y2eTranslator/tests/checkerRun.h"

namespace zrk::compiler::testing {
namespace {

class ConditionalStorage : public ::testing::Test {
 protected:
  unit::eCompilationUnit& translate(const yTree::ySyntaxTree* tree) {
    translated = y2eTranslator::_y2e_CreateAndTranslate(run.c, tree, run.c.state.options(), onInclude);
    return *translated;
  }
  bool translateOneBlock() { return conditionalBlocksStorage::y2eTranslateOneBlock_det(run.c, *translated); }
  const yTree::yUnit* message(std::u16string_view text, unsigned column) {
    return trees.b.mk_DirectiveUnit(trees.at(column),
                                    trees.b.mk_MessageCompilerDirective(trees.at(column),
                                                                        trees.b.mk_StringLiteral(trees.at(column + 9), text)));
  }
  conditionalBlocksStorage::conditionalBlocksDb& db() { return run.c.translator.cbs_db; }

  yTree::testing::BuilderFixture trees;
  CheckerRun run;
  unit::eCompilationUnit* translated = nullptr;
  IncludeDirectiveHandler onInclude = [](const syntax::cursor*, std::u16string_view, unit::eCompilationUnit&) {};
};

TEST_F(ConditionalStorage, NothingStoredFailsAndReportsNothing) {
  translate(run.parse("class c\nend class c\n"));
  EXPECT_FALSE(translateOneBlock());
  EXPECT_TRUE(run.findings().empty());
  conditionalBlocksStorage::cleanup(run.c);
  EXPECT_FALSE(translateOneBlock());
}

TEST_F(ConditionalStorage, AnotherDirectiveAsConditionIsC161ThenC204AndNoBranch) {
  const yTree::yCompilerDirective* include =
      trees.b.mk_IncludeCompilerDirective(trees.at(5), trees.b.mk_StringLiteral(trees.at(14), u"x.ph"));
  const yTree::yUnit* conditional =
      trees.b.mk_ConditionalUnit(trees.at(1), trees.b.mk_ifDirectiveConditionalUnitExpression(include),
                                 trees.list({message(u"then", 30)}), trees.list({message(u"else", 50)}));
  translate(trees.b.mk_SyntaxTree(trees.at(1), trees.list({conditional})));
  EXPECT_EQ(run.findings(), (Findings{"161 1:14 Syntax error: 'directive #export' is expected"}));
  EXPECT_FALSE(translateOneBlock());
  EXPECT_EQ(run.findings(), (Findings{"204 1:14 Not a constant expression"})) << "neither branch";
  EXPECT_TRUE(db().conditionalBlocks.empty()) << "the unit is dropped";
}

TEST_F(ConditionalStorage, TheNextSignificantUnitSkipsDirectivesButInclude) {
  List<const yTree::yUnit*> units =
      run.parse("#message \"a\"\n#requires \"b\"\n#include \"c.ph\"\nclass c\nend class c\n")->units;
  EXPECT_EQ(y2eTranslator::getNextSignificantUnit(units).unit, units.tail().tail().front());
  EXPECT_EQ(y2eTranslator::getNextSignificantUnit(units.tail().tail().tail()).unit, units.tail().tail().tail().front());
  EXPECT_EQ(y2eTranslator::getNextSignificantUnit(run.parse("#message \"a\"\n")->units).unit, nullptr);
}

TEST_F(ConditionalStorage, UndecidedBlocksWaitInOrderUntilCleanup) {
  translate(run.parse("#if a = 1 #then #endif\n#if b = 1 #then #endif\n"));
  EXPECT_EQ(db().temp_conditionalBlocks.size(), 2u);
  EXPECT_FALSE(translateOneBlock());
  EXPECT_EQ(run.findings(), (Findings{"229 1:5 Undeclared identifier 'a/0->'", "229 2:5 Undeclared identifier 'b/0->'"}));
  EXPECT_FALSE(translateOneBlock());
  EXPECT_EQ(run.findings().size(), 2u) << "each call reports its own attempts";
  conditionalBlocksStorage::cleanup(run.c);
  EXPECT_TRUE(db().conditionalBlocks.empty());
  EXPECT_TRUE(db().temp_conditionalBlocks.empty());
  EXPECT_FALSE(translateOneBlock());
  EXPECT_TRUE(run.findings().empty());
}

TEST_F(ConditionalStorage, AnEmptyExportListHolds) {
  EXPECT_TRUE(conditionalBlocksStorage::ifAllClassesAreExported(translate(run.parse("")), {}));
}

}  // namespace
}  // namespace zrk::compiler::testing
