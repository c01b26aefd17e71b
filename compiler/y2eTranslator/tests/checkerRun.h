// Phase 2 on a source text (through the parser) or on a hand-built tree, in
// a fresh compilation; each message comes back as one line:
// "<number> <line>:<column> <text>", then " (see <line>:<column>)" for each
// see-also position.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "compiler/compiler/compilation.h"
#include "compiler/parser/tests/parseFixture.h"
#include "compiler/parser/zrkParser.h"
#include "compiler/y2eTranslator/yTreeChecker.h"
#include "foundation/ustring.h"

namespace zrk::compiler::testing {

using Findings = std::vector<std::string>;

inline std::string position(syntax::packedCursor at) {
  return std::to_string(syntax::lineOf(at)) + ":" + std::to_string(syntax::columnOf(at));
}

class CheckerRun {
 public:
  // Parses source; the parser's own reports go to parseErrors (codes).
  const yTree::ySyntaxTree* parse(std::string_view source) {
    std::u16string text = fromUtf8(source);
    uint32_t lines = 0;
    tree = parser->_parse(
        u"t.zar", u"t.zar", text.c_str(),
        [this](uint32_t code, yTree::cursor*, std::u16string_view, std::u16string_view) {
          parseErrors.push_back(code);
        },
        false, lines);
    return tree.root;
  }
  Findings check(std::string_view source) {
    const yTree::ySyntaxTree* root = parse(source);
    yTreeChecker::checkSyntaxTree(c, root);
    return findings();
  }
  // The messages reported so far, which are then cleared.
  Findings findings() {
    c.messages.flush();
    Findings out;
    for (const Msg& m : c.messages.collected()) {
      std::string line = std::to_string(m.code) + " " + position(m.cursor.start) + " " + toUtf8(m.text);
      for (const syntax::shortCursor& see : m.seeAlso) line += " (see " + position(see.start) + ")";
      out.push_back(line);
    }
    StringOutput discarded;
    c.messages.displayMessagesAndClear(discarded, c.state.options());
    return out;
  }

  // The parser outlives the messages: their cursors name its source files.
  std::unique_ptr<zrkParser> parser = zrkParserDll::_getZrkParser();
  Compilation c;
  SyntaxTree tree;
  std::vector<uint32_t> parseErrors;
};

// A case of a table: a source text and the findings of phase 2 (test
// names from what: zrk::testing::caseName).
struct SourceCase {
  const char* what;
  const char* source;
  Findings findings;
};

inline void PrintTo(const SourceCase& c, std::ostream* os) { *os << c.what; }

// Runs each case in a fresh compilation; the source must parse cleanly.
class SourceCases : public ::testing::TestWithParam<SourceCase> {
 protected:
  void expectCase() {
    CheckerRun run;
    Findings found = run.check(GetParam().source);
    EXPECT_TRUE(run.parseErrors.empty()) << "the source does not parse: " << GetParam().source;
    EXPECT_EQ(found, GetParam().findings) << GetParam().source;
  }
};

}  // namespace zrk::compiler::testing
