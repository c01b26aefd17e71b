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
#include "compiler/eTree/eTreeContext.h"
#include "compiler/y2eTranslator/Terms/y2eTerms.h"
#include "compiler/y2eTranslator/tests/checkerRun.h"
#include "compiler/y2eTranslator/translatorState.h"
#include "foundation/ustring.h"

namespace zrk::compiler::testing {

// The families of a clause list in the order added.
class familyList : public y2eTranslator::clauseFamilyHolder {
 public:
  std::optional<List<const eClause*>> lookUp_ClauseFamily(const y2eTranslator::clauseProperties& properties) override {
    for (List<const eClause*> family : families) {
      const eClause* first = family.front();
      auto head = first->head;
      int32_t arity = static_cast<int32_t>(head.size());
      eEllipsis ellipsis = eEllipsis::noEllipsis;
      if (!head.empty())
        if (auto* last = head.back()->as<eTerm::location>(); last && last->value->as<eLocation::ellipsis>()) {
          --arity;
          ellipsis = eEllipsis::ellipsis;
        }
      auto kind = first->result->as<eTerm::noTerm>() ? basicTypes::predicateOrFunction::predicateKind
                                                     : basicTypes::predicateOrFunction::functionKind;
      if (y2eTranslator::clauseProperties{first->name->symbol, arity, ellipsis, kind} == properties) return family;
    }
    return std::nullopt;
  }
  void addClauseFamily(List<const eClause*> family) override { families.push_back(family); }

  std::vector<List<const eClause*>> families;
};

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
    familyList holder;
    y2eTranslator::translateClauseList(t, clausesOf(text), holder);
    return printed([&](eTreePP& p) {
      for (List<const eClause*> family : holder.families) p.pp_eClauseFamily(family);
    });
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

  eTreeContext ctx{c.state, c.messages};
  y2eTranslator::translation t{c, ctx};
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
