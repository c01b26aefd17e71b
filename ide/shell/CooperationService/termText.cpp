#include "ide/shell/CooperationService/termText.h"

#include "foundation/format.h"
#include "foundation/ustring.h"

namespace zrk::ide {
namespace {

std::u16string quoted(std::u16string_view text) {
  std::u16string out = u"\"";
  for (char16_t c : text) {
    if (c == u'"' || c == u'\\') out += u'\\';
    out += c;
  }
  return out + u"\"";
}

template <typename T, typename F>
std::u16string listText(const std::vector<T>& items, F itemText) {
  std::u16string out = u"[";
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += u',';
    out += itemText(items[i]);
  }
  return out + u"]";
}

}  // namespace

std::u16string termText(const std::vector<size_t>& counts) {
  return listText(counts, [](size_t n) { return format(u"%u", unsigned(n)); });
}

std::u16string termText(const std::vector<std::u16string>& names) { return listText(names, quoted); }

std::u16string termText(const std::vector<programPoint>& points) {
  return listText(points, [](const programPoint& p) {
    return format(u"pp(%s,%s,%s,%u,%u)", quoted(p.className), quoted(p.predicateName), quoted(fromUtf8Lossy(p.file)),
                  p.line, p.column);
  });
}

}  // namespace zrk::ide
