// Any bytes as a command line (UTF-16 units, two bytes each): the parse
// never raises, and every option found by name answers its first
// occurrence's values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "commonTools/ComlineArguments/comlineArguments.h"
#include "platform/charClass.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string line;
  for (size_t i = 0; i + 1 < size; i += 2) line.push_back(char16_t(data[i] | data[i + 1] << 8));
  using namespace zrk::comlineArguments;
  std::vector<arg> arguments = _parse(line);
  for (const arg& a : arguments) {
    if (a.which == arg::kind::arg && a.text.empty()) std::abort();  // empty texts are dropped
    if (a.which != arg::kind::key) continue;
    auto found = _findOption(a.text, arguments);
    if (!found) std::abort();
    for (const arg& first : arguments)
      if (cmp(zrk::platform::toLower(a.text), first)) {
        if (*found != first.values) std::abort();
        break;
      }
  }
  return 0;
}
