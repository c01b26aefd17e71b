// Term and clause translation on parsed source in a fresh compilation: the
// clauses of one implementation are translated into families, which the
// semantic-tree printer writes; the messages come back as phase 2's tests
// read them ("<number> <line>:<column> <text>" and see-also positions).
#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "compiler/Support/eTreePP.h"
#include "compiler/eTree/Builtin/embeddedScopesBuilder.h"
#include "compiler/eTree/Scope/ClassImplementation/eClassImplementation.h"
#include "compiler/eTree/Scope/eScopeInfo.h"
#include "compiler/eTree/eTreeContext.h"
#include "compiler/y2eTranslator/Terms/y2eTerms.h"
#include "compiler/y2eTranslator/tests/checkerRun.h"
#include "compiler/y2eTranslator/translatorState.h"
#include "foundation/ustring.h"

namespace zrk::compiler::testing {

class TermsRun : public CheckerRun {
 public:
  // The clauses of "implement t clauses <text> end implement t".
  List<const yTree::yClause*> clausesOf(std::string_view text) {
    std::string source = "implement t\nclauses\n" + std::string(text) + "\nend implement t\n";
    const yTree::ySyntaxTree* root = parse(source);
    EXPECT_TRUE(parseErrors.empty()) << "the source does not parse: " << source;
    for (const yTree::yUnit* unit : root->units)
      if (auto* scope = unit->as<yTree::yUnit::scope>())
        for (const yTree::ySection* section : scope->sections)
          if (auto* clauses = section->as<yTree::ySection::clausesSection>()) return clauses->clauses;
    return {};
  }
  // The families translated from the clauses, printed.
  std::string families(std::string_view text) {
    eClassImplementation& implementation = newImplementation();
    y2eTranslator::translateClauseList(t, clausesOf(text), implementation);
    return printed([&](eTreePP& p) {
      for (const eClassImplementation::clauseFamily& family : implementation.getClauseFamily_nd()) {
        ListBuilder clauses(c.treeContext.arena());
        for (const eClause* clause : family) clauses.append(clause);
        p.pp_eClauseFamily(clauses.list<const eClause*>());
      }
    });
  }
  // An implementation named t, without clauses.
  eClassImplementation& newImplementation() {
    eTreeContext& ctx = c.treeContext;
    const syntax::cursor* at = basicTypes::_createPredefinedCursor();
    auto* name = eTree::make<eScopeExpr>(ctx, eScopeInfo::_new(ctx, *at), c.translator.currentNamespace, intern(u"t"),
                                         u"t", List<const eTypeExpression*>{});
    return *eClassImplementation::_new(ctx, name, *at, {});
  }
  // The body of the text's first clause, translated in the context.
  const eTerm* body(std::string_view clause, y2eTranslator::termContext context) {
    const yTree::yClause* first = clausesOf(clause).front();
    c.translator.context = context;
    return y2eTranslator::translateTerm(t, first->body);
  }
  template <class Print>
  std::string printed(Print print) {
    std::u16string out;
    {
      eTreePP printer([&out](std::u16string_view piece) { out += piece; });
      print(printer);
      printer.flush();
    }
    return toUtf8Lossy(out);
  }
  std::string term(const eTerm* term) {
    return printed([&](eTreePP& p) { p.pp_eTerm(term); });
  }

  // The translated clauses of a table case, printed, and the messages.
  struct Case {
    const char* what;
    const char* source;
    const char* printed;
    Findings findings;
  };

  TermsRun() {
    c.translator.initiate_data(c.state.options(), embeddedScopesBuilder::_ofRun(c.treeContext).rootNamespace());
  }

  eCompilationUnit unit;
  IncludeDirectiveHandler onInclude = [](const syntax::cursor*, std::u16string_view, eCompilationUnit&) {};
  y2eTranslator::y2eRun t{c, c.treeContext, c.translator, unit, onInclude};
};

inline void PrintTo(const TermsRun::Case& c, std::ostream* os) { *os << c.what; }

// Runs each case in a fresh compilation.
class TranslationCases : public ::testing::TestWithParam<TermsRun::Case> {
 protected:
  void expectCase() {
    TermsRun run;
    EXPECT_EQ(run.families(GetParam().source), GetParam().printed) << GetParam().source;
    EXPECT_EQ(run.findings(), GetParam().findings) << GetParam().source;
  }
};

}  // namespace zrk::compiler::testing
