#include "runtime/support/userView/userViewRequest.h"

namespace ZRK::RunTime {

namespace {

constexpr std::u16string_view requestStart = u"uwc_request(";

bool isWhiteSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// Reads one number at text[at...], moving at past it; fails without a digit.
std::optional<uint64_t> number(std::u16string_view text, size_t& at) {
  while (at < text.size() && isWhiteSpace(text[at])) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) negative = text[at++] == u'-';
  const size_t first = at;
  uint64_t value = 0;
  for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at) value = value * 10 + (text[at] - u'0');
  if (at == first) return std::nullopt;
  return negative ? 0 - value : value;
}

}  // namespace

std::optional<UserViewRequest> parseUserViewRequest(std::u16string_view text) {
  if (!text.starts_with(requestStart)) return std::nullopt;
  size_t at = requestStart.size();
  uint64_t fields[4];
  for (int i = 0; i < 4; ++i) {
    if (i > 0 && (at >= text.size() || text[at++] != u',')) return std::nullopt;
    std::optional<uint64_t> field = number(text, at);
    if (!field) return std::nullopt;
    fields[i] = *field;
  }
  return UserViewRequest{static_cast<uint32_t>(fields[0]), static_cast<uint32_t>(fields[1]),
                         static_cast<uint32_t>(fields[2]), static_cast<uint32_t>(fields[3])};
}

}  // namespace ZRK::RunTime
