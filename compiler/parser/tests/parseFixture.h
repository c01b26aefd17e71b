// Parses a text through the parser object and keeps the reports.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/parser/yTreeDump.h"
#include "compiler/parser/zrkParser.h"
#include "foundation/ustring.h"

namespace zrk::testing {

struct Report {
  uint32_t code;
  uint32_t line;
  uint32_t column;
  std::string extra;
  bool operator==(const Report&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Report& r) {
  return os << "{" << r.code << ", " << r.line << ":" << r.column << ", \"" << r.extra << "\"}";
}

struct Parsed {
  SyntaxTree tree;
  std::vector<Report> reports;
  uint32_t lines = 0;
  std::string dump(bool cursors = false) const { return yTree::dump(tree.root, {cursors}); }
};

inline Parsed parse(std::u16string_view text, bool comments = false, std::u16string_view fileName = u"t.zar") {
  static auto parser = zrkParserDll::_getZrkParser();
  Parsed p;
  std::u16string owned(text);
  p.tree = parser->_parse(
      fileName, fileName, owned,
      [&](uint32_t code, yTree::cursor* at, std::u16string_view, std::u16string_view extra) {
        p.reports.push_back({code, syntax::lineOf(at->start()), syntax::columnOf(at->start()), toUtf8Lossy(extra)});
      },
      comments, p.lines);
  return p;
}

// A test name from a case's description.
template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  std::string n = info.param.what;
  for (auto& c : n)
    if (!isalnum(static_cast<unsigned char>(c))) c = '_';
  return n;
}

inline Parsed parse(std::string_view utf8, bool comments = false) { return parse(fromUtf8(utf8), comments); }

}  // namespace zrk::testing
