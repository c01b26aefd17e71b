// Printing through the printer: a tree, or the text of a parsed source.
#pragma once

#include <string>

#include "compiler/parser/tests/parseFixture.h"
#include "compiler/parser/yTreePP/yTreePP.h"
#include "foundation/ustring.h"

namespace zrk::testing {

inline std::string print(const yTree::ySyntaxTree* tree) {
  std::u16string out;
  yTreePP printer([&](std::u16string_view t) { out += t; });
  printer.pp_ySyntaxTree(tree);
  return toUtf8Lossy(out);
}

// The parsed text printed again; reports of the parse fail the test.
inline std::string reprint(std::string_view source, bool comments = false) {
  Parsed p = parse(source, comments);
  EXPECT_TRUE(p.reports.empty()) << source << "\nfirst report: " << (p.reports.empty() ? Report{} : p.reports[0]);
  return print(p.tree.root);
}

}  // namespace zrk::testing
