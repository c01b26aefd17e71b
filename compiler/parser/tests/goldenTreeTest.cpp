// The trees of the example sources, byte for byte against tests/golden, in
// zrkParseFile's form: the reports ("code line:column message [extra]"),
// "lines N", then the tree. Each file is read twice: as the compiler reads
// it (comments off, no cursors) and with every cursor and comment. A
// deliberate change of the trees rewrites the golden files with
// zrkParseFile in the same commit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "compiler/parser/yTreeDump.h"
#include "compiler/parser/zrkParser.h"
#include "foundation/format.h"
#include "foundation/ustring.h"
#include "platform/tests/treePaths.h"

namespace zrk {
namespace {

std::string readFile(const std::filesystem::path& name) {
  std::ifstream in(name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What zrkParseFile prints for the file.
std::string parseAsTheTool(const std::filesystem::path& file, bool withCursorsAndComments) {
  std::u16string text = fromUtf8Lossy(readFile(file));
  std::string out;
  auto onError = [&](uint32_t code, yTree::cursor* at, std::u16string_view message, std::u16string_view extra) {
    out += toUtf8Lossy(format(u"%u %u:%u %s", code, syntax::lineOf(at->start()), syntax::columnOf(at->start()),
                              message));
    if (!extra.empty()) out += " [" + toUtf8Lossy(extra) + "]";
    out += "\n";
  };
  uint32_t lines = 0;
  std::u16string name = fromUtf8Lossy(file.filename().string());
  auto tree = zrkParserDll::_getZrkParser()->_parse(name, name, text.c_str(), onError, withCursorsAndComments, lines);
  return out + "lines " + std::to_string(lines) + "\n" + yTree::dump(tree.root, {withCursorsAndComments}) + "\n";
}

struct GoldenCase {
  const char* folder;  // in the source tree
  const char* source;  // <source>.zar
};

void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.source; }

class GoldenTree : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenTree, IsTheGoldenOne) {
  using zrk::platform::testing::sourcePath;
  std::filesystem::path source =
      std::filesystem::path(sourcePath(GetParam().folder)) / (GetParam().source + std::string(".zar"));
  std::filesystem::path golden = std::filesystem::path(sourcePath("compiler/parser/tests/golden")) / GetParam().source;
  EXPECT_EQ(parseAsTheTool(source, false), readFile(golden.string() + ".txt"));
  EXPECT_EQ(parseAsTheTool(source, true), readFile(golden.string() + ".cursors.txt"));
}

INSTANTIATE_TEST_SUITE_P(Examples, GoldenTree,
                         ::testing::Values(GoldenCase{"examples/parser", "classes"},
                                           GoldenCase{"examples/parser", "implementation"},
                                           GoldenCase{"examples/parser", "interfaces"},
                                           GoldenCase{"examples/parser", "program"},
                                           GoldenCase{"examples/compiler", "bad"},
                                           GoldenCase{"examples/compiler", "main"}),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) { return info.param.source; });

// The streamed dump, pieces joined, is the dump's text: on a tree whose text
// runs to several pieces, with cursors and comments and without.
TEST(StreamedDump, JoinsToTheDumpText) {
  using zrk::platform::testing::sourcePath;
  std::string example = readFile(std::filesystem::path(sourcePath("examples/parser")) / "implementation.zar");
  std::string repeated;
  for (int i = 0; i < 40; ++i) repeated += example;
  std::u16string text = fromUtf8Lossy(repeated);
  for (bool withCursorsAndComments : {false, true}) {
    uint32_t lines = 0;
    auto parser = zrkParserDll::_getZrkParser();
    auto tree = parser->_parse(u"r.zar", u"r.zar", text.c_str(),
                               [](uint32_t, yTree::cursor*, std::u16string_view, std::u16string_view) {},
                               withCursorsAndComments, lines);
    std::string joined;
    int pieces = 0;
    yTree::dump(tree.root, [&](std::string_view piece) { joined += piece; ++pieces; }, {withCursorsAndComments});
    EXPECT_GT(pieces, 2);
    EXPECT_EQ(joined, yTree::dump(tree.root, {withCursorsAndComments}));
  }
}

}  // namespace
}  // namespace zrk
