// The file of an image read by relative address (RVA), through its section
// table: a read succeeds only when its bytes lie wholly inside the headers
// or inside one section's data in the file.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/loader/peImage.h"

namespace zrk::loader {

class ImageFileView {
 public:
  ImageFileView(std::span<const uint8_t> file, uint32_t sizeOfHeaders, const std::vector<PeSection>& sections)
      : file_(file), sizeOfHeaders_(sizeOfHeaders), sections_(sections) {}

  // length bytes at address; fails when they leave the data they start in.
  std::optional<std::span<const uint8_t>> bytes(uint32_t address, uint32_t length) const;
  std::optional<uint16_t> u16(uint32_t address) const;
  std::optional<uint32_t> u32(uint32_t address) const;
  // A NUL-terminated 8-bit text of at most maximum characters.
  std::optional<std::string> text(uint32_t address, size_t maximum = 4096) const;

 private:
  // The file bytes from address to the end of the data that holds it.
  std::optional<std::span<const uint8_t>> tail(uint32_t address) const;

  std::span<const uint8_t> file_;
  uint32_t sizeOfHeaders_;
  const std::vector<PeSection>& sections_;
};

inline uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
inline uint32_t le32(const uint8_t* p) { return le16(p) | static_cast<uint32_t>(le16(p + 2)) << 16; }

// The directory readers of peImage.cpp; each fails with why filled.
bool readImports(const ImageFileView& view, uint32_t address, uint32_t size, PeImage& image, LoadFailure& why);
bool readExports(const ImageFileView& view, uint32_t address, uint32_t size, PeImage& image, LoadFailure& why);
bool readRelocations(const ImageFileView& view, uint32_t address, uint32_t size, PeImage& image, LoadFailure& why);
bool readDebug(const ImageFileView& view, uint32_t address, uint32_t size, PeImage& image, LoadFailure& why);

}  // namespace zrk::loader
