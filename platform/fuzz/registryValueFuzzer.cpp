// Raw registry values as the registry may hand them out: any type, any
// bytes (multi-strings without terminators, odd byte counts, numbers of the
// wrong size). Decoding never fails other than by nullopt, and what it
// decodes encodes to bytes that decode to the same value.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/registryValue.h"

using namespace zrk::platform;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  uint32_t type = data[0] % 12;
  std::span<const uint8_t> bytes(data + 1, size - 1);
  std::optional<SettingValue> value = registryValue::decode(type, bytes);
  if (!value) return 0;
  registryValue::RawValue again = registryValue::encode(*value);
  if (registryValue::decode(again.type, again.bytes) != value) std::abort();
  return 0;
}
