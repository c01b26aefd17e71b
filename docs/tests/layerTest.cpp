// The layers, checked: every quoted include of every source names a file of
// its own module or of a module its row allows. A module is a folder with a
// row below; a source belongs to the longest row folder that holds it (its
// tests/, x86/, fuzz/ ... subfolders are part of it), and so does an
// included file.
//
// The rows follow the libraries each deliverable links against; platform/
// and foundation/ lie at the bottom (platform's services use the
// foundation's texts; the foundation takes only platform's frozen character
// tables, which make no system call). A folder that holds sources without a
// row fails the test: add its row with what it may include.
#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "docs/tests/sourceTree.h"
#include "platform/tests/treePaths.h"

namespace zrk::tree {
namespace {

struct LayerRow {
  std::string_view folder;
  // Modules (row folders), folders that are not rows (every module below
  // them: "ide"), or single files ("platform/charClass.h").
  std::vector<std::string_view> mayInclude;
};

// What the compiler's folders share: the basic types, the option model,
// the run time, the platform and the foundation.
#define COMPILER_BASE "compiler/api", "commonTools", "runtime/kernel", "runtime/support", "platform", "foundation"
// The compilation context and the state every phase reads.
#define COMPILATION "compiler/compiler/compilation.h", "compiler/compiler/compilerState.h", \
                    "compiler/compiler/target.h"
// A phase of the compiler: the base, the messages and log, the semantic
// tree and the compilation it is passed.
#define PHASE COMPILER_BASE, "compiler/Support", "compiler/eTree", COMPILATION
// The IDE's folders: each other, the libraries zrk links against, the
// option model and browse types it shares, and opcodeLens, which it loads.
#define IDE                                                                                                   \
  "ide", "runtime/kernel", "runtime/support", "runtime/chainDB", "projectStorage", "symbolAtlas", "resources", \
      "platform/jui", "commonTools", "commonTools/HistoryRecorder", "disassembler", "platform", "foundation/time",  \
      "foundation/threads", "foundation/registry", "foundation/program", "foundation/gui", "foundation/tix",         \
      "foundation/observable", "foundation/exceptions", "foundation"

const std::vector<LayerRow> layers = {
    {"platform", {"foundation"}},
    // The GUI library zrkJui raises its errors as the run time's and hands
    // out collected memory, as the library it stands for does.
    {"platform/jui", {"runtime/kernel", "platform", "foundation"}},
    {"foundation", {"platform/charClass.h"}},
    // The time classes read the clock and the zone through platform's
    // services, which build on the foundation's core: a layer above both.
    {"foundation/time", {"platform", "foundation"}},
    // So do threads, the registry class and the program's runner and
    // streams; the window objects build on the GUI library.
    {"foundation/threads", {"platform", "foundation"}},
    {"foundation/registry", {"platform", "foundation"}},
    {"foundation/program", {"platform", "foundation"}},
    {"foundation/gui", {"platform/jui", "foundation/program", "platform", "foundation"}},
    {"runtime/kernel", {"platform", "foundation"}},
    {"runtime/support", {"runtime/kernel", "platform", "foundation"}},
    {"runtime/chainDB", {"runtime/kernel", "runtime/support", "platform", "foundation"}},
    {"compiler/api", {"runtime/kernel", "platform", "foundation"}},
    {"compiler/parser", {"compiler/api", "runtime/kernel", "runtime/support", "platform", "foundation"}},
    {"commonTools", {"runtime/kernel", "runtime/support", "platform", "foundation"}},
    // The development environment's event history locks and writes streams.
    {"commonTools/HistoryRecorder", {"foundation/threads", "foundation/program", "platform", "foundation"}},
    // The message manager and log read the compiler state; the printers
    // print the semantic tree.
    {"compiler/Support", {COMPILER_BASE, "compiler/eTree", "compiler/compiler/compilerState.h",
                          "compiler/compiler/target.h"}},
    // The driver and the program's start-up: every phase, the parser and
    // the browse library.
    {"compiler/compiler", {COMPILER_BASE, "compiler", "symbolAtlas"}},
    {"compiler/y2eTranslator", {PHASE, "compiler/parser"}},
    {"compiler/eTree", {COMPILER_BASE, "compiler/Support", COMPILATION}},
    // Its program tests run zrkCompiler through the translator's runner.
    {"compiler/Semantics", {PHASE, "compiler/y2eTranslator/tests/programRun.h"}},
    {"compiler/BindAnalysis", {PHASE}},
    {"compiler/TypeAnalysis", {PHASE}},
    {"compiler/Normalize", {PHASE}},
    {"compiler/Normalize2", {PHASE}},
    {"compiler/Optimizations", {PHASE}},
    {"compiler/PreGenerationCheck", {PHASE}},
    {"compiler/Generation", {PHASE}},
    {"compiler/browse", {PHASE, "compiler/parser", "symbolAtlas"}},
    {"symbolAtlas", {"runtime/kernel", "runtime/support", "platform", "foundation"}},
    {"projectStorage", {"runtime/kernel", "runtime/support", "platform", "foundation"}},
    {"resources", {"runtime/kernel", "platform/jui", "platform", "foundation"}},
    {"linker", {"platform", "foundation"}},
    {"disassembler", {"runtime/kernel", "platform", "foundation"}},
    // The program that runs images under the x86 build's loader, binding
    // them to the run time's export tables.
    {"tools/zrkexec", {"runtime/kernel", "runtime/support", "platform", "foundation"}},
    {"ide/shell", {IDE}},
    {"ide/tools", {IDE}},
    {"ide/project", {IDE}},
    {"ide/sourceEditor", {IDE}},
    {"ide/buildHandler", {IDE}},
    {"ide/Browser", {IDE}},
    {"ide/frame", {IDE}},
    {"ide/CodeExpert", {IDE}},
    {"ide/debugger", {IDE}},
    {"ide/script", {IDE}},
    {"ide/components", {IDE}},
    {"ide/Editor/BoxEditor", {IDE}},
    {"ide/Editor/ImageEditor", {IDE}},
    {"ide/Editor/MenuEditor", {IDE}},
    {"ide/Editor/ToolbarEditor", {IDE}},
    // Programs that measure modules (and may reuse their tests' generators);
    // shipped nowhere.
    {"bench", {"compiler", "ide", "disassembler", "linker", "symbolAtlas", "projectStorage", "resources",
               "runtime/chainDB", "commonTools", "runtime/kernel", "runtime/support", "platform/jui", "platform",
               "foundation/time", "foundation"}},
    {"cmake", {}},
    {"docs", {}},
};

// Test folders that may include more than their module: the kernel's
// source-position tests read back line tables that the linker's writer made,
// the loader's tests link the images they run;
// the tree's own checks find the tree from the running program.
const std::vector<LayerRow> testOnly = {
    {"runtime/kernel/tests", {"linker"}},
    // The loader's tests run images that the linker links in-process.
    {"platform/loader/tests", {"linker"}},
    {"tools/zrkexec/tests", {"linker"}},
    {"docs/tests", {"platform"}},
};

bool isWithin(std::string_view path, std::string_view folder) {
  return path == folder || (path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '/');
}

const LayerRow* rowOf(const std::vector<LayerRow>& rows, std::string_view path) {
  const LayerRow* best = nullptr;
  for (const LayerRow& row : rows)
    if (isWithin(path, row.folder) && (!best || row.folder.size() > best->folder.size())) best = &row;
  return best;
}

bool isRow(std::string_view folder) {
  for (const LayerRow& row : layers)
    if (row.folder == folder) return true;
  return false;
}

bool entryAllows(std::string_view entry, const LayerRow& target, std::string_view include) {
  if (entry == include || entry == target.folder) return true;
  return !isRow(entry) && isWithin(target.folder, entry);
}

// Why source (a path from the source root) may not include include (a path
// with a folder, as written); nullopt when it may.
std::optional<std::string> verdict(const std::string& source, const std::string& include) {
  const LayerRow* from = rowOf(layers, folderOf(source));
  if (!from)
    return "folder '" + folderOf(source) + "' holds sources but has no row in the layer table of " +
           "docs/tests/layerTest.cpp: add a row with what it may include";
  const LayerRow* to = rowOf(layers, folderOf(include));
  if (!to) return source + " includes " + include + ", whose folder has no row in the layer table";
  if (to == from) return std::nullopt;
  for (std::string_view entry : from->mayInclude)
    if (entryAllows(entry, *to, include)) return std::nullopt;
  if (const LayerRow* extra = rowOf(testOnly, folderOf(source)))
    for (std::string_view entry : extra->mayInclude)
      if (entryAllows(entry, *to, include)) return std::nullopt;
  return source + " includes " + include + ": " + std::string(from->folder) + " may not include " +
         std::string(to->folder);
}

// The quoted includes that name a folder; an include without one is of the
// source's own folder.
std::vector<std::string> includesOf(const std::string& text) {
  static const std::regex include(R"re(^[ \t]*#[ \t]*include[ \t]*"([^"]+)")re", std::regex::multiline);
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), include); it != std::sregex_iterator(); ++it) {
    std::string name = (*it)[1];
    if (name.find('/') != std::string::npos) found.push_back(name);
  }
  return found;
}

struct Case {
  const char* source;
  const char* include;
  const char* complaint;  // a part of the message, or null when allowed
};

const Case cases[] = {
    {"compiler/parser/lexer.cpp", "compiler/api/symbol.h", nullptr},
    {"compiler/api/embeddedNames.h", "compiler/parser/symbol.h", "compiler/api may not include compiler/parser"},
    {"commonTools/compilerOptions.h", "compiler/api/basicTypes.h", "commonTools may not include compiler/api"},
    {"linker/peWriter.cpp", "runtime/kernel/collectedHeap.h", "linker may not include runtime/kernel"},
    {"foundation/path.cpp", "platform/charClass.h", nullptr},
    {"foundation/path.cpp", "platform/process.h", "foundation may not include platform"},
    {"platform/x86/exceptionDispatch.cpp", "platform/memoryAccess.h", nullptr},
    {"runtime/kernel/x86/raising.cpp", "platform/x86/threadBlock.h", nullptr},
    {"runtime/kernel/tests/sourcePositionsTest.cpp", "linker/layout.h", nullptr},
    {"runtime/kernel/lineTable.cpp", "linker/layout.h", "runtime/kernel may not include linker"},
    {"runtime/support/tests/a.cpp", "runtime/kernel/tests/errorExpectation.h", nullptr},
    {"compiler/Semantics/a.cpp", "compiler/compiler/compilation.h", nullptr},
    {"compiler/Semantics/a.cpp", "compiler/compiler/driverState.h", "compiler/Semantics may not include compiler/compiler"},
    {"compiler/Support/messageMgr.cpp", "compiler/compiler/compilerState.h", nullptr},
    {"compiler/Support/messageMgr.cpp", "compiler/compiler/compilation.h", "may not include compiler/compiler"},
    {"compiler/compiler/driverPhases.cpp", "compiler/Semantics/a.h", nullptr},
    {"resources/a.cpp", "platform/jui/window.h", nullptr},
    {"linker/a.cpp", "platform/jui/window.h", "linker may not include platform/jui"},
    {"ide/shell/a.cpp", "ide/tools/b.h", nullptr},
    {"ide/components/date/a.cpp", "runtime/chainDB/b.h", nullptr},
    {"symbolAtlas/a.cpp", "compiler/api/basicTypes.h", "symbolAtlas may not include compiler/api"},
    {"newFolder/a.cpp", "foundation/format.h", "'newFolder' holds sources but has no row"},
    {"linker/a.cpp", "newFolder/a.h", "whose folder has no row"},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.source << " -> " << c.include; }

class LayerRule : public ::testing::TestWithParam<Case> {};

TEST_P(LayerRule, AllowsOrNamesTheForbiddenPair) {
  std::optional<std::string> why = verdict(GetParam().source, GetParam().include);
  if (!GetParam().complaint) {
    EXPECT_FALSE(why) << *why;
  } else {
    ASSERT_TRUE(why);
    EXPECT_NE(why->find(GetParam().complaint), std::string::npos) << *why;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, LayerRule, ::testing::ValuesIn(cases));

TEST(Layers, IncludesFindOnlyQuotedPathsWithAFolder) {
  EXPECT_EQ(includesOf("#include \"foundation/format.h\"\n  #  include \"a/b.h\" // x\n#include <vector>\n"
                       "#include \"local.h\"\nx = \"#include \\\"c/d.h\\\"\";\n"),
            (std::vector<std::string>{"foundation/format.h", "a/b.h"}));
}

TEST(Layers, EveryIncludeOfTheTreeKeepsToTheLayers) {
  const std::string root = zrk::platform::testing::sourcePath("");
  std::vector<std::string> files = sourceFiles(root);
  ASSERT_GT(files.size(), 100u);
  std::vector<std::string> complaints;
  for (const std::string& file : files) {
    if (file.ends_with(".py")) continue;  // generators, not part of a library
    if (!rowOf(layers, folderOf(file))) complaints.push_back(*verdict(file, "foundation/format.h"));
    for (const std::string& include : includesOf(readText(std::filesystem::path(root) / file)))
      if (auto why = verdict(file, include)) complaints.push_back(*why);
  }
  std::sort(complaints.begin(), complaints.end());
  complaints.erase(std::unique(complaints.begin(), complaints.end()), complaints.end());
  std::string all;
  for (const std::string& c : complaints) all += c + "\n";
  EXPECT_TRUE(complaints.empty()) << all;
}

}  // namespace
}  // namespace zrk::tree
