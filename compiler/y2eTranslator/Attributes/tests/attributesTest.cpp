// Attribute lists in process: the objects made for each context, the
// order of the messages, the positions of argument attributes, the flows
// they prescribe and their check against a flow pattern.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/TypeInfo/eFlowInfo.h"
#include "compiler/eTree/eTreeContext.h"
#include "compiler/eTree/sourceCursors.h"
#include "compiler/parser/yTools.h"
#include "compiler/y2eTranslator/Attributes/y2eAttributes.h"
#include "compiler/y2eTranslator/tests/checkerRun.h"

namespace zrk::compiler::testing {
namespace {

using Ctx = attribute::attributeContext;
using eTree::make;

class Attributes : public ::testing::Test {
 protected:
  // The attribute terms of "class c <terms> end class c".
  List<const yTree::yTerm*> terms(std::string_view written) {
    const yTree::ySyntaxTree* root = run.parse("class c\n    " + std::string(written) + "\nend class c\n");
    if (!run.parseErrors.empty() || root->units.empty())
      throw std::runtime_error("does not parse: " + std::string(written));
    return root->units.front()->as<yTree::yUnit::scope>()->attributes;
  }
  // The formal arguments of "p : (<arguments>)." in a class.
  List<const yTree::yFormalArgument*> arguments(std::string_view written) {
    const yTree::ySyntaxTree* root =
        run.parse("class c\npredicates\n    p : (" + std::string(written) + ").\nend class c\n");
    if (!run.parseErrors.empty() || root->units.empty())
      throw std::runtime_error("does not parse: " + std::string(written));
    auto* section = root->units.front()->as<yTree::yUnit::scope>()->sections.front();
    auto* declaration = section->as<yTree::ySection::predicatesSection>()->declarations.front();
    return declaration->as<yTree::yPredicateDeclaration::predicate>()->arguments;
  }
  // Each attribute as "<name> <argument number>" (0 for one that is no
  // argument attribute).
  template <class A>
  std::vector<std::string> described(List<A*> list) {
    std::vector<std::string> out;
    for (A* a : list) {
      auto* argument = dynamic_cast<argumentAttribute*>(static_cast<attribute*>(a));
      out.push_back(toUtf8(a->_toMessage()) + " " + std::to_string(argument ? argument->argumentNumber() : 0));
    }
    return out;
  }
  const syntax::cursor& typeCursor(const yTree::yFormalArgument* argument) {
    return *yTree::yTools::_getCursor_yTypeExpression(argument->as<yTree::yFormalArgument::argument>()->type);
  }
  const eFlow* input(const syntax::cursor& at) { return make<eFlow::input>(ctx, eFlowInfo::_new(ctx, at)); }
  const eFlow* output(const syntax::cursor& at) { return make<eFlow::output>(ctx, eFlowInfo::_new(ctx, at)); }
  std::vector<std::string> flowKinds(List<const eFlow*> flows) {
    std::vector<std::string> out;
    for (const eFlow* flow : flows)
      out.push_back(toUtf8(eTree::alternativeName(flow)) + "@" + position(eTools::getCursor_eFlow(flow).start()));
    return out;
  }

