#include "ide/shell/qel/menuHistoryText.h"

#include "foundation/format.h"

namespace zrk::ide::shell::qel {

std::u16string menuHistoryText(const std::optional<std::u16string>& itemText, menuTag tag) {
  if (!itemText) return format(u"%u", tag);
  std::u16string text;
  for (char16_t c : *itemText) {
    if (c == u'\t') break;
    if (c != u'&') text += c;
  }
  return text;
}

}  // namespace zrk::ide::shell::qel
