// A .res file compiled by windres from examples/linker/resources.rc (an
// icon, a menu named by text, a dialog, a string table, a named resource
// under a numbered type, a version block) linked into the resource sample
// by zrkLink, by GNU ld (with windres's object of it) and by lld (which
// takes the .res file): under wine64 the programs find the same resources,
// and wrestool and objdump list the same directory.
#include <gtest/gtest.h>

#include "linker/tests/linkRunHarness.h"
#include "linker/tests/resourcePeers.h"
#include "linker/tests/sampleBuilds.h"
#include "platform/tests/peerTools.h"

namespace zrk::link::testing {
namespace {

using namespace zrk::testing;

TEST(ResourcePeers, WindresResourcesAnswerAsInTheGnuLinkedImage) {
  std::string missing;
  std::optional<ResourcePeerTools> peers = findResourcePeerTools(missing);
  if (!peers) GTEST_SKIP() << missing;
  ScratchDirectory dir;
  writeSampleIcon("sample.ico");
  CommandResult compiled =
      runCommand("'" + peers->windres + "' -i '" + examplesFolder + "/resources.rc' -O res -o app.res", true);
  ASSERT_EQ(compiled.exitCode, 0) << compiled.out;
  linkResourceSample(*peers, "app.res");

  CommandResult ours = runUnderWine(peers->wine, "ours.exe"), gnu = runUnderWine(peers->wine, "gnu.exe");
  EXPECT_EQ(ours.out,
            "string 1: one\nstring 2: two\nstring 17: seventeen\nicon 1: loaded\nmenu MAINMENU: 2 items\n"
            "named NAMED: 3 bytes 97 98 99 \ndialog 100: 90c800c0 aligned\nversion: 1.2.3.4 aligned\n");
  EXPECT_EQ(ours.out, gnu.out);
  EXPECT_EQ(ours.exitCode, 0);

  // The odd-sized resource (NAMED, 3 bytes) stands before the icon group
  // and the version block.
  const std::vector<std::string> listed = {
      "--type=3 --name=1 --language=1033 [type=icon size=176]",
      "--type=4 --name='MAINMENU' --language=1033 [type=menu size=66]",
      "--type=5 --name=100 --language=1033 [type=dialog size=94]",
      "--type=6 --name=1 --language=1033 [type=string size=44]",
      "--type=6 --name=2 --language=1033 [type=string size=50]",
      "--type=10 --name='NAMED' --language=1033 [type=rcdata size=3]",
      "--type=14 --name=1 --language=1033 [type=group_icon size=20]",
      "--type=16 --name=1 --language=1033 [type=version size=268]",
  };
  EXPECT_EQ(wrestoolList(peers->wrestool, "ours.exe"), listed);
  EXPECT_EQ(wrestoolList(peers->wrestool, "gnu.exe"), listed);
  const std::string directory = objdumpResourceDirectory(peers->tools, "ours.exe");
  EXPECT_NE(directory.find("Entry: name: [val: N len 5]: NAMED"), std::string::npos) << directory;
  EXPECT_EQ(directory, objdumpResourceDirectory(peers->tools, "gnu.exe"));

  if (!peers->lld) GTEST_SKIP() << "ld.lld not found: install lld (scripts/setup)";
  EXPECT_EQ(runUnderWine(peers->wine, "lld.exe").out, ours.out);
  EXPECT_EQ(wrestoolList(peers->wrestool, "lld.exe"), listed);
  EXPECT_EQ(objdumpResourceDirectory(peers->tools, "lld.exe"), directory);
}

}  // namespace
}  // namespace zrk::link::testing