  CheckerRun run;
  eTreeContext& ctx = run.c.treeContext;
  y2eTranslator::translation t{run.c, run.c.treeContext};
};

TEST_F(Attributes, EachContextAdmitsItsKinds) {
  List<const yTree::yTerm*> list = terms("[used, sealed, in, deprecated(\"x\"), deprecated, foo(1)]");
  EXPECT_EQ(described(y2eTranslator::y2e_memberAttributesAll_withCheck(t, list)),
            (std::vector<std::string>{"used 0", "deprecated(\"x\") 0", "deprecated 0", "foo(1) 0"}));
  EXPECT_EQ(run.findings(), (Findings{"191 2:20 Unsupported or unexpected attribute: 'in'",
                                      "191 2:12 Unsupported or unexpected attribute: 'sealed'"}));
  EXPECT_EQ(described(y2eTranslator::y2e_attributesAll_withCheck(t, list, Ctx::aCtx_scopeDeclaration, 1)),
            (std::vector<std::string>{"sealed 0", "deprecated(\"x\") 0", "deprecated 0", "foo(1) 0"}));
  EXPECT_EQ(run.findings(), (Findings{"191 2:20 Unsupported or unexpected attribute: 'in'",
                                      "191 2:6 Unsupported or unexpected attribute: 'used'"}));
  EXPECT_EQ(described(y2eTranslator::y2e_attributesAll_withCheck(t, list, Ctx::aCtx_argument, 3)),
            (std::vector<std::string>{"in 3", "deprecated 3", "foo(1) 3"}));
  EXPECT_EQ(run.findings(), (Findings{"191 2:24 Unsupported or unexpected attribute: 'deprecated(\"x\")'",
                                      "191 2:12 Unsupported or unexpected attribute: 'sealed'",
                                      "191 2:6 Unsupported or unexpected attribute: 'used'"}));
}

TEST_F(Attributes, CreationReportsFromTheLastAndDuplicatesFromTheFirst) {
  List<const yTree::yTerm*> list = terms("[union, used, in, used, union, out, used]");
  EXPECT_EQ(described(y2eTranslator::y2e_memberAttributesAll_withCheck(t, list)),
            (std::vector<std::string>{"union 0", "used 0"}));
  EXPECT_EQ(run.findings(),
            (Findings{"191 2:36 Unsupported or unexpected attribute: 'out'",
                      "191 2:19 Unsupported or unexpected attribute: 'in'",
                      "192 2:29 Attribute duplication or conflict is ignored: 'union' (see 2:6)",
                      "192 2:23 Attribute duplication or conflict is ignored: 'used' (see 2:13)",
                      "192 2:41 Attribute duplication or conflict is ignored: 'used' (see 2:13)"}));
}

TEST_F(Attributes, IllegalFormsAreLeftToTheChecker) {
  List<const yTree::yTerm*> list = terms("[foo(1.5), used, bar(X)]");
  EXPECT_EQ(described(y2eTranslator::y2e_memberAttributesAll_withCheck(t, list)), (std::vector<std::string>{"used 0"}));
  EXPECT_EQ(run.findings(), (Findings{"150 2:10 Syntax error", "150 2:26 Syntax error"}));
}

TEST_F(Attributes, ArgumentPositionsCountEveryArgument) {
  List<const yTree::yFormalArgument*> written = arguments("integer X [in, in], integer Y, integer Z [out, foo]");
  EXPECT_EQ(described(y2eTranslator::y2e_argumentAttributesAll_withCheck(t, 1, written)),
            (std::vector<std::string>{"in 1", "out 3", "foo 3"}));
  EXPECT_EQ(run.findings(), (Findings{"192 3:25 Attribute duplication or conflict is ignored: 'in' (see 3:21)"}));
  // An ellipsis takes a position: one in the middle shifts the arguments
  // after it (the grammar admits it last only).
  List<const yTree::yFormalArgument*> first = arguments("integer X [out]");
  List<const yTree::yFormalArgument*> ellipsis = arguments("...");
  List<const yTree::yFormalArgument*> last = arguments("integer Z [in]");
  List<const yTree::yFormalArgument*> spliced =
      makeList(ctx.arena(), {first.front(), ellipsis.front(), last.front()});
  EXPECT_EQ(described(y2eTranslator::y2e_argumentAttributesAll_withCheck(t, 1, spliced)),
            (std::vector<std::string>{"out 1", "in 3"}));
}

TEST_F(Attributes, ArgumentsReportFromTheLastArgument) {
  y2eTranslator::y2e_argumentAttributesAll_withCheck(t, 1, arguments("integer X [sealed], integer Y [used]"));
  EXPECT_EQ(run.findings(), (Findings{"191 3:41 Unsupported or unexpected attribute: 'used'",
                                      "191 3:21 Unsupported or unexpected attribute: 'sealed'"}));
}

TEST_F(Attributes, FlowsFromArgumentAttributes) {
  List<const yTree::yFormalArgument*> written = arguments("integer X, integer Y [out, in], integer Z [in]");
  List<argumentAttribute*> all = y2eTranslator::y2e_argumentAttributesAll_withCheck(t, 1, written);
  run.findings();
  const syntax::cursor& at = typeCursor(written.front());
  // The second argument's "in" conflicts with its "out" and is dropped.
  EXPECT_EQ(flowKinds(y2eTranslator::flowPatternFromArgumentAttributes(t, at, 3, all)),
            (std::vector<std::string>{"input@3:10", "output@3:32", "input@3:53"}));
  EXPECT_EQ(flowKinds(y2eTranslator::flowPatternFromArgumentAttributes(t, at, 4, all)),
            (std::vector<std::string>{"input@3:10", "output@3:32", "input@3:53", "input@3:10"}));
  EXPECT_TRUE(y2eTranslator::flowPatternFromArgumentAttributes(t, at, 0, all).empty());
  EXPECT_TRUE(y2eTranslator::flowPatternFromArgumentAttributes(t, at, -1, all).empty());
}

TEST_F(Attributes, FlowAttributesAgainstAFlowPattern) {
  List<const yTree::yFormalArgument*> written = arguments("integer X [in], integer Y [out], integer Z [in, foo]");
  List<argumentAttribute*> all = y2eTranslator::y2e_argumentAttributesAll_withCheck(t, 1, written);
  run.findings();
  auto it = written.begin();
  const syntax::cursor& x = typeCursor(*it++);
  const syntax::cursor& y = typeCursor(*it++);
  const syntax::cursor& z = typeCursor(*it);
  auto pattern = make<eFlowPattern::flowPattern>(ctx, makeList(ctx.arena(), {output(x), output(y), input(z)}));
  y2eTranslator::checkArgumentFlowAttributes(t, pattern, all);
  EXPECT_EQ(run.findings(), (Findings{"191 3:21 Unsupported or unexpected attribute: 'in' (see 3:10)"}));
  y2eTranslator::checkArgumentFlowAttributes(t, make<eFlowPattern::anyFlowPattern>(ctx, eAnyflowInfo::_new(ctx, z)),
                                             all);
  EXPECT_EQ(run.findings(), (Findings{"191 3:21 Unsupported or unexpected attribute: 'in' (see 3:43)",
                                      "191 3:37 Unsupported or unexpected attribute: 'out' (see 3:43)",
                                      "191 3:54 Unsupported or unexpected attribute: 'in' (see 3:43)"}));
  // All input: no flow for any argument, nothing to contradict.
  y2eTranslator::checkArgumentFlowAttributes(t, make<eFlowPattern::allIn>(ctx, x), all);
  y2eTranslator::checkArgumentFlowAttributes(t, pattern, {});
  EXPECT_EQ(run.findings(), Findings{});
}

TEST_F(Attributes, ConflictingFlows) {
  const syntax::cursor& at = typeCursor(arguments("integer X").front());
  auto compound = make<eFlow::compound>(
      ctx, eBaseInfo::_new(ctx, at), make<eFunctor>(ctx, eNamedTermInfo::_new(ctx, at), intern(u"f"), u"f"),
      List<const eFlow*>{});
  EXPECT_TRUE(y2eTranslator::isConflictingFlows(input(at), output(at)));
  EXPECT_TRUE(y2eTranslator::isConflictingFlows(output(at), input(at)));
  EXPECT_FALSE(y2eTranslator::isConflictingFlows(input(at), input(at)));
  EXPECT_FALSE(y2eTranslator::isConflictingFlows(output(at), output(at)));
  EXPECT_FALSE(y2eTranslator::isConflictingFlows(compound, output(at)));
  EXPECT_FALSE(y2eTranslator::isConflictingFlows(input(at), compound));
}

}  // namespace
}  // namespace zrk::compiler::testing
