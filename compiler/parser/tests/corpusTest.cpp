// The example sources under examples/parser parse without a report; the
// same files with one injected fault report the expected codes at the
// expected positions.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "parseFixture.h"
#include "platform/tests/treePaths.h"

namespace zrk {
namespace {

using testing::parse;
using testing::Report;
using Reports = std::vector<Report>;

std::string readExample(const std::string& name) {
  std::ifstream in(zrk::platform::testing::sourcePath("examples/parser/" + name), std::ios::binary);
  EXPECT_TRUE(in) << name;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const char* const corpus[] = {"interfaces.zar", "classes.zar", "implementation.zar", "program.zar"};

TEST(Corpus, EveryExampleParsesWithoutAReport) {
  for (auto* name : corpus) {
    auto p = parse(std::string_view(readExample(name)));
    EXPECT_TRUE(p.reports.empty()) << name << ": " << p.reports.front();
    EXPECT_GT(p.tree.root->units.size(), 0u) << name;
    EXPECT_EQ(p.dump().find("noScopeExpr, [], [], "), std::string::npos) << name << ": a scope lost its sections";
  }
}

struct Injection {
  const char* file;
  const char* find;
  const char* replace;
  Reports reports;
};

const Injection injections[] = {
    {"implementation.zar", "items := [].", "items := []", {{161, 26, 5, "."}}},
    {"implementation.zar", "        end foreach.", "        end foreach", {{161, 42, 5, "."}}},
    {"implementation.zar", "end implement linkedQueue", "", {{173, 110, 1, ""}}},
    {"implementation.zar", "clauses\n    new()", "cLauses\n    new()", {{153, 22, 1, "cLauses"}}},
    {"interfaces.zar", "    pop : () -> elem Value determ.", "    pop : () -> elem Value determ",
     {{150, 36, 5, ""}}},
    {"interfaces.zar", "predicates\n    push", "predicatez\n    push",
     {{150, 34, 5, ""}, {150, 38, 17, ""}, {150, 44, 38, ""}, {150, 46, 30, ""}}},
    {"classes.zar", "\"make_queue\"", "\"make_queue", {{115, 8, 37, ""}, {150, 10, 1, ""}}},
    {"classes.zar", "end class counter", "end clas counter", {{150, 30, 5, ""}}},
    {"program.zar", "#endif\n\n#if #export", "\n\n#if #export", {{173, 46, 1, ""}}},
};

void PrintTo(const Injection& c, std::ostream* os) { *os << c.file << ": " << c.find; }

class InjectedFaults : public ::testing::TestWithParam<Injection> {};

TEST_P(InjectedFaults, ReportTheExpectedCodesAndPositions) {
  const auto& c = GetParam();
  std::string text = readExample(c.file);
  auto at = text.find(c.find);
  ASSERT_NE(at, std::string::npos) << c.find;
  text.replace(at, std::strlen(c.find), c.replace);
  EXPECT_EQ(parse(std::string_view(text)).reports, c.reports);
}

INSTANTIATE_TEST_SUITE_P(Corpus, InjectedFaults, ::testing::ValuesIn(injections));

}  // namespace
}  // namespace zrk
