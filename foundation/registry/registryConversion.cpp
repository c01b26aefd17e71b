#include "foundation/registry/registryConversion.h"

namespace zrk::registry {
namespace {

std::u16string unitsOf(const binary& bytes) {
  std::u16string units(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  return units;
}

uint64_t littleEndian(const binary& bytes) {
  uint64_t number = 0;
  for (size_t i = bytes.size(); i-- > 0;) number = (number << 8) | bytes[i];
  return number;
}

}  // namespace

value convert(const platform::registryValue::RawValue& raw) {
  const binary& bytes = raw.bytes;
  switch (raw.type) {
    case valueType::string:
    case valueType::expandString:
    case valueType::link: {
      std::u16string text = unitsOf(bytes);
      if (size_t end = text.find(u'\0'); end != std::u16string::npos) text.resize(end);
      return text;
    }
    case valueType::multiString: {
      std::u16string units = unitsOf(bytes), joined;
      for (size_t at = 0; at < units.size();) {
        size_t end = units.find(u'\0', at);
        if (end == std::u16string::npos) end = units.size();
        if (end == at) break;  // the empty string that ends the list
        joined.append(units, at, end - at);
        at = end + 1;
      }
      return joined;
    }
    case valueType::dword:
      if (bytes.size() == 4) return static_cast<uint32_t>(littleEndian(bytes));
      break;
    case valueType::dwordBigEndian:
      if (bytes.size() == 4)
        return static_cast<uint32_t>(bytes[3] | (bytes[2] << 8) | (bytes[1] << 16) | (uint32_t(bytes[0]) << 24));
      break;
    case valueType::qword:
      if (bytes.size() == 8) return littleEndian(bytes);
      break;
  }
  return bytes;
}

std::optional<std::u16string> asString(const value& v) {
  if (auto* text = std::get_if<std::u16string>(&v)) return *text;
  return std::nullopt;
}

std::optional<uint32_t> asUnsigned(const value& v) {
  if (auto* number = std::get_if<uint32_t>(&v)) return *number;
  return std::nullopt;
}

}  // namespace zrk::registry
