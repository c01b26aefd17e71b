#include "ide/components/date/windowsPicture.h"

#include <array>
#include <utility>

namespace zrk::dt {
namespace {

constexpr std::array<std::pair<std::u16string_view, std::u16string_view>, 19> pictureElements{{
    {u"d", u"%Dd"}, {u"dd", u"%DD"}, {u"ddd", u"%Dn"}, {u"dddd", u"%DN"},
    {u"M", u"%Md"}, {u"MM", u"%MD"}, {u"MMM", u"%Mn"}, {u"MMMM", u"%MN"},
    {u"y", u"%Ys"}, {u"yy", u"%YS"}, {u"yyyy", u"%YL"},
    {u"m", u"%Mm"}, {u"mm", u"%MM"},
    {u"H", u"%Hh"}, {u"HH", u"%HH"},
    {u"h", u"%hh"}, {u"hh", u"%hH"},
    {u"t", u"%Tt"}, {u"tt", u"%TT"},
}};

// Copies quoted text starting after its opening quote; returns the position
// after the closing quote (the picture's end when there is none).
size_t copyQuoted(std::u16string_view picture, size_t at, std::u16string& out) {
  while (at < picture.size()) {
    if (picture[at] == u'\'') {
      if (at + 1 < picture.size() && picture[at + 1] == u'\'') {
        out += u'\'';
        at += 2;
        continue;
      }
      return at + 1;
    }
    out += picture[at++];
  }
  return at;
}

}  // namespace

std::optional<std::u16string_view> dt_convert_format(std::u16string_view element) {
  for (const auto& [text, code] : pictureElements)
    if (text == element) return code;
  return std::nullopt;
}

std::u16string _winToStr(std::u16string_view picture) {
  std::u16string out;
  size_t at = 0;
  while (at < picture.size()) {
    if (picture[at] == u'\'') {
      at = copyQuoted(picture, at + 1, out);
      continue;
    }
    std::optional<std::u16string_view> code = dt_convert_format(picture.substr(at, 1));
    if (!code) {
      out += picture[at++];
      continue;
    }
    size_t length = 1;
    for (;;) {
      size_t step = picture.substr(at, length) == u"yy" ? 2 : 1;
      if (picture.size() - at - length < step) break;
      std::optional<std::u16string_view> longer = dt_convert_format(picture.substr(at, length + step));
      if (!longer) break;
      length += step;
      code = longer;
    }
    out += *code;
    at += length;
  }
  return out;
}

}  // namespace zrk::dt
