#include "foundation/ustring.h"

#include <cstdint>
#include <cstring>
#include <span>

#include "foundation/exception.h"

namespace zrk {
namespace {

constexpr char32_t replacementCharacter = 0xFFFD;

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Decodes the code point at text[i]; advances i. Returns nullopt for an
// unpaired surrogate (i then moves past the bad unit).
std::optional<char32_t> decodeUtf16(std::u16string_view text, size_t& i) {
  char16_t unit = text[i++];
  if (isHighSurrogate(unit)) {
    if (i < text.size() && isLowSurrogate(text[i])) {
      char32_t cp = 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(text[i]) - 0xDC00);
      ++i;
      return cp;
    }
    return std::nullopt;
  }
  if (isLowSurrogate(unit)) return std::nullopt;
  return unit;
}

// Decodes the UTF-8 sequence at text[i]; advances i past what it consumed.
std::optional<char32_t> decodeUtf8(std::string_view text, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char lead = byte(i);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  size_t length;
  char32_t cp;
  char32_t minimum;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, cp = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, cp = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, cp = lead & 0x07, minimum = 0x10000;
  } else {
    ++i;
    return std::nullopt;
  }
  size_t k = 1;
  for (; k < length; ++k) {
    if (i + k >= text.size() || (byte(i + k) & 0xC0) != 0x80) break;
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  i += k;
  if (k < length || cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
  return cp;
}

// Encodes the whole of text into out. Every unpaired surrogate goes to
// bad(its index), which answers the code point to put in its place, or
// nullopt to stop: encodeAll then fails. Runs of ASCII are appended whole.
template <class Bad>
bool encodeAll(std::u16string_view text, std::string& out, Bad bad) {
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    size_t end = i;
    while (end < text.size() && text[end] < 0x80) ++end;
    if (end > i) {
      size_t at = out.size();
      out.resize(at + (end - i));
      for (char& c : std::span(out).subspan(at)) c = static_cast<char>(text[i++]);
      continue;
    }
    size_t at = i;
    std::optional<char32_t> cp = decodeUtf16(text, i);
    if (!cp) cp = bad(at);
    if (!cp) return false;
    appendUtf8(out, *cp);
  }
  return true;
}

// Decodes the whole of text into out. Every malformed sequence goes to
// bad(position of its first byte), which answers the unit to put in its
// place, or nullopt to stop: decodeAll then fails. Runs of ASCII are copied
// eight bytes at a time; out never needs more units than text has bytes, so
// it is sized once and cut to length at the end.
template <class Bad>
bool decodeAll(std::string_view text, std::u16string& out, Bad bad) {
  out.resize(text.size());
  char16_t* to = out.data();
  const auto* from = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    while (i + 8 <= n) {
      std::uint64_t word;
      std::memcpy(&word, from + i, 8);
      if (word & 0x8080808080808080u) break;
      for (size_t k = 0; k < 8; ++k) to[k] = from[i + k];
      to += 8, i += 8;
    }
    if (i == n) break;
    size_t at = i;
    auto cp = decodeUtf8(text, i);
    if (!cp) {
      std::optional<char16_t> unit = bad(at);
      if (!unit) return false;
      *to++ = *unit;
    } else if (*cp < 0x10000) {
      *to++ = static_cast<char16_t>(*cp);
    } else {
      *to++ = static_cast<char16_t>(0xD800 + ((*cp - 0x10000) >> 10));
      *to++ = static_cast<char16_t>(0xDC00 + ((*cp - 0x10000) & 0x3FF));
    }
  }
  out.resize(static_cast<size_t>(to - out.data()));
  return true;
}

[[noreturn]] void raiseMalformed(size_t position) {
  throw Exception(u"zrk::encoding::malformedSequence", u"Malformed character sequence")
      .with(u"Position", fromUtf8Lossy(std::to_string(position)));
}

}  // namespace

std::optional<std::string> tryToUtf8(std::u16string_view text) {
  std::string out;
  if (!encodeAll(text, out, [](size_t) { return std::optional<char32_t>(); })) return std::nullopt;
  return out;
}

std::optional<std::u16string> tryFromUtf8(std::string_view text) {
  std::u16string out;
  if (!decodeAll(text, out, [](size_t) { return std::optional<char16_t>(); })) return std::nullopt;
  return out;
}

std::string toUtf8(std::u16string_view text) {
  std::string out;
  encodeAll(text, out, [](size_t at) -> std::optional<char32_t> { raiseMalformed(at); });
  return out;
}

std::u16string fromUtf8(std::string_view text) {
  std::u16string out;
  decodeAll(text, out, [](size_t at) -> std::optional<char16_t> { raiseMalformed(at); });
  return out;
}

std::string toUtf8Lossy(std::u16string_view text) {
  std::string out;
  encodeAll(text, out, [](size_t) { return std::optional<char32_t>(replacementCharacter); });
  return out;
}

std::u16string fromUtf8Lossy(std::string_view text) {
  std::u16string out;
  decodeAll(text, out, [](size_t) { return std::optional<char16_t>(char16_t(replacementCharacter)); });
  return out;
}

}  // namespace zrk
