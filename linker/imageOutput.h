// What an image writer gives the run: the image file's bytes, and the map
// file's text when a map is requested.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zrk::link {

struct ImageOutput {
  std::vector<uint8_t> image;
  std::optional<std::string> map;
};

}  // namespace zrk::link
