// The outside tools that tests check our output against: the MinGW-w64
// cross compilers and binutils, objdump and wine64. Test support only
// (library zrkPeerTools), shared by the modules whose tests use peers.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <utility>

namespace zrk::testing {

// The full path of a program found on PATH or at one of the fallback
// paths, or nullopt.
std::optional<std::string> findProgram(const std::string& name, const std::string& fallback = "");

struct CommandResult {
  int exitCode = -1;
  std::string out;
};

// Runs a shell command, capturing standard output (standard error joins it
// when mergeErrors).
CommandResult runCommand(const std::string& command, bool mergeErrors = false);

// Runs a Windows program under wine64 in the prefix $WINEPREFIX names: the
// build's wine session (tests registered with zrk_add_test's WINE option
// get its prefix and a running wineserver).
CommandResult runUnderWine(const std::string& wine, const std::string& program);

// One MinGW-w64 cross toolchain (prefix "x86_64-w64-mingw32" or
// "i686-w64-mingw32").
struct Toolchain {
  std::string prefix, gcc, ld, objdump;
};
std::optional<Toolchain> findToolchain(const std::string& prefix);

// The imported (module, name) pairs that objdump -p lists, module in lower case.
std::set<std::pair<std::string, std::string>> objdumpImports(const Toolchain& tools, const std::string& image);

// Whether a missing peer fails the test rather than skipping it: in CI
// ($CI is "true"), where scripts/setup has installed every peer.
bool peersRequired();

// A test whose peer is missing: skipped with the message, failed in CI.
#define ZRK_MISSING_PEER(message)                      \
  do {                                                 \
    if (::zrk::testing::peersRequired())               \
      GTEST_FAIL() << message;                         \
    else                                               \
      GTEST_SKIP() << message;                         \
  } while (false)

#define REQUIRE_TOOLCHAIN(variable, prefix)                                                                  \
  std::optional<Toolchain> variable = findToolchain(prefix);                                               \
  if (!variable)                                                                                           \
  ZRK_MISSING_PEER(prefix "-gcc, -ld or -objdump not found: install gcc-mingw-w64 and binutils-mingw-w64 " \
                          "(scripts/setup)")

#define REQUIRE_WINE(variable)                                                          \
  std::optional<std::string> variable = findProgram("wine64", "/usr/lib/wine/wine64"); \
  if (!variable) ZRK_MISSING_PEER("wine64 not found: install wine64 (scripts/setup) to run the x64 images")

}  // namespace zrk::testing
