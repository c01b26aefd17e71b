// The printer's text for chosen constructs: each case is a source, the
// text printed from its tree, and (for the normalising cases) what differs.
#include <gtest/gtest.h>

#include "compiler/parser/yTreePP/tests/printFixture.h"

namespace zrk {
namespace {

using testing::reprint;

// A clause body term in a minimal implementation, printed, and the printed
// body line cut out.
std::string body(std::string_view term) {
  std::string source = "implement t\nclauses\n    p() :-\n        " + std::string(term) + ".\nend implement t\n";
  std::string printed = reprint(source);
  size_t start = printed.find(":-\n");
  size_t end = printed.rfind(".\n\nend implement");
  if (start == std::string::npos || end == std::string::npos) return printed;
  std::string text = printed.substr(start + 3, end - start - 3);
  // The body's lines without the body's own indentation.
  std::string out;
  size_t from = 0;
  while (from <= text.size()) {
    size_t lf = text.find('\n', from);
    std::string line = text.substr(from, lf == std::string::npos ? std::string::npos : lf - from);
    if (line.compare(0, 8, "        ") == 0) line.erase(0, 8);
    out += line;
    if (lf == std::string::npos) break;
    out += '\n';
    from = lf + 1;
  }
  return out;
}

struct TermCase {
  const char* source;
  const char* printed;
};

TEST(YTreePPGolden, OperatorsKeepTheirParenthesesWhereNeeded) {
  const TermCase cases[] = {
      {"X = a - (b - c)", "X = a - (b - c)"},
      {"X = (a - b) - c", "X = a - b - c"},
      {"X = a - b - c", "X = a - b - c"},
      {"X = -(a + b)", "X = -(a + b)"},
      {"X = -a * b", "X = -a * b"},
      {"X = (-a) ^ 2", "X = (-a) ^ 2"},
      {"X = a ^ b ^ c", "X = a ^ b ^ c"},
      {"X = (a ^ b) ^ c", "X = (a ^ b) ^ c"},
      {"a = (b = c)", "a = (b = c)"},
      {"X = a * (b + c) div 2", "X = a * (b + c) div 2"},
      {"X in [1, 2, 3]", "X in [1, 2, 3]"},
      {"X = [H | T]", "X = [H | T]"},
      {"X = [1]", "X = [1]"},
      {"X = []", "X = []"},
      {"f(), g", "f(),\ng"},
      {"p((a, b))", "p((a and b))"},
      {"a ; b", "a or b"},
      {"X = 0xff + 0o17", "X = 0xFF + 0o17"},
      {R"(X = @"c:\dir")", R"(X = @"c:\dir")"},
      {R"(X = "c:\\dir\n")", R"(X = "c:\\dir\n")"},
      {R"(X = "plain")", R"(X = "plain")"},
      {"X = 'a'", "X = 'a'"},
      {"trap(g(), E, h(E))", "try\n    g()\ncatch E do\n    h(E)\nend try"},
      {"findall(X, p(X), L)", "L = [ X || p(X) ]"},
      {"L = [ X || p(X) ]", "L = [ X || p(X) ]"},
      {"try f() finally g() end try", "try\n    f()\nfinally\n    g()\nend try"},
      {"if X > 0 then f() else g() end if", "if X > 0 then\n    f()\nelse\n    g()\nend if"},
      {"Y = if X > 0 then 1 else 2 end if", "Y = if X > 0 then 1 else 2 end if"},
      {"F = { (A) = A + 1 }", "F = { (A) = A + 1 }"},
      {"Z = finally(a, g())", "Z = (try\n        a\n    finally\n        g()\n    end try)"},
      {"p(trap(g(), E, h(E)))", "p((try\n        g()\n    catch E do\n        h(E)\n    end try))"},
      {"A = findall(X, p(X), L)", "A = (L = [ X || p(X) ])"},
      {"X = \"a\\\"b\"", "X = \"a\\\"b\""},
      {"X = f(\"\\uFEFF\")", "X = f(\"\\uFEFF\")"},
  };
  for (const TermCase& c : cases) EXPECT_EQ(body(c.source), c.printed) << c.source;
}

TEST(YTreePPGolden, UnitsAndDeclarations) {
  const TermCase cases[] = {
      {"implement x\nend implement x\n", "implement x\n\nend implement x"},
      {"class x\nclass facts - myDB\n    a : (integer X).\nend class x\n",
       "class x\n\nclass facts - myDB\n    a : (integer X).\n\nend class x"},
      {"interface x\ndomains\n    d = f().\nend interface x\n", "interface x\n\ndomains\n    d = f().\n\nend interface x"},
      {"interface x\ndomains\n    d = a; b; c.\nend interface x\n",
       "interface x\n\ndomains\n    d = a; b; c.\n\nend interface x"},
      {"interface x\ndomains\n    d = a(integer); b.\nend interface x\n",
       "interface x\n\ndomains\n    d =\n        a(integer);\n        b.\n\nend interface x"},
      {"class x\nfacts\n    a : (integer X) single.\nend class x\n",
       "class x\n\nfacts\n    a : (integer X) single.\n\nend class x"},
      {"class x\npredicates\n    p : (integer X) procedure (i).\nend class x\n",
       "class x\n\npredicates\n    p : (integer X) procedure.\n\nend class x"},
      {"implement x\nclass predicates\n    p : ().\nclauses\n    p().\nend implement x\n",
       "implement x\n\nclass predicates\n    p : ().\nclauses\n    p().\n\nend implement x"},
      {"implement x\nclauses\n    p().\n    q().\nend implement x\n",
       "implement x\n\nclauses\n    p().\n\n    q().\n\nend implement x"},
  };
  for (const TermCase& c : cases) EXPECT_EQ(reprint(c.source), c.printed) << c.source;
}

TEST(YTreePPGolden, Comments) {
  // A comment ends its line wherever it stands; the name's comments are
  // printed inside the clause's scope, those after a term before the dot.
  EXPECT_EQ(testing::reprint("% head\nimplement x\nclauses\n    /* before p */ p() :- a,\n b. % end\nend implement x\n", true),
            "% head\nimplement x\n\nclauses\n    /* before p */\n        p() :-\n        a,\n        b\n        % end\n        .\n\n"
            "end implement x");
  // A tree without units writes only its own comments.
  EXPECT_EQ(testing::reprint("% only\n", true), "% only\n");
}

TEST(YTreePPGolden, ADerivedPrinterReplacesOneDomainEverywhere) {
  struct literalsHidden : yTreePP {
    using yTreePP::yTreePP;
    void pp_yLiteral(const yTree::yLiteral*) override { write(u"L"); }
  };
  testing::Parsed p = testing::parse(std::string_view("implement t\nclauses\n    p(1) :- X = 2 + f([3], \"s\").\nend implement t\n"));
  std::u16string out;
  literalsHidden printer([&](std::u16string_view t) { out += t; });
  printer.pp_ySyntaxTree(p.tree.root);
  EXPECT_EQ(toUtf8Lossy(out), "implement t\n\nclauses\n    p(L) :-\n        X = L + f([L], L).\n\nend implement t");
}

TEST(YTreePPGolden, NoTrailingBlanksNorTwoEmptyLines) {
  std::string printed = reprint("implement x\nclauses\n    p() :- a, b.\n\n\n\n    q() :- c.\nend implement x\n");
  EXPECT_EQ(printed.find(" \n"), std::string::npos);
  EXPECT_EQ(printed.find("\n\n\n"), std::string::npos);
}

}  // namespace
}  // namespace zrk
