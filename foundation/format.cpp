#include "foundation/format.h"

#include <cstdio>
#include <vector>

#include "foundation/ustring.h"

namespace zrk {

int64_t FormatArg::asSigned() const {
  switch (kind_) {
    case Kind::signedInt: return i_;
    case Kind::unsignedInt:
    case Kind::pointer: return static_cast<int64_t>(u_);
    case Kind::real: return static_cast<int64_t>(d_);
    default: return 0;
  }
}

uint64_t FormatArg::asUnsigned() const {
  return kind_ == Kind::signedInt ? static_cast<uint64_t>(i_) : static_cast<uint64_t>(asSigned());
}

double FormatArg::asReal() const {
  switch (kind_) {
    case Kind::real: return d_;
    case Kind::signedInt: return static_cast<double>(i_);
    case Kind::unsignedInt:
    case Kind::pointer: return static_cast<double>(u_);
    default: return 0;
  }
}

std::u16string FormatArg::asWide() const {
  switch (kind_) {
    case Kind::wide: return std::u16string(wide_);
    case Kind::narrow: return fromUtf8Lossy(narrow_);
    default: return {};
  }
}

std::string FormatArg::asNarrow() const {
  switch (kind_) {
    case Kind::narrow: return std::string(narrow_);
    case Kind::wide: return toUtf8Lossy(wide_);
    default: return {};
  }
}

namespace {

// One conversion of the template, as parsed.
struct Spec {
  std::string flags;
  int width = -1;  // -1: none
  int precision = -1;
  enum class Size { normal, half, long64, word } size = Size::normal;
  char letter = 0;
};

// Widens printf's exponent to at least three digits: "e+05" -> "e+005".
std::string widenExponent(std::string text) {
  size_t e = text.find_first_of("eE");
  if (e == std::string::npos || e + 2 >= text.size()) return text;
  size_t digits = text.size() - (e + 2);
  if (digits >= 3) return text;
  size_t padStart = text.find_first_not_of(' ');  // right-aligned width is kept
  text.insert(e + 2, 3 - digits, '0');
  if (padStart != std::string::npos && padStart > 0) text.erase(0, std::min(padStart, 3 - digits));
  return text;
}

std::string cFormat(const Spec& spec, const char* lengthModifier, char letter) {
  std::string f = "%" + spec.flags;
  if (spec.width >= 0) f += std::to_string(spec.width);
  if (spec.precision >= 0) f += "." + std::to_string(spec.precision);
  f += lengthModifier;
  f += letter;
  return f;
}

template <typename T>
std::string printC(const std::string& cfmt, T value) {
  char stack[128];
  int n = std::snprintf(stack, sizeof stack, cfmt.c_str(), value);
  if (n < 0) return {};
  if (static_cast<size_t>(n) < sizeof stack) return std::string(stack, n);
  std::vector<char> heap(n + 1);
  std::snprintf(heap.data(), heap.size(), cfmt.c_str(), value);
  return std::string(heap.data(), n);
}

template <typename Char>
std::basic_string<Char> padText(std::basic_string<Char> body, const Spec& spec) {
  if (spec.precision >= 0 && body.size() > static_cast<size_t>(spec.precision)) body.resize(spec.precision);
  if (spec.width > 0 && body.size() < static_cast<size_t>(spec.width)) {
    size_t fill = spec.width - body.size();
    if (spec.flags.find('-') != std::string::npos)
      body.append(fill, Char(' '));
    else
      body.insert(0, fill, Char(' '));
  }
  return body;
}

// Formats a numeric or character conversion as narrow ASCII text.
std::string formatNumber(const Spec& spec, const FormatArg& arg) {
  bool is64 = spec.size == Spec::Size::long64 || (spec.size == Spec::Size::word && sizeof(void*) == 8);
  switch (spec.letter) {
    case 'd':
    case 'i': {
      int64_t v = arg.asSigned();
      if (!is64) v = static_cast<int32_t>(v);
      if (spec.size == Spec::Size::half) v = static_cast<int16_t>(v);
      return printC(cFormat(spec, "ll", 'd'), static_cast<long long>(v));
    }
    case 'u':
    case 'o':
    case 'x':
    case 'X': {
      uint64_t v = arg.asUnsigned();
      if (!is64) v = static_cast<uint32_t>(v);
      if (spec.size == Spec::Size::half) v = static_cast<uint16_t>(v);
      return printC(cFormat(spec, "ll", spec.letter), static_cast<unsigned long long>(v));
    }
    case 'p': {
      Spec p = spec;
      p.flags.clear();
      p.width = sizeof(void*) * 2;
      p.precision = -1;
      return printC(cFormat(p, "ll", 'X'), static_cast<unsigned long long>(arg.asUnsigned()));
    }
    case 'e':
    case 'E':
    case 'g':
    case 'G':
      return widenExponent(printC(cFormat(spec, "", spec.letter), arg.asReal()));
    case 'f':
    case 'F':
    case 'a':
    case 'A':
      return printC(cFormat(spec, "", spec.letter), arg.asReal());
    default:
      return {};
  }
}

// Parses the conversion after '%' at format[i]; i ends past the letter.
// '*' width and precision consume arguments through next.
template <typename Char, typename Next>
Spec parseSpec(std::basic_string_view<Char> format, size_t& i, Next&& next) {
  Spec spec;
  while (i < format.size() && std::char_traits<char>::find("-+ #0", 5, static_cast<char>(format[i])) &&
         format[i] < 0x80) {
    spec.flags += static_cast<char>(format[i++]);
  }
  auto number = [&]() {
    int n = 0;
    while (i < format.size() && format[i] >= '0' && format[i] <= '9') n = std::min(n * 10 + (format[i++] - '0'), 100000);
    return n;
  };
  if (i < format.size() && format[i] == '*') {
    ++i;
    int w = static_cast<int>(next().asSigned());
    if (w < 0) spec.flags += '-', w = -w;
    spec.width = w;
  } else if (i < format.size() && format[i] >= '0' && format[i] <= '9') {
    spec.width = number();
  }
  if (i < format.size() && format[i] == '.') {
    ++i;
    if (i < format.size() && format[i] == '*') {
      ++i;
      int p = static_cast<int>(next().asSigned());
      spec.precision = p < 0 ? -1 : p;
    } else {
      spec.precision = number();
    }
  }
  auto startsWith = [&](std::string_view s) {
    if (format.size() - i < s.size()) return false;
    for (size_t k = 0; k < s.size(); ++k)
      if (format[i + k] != static_cast<Char>(s[k])) return false;
    return true;
  };
  if (startsWith("I64")) {
    spec.size = Spec::Size::long64, i += 3;
  } else if (startsWith("I32")) {
    i += 3;
  } else if (startsWith("ll")) {
    spec.size = Spec::Size::long64, i += 2;
  } else if (startsWith("I")) {
    spec.size = Spec::Size::word, i += 1;
  } else if (startsWith("h")) {
    spec.size = Spec::Size::half, i += 1;
  } else if (startsWith("l") || startsWith("w") || startsWith("L")) {
    i += 1;
  }
  if (i < format.size() && format[i] < 0x80) spec.letter = static_cast<char>(format[i]);
  if (i < format.size()) ++i;
  return spec;
}

template <typename Char>
std::basic_string<Char> formatAny(std::basic_string_view<Char> format, std::initializer_list<FormatArg> args,
                                  bool wideTemplate) {
  std::basic_string<Char> out;
  out.reserve(format.size() + 16);
  const FormatArg* argument = args.begin();
  static const FormatArg none(0);
  auto next = [&]() -> const FormatArg& { return argument != args.end() ? *argument++ : none; };
  auto hasNext = [&]() { return argument != args.end(); };
  auto toOut = [](const std::string& ascii) { return std::basic_string<Char>(ascii.begin(), ascii.end()); };

  for (size_t i = 0; i < format.size();) {
    Char c = format[i++];
    if (c != Char('%')) {
      out.push_back(c);
      continue;
    }
    if (i < format.size() && format[i] == Char('%')) {
      out.push_back(c);
      ++i;
      continue;
    }
    Spec spec = parseSpec(format, i, next);
    switch (spec.letter) {
      case 's':
      case 'S': {
        if (!hasNext()) break;
        const FormatArg& arg = next();
        if constexpr (std::is_same_v<Char, char16_t>)
          out += padText(arg.asWide(), spec);
        else
          out += padText(arg.asNarrow(), spec);
        break;
      }
      case 'c':
      case 'C': {
        if (!hasNext()) break;
        char16_t ch = static_cast<char16_t>(next().asUnsigned());
        // The letter that names the template's own width takes that width's
        // character; the other one takes an 8-bit character.
        bool ownWidth = (spec.letter == 'c') == wideTemplate;
        if (!ownWidth) ch &= 0xFF;
        std::u16string one(1, ch);
        if constexpr (std::is_same_v<Char, char16_t>)
          out += padText(one, spec);
        else
          out += padText(ownWidth ? toUtf8Lossy(one) : std::string(1, static_cast<char>(ch)), spec);
        break;
      }
      case 'n':
        if (hasNext()) next();
        break;
      case 0:
        break;
      default:
        if (!hasNext()) break;
        out += toOut(formatNumber(spec, next()));
        break;
    }
  }
  return out;
}

}  // namespace

std::u16string formatWide(std::u16string_view format, std::initializer_list<FormatArg> args) {
  return formatAny<char16_t>(format, args, true);
}

std::string formatNarrow(std::string_view format, std::initializer_list<FormatArg> args) {
  return formatAny<char>(format, args, false);
}

}  // namespace zrk
