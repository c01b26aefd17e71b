// A .res file written by the system's own resource library (zrkRes: a menu
// named by text, a dialog, a string table, an icon group and a version
// block, through the writer's exports) linked into the resource sample by
// zrkLink, by GNU ld (after windres made an object of it) and by lld
// (which takes the .res file): the images list the same resources
// (wrestool, objdump) and answer alike under wine64.
#include <gtest/gtest.h>

#include "foundation/path.h"
#include "linker/tests/linkRunHarness.h"
#include "linker/tests/resourcePeers.h"
#include "resources/tests/resTestSupport.h"
#include "resources/zrkResource.h"

namespace zrk::link::testing {
namespace {

using namespace zrk::testing;
using namespace ZrkResource;
using namespace ZrkResource::testing;

// The sample's resources through the writer's exports, into file.
void writeWithResourceLibrary(const std::string& file, const std::string& icon) {
  const std::u16string res = path::fromHostPath(file), ico = path::fromHostPath(icon);
  ASSERT_EQ(begin_resgen(res.c_str(), nullptr), 1);
  gen_icon(ico.c_str(), 1, nullptr);
  ListCell* fileMenu = pointerList({txtItem(100, u"&Open"), txtItem(101, u"E&xit")});
  gen_menu(dynMenu(pointerList({txtItem(0, u"&File", fileMenu), txtItem(102, u"&Help")})), 0, u"MAINMENU");
  auto* font = newRecord<windef_dlgFont>();
  *font = {windefKind::dlgFont, wdef(6, {10, 20, 210, 120}, u"About"), newString(u"MS Shell Dlg"), 8,
           intList({wsf::TitleBar, wsf::Close})};
  gen_dialog(pointerList({font, control(8, 1, intList({wsf::Default, wsf::TabStop}), u"OK", {10, 10, 60, 24})}), 100,
             nullptr);
  gen_strings(stringList({u"one", u"two", u"seventeen"}), intList({1, 2, 17}));
  const HEAD_VERSIONINFO head{0x00010002, 0x00030004, 0x00050006, 0x00070008, 0, 0x40004, 1, 0};
  auto* pair = newRecord<versioninfo_pair>();
  *pair = {newString(u"CompanyName"), newString(u"Zarnik")};
  auto* block = newRecord<versioninfo_block>();
  *block = {0x0409, 0x04B0, pointerList({pair})};
  gen_versioninfo(&head, pointerList({block}));
  ASSERT_EQ(end_resgen(), 1);
}

TEST(ResourceLibraryPeers, ResourcesOfTheResourceLibraryAnswerAsInTheGnuLinkedImage) {
  std::string missing;
  std::optional<ResourcePeerTools> peers = findResourcePeerTools(missing);
  if (!peers) GTEST_SKIP() << missing;
  ScratchDirectory dir;
  writeSampleIcon((dir.path() / "sample.ico").string());
  writeWithResourceLibrary((dir.path() / "zrkres.res").string(), (dir.path() / "sample.ico").string());
  linkResourceSample(*peers, "zrkres.res");

  CommandResult ours = runUnderWine(peers->wine, "ours.exe"), gnu = runUnderWine(peers->wine, "gnu.exe");
  EXPECT_EQ(ours.out,
            "string 1: one\nstring 2: two\nstring 17: seventeen\nicon 1: loaded\nmenu MAINMENU: 2 items\n"
            "named NAMED: none\ndialog 100: 90c800c0 aligned\nversion: 1.2.3.4 aligned\n");
  EXPECT_EQ(ours.out, gnu.out);
  // windres rebuilds the menu (in its extended form) and the dialog
  // (without the padding behind its last control) from what it parsed:
  // their two sizes are left out of the comparison with GNU ld's image.
  const std::vector<std::string> listed = wrestoolList(peers->wrestool, "ours.exe");
  EXPECT_EQ(listed.size(), 7u);  // icon, menu, dialog, two string blocks, icon group, version
  auto rebuiltSizesOut = [](std::vector<std::string> lines) {
    for (std::string& line : lines)
      if (line.find("type=menu") != std::string::npos || line.find("type=dialog") != std::string::npos)
        line = line.substr(0, line.find(" size="));
    return lines;
  };
  EXPECT_EQ(rebuiltSizesOut(listed), rebuiltSizesOut(wrestoolList(peers->wrestool, "gnu.exe")));

  // lld takes the .res file itself: the same bytes, the same directory.
  if (!peers->lld) GTEST_SKIP() << "ld.lld not found: install lld (scripts/setup)";
  EXPECT_EQ(runUnderWine(peers->wine, "lld.exe").out, ours.out);
  EXPECT_EQ(wrestoolList(peers->wrestool, "lld.exe"), listed);
  const std::string directory = objdumpResourceDirectory(peers->tools, "ours.exe");
  EXPECT_NE(directory.find("MAINMENU"), std::string::npos) << directory;
  EXPECT_EQ(directory, objdumpResourceDirectory(peers->tools, "lld.exe"));
}

}  // namespace
}  // namespace zrk::link::testing
