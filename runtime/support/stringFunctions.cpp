#include "runtime/support/stringFunctions.h"

#include <algorithm>
#include <vector>

#include "platform/charClass.h"
#include "runtime/kernel/runTimeError.h"
#include "runtime/support/runStrings.h"

namespace ZRK::RunTime {
namespace {

namespace cc = zrk::platform;

constexpr unsigned notPositiveError = 305;
constexpr char16_t escapeUnit = 0xFFFF;
constexpr char16_t escapedFFFF = 0xFFFE;

bool isBlank(char16_t c) { return cc::charType(c) & cc::charClass::blank; }
bool isIdentifierChar(char16_t c) { return cc::isAlpha(c) || cc::isDigit(c) || c == u'_'; }
bool isOctalDigit(char16_t c) { return c >= u'0' && c <= u'7'; }
bool isHexDigit(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

// The positions of the non-overlapping matches of find in s.
std::vector<size_t> matches(std::u16string_view s, std::u16string_view find, bool firstOnly) {
  std::vector<size_t> found;
  for (size_t at = s.find(find); at != std::u16string_view::npos; at = s.find(find, at + find.size())) {
    found.push_back(at);
    if (firstOnly) break;
  }
  return found;
}

// Numbers in base 8 or 16 must fit 64 bits: the digits after the prefix
// and any leading zeros.
bool fits64(std::u16string_view digits, bool octal) {
  size_t first = digits.find_first_not_of(u'0');
  if (first == std::u16string_view::npos) return true;
  std::u16string_view significant = digits.substr(first);
  if (!octal) return significant.size() <= 16;
  return significant.size() <= 21 || (significant.size() == 22 && significant[0] == u'1');
}

// The length of the number token at the start of t (t[0] is a digit).
size_t numberLength(std::u16string_view t) {
  auto at = [&](size_t i) -> char16_t { return i < t.size() ? t[i] : 0; };
  if (t[0] == u'0' && (at(1) == u'o' || at(1) == u'x') && (at(1) == u'o' ? isOctalDigit(at(2)) : isHexDigit(at(2)))) {
    bool octal = at(1) == u'o';
    size_t end = 3;
    while (end < t.size() && (octal ? isOctalDigit(t[end]) : isHexDigit(t[end]))) ++end;
    return fits64(t.substr(2, end - 2), octal) ? end : 1;
  }
  size_t end = 1;
  bool point = false, exponent = false;
  for (;;) {
    char16_t c = at(end);
    if (cc::isDigit(c)) {
      ++end;
    } else if (c == u'.' && !point && !exponent && cc::isDigit(at(end + 1))) {
      point = true;
      end += 2;
    } else if ((c == u'e' || c == u'E') && !exponent) {
      size_t digit = (at(end + 1) == u'+' || at(end + 1) == u'-') ? end + 2 : end + 1;
      if (!cc::isDigit(at(digit))) break;
      exponent = true;
      end = digit + 1;
    } else {
      break;
    }
  }
  return end;
}

}  // namespace

std::u16string create(size_t n) { return std::u16string(n, u' '); }

std::u16string create(size_t n, std::u16string_view fill) {
  if (n == 0) return {};
  if (fill.empty()) ZRK::Kernel::RunTimeErrorFromModule(runModule(), notPositiveError);
  std::u16string s;
  s.reserve(n);
  while (s.size() < n) s.append(fill.substr(0, n - s.size()));
  return s;
}

std::string create8(size_t n) { return std::string(n, ' '); }

std::optional<size_t> search(std::u16string_view s, std::u16string_view pattern) {
  if (s.empty()) return std::nullopt;
  size_t at = s.find(pattern);
  if (at == std::u16string_view::npos) return std::nullopt;
  return at;
}

std::optional<size_t> searchch(std::u16string_view s, char16_t c) {
  size_t at = s.find(c);
  if (at == std::u16string_view::npos) return std::nullopt;
  return at;
}

std::optional<size_t> searchBack(std::u16string_view s, std::u16string_view pattern) {
  size_t at = s.rfind(pattern);
  if (at == std::u16string_view::npos) return std::nullopt;
  return at;
}

size_t searchBackCh(std::u16string_view s, char16_t c) {
  size_t at = s.rfind(c);
  return at == std::u16string_view::npos ? 0 : at + 1;
}

std::optional<size_t> searchForChar(std::u16string_view s, char16_t c, size_t count) {
  return searchch(s.substr(0, count), c);
}

std::optional<size_t> searchForChar8(std::string_view s, char c, size_t count) {
  size_t at = s.substr(0, count).find(c);
  if (at == std::string_view::npos) return std::nullopt;
  return at;
}

Replaced replace(std::u16string_view s, std::u16string_view find, std::u16string_view replacement, int caseMode,
                 bool firstOnly) {
  if (s.empty() || find.empty() || s.size() < find.size()) return {std::u16string(s), 0};
  std::vector<size_t> found;
  if (caseMode == caseSensitive) {
    found = matches(s, find, firstOnly);
  } else {
    found = matches(cc::toUpper(s), cc::toUpper(find), firstOnly);
  }
  if (found.empty()) return {std::u16string(s), 0};
  std::u16string text;
  text.reserve(s.size() + found.size() * replacement.size());
  std::u16string r(replacement);
  size_t copied = 0;
  for (size_t at : found) {
    text.append(s.substr(copied, at - copied));
    if (caseMode == caseAdjusting) {
      for (size_t i = 0; i < std::min(find.size(), r.size()); ++i) {
        char16_t matched = s[at + i];
        if (cc::isLower(matched))
          r[i] = cc::toLower(r[i]);
        else if (cc::isUpper(matched))
          r[i] = cc::toUpper(r[i]);
      }
    }
    text.append(r);
    copied = at + find.size();
  }
  text.append(s.substr(copied));
  return {std::move(text), found.size()};
}

std::u16string_view trimFront(std::u16string_view s) {
  size_t i = 0;
  while (i < s.size() && cc::isSpace(s[i])) ++i;
  return s.substr(i);
}

std::u16string_view trimLast(std::u16string_view s) {
  size_t end = s.size();
  while (end > 0 && cc::isSpace(s[end - 1])) --end;
  return s.substr(0, end);
}

std::u16string trimInner(std::u16string_view s) {
  size_t begin = s.size() - trimFront(s).size();
  size_t end = trimLast(s).size();
  if (begin >= end) return std::u16string(s);
  std::u16string text(s.substr(0, begin));
  for (size_t i = begin; i < end;) {
    if (isBlank(s[i])) {
      text.push_back(u' ');
      while (i < end && isBlank(s[i])) ++i;
    } else {
      text.push_back(s[i++]);
    }
  }
  text.append(s.substr(end));
  return text;
}

bool isAlpha(std::u16string_view s) {
  return std::all_of(s.begin(), s.end(), [](char16_t c) { return cc::isAlpha(c); });
}

int compareN(std::u16string_view a, std::u16string_view b, size_t n) {
  int order = a.substr(0, n).compare(b.substr(0, n));
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

std::optional<FrontToken> frontToken(std::u16string_view s) {
  std::u16string_view t = trimFront(s);
  if (t.empty()) return std::nullopt;
  size_t length = 1;
  if (cc::isDigit(t[0])) {
    length = numberLength(t);
  } else if (cc::isAlpha(t[0]) || t[0] == u'_') {
    while (length < t.size() && isIdentifierChar(t[length])) ++length;
  }
  return FrontToken{t.substr(0, length), t.substr(length)};
}

bool tryCheckPosition(size_t count, std::u16string_view s) { return s.size() >= count; }

size_t getZarnikStringLength(std::u16string_view bstr) {
  return bstr.size() + static_cast<size_t>(std::count_if(bstr.begin(), bstr.end(),
                                                         [](char16_t c) { return c == 0 || c == escapeUnit; }));
}

std::u16string toString(std::u16string_view bstr) {
  std::u16string s;
  s.reserve(getZarnikStringLength(bstr));
  for (char16_t c : bstr) {
    if (c == 0) {
      s += {escapeUnit, escapeUnit};
    } else if (c == escapeUnit) {
      s += {escapeUnit, escapedFFFF};
    } else {
      s.push_back(c);
    }
  }
  return s;
}

std::u16string toBstr(std::u16string_view s) {
  std::u16string bstr;
  bstr.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    char16_t c = s[i];
    if (c == escapeUnit && i + 1 < s.size() && (s[i + 1] == escapeUnit || s[i + 1] == escapedFFFF)) {
      bstr.push_back(s[i + 1] == escapeUnit ? char16_t{0} : escapeUnit);
      ++i;
    } else {
      bstr.push_back(c);
    }
  }
  return bstr;
}

}  // namespace ZRK::RunTime
