// llvm-undname (from the llvm tools) as the oracle of the link names:
// every decorated name demangles as a routine of ZRK::Kernel or
// ZRK::RunTime, and a 64-bit name that is the 32-bit one redecorated for
// the 64-bit target demangles to the same declaration in the cdecl
// convention. Excluded, as the names are not decorated: "_CloseHandle@4"
// and "CloseHandle" (2), "ZarnikExceptionHandler64" (1) and the 14 names
// that begin with "UNSUPPORTED_" (routines that do not exist on a target).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "compiler/eTree/Builtin/runtimeFunctions.h"
#include "platform/tests/peerTools.h"

namespace zrk::compiler {
namespace {

namespace rf = runtimeFunctions;

bool isDecorated(std::string_view name) { return name.starts_with("?"); }

// Every pair of the tables, 32-bit name first.
std::vector<linkNamePair> everyPair() {
  std::vector<linkNamePair> pairs(rf::functionLinkNames().begin(), rf::functionLinkNames().end());
  for (const auto& row : rf::specialPredicateLinkNames()) pairs.push_back(row.names);
  pairs.insert(pairs.end(), rf::builtInRoutineLinkNames().begin(), rf::builtInRoutineLinkNames().end());
  return pairs;
}

// The declarations llvm-undname gives for the names, by name.
std::map<std::string, std::string> demangled(const std::string& undname, const std::vector<std::string>& names) {
  std::string input;
  for (const auto& name : names) input += name + "\n";
  std::string command = "printf '%s' '" + input + "' | " + undname;
  auto result = testing::runCommand(command);
  EXPECT_EQ(result.exitCode, 0);
  std::map<std::string, std::string> declarations;
  std::string previous;
  size_t start = 0;
  while (start < result.out.size()) {
    size_t end = result.out.find('\n', start);
    if (end == std::string::npos) end = result.out.size();
    std::string line = result.out.substr(start, end - start);
    start = end + 1;
    if (line.empty()) continue;
    if (line.starts_with("?"))
      previous = line;
    else if (!previous.empty())
      declarations[previous] = line, previous.clear();
  }
  return declarations;
}

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

TEST(linkNameOracle, DecoratedNamesDemangleAsRunTimeRoutines) {
  auto undname = testing::findProgram("llvm-undname", "/usr/lib/llvm-14/bin/llvm-undname");
  if (!undname) ZRK_MISSING_PEER("llvm-undname not found: install llvm (scripts/setup)");
  std::vector<std::string> names;
  size_t undecorated = 0;
  for (const linkNamePair& pair : everyPair())
    for (std::string_view name : {pair.x86, pair.x64}) {
      if (isDecorated(name))
        names.emplace_back(name);
      else
        ++undecorated;
    }
  // The excluded names: CloseHandle twice, the 64-bit exception handler
  // once, fourteen UNSUPPORTED_ names.
  EXPECT_EQ(undecorated, 17u);
  auto declarations = demangled(*undname, names);
  for (const auto& name : names) {
    auto found = declarations.find(name);
    ASSERT_NE(found, declarations.end()) << name;
    const std::string& declaration = found->second;
    EXPECT_TRUE(declaration.find(" ZRK::Kernel::") != std::string::npos ||
                declaration.find(" ZRK::RunTime::") != std::string::npos)
        << name << " -> " << declaration;
    EXPECT_EQ(declaration.find("error"), std::string::npos) << name << " -> " << declaration;
  }
  // A redecorated name: the same declaration, cdecl instead of stdcall.
  size_t redecorated = 0;
  for (const linkNamePair& pair : everyPair()) {
    if (!isDecorated(pair.x86) || !isDecorated(pair.x64)) continue;
    std::string expected = declarations[std::string(pair.x86)];
    replaceAll(expected, "__stdcall", "__cdecl");
    if (declarations[std::string(pair.x64)] == expected) ++redecorated;
  }
  // Of the 122 pairs decorated on both targets the rest are those whose
  // 64-bit declaration differs: 18 with 64-bit sizes or results, the
  // trap-top pair kept in its 32-bit form, the list membership pair.
  EXPECT_EQ(redecorated, 122u - 18u - 2u - 2u);
}

}  // namespace
}  // namespace zrk::compiler
