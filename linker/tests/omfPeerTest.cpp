// NASM writes OMF objects independently of us: programs assembled with
// "-f obj" and linked by zrkLink are held against what NASM makes of the
// same source as a flat binary ("-f bin", MZ) and as COFF ("-f win32",
// linked by zrkLink, PE).
#include <gtest/gtest.h>

#include <regex>

#include "linker/tests/linkRunHarness.h"
#include "platform/tests/peerTools.h"

namespace zrk::link::testing {

using namespace zrk::testing;
namespace {

#define REQUIRE_NASM(variable)                                          \
  std::optional<std::string> variable = findProgram("nasm");            \
  if (!variable) ZRK_MISSING_PEER("nasm not found: install nasm (scripts/setup)")

void assemble(const std::string& nasm, const std::string& format, const std::string& source, const std::string& output) {
  CommandResult result = runCommand("'" + nasm + "' -f " + format + " " + source + " -o " + output, true);
  ASSERT_EQ(result.exitCode, 0) << result.out;
}

uint16_t word(const std::string& bytes, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
}

// A DOS program with a data segment: as OMF its segment reference is
// left to the loader; as a flat binary the data paragraph (2: the code is
// shorter than 32 bytes) is written in. Offsets, calls and the data
// layout must agree byte for byte.
TEST(NasmPeers, MzImageBodyEqualsTheFlatBinary) {
  REQUIRE_NASM(nasm);
  ScratchDirectory dir;
  dir.write("p.asm",
            "%ifidn __OUTPUT_FORMAT__, obj\n"
            "  segment code public class=CODE\n"
            "  %define PARA(s) seg s\n"
            "  %define START ..start:\n"
            "  %define DATASEG segment data public class=DATA align=16\n"
            "%else\n"
            "  section code start=0\n"
            "  %define PARA(s) 2\n"
            "  %define START\n"
            "  %define DATASEG section data align=16 vstart=0\n"
            "%endif\n"
            "START\n"
            "  mov ax, PARA(msg)\n  mov ds, ax\n  mov dx, msg\n  mov ah, 9\n  int 0x21\n"
            "  call near sub1\n  mov ax, 0x4c00\n  int 0x21\n"
            "sub1:\n  mov bx, [ds:word table]\n  ret\n"
            "DATASEG\n"
            "msg: db \"hello$\"\n"
            "table: dw msg, table\n");
  assemble(*nasm, "obj", "p.asm", "p.obj");
  assemble(*nasm, "bin", "p.asm", "p.bin");
  LinkOutcome outcome = runLinkWith({"-q", "-TD", "p.obj"});
  ASSERT_EQ(outcome.result, 0) << outcome.out;
  const std::string image = dir.read("out.exe");
  const std::string flat = dir.read("p.bin");
  const size_t header = word(image, 8) * 16u;
  ASSERT_GE(image.size(), header + flat.size());
  EXPECT_EQ(image.substr(header, flat.size()), flat);
  // Behind it only the data segment's fill to its paragraph alignment.
  EXPECT_EQ(image.substr(header + flat.size()), std::string(image.size() - header - flat.size(), '\0'));
  // The one segment reference: the word after "mov ax," at offset 1 of the
  // code, in paragraph 0.
  ASSERT_EQ(word(image, 6), 1);
  EXPECT_EQ(word(image, word(image, 24)), 1);
  EXPECT_EQ(word(image, word(image, 24) + 2), 0);
  // Its start address: ..start at offset 0 of the code.
  EXPECT_EQ(word(image, 20), 0);
  EXPECT_EQ(word(image, 22), 0);
}

// Section headers and disassembly of an image, without the file name.
std::string describe(const std::string& objdump, const std::string& options, const std::string& image) {
  CommandResult result = runCommand("'" + objdump + "' " + options + " " + image, true);
  return std::regex_replace(result.out, std::regex(image + ":\\s+file format"), "file format");
}

TEST(NasmPeers, PeImageFromOmfEqualsTheOneFromCoff) {
  REQUIRE_NASM(nasm);
  std::optional<std::string> objdump = findProgram("objdump");
  if (!objdump) ZRK_MISSING_PEER("objdump not found: install binutils (scripts/setup)");
  ScratchDirectory dir;
  dir.write("p.asm",
            "%ifidn __OUTPUT_FORMAT__, obj\n"
            "  %define CODESEG segment _TEXT use32 public class=CODE align=16\n"
            "  %define DATASEG segment _DATA use32 public class=DATA align=4\n"
            "  group FLAT\n"
            "%else\n"
            "  %define CODESEG section .text code align=16\n"
            "  %define DATASEG section .data data align=4\n"
            "%endif\n"
            "global _start\nextern _helper\n"
            "CODESEG\n"
            "_start:\n  mov eax, [counter]\n  lea ecx, [table + 4]\n  call _helper\n  call local\n"
            "  jmp short done\nlocal:\n  add eax, 1\n  ret\ndone:\n  ret\n"
            "DATASEG\n"
            "counter: dd 5\ntable: dd _start, local, counter\n");
  dir.write("h.asm",
            "%ifidn __OUTPUT_FORMAT__, obj\n  segment _TEXT use32 public class=CODE align=16\n"
            "%else\n  section .text code align=16\n%endif\n"
            "global _helper\n_helper:\n  xor eax, eax\n  ret\n");
  for (const char* format : {"obj", "win32"}) {
    assemble(*nasm, format, "p.asm", std::string("p.") + format);
    assemble(*nasm, format, "h.asm", std::string("h.") + format);
  }
  ASSERT_EQ(runLinkWith({"-q", "-Entry:_start", "-out:omf.exe", "p.obj", "h.obj"}).result, 0);
  ASSERT_EQ(runLinkWith({"-q", "-Entry:_start", "-out:coff.exe", "p.win32", "h.win32"}).result, 0);
  EXPECT_EQ(describe(*objdump, "-h", "omf.exe"), describe(*objdump, "-h", "coff.exe"));
  const std::string code = describe(*objdump, "-d", "omf.exe");
  EXPECT_NE(code.find("call"), std::string::npos) << code;
  EXPECT_EQ(code, describe(*objdump, "-d", "coff.exe"));
  EXPECT_EQ(describe(*objdump, "-s -j .data", "omf.exe"), describe(*objdump, "-s -j .data", "coff.exe"));
}

}  // namespace
}  // namespace zrk::link::testing
