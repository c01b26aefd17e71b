#include "linker/tests/resourcePeers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "linker/byteView.h"
#include "linker/tests/linkRunHarness.h"
#include "linker/tests/sampleBuilds.h"

namespace zrk::link::testing {

using namespace zrk::testing;

std::optional<ResourcePeerTools> findResourcePeerTools(std::string& missing) {
  std::optional<Toolchain> tools = findToolchain("x86_64-w64-mingw32");
  std::optional<std::string> wine = findProgram("wine64", "/usr/lib/wine/wine64");
  std::optional<std::string> windres = findProgram("x86_64-w64-mingw32-windres");
  std::optional<std::string> wrestool = findProgram("wrestool");
  if (!tools || !windres) missing = "x86_64-w64-mingw32-gcc, -ld, -objdump or -windres not found: install gcc-mingw-w64 and "
                                    "binutils-mingw-w64 (scripts/setup)";
  else if (!wine) missing = "wine64 not found: install wine64 (scripts/setup) to run the x64 images";
  else if (!wrestool) missing = "wrestool not found: install icoutils (scripts/setup)";
  else return ResourcePeerTools{*tools, *wine, *windres, *wrestool, findProgram("ld.lld")};
  return std::nullopt;
}

void writeSampleIcon(const std::string& path) {
  constexpr uint32_t side = 16, rowBytes = 4;  // one bit per pixel, rows of 4 bytes
  ByteBuffer image;
  for (uint32_t value : {40u, side, 2 * side}) image.put32(value);  // header size, width, height of both masks
  image.put16(1), image.put16(1);                                  // planes, bits per pixel
  for (int i = 0; i < 6; ++i) image.put32(i == 4 ? 2 : 0);        // colours used: 2
  image.put32(0), image.put32(0x00FFFFFF);                         // black, white
  for (uint32_t row = 0; row < side; ++row) image.put32(row & 1 ? 0x55AA : 0xAA55);  // the colour mask
  image.zeros(side * rowBytes);                                                      // the transparency mask
  ByteBuffer file;
  file.put16(0), file.put16(1), file.put16(1);  // reserved, icon, one image
  file.put8(side), file.put8(side), file.put8(2), file.put8(0);
  file.put16(1), file.put16(1);
  file.put32(static_cast<uint32_t>(image.size()));
  file.put32(22);  // the image behind this header and its one entry
  file.put(image.bytes);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.bytes.data()),
                                              static_cast<std::streamsize>(file.size()));
}

void linkResourceSample(const ResourcePeerTools& peers, const std::string& res) {
  const Toolchain& tools = peers.tools;
  compileSample(tools, "resources.c", "resources.o");
  compileSample(tools, "console.c", "console.o");
  const std::string libraries = mingwLibraries(tools.prefix);
  LinkOutcome ours = runLinkWith({"-q", "-machine:x64", "-subsystem:console", "-Entry:start", "-out:ours.exe", "resources.o",
                                  "console.o", res, libraries + "/libuser32.a", libraries + "/libkernel32.a"});
  ASSERT_EQ(ours.result, 0) << ours.out;
  CommandResult object = runCommand("'" + peers.windres + "' -J res -O coff -i '" + res + "' -o resources-res.o", true);
  ASSERT_EQ(object.exitCode, 0) << object.out;
  CommandResult gnuLink = runCommand("'" + tools.ld + "' -e start --subsystem console resources.o console.o resources-res.o -L'" +
                                         libraries + "' -luser32 -lkernel32 -o gnu.exe",
                                     true);
  ASSERT_EQ(gnuLink.exitCode, 0) << gnuLink.out;
  if (!peers.lld) return;
  CommandResult linked = runCommand("'" + *peers.lld + "' -m i386pep -e start --subsystem console resources.o console.o '" + res +
                                        "' -L'" + libraries + "' -luser32 -lkernel32 -o lld.exe",
                                    true);
  ASSERT_EQ(linked.exitCode, 0) << linked.out;
}

std::vector<std::string> wrestoolList(const std::string& wrestool, const std::string& image) {
  std::stringstream lines(runCommand("'" + wrestool + "' -l '" + image + "'").out);
  std::vector<std::string> list;
  for (std::string line; std::getline(lines, line);) list.push_back(std::regex_replace(line, std::regex(" offset=0x[0-9a-f]+"), ""));
  return list;
}

std::string objdumpResourceDirectory(const Toolchain& tools, const std::string& image) {
  std::stringstream lines(runCommand("'" + tools.objdump + "' -p '" + image + "'").out);
  std::string listing;
  bool inside = false;
  const std::regex offset(R"(^[0-9a-f]{3} )"), address(R"((Value|Addr|val|offset): (0x)?[0-9a-f]+)");
  for (std::string line; std::getline(lines, line);) {
    if (line.find("Resource Directory section") != std::string::npos) inside = true;
    if (!inside) continue;
    if (line.empty()) break;
    listing += std::regex_replace(std::regex_replace(line, offset, ""), address, "$1: N") + "\n";
  }
  return listing;
}

}  // namespace zrk::link::testing
