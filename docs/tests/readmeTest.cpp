// Every source file outside the test folders is named in the README.md of
// its folder, or of the nearest folder above it that has one: by its name
// ("lexer.cpp") or by its name without the extension ("lexer", which names
// the header and the source together), as a whole word.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <regex>
#include <string>

#include "docs/tests/sourceTree.h"
#include "platform/tests/treePaths.h"

namespace zrk::tree {
namespace {

bool isTestCode(const std::string& file) {
  return file.starts_with("tests/") || file.find("/tests/") != std::string::npos;
}

// The README.md that describes folder: its own or the nearest one above.
std::optional<std::string> readmeOf(const std::filesystem::path& root, std::string folder) {
  for (;;) {
    std::string readme = folder.empty() ? "README.md" : folder + "/README.md";
    if (std::filesystem::exists(root / readme)) return readme;
    if (folder.empty()) return std::nullopt;
    folder = folderOf(folder);
  }
}

bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

bool namesWord(const std::string& text, const std::string& word) {
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    bool before = at > 0 && isWordChar(text[at - 1]);
    bool after = at + word.size() < text.size() && isWordChar(text[at + word.size()]);
    if (!before && !after) return true;
  }
  return false;
}

bool namesFile(const std::string& readme, const std::string& file) {
  std::filesystem::path name = std::filesystem::path(file).filename();
  return namesWord(readme, name.string()) || namesWord(readme, name.stem().string());
}

TEST(ReadmeNames, WholeWordsOnly) {
  const std::string readme = "The `lexer` and parseContext.h; yTreeBuilder_interface; (grammar.y).";
  EXPECT_TRUE(namesFile(readme, "compiler/parser/lexer.cpp"));
  EXPECT_TRUE(namesFile(readme, "compiler/parser/parseContext.h"));
  EXPECT_TRUE(namesFile(readme, "compiler/parser/grammar.y"));
  EXPECT_FALSE(namesFile(readme, "compiler/parser/yTreeBuilder.cpp"));  // only a longer word holds it
  EXPECT_FALSE(namesFile(readme, "compiler/parser/parse.cpp"));
  EXPECT_FALSE(namesFile(readme, "compiler/parser/lex.cpp"));
}

TEST(ReadmeNames, TestFoldersAreLeftOut) {
  EXPECT_TRUE(isTestCode("compiler/parser/tests/lexerTest.cpp"));
  EXPECT_TRUE(isTestCode("platform/tests/x86/a.cpp"));
  EXPECT_FALSE(isTestCode("compiler/parser/fuzz/parserFuzzer.cpp"));
  EXPECT_FALSE(isTestCode("runtime/kernel/testsupport.cpp"));
}

TEST(ReadmeNames, EverySourceIsNamedInItsFoldersReadme) {
  const std::filesystem::path root = zrk::platform::testing::sourcePath("");
  std::map<std::string, std::string> readmes;  // path -> text
  std::string missing;
  for (const std::string& file : sourceFiles(root)) {
    if (isTestCode(file)) continue;
    std::optional<std::string> readme = readmeOf(root, folderOf(file));
    if (!readme) {
      missing += file + ": no README.md in its folder or above\n";
      continue;
    }
    auto [it, added] = readmes.try_emplace(*readme);
    if (added) it->second = readText(root / *readme);
    if (!namesFile(it->second, file)) missing += file + " is not named in " + *readme + "\n";
  }
  EXPECT_TRUE(missing.empty()) << missing;
}

}  // namespace
}  // namespace zrk::tree
