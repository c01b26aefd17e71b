#include "ide/shell/CooperationService/copyDataText.h"

namespace zrk::ide {

std::u16string copyDataText(std::span<const uint8_t> data) {
  std::u16string text;
  for (size_t i = 0; i + 1 < data.size(); i += 2) {
    char16_t unit = char16_t(data[i] | data[i + 1] << 8);
    if (unit == 0) break;
    text.push_back(unit);
  }
  return text;
}

}  // namespace zrk::ide
