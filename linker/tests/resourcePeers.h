// The resource sample (examples/linker/resources.c) linked with a .res file
// by zrkLink and by GNU ld, and the outside tools' views of the two images'
// resources, for the tests that hold them side by side.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/tests/peerTools.h"

namespace zrk::link::testing {

// The outside tools of the resource tests: the x64 toolchain, wine64,
// windres and wrestool; lld when installed.
struct ResourcePeerTools {
  zrk::testing::Toolchain tools;
  std::string wine, windres, wrestool;
  std::optional<std::string> lld;
};

// The tools, or nullopt with what is missing (and where it comes from) in
// missing.
std::optional<ResourcePeerTools> findResourcePeerTools(std::string& missing);

// Writes a 16 x 16 two-colour icon file.
void writeSampleIcon(const std::string& path);

// Links the x64 resource sample with res in the current directory: by
// zrkLink into ours.exe, by GNU ld into gnu.exe (with the object windres
// makes of res) and, when installed, by lld (MinGW mode), which takes .res
// files as they are, into lld.exe; a test failure when a step fails.
void linkResourceSample(const ResourcePeerTools& peers, const std::string& res);

// wrestool -l's lines for an image, without the data offsets (which differ
// between the linkers).
std::vector<std::string> wrestoolList(const std::string& wrestool, const std::string& image);

// objdump -p's walk of the resource directory: the tree with its names,
// ids, languages and sizes; directory offsets and data addresses masked.
std::string objdumpResourceDirectory(const zrk::testing::Toolchain& tools, const std::string& image);

}  // namespace zrk::link::testing
