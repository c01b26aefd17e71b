// Printing is a fixed point: a source parsed and printed, parsed and
// printed again, gives the first print; the trees of the source and of the
// first print are the same (for sources without the constructs the
// printer normalises).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "compiler/parser/yTreePP/tests/printFixture.h"
#include "compiler/parser/yTreePP/tests/treeNormalForm.h"
#include "platform/tests/treePaths.h"

namespace zrk {
namespace {

using testing::parse;
using testing::Parsed;
using testing::print;

std::string readFile(const std::filesystem::path& name) {
  std::ifstream in(name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Parses source (comments on or off), prints, parses and prints again.
void expectFixedPoint(const std::string& source, bool comments, bool sameTree) {
  Parsed first = parse(source, comments);
  std::string printed = print(first.tree.root);
  Parsed second = parse(printed, comments);
  EXPECT_TRUE(second.reports.empty()) << "the print does not parse: " << second.reports[0] << "\n" << printed;
  EXPECT_EQ(print(second.tree.root), printed);
  if (sameTree) EXPECT_EQ(second.dump(), testing::normalForm(first.dump())) << printed;
}

class PrintedExamples : public ::testing::TestWithParam<const char*> {};

TEST_P(PrintedExamples, AreAFixedPoint) {
  std::string source = readFile(platform::testing::sourcePath(GetParam()));
  expectFixedPoint(source, false, true);
  expectFixedPoint(source, true, false);
}

INSTANTIATE_TEST_SUITE_P(Sources, PrintedExamples,
                         ::testing::Values("examples/parser/classes.zar", "examples/parser/implementation.zar",
                                           "examples/parser/interfaces.zar", "examples/parser/program.zar",
                                           "examples/compiler/main.zar", "examples/compiler/second.zar"));

// Random programs: clauses whose bodies nest operators of every level,
// prefix minus, lists, comprehensions, calls, control constructs and the
// old trap and findall calls, with literals of every kind.
class programGenerator {
 public:
  explicit programGenerator(unsigned seed) : random_(seed) {}

  std::string program(int clauses) {
    std::string text = "implement generated\n    open core\n\nclauses\n";
    for (int i = 0; i < clauses; ++i)
      text += "    p" + std::to_string(i) + "(X, Y) = Z :-\n        " + formula(3) + ".\n\n";
    return text + "end implement generated\n";
  }

 private:
  int pick(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }

  std::string expression(int depth) {
    static const char* binary[] = {"+", "-", "*", "/", "div", "mod", "rem", "quot", "^"};
    static const char* atoms[] = {"X", "Y", "Z", "1", "0xff", "0o17", "2.5e-3", "'a'", "'\\n'",
                                  "\"text\"", "@\"c:\\dir\"", "\"a\\\\b\\n\"", "[]", "f()", "_"};
    if (depth <= 0) return atoms[pick(15)];
    switch (pick(7)) {
      case 0:
      case 1:
      case 2: {
        std::string e = expression(depth - 1) + " " + binary[pick(9)] + " " + expression(depth - 1);
        return pick(2) ? "(" + e + ")" : e;
      }
      case 3: return "-" + (pick(2) ? expression(depth - 1) : "(" + expression(depth - 1) + ")");
      case 4: return "g(" + expression(depth - 1) + ", " + expression(depth - 1) + ")";
      case 5: return "[" + expression(depth - 1) + (pick(2) ? ", " + expression(depth - 1) : "") +
                     (pick(2) ? " | T" : "") + "]";
      default: return "[ A || A in " + expression(depth - 1) + " ]";
    }
  }

  std::string formula(int depth) {
    static const char* relations[] = {"=", "<>", "<", ">=", "==", "in"};
    if (depth <= 0) return expression(2) + " " + relations[pick(6)] + " " + expression(2);
    switch (pick(9)) {
      case 0: return formula(depth - 1) + ", " + formula(depth - 1);
      case 1: return formula(depth - 1) + " or " + formula(depth - 1);
      case 2: return "if " + formula(depth - 1) + " then " + formula(depth - 1) + " else " + formula(depth - 1) + " end if";
      case 3: return "foreach " + formula(depth - 1) + " do " + formula(depth - 1) + " end foreach";
      case 4: return "try " + formula(depth - 1) + " catch E do " + formula(depth - 1) + " end try";
      case 5: return "trap(" + expression(depth) + ", E, h(E))";
      case 6: return "findall(A, q(A, " + expression(depth - 1) + "), L)";
      case 7: return "Z = finally(" + expression(depth - 1) + ", g())";
      default: return "Z := " + expression(depth);
    }
  }

  std::mt19937 random_;
};

TEST(PrintedPrograms, AreAFixedPoint) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    std::string source = programGenerator(seed).program(15);
    Parsed parsed = parse(source, false);
    ASSERT_TRUE(parsed.reports.empty()) << parsed.reports[0] << "\n" << source;
    expectFixedPoint(source, false, true);
  }
}

}  // namespace
}  // namespace zrk
