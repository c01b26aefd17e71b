// In the x86 build the run-time libraries are ours: a link name of the
// tables whose routine (function and namespace, not overloaded in the
// tables or the library) the library exports is exported under exactly
// that name; a different decoration would leave generated code unlinked.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "compiler/eTree/Builtin/runtimeFunctions.h"
#include "runtime/kernel/x86/exportTable.h"
#include "runtime/support/exportTable.h"

namespace zrk::compiler {
namespace {

namespace rf = runtimeFunctions;

// "?name@Namespace@ZRK@@": the function and its namespace.
std::string_view routineOf(std::string_view linkName) { return linkName.substr(0, linkName.find("@@") + 2); }

TEST(linkNameExports, NamesOfExportedRoutinesResolve) {
  std::vector<std::string_view> names;
  for (const auto& pair : rf::functionLinkNames()) names.push_back(pair.x86);
  for (const auto& row : rf::specialPredicateLinkNames()) names.push_back(row.names.x86);
  for (const auto& pair : rf::builtInRoutineLinkNames()) names.push_back(pair.x86);
  auto count = [](auto&& range, std::string_view routine) {
    size_t n = 0;
    for (std::string_view name : range) n += name.starts_with(routine);
    return n;
  };
  size_t resolved = 0;
  for (std::string_view name : names) {
    bool kernel = name.find("@Kernel@ZRK@@") != std::string_view::npos;
    if (!kernel && name.find("@RunTime@ZRK@@") == std::string_view::npos) continue;
    auto table = kernel ? ZRK::Kernel::exportTable() : ZRK::RunTime::exportTable();
    std::vector<std::string_view> exports;
    for (const auto& entry : table) exports.emplace_back(entry.linkName);
    bool nameExported = std::find(exports.begin(), exports.end(), name) != exports.end();
    if (count(names, routineOf(name)) == 1 && count(exports, routineOf(name)) == 1)
      EXPECT_TRUE(nameExported) << name << ": exported under another decoration";
    if (nameExported) ++resolved;
  }
  RecordProperty("resolved", static_cast<int>(resolved));
  EXPECT_GT(resolved, 0u);
}

}  // namespace
}  // namespace zrk::compiler
