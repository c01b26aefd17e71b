#include "platform/loader/imageFileView.h"

#include <algorithm>
#include <cstring>

namespace zrk::loader {

std::optional<std::span<const uint8_t>> ImageFileView::tail(uint32_t address) const {
  if (address < sizeOfHeaders_) return file_.subspan(address, sizeOfHeaders_ - address);
  auto after = std::upper_bound(sections_.begin(), sections_.end(), address,
                                [](uint32_t a, const PeSection& s) { return a < s.address; });
  if (after == sections_.begin()) return std::nullopt;
  const PeSection& section = *std::prev(after);
  const uint32_t into = address - section.address;
  if (into >= section.dataSize) return std::nullopt;
  return file_.subspan(section.rawPointer + into, section.dataSize - into);
}

std::optional<std::span<const uint8_t>> ImageFileView::bytes(uint32_t address, uint32_t length) const {
  if (length == 0) return std::span<const uint8_t>();
  auto rest = tail(address);
  if (!rest || rest->size() < length) return std::nullopt;
  return rest->first(length);
}

std::optional<uint16_t> ImageFileView::u16(uint32_t address) const {
  auto b = bytes(address, 2);
  if (!b) return std::nullopt;
  return le16(b->data());
}

std::optional<uint32_t> ImageFileView::u32(uint32_t address) const {
  auto b = bytes(address, 4);
  if (!b) return std::nullopt;
  return le32(b->data());
}

std::optional<std::string> ImageFileView::text(uint32_t address, size_t maximum) const {
  auto rest = tail(address);
  if (!rest) return std::nullopt;
  const size_t scan = std::min(rest->size(), maximum + 1);
  const void* end = std::memchr(rest->data(), 0, scan);
  if (!end) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(rest->data()), static_cast<const uint8_t*>(end) - rest->data());
}

}  // namespace zrk::loader
