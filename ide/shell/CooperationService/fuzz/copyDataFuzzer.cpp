// Any bytes as the data of a WM_COPYDATA message, with any size: the text
// read never reaches beyond the size, holds no zero unit and is a prefix
// of the data's units.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "ide/shell/CooperationService/copyDataText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string text = zrk::ide::copyDataText(std::span<const uint8_t>(data, size));
  if (text.size() * 2 > size) std::abort();
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == 0 || text[i] != char16_t(data[2 * i] | data[2 * i + 1] << 8)) std::abort();
  return 0;
}
