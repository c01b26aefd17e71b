// What run-time start-up code expects of the linker beside the COFF format
// itself: grouped sections in stem order (the TLS template between
// ".tls" and ".tls$ZZZ", tables between their "$A" and "$Z" parts), the
// TLS directory of the run time's "_tls_used", GCC's constructor lists and
// the image's own base under its two names.
#include <gtest/gtest.h>

#include <regex>

#include "linker/tests/coffBuilder.h"
#include "linker/tests/linkRunHarness.h"
#include "linker/tests/peImageView.h"

namespace zrk::link::testing {
namespace {

std::string messages(const LinkOutcome& outcome) { return std::regex_replace(outcome.out, std::regex(bannerPattern), ""); }

// ".tls$ZZZ" read before ".tls" must still follow it (or the TLS template
// ends before it starts); a writable ".mydat" stays with its "$m" and "$z"
// parts, in that order, wherever writable data goes.
TEST(GroupedSections, PlainNameFirstThenTheSuffixesInOrder) {
  ScratchDirectory dir;
  CoffBuilder a;
  a.machine = coffMachine::amd64;
  a.section(".mydat$z", dataSection, "ZZZZ");
  a.section(".tls$ZZZ", dataSection, "END!");
  a.section(".mydat", dataSection, "PLAN");
  dir.write("a.obj", a.build());
  CoffBuilder b;
  b.machine = coffMachine::amd64;
  b.section(".tls", dataSection, "BEG!");
  b.section(".mydat$m", dataSection, "MMMM");
  b.section(".data", dataSection, "DATA");
  b.section(".text", textSection, "\xC3");
  b.symbol("start", 0, 4);
  dir.write("b.obj", b.build());
  LinkOutcome outcome = runLinkWith({"-machine:x64", "-Entry:start", "a.obj", "b.obj"});
  ASSERT_EQ(outcome.result, 0) << outcome.out;
  PeImageView image(dir.read("out.exe"));
  const uint32_t plain = image.addressOfBytes("PLAN");
  EXPECT_EQ(image.addressOfBytes("MMMM"), plain + 4);
  EXPECT_EQ(image.addressOfBytes("ZZZZ"), plain + 8);
  EXPECT_EQ(image.addressOfBytes("END!"), image.addressOfBytes("BEG!") + 4);
}

struct TlsCase {
  bool is64;
  const char* symbol;
};

// The run time's own directory ("_tls_used" on x64, "__tls_used" on x86,
// in its read-only data) is the image's TLS directory.
TEST(GroupedSections, TheRunTimesTlsDirectoryIsTheImages) {
  for (const TlsCase& c : {TlsCase{true, "_tls_used"}, TlsCase{false, "__tls_used"}}) {
    ScratchDirectory dir;
    CoffBuilder object;
    object.machine = c.is64 ? coffMachine::amd64 : coffMachine::i386;
    object.section(".text", textSection, "\xC3");
    object.symbol("start", 0, 1);
    object.section(".tls", dataSection, "TTTT");
    object.section(".rdata", rdataSection, std::string(48, '\0'));
    object.symbol(c.symbol, 8, 3);
    dir.write("a.obj", object.build());
    std::vector<std::string> arguments = {"-Entry:start", "a.obj"};
    if (c.is64) arguments.insert(arguments.begin(), "-machine:x64");
    LinkOutcome outcome = runLinkWith(arguments);
    ASSERT_EQ(outcome.result, 0) << c.symbol << "\n" << outcome.out;
    PeImageView image(dir.read("out.exe"));
    EXPECT_EQ(image.directoryAddress(pe::directory::threadLocalStorage), image.section(".rdata")->address + 8) << c.symbol;
    EXPECT_EQ(image.directorySize(pe::directory::threadLocalStorage),
              c.is64 ? pe::tlsDirectorySize64 : pe::tlsDirectorySize32);
  }
}

// GCC's constructors: a -1, the entries of ".ctors" and of ".ctors.NNNNN"
// in name order, a null; libgcc's empty stand-in list is not pulled.
TEST(ConstructorLists, AreBuiltFromEveryCtorsSection) {
  ScratchDirectory dir;
  const uint16_t va64 = coff::amd64Relocation::addr64;
  CoffBuilder standIn;
  standIn.machine = coffMachine::amd64;
  standIn.section(".bss", sectionFlag::uninitializedData, "");
  standIn.sections.back().bssSize = 16;
  standIn.symbol("__CTOR_LIST__", 0, 1);
  standIn.section(".rdata", rdataSection, "STAND-IN");
  dir.write("libgcc.a", buildArchive({{"_ctors.o", standIn.build(), {"__CTOR_LIST__"}}}));

  CoffBuilder main;
  main.machine = coffMachine::amd64;
  main.section(".text", textSection, std::string("\x90\x90\x90\xC3", 4));
  main.symbol("start", 0, 1);
  main.symbol("first", 1, 1);
  main.symbol("second", 2, 1);
  const uint32_t list = main.symbol("__CTOR_LIST__", 0, 0);
  main.section(".ctors.65535", dataSection, std::string(8, '\0'), {{0, 1, va64}});
  main.section(".rdata", rdataSection, std::string(8, '\0'), {{0, list, va64}});
  main.section(".ctors", dataSection, std::string(8, '\0'), {{0, 2, va64}});
  dir.write("main.obj", main.build());
  LinkOutcome outcome = runLinkWith({"-machine:x64", "-Entry:start", "main.obj", "libgcc.a"});
  ASSERT_EQ(outcome.result, 0) << outcome.out;
  PeImageView image(dir.read("out.exe"));
  EXPECT_EQ(image.bytes().find("STAND-IN"), std::string::npos);
  const uint64_t base = image.imageBase();
  const uint32_t text = image.section(".text")->address;
  const uint32_t at = static_cast<uint32_t>(image.pointerAt(image.section(".rdata")->address) - base);
  EXPECT_EQ(image.pointerAt(at), ~uint64_t{0});
  EXPECT_EQ(image.pointerAt(at + 8), base + text + 2);  // ".ctors" first
  EXPECT_EQ(image.pointerAt(at + 16), base + text + 1);
  EXPECT_EQ(image.pointerAt(at + 24), 0u);
}

struct ImageBaseCase {
  bool is64;
  const char* name;
};

// The compilers' "__ImageBase" and MinGW's "__image_base__" are the image
// base: relocated like any address (a base relocation), image-relative 0.
TEST(ImageBase, IsDefinedUnderBothNames) {
  for (const ImageBaseCase& c : {ImageBaseCase{true, "__ImageBase"}, ImageBaseCase{true, "__image_base__"},
                                 ImageBaseCase{false, "___ImageBase"}, ImageBaseCase{false, "__image_base__"}}) {
    ScratchDirectory dir;
    CoffBuilder object;
    object.machine = c.is64 ? coffMachine::amd64 : coffMachine::i386;
    object.section(".text", textSection, "\xC3");
    object.symbol("start", 0, 1);
    const uint32_t base = object.symbol(c.name, 0, 0);
    const uint16_t absolute = c.is64 ? coff::amd64Relocation::addr64 : coff::i386Relocation::dir32;
    const uint16_t imageRelative = c.is64 ? coff::amd64Relocation::addr32nb : coff::i386Relocation::dir32nb;
    object.section(".data", dataSection, std::string(12, '\0'), {{0, base, absolute}, {8, base, imageRelative}});
    dir.write("a.obj", object.build());
    std::vector<std::string> arguments = {"-Entry:start", "a.obj"};
    if (c.is64) arguments.insert(arguments.begin(), "-machine:x64");
    LinkOutcome outcome = runLinkWith(arguments);
    ASSERT_EQ(outcome.result, 0) << c.name << "\n" << messages(outcome);
    PeImageView image(dir.read("out.exe"));
    const uint32_t data = image.section(".data")->address;
    EXPECT_EQ(image.pointerAt(data), image.imageBase()) << c.name;
    EXPECT_EQ(image.u32At(data + 8), 0u) << c.name;
    // One base relocation, for the absolute address.
    EXPECT_EQ(image.u32At(image.directoryAddress(pe::directory::baseRelocations)), data & ~(pe::pageSize - 1)) << c.name;
    EXPECT_EQ(image.u16At(image.directoryAddress(pe::directory::baseRelocations) + 8) & 0xFFF, data & 0xFFF) << c.name;
  }
}

}  // namespace
}  // namespace zrk::link::testing
