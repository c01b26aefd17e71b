// A small source as the first file of a fresh compilation, in process:
// parsed, checked (phase 2) and translated (phase 3); the whole message
// listing as the compiler writes it, and whether the compilation fails.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "commonTools/textOutput.h"
#include "compiler/parser/tests/parseFixture.h"
#include "compiler/y2eTranslator/tests/checkerRun.h"
#include "compiler/y2eTranslator/y2eTranslator.h"

namespace zrk::compiler::testing {

struct ListingCase {
  const char* what;
  const char* source;   // the file t.zar, which must parse
  const char* listing;  // every message as written
  bool fails;           // an error was reported
};
inline void PrintTo(const ListingCase& c, std::ostream* os) { *os << c.what; }

class ListingCases : public ::testing::TestWithParam<ListingCase> {
 protected:
  void expectWholeListing() {
    CheckerRun run;
    const yTree::ySyntaxTree* tree = run.parse(GetParam().source);
    ASSERT_TRUE(run.parseErrors.empty()) << GetParam().source;
    yTreeChecker::checkSyntaxTree(run.c, tree);
    IncludeDirectiveHandler onInclude = [](const syntax::cursor*, std::u16string_view, eCompilationUnit&) {};
    std::unique_ptr<eCompilationUnit> unit =
        y2eTranslator::_y2e_CreateAndTranslate(run.c, tree, run.c.state.options(), onInclude);
    StringOutput listing;
    run.c.messages.displayMessagesAndClear(listing, run.c.state.options());
    EXPECT_EQ(toUtf8(listing.text()), GetParam().listing);
    EXPECT_EQ(run.c.messages.getMaximalSeverity() > Severity::warning, GetParam().fails);
  }
};

}  // namespace zrk::compiler::testing
