// Small inputs made with the MinGW-w64 assembler, linked by zrkLink and by
// GNU ld: the images agree where the format and the run time's conventions
// fix the result (the order of grouped sections, image-relative addresses,
// the image's own base).
#include <gtest/gtest.h>

#include "linker/tests/linkRunHarness.h"
#include "linker/tests/peImageView.h"
#include "platform/tests/peerTools.h"

namespace zrk::link::testing {

using namespace zrk::testing;
namespace {

// Assembles source into object with the toolchain's assembler.
void assemble(const Toolchain& tools, const ScratchDirectory& dir, const std::string& source, const std::string& object) {
  dir.write(object + ".s", source);
  const std::string as = tools.gcc.substr(0, tools.gcc.size() - 3) + "as";
  CommandResult result = runCommand("'" + as + "' " + object + ".s -o " + object, true);
  ASSERT_EQ(result.exitCode, 0) << result.out;
}

// ".tls$ZZZ" met before ".tls", and a writable ".mydat" met after its "$z"
// part: both linkers put the plain name first and the parts in suffix
// order right behind it.
TEST(GnuLdAgreement, GroupedSectionsInStemOrder) {
  REQUIRE_TOOLCHAIN(tools, "x86_64-w64-mingw32");
  ScratchDirectory dir;
  assemble(*tools, dir,
           ".section .mydat$z,\"w\"\n.ascii \"ZZZZ\"\n.section .tls$ZZZ,\"w\"\n.ascii \"END!\"\n"
           ".section .mydat,\"w\"\n.ascii \"PLAN\"\n",
           "a.o");
  assemble(*tools, dir,
           ".section .tls,\"w\"\n.ascii \"BEG!\"\n.section .mydat$m,\"w\"\n.ascii \"MMMM\"\n"
           ".data\n.ascii \"DATA\"\n.text\n.globl start\nstart: ret\n",
           "b.o");
  LinkOutcome ours = runLinkWith({"-machine:x64", "-Entry:start", "-out:ours.exe", "a.o", "b.o"});
  ASSERT_EQ(ours.result, 0) << ours.out;
  CommandResult gnuLink = runCommand("'" + tools->ld + "' -e start a.o b.o -o gnu.exe", true);
  ASSERT_EQ(gnuLink.exitCode, 0) << gnuLink.out;
  for (const char* image : {"ours.exe", "gnu.exe"}) {
    PeImageView view(dir.read(image));
    const uint32_t plain = view.addressOfBytes("PLAN");
    EXPECT_EQ(view.addressOfBytes("MMMM"), plain + 4) << image;
    EXPECT_EQ(view.addressOfBytes("ZZZZ"), plain + 8) << image;
    EXPECT_EQ(view.addressOfBytes("END!"), view.addressOfBytes("BEG!") + 4) << image;
  }
}

// An x86 image-relative address (".rva", relocation type 7) and the image
// base under the compilers' and MinGW's names.
TEST(GnuLdAgreement, X86ImageRelativeAddressAndImageBase) {
  REQUIRE_TOOLCHAIN(tools, "i686-w64-mingw32");
  ScratchDirectory dir;
  assemble(*tools, dir,
           ".data\nmarker: .ascii \"MARK\"\n.text\n.globl _start\n_start: ret\n"
           ".section .rdata,\"dr\"\n.rva marker\n.long ___ImageBase\n.long __image_base__\n",
           "a.o");
  LinkOutcome ours = runLinkWith({"-Entry:_start", "-out:ours.exe", "a.o"});
  ASSERT_EQ(ours.result, 0) << ours.out;
  CommandResult gnuLink = runCommand("'" + tools->ld + "' -e _start a.o -o gnu.exe", true);
  ASSERT_EQ(gnuLink.exitCode, 0) << gnuLink.out;
  for (const char* image : {"ours.exe", "gnu.exe"}) {
    PeImageView view(dir.read(image));
    const uint32_t table = view.section(".rdata")->address;
    EXPECT_EQ(view.u32At(table), view.addressOfBytes("MARK")) << image;
    EXPECT_EQ(view.u32At(table + 4), view.imageBase()) << image;
    EXPECT_EQ(view.u32At(table + 8), view.imageBase()) << image;
  }
}

}  // namespace
}  // namespace zrk::link::testing
