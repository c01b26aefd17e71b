// Two compilations in one process, one after the other: the second starts
// from nothing the first left (messages, file lists, recycle stock,
// options, log).
#include <gtest/gtest.h>

#include "compiler/compiler/tests/compilationRun.h"
#include "platform/tests/scratchFolder.h"

namespace zrk::compiler {
namespace {

using testing::runCompilation;

const std::string warnedRun =
    "Compiling file '<folder>\\main.zar'\n"
    "<folder>\\main.zar(1,10) : information c175: Include the file '<folder>\\shared.ph'\n"
    "<folder>\\main.zar(2,10) : error c241: File 'shared.ph' is already included\n"
    "        <folder>\\main.zar(1,10) : See also\n"
    "Compiling file '<folder>\\second.zar'\n"
    "<folder>\\second.zar(1,10) : information c175: Include the file '<folder>\\shared.ph'\n";

TEST(Compilations, OneAfterTheOtherShareNothing) {
  platform::testing::ScratchFolder folder;
  testing::writeSources(folder.path(), "");

  // The first: warnings as errors, include information, two main files;
  // the second main file takes the header over from the first.
  auto first = runCompilation(folder.path(), u"/W:ASERROR /L:INCLUDE", {"main.zar", "second.zar"});
  EXPECT_EQ(first.listing, warnedRun);
  EXPECT_EQ(first.maximalSeverity, Severity::error);
  EXPECT_EQ(first.translatedByTheLastFile, (std::vector<std::string>{"second.zar"}));

  // The second, over the same files: its own options (the duplicate is a
  // warning, no include information), no earlier message and no recycled
  // header: it reads and translates the header itself.
  auto second = runCompilation(folder.path(), u"", {"main.zar", "second.zar"});
  EXPECT_EQ(second.listing,
            "Compiling file '<folder>\\main.zar'\n"
            "<folder>\\main.zar(2,10) : warning c241: File 'shared.ph' is already included\n"
            "        <folder>\\main.zar(1,10) : See also\n"
            "Compiling file '<folder>\\second.zar'\n");
  EXPECT_EQ(second.maximalSeverity, Severity::warning);
  auto alone = runCompilation(folder.path(), u"", {"second.zar"});
  EXPECT_EQ(alone.translatedByTheLastFile, (std::vector<std::string>{"second.zar", "shared.ph"}));
  EXPECT_EQ(alone.maximalSeverity, Severity::information);

  // The first once more: the same output, so nothing was carried over.
  auto again = runCompilation(folder.path(), u"/W:ASERROR /L:INCLUDE", {"main.zar", "second.zar"});
  EXPECT_EQ(again.listing, first.listing);
  EXPECT_EQ(again.translatedByTheLastFile, first.translatedByTheLastFile);
}

// A compilation's log keeps its first file for the compilation only: the
// next compilation's log starts in its own file.
TEST(Compilations, EachCompilationHasItsOwnLog) {
  platform::testing::ScratchFolder folder;
  testing::writeSources(folder.path(), "");
  runCompilation(folder.path(), u"/DIAG:LOG /OBJ:" + path::combine(path::fromHostPath(folder.path().string()), u"obj"),
                 {"main.zar"});
  runCompilation(folder.path(), u"/DIAG:LOG /OBJ:" + path::combine(path::fromHostPath(folder.path().string()), u"obj"),
                 {"second.zar"});
  for (const char* log : {"obj/main.diaglog", "obj/second.diaglog"}) {
    std::ifstream in(folder.path() / log);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.rfind("==========   Started: P01: Syntax Tree\n", 0), 0u) << log;
  }
}

}  // namespace
}  // namespace zrk::compiler
