#include "platform/jui/ddeText.h"

namespace ZRK_JUI {

std::u16string ddeCommandText(std::span<const uint8_t> data) {
  std::u16string text;
  for (size_t i = 0; i + 1 < data.size(); i += 2) {
    char16_t unit = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    if (unit == 0) break;
    text += unit;
  }
  return text;
}

}  // namespace ZRK_JUI
