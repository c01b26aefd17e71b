// Type, domain and constant translation on parsed source in a fresh
// compilation: the source is translated as the compilation's first file
// (phase 2 is not run, so translation's own messages show), the unit is
// written by the semantic-tree printer, and the messages come back as
// phase 2's tests read them ("<number> <line>:<column> <text>").
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "compiler/Support/eTreePP.h"
#include "compiler/eTree/Scope/eScopeSupport/eScopeSupport.h"
#include "compiler/y2eTranslator/Types/y2eTypes.h"
#include "compiler/y2eTranslator/tests/checkerRun.h"
#include "compiler/y2eTranslator/y2eTranslator.h"
#include "foundation/ustring.h"

namespace zrk::compiler::testing {

class TypesRun : public CheckerRun {
 public:
  // The unit translated from the source, which must parse cleanly.
  eCompilationUnit& translate(std::string_view source) {
    const yTree::ySyntaxTree* root = parse(source);
    EXPECT_TRUE(parseErrors.empty()) << "the source does not parse: " << source;
    unit = y2eTranslator::_y2e_CreateAndTranslate(c, root, c.state.options(), onInclude);
    return *unit;
  }
  // The unit's scopes as the compiler log writes them.
  std::string printed() {
    std::u16string out;
    {
      eTreePP printer([&out](std::u16string_view piece) { out += piece; });
      printer.pp_eCompilationUnit(*unit);
      printer.flush();
    }
    return toUtf8Lossy(out);
  }
  // The first scope of the unit named so.
  eScopeSupport& scope(std::u16string_view name) {
    for (const auto& filed : unit->_getScope_nd())
      if (filed->name == name) return *eScopeSupport::scopeObject(filed.get());
    ADD_FAILURE() << "no scope " << toUtf8(name);
    return *eScopeSupport::scopeObject(unit->_getScope_nd().front().get());
  }
  // The translation of a further construct into the unit.
  y2eTranslator::y2eRun run() { return {{c, c.treeContext}, c.translator, *unit, onInclude}; }

  std::unique_ptr<eCompilationUnit> unit;
  IncludeDirectiveHandler onInclude = [](const syntax::cursor*, std::u16string_view, eCompilationUnit&) {};
};

// A case of a table: a source, the unit printed and the messages.
struct TypesCase {
  const char* what;
  const char* source;
  const char* printed;
  Findings findings;
};
inline void PrintTo(const TypesCase& c, std::ostream* os) { *os << c.what; }

// Runs each case in a fresh compilation.
class TypesCases : public ::testing::TestWithParam<TypesCase> {
 protected:
  void expectCase() {
    TypesRun run;
    run.translate(GetParam().source);
    EXPECT_EQ(run.printed(), GetParam().printed) << GetParam().source;
    EXPECT_EQ(run.findings(), GetParam().findings) << GetParam().source;
  }
};

}  // namespace zrk::compiler::testing
