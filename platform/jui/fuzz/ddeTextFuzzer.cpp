// DDE execute data is the one outside input of the GUI library: any bytes
// become a command text no longer than the data, with no zero unit in it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/jui/ddeText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string text = ZRK_JUI::ddeCommandText({data, size});
  if (text.size() * 2 > size || text.find(u'\0') != std::u16string::npos) std::abort();
  return 0;
}
