#include "foundation/registry/registryConversion.h"

#include "platform/registryValue.h"

namespace zrk::registry {
namespace {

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
    case valueType::link:
      // The store's decoder reads texts and multi-strings as the registry does.
      return std::get<std::u16string>(*platform::registryValue::decode(valueType::string, bytes));
    case valueType::multiString: {
      auto strings = platform::registryValue::decode(valueType::multiString, bytes);
      std::u16string joined;
      for (const auto& part : std::get<std::vector<std::u16string>>(*strings)) joined += part;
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
