// The settings store's file as anyone may have left it: any bytes. Reading
// never fails, and what it reads, written and read again, is the same
// document (names, types, values and their order).
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/settingsFile.h"

using namespace zrk::platform;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  settingsFile::Document doc = settingsFile::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (settingsFile::parse(settingsFile::serialize(doc)) != doc) std::abort();
  return 0;
}
