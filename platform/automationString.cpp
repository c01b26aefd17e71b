#include "platform/automationString.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace zrk::platform {
namespace {

using ByteCount = uint32_t;
constexpr size_t prefixBytes = sizeof(ByteCount);

// The block of a string: the byte count, then the units and the terminator.
uint8_t* blockOf(char16_t* string) { return reinterpret_cast<uint8_t*>(string) - prefixBytes; }

}  // namespace

char16_t* allocAutomationString(const char16_t* text, uint32_t length) {
  // The byte count must fit its 32-bit word.
  if (length > std::numeric_limits<ByteCount>::max() / sizeof(char16_t)) return nullptr;
  ByteCount bytes = length * sizeof(char16_t);
  auto* block = static_cast<uint8_t*>(std::malloc(prefixBytes + size_t{bytes} + sizeof(char16_t)));
  if (block == nullptr) return nullptr;
  std::memcpy(block, &bytes, prefixBytes);
  auto* units = reinterpret_cast<char16_t*>(block + prefixBytes);
  if (text != nullptr)
    std::memcpy(units, text, bytes);
  else
    std::memset(units, 0, bytes);
  units[length] = u'\0';
  return units;
}

char16_t* allocAutomationString(const char16_t* text) {
  if (text == nullptr) return nullptr;
  size_t length = std::char_traits<char16_t>::length(text);
  if (length > std::numeric_limits<uint32_t>::max()) return nullptr;
  return allocAutomationString(text, static_cast<uint32_t>(length));
}

void freeAutomationString(char16_t* string) {
  if (string != nullptr) std::free(blockOf(string));
}

uint32_t automationStringLength(const char16_t* string) {
  if (string == nullptr) return 0;
  ByteCount bytes;
  std::memcpy(&bytes, reinterpret_cast<const uint8_t*>(string) - prefixBytes, prefixBytes);
  return bytes / sizeof(char16_t);
}

}  // namespace zrk::platform
