#include "platform/registryValue.h"

namespace zrk::platform::registryValue {
namespace {

// The UTF-16LE units of bytes; an odd last byte is no unit.
std::u16string unitsOf(std::span<const uint8_t> bytes) {
  std::u16string units(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  return units;
}

void appendUnits(std::vector<uint8_t>& bytes, std::u16string_view text) {
  for (char16_t c : text) {
    bytes.push_back(static_cast<uint8_t>(c & 0xFF));
    bytes.push_back(static_cast<uint8_t>(c >> 8));
  }
  bytes.push_back(0);
  bytes.push_back(0);
}

}  // namespace

std::optional<SettingValue> decode(uint32_t type, std::span<const uint8_t> bytes) {
  switch (type) {
    case typeString:
    case typeExpandString: {
      std::u16string units = unitsOf(bytes);
      size_t end = units.find(u'\0');
      if (end != std::u16string::npos) units.resize(end);
      return SettingValue(std::move(units));
    }
    case typeMultiString: {
      std::u16string units = unitsOf(bytes);
      std::vector<std::u16string> elements;
      for (size_t at = 0; at < units.size();) {
        size_t end = units.find(u'\0', at);
        if (end == std::u16string::npos) end = units.size();
        if (end == at) break;  // the empty element that ends the list
        elements.emplace_back(units, at, end - at);
        at = end + 1;
      }
      return SettingValue(std::move(elements));
    }
    case typeDword:
      if (bytes.size() != 4) return std::nullopt;
      return SettingValue(static_cast<uint32_t>(bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) |
                                                (static_cast<uint32_t>(bytes[3]) << 24)));
    default:
      return std::nullopt;
  }
}

RawValue encode(const SettingValue& value) {
  RawValue raw{};
  if (auto* text = std::get_if<std::u16string>(&value)) {
    raw.type = typeString;
    appendUnits(raw.bytes, *text);
  } else if (auto* list = std::get_if<std::vector<std::u16string>>(&value)) {
    raw.type = typeMultiString;
    for (const auto& element : *list) appendUnits(raw.bytes, element);
    raw.bytes.push_back(0);
    raw.bytes.push_back(0);
  } else {
    uint32_t number = std::get<uint32_t>(value);
    raw.type = typeDword;
    for (int shift = 0; shift < 32; shift += 8) raw.bytes.push_back(static_cast<uint8_t>(number >> shift));
  }
  return raw;
}

}  // namespace zrk::platform::registryValue
