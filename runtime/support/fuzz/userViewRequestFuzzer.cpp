// libFuzzer target for the user-view service's request reader: the text
// comes from the debugger's process. Input bytes are UTF-16 units, little
// end first. A crash, an out-of-bounds read or a request read from a text
// that does not start as one is a finding.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "runtime/support/userView/userViewRequest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string text;
  for (size_t i = 0; i + 1 < size; i += 2) text.push_back(static_cast<char16_t>(data[i] | data[i + 1] << 8));
  auto request = ZRK::RunTime::parseUserViewRequest(text);
  if (request && !text.starts_with(u"uwc_request(")) std::abort();
  return 0;
}
