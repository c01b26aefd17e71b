#include "foundation/regex/unitTraits.h"

#include "platform/charClass.h"

#include <array>
#include <limits>
#include <string_view>

namespace zrk::regex {

namespace cc = zrk::platform::charClass;

namespace {

// Class bits beyond the table's own (which keep their values).
constexpr uint32_t wordBit = 0x1000;
constexpr uint32_t unicodeBit = 0x2000;
constexpr uint32_t verticalBit = 0x4000;
constexpr uint32_t horizontalBit = 0x8000;
constexpr uint32_t graphBit = 0x10000;
constexpr uint32_t printBit = 0x20000;

// In the order of Boost's default class names (get_default_class_id):
// alnum alpha blank cntrl d digit graph h l lower print punct s space u
// unicode upper v w word xdigit.
constexpr std::array<uint32_t, 21> classMasks = {
    cc::alpha | cc::digit, cc::alpha,  cc::blank, cc::cntrl,  cc::digit,  cc::digit,   graphBit,
    horizontalBit,         cc::lower,  cc::lower, printBit,   cc::punct,  cc::space,   cc::space,
    cc::upper,             unicodeBit, cc::upper, verticalBit, wordBit,   wordBit,     cc::xdigit,
};

bool isSeparator(char16_t c) { return boost::BOOST_REGEX_DETAIL_NS::is_separator(c); }

}  // namespace

boost::regex_constants::syntax_type unitTraits::syntax_type(char16_t c) const {
  return c < 0x80 ? boost::BOOST_REGEX_DETAIL_NS::get_default_syntax_type(static_cast<char>(c))
                  : boost::regex_constants::syntax_char;
}

boost::regex_constants::escape_syntax_type unitTraits::escape_syntax_type(char16_t c) const {
  return c < 0x80 ? boost::BOOST_REGEX_DETAIL_NS::get_default_escape_syntax_type(static_cast<char>(c))
                  : boost::regex_constants::escape_type_identity;
}

// Matching ignoring case folds every unit of the text: ASCII, most of any
// source text, is folded here without a call into the tables' library
// (a DLL call per unit in the win64 build); the tables fold it alike.
char16_t unitTraits::translate_nocase(char16_t c) const {
  if (c < 0x80) return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
  return platform::toLower(c);
}
char16_t unitTraits::tolower(char16_t c) const { return translate_nocase(c); }
char16_t unitTraits::toupper(char16_t c) const { return platform::toUpper(c); }

unitTraits::string_type unitTraits::transform_primary(const char16_t* p1, const char16_t* p2) const {
  return platform::toLower(std::u16string_view(p1, p2 - p1));
}

unitTraits::char_class_type unitTraits::lookup_classname(const char16_t* p1, const char16_t* p2) const {
  int id = boost::BOOST_REGEX_DETAIL_NS::get_default_class_id(p1, p2);
  if (id < 0) {
    // Upper-case names ("Alpha") name the same classes.
    string_type lower = platform::toLower(std::u16string_view(p1, p2 - p1));
    id = boost::BOOST_REGEX_DETAIL_NS::get_default_class_id(lower.data(), lower.data() + lower.size());
  }
  return id < 0 ? 0 : classMasks[static_cast<size_t>(id)];
}

unitTraits::string_type unitTraits::lookup_collatename(const char16_t* p1, const char16_t* p2) const {
  std::string name;
  for (const char16_t* p = p1; p != p2; ++p) {
    if (*p >= 0x80) return p2 - p1 == 1 ? string_type(1, *p1) : string_type();
    name.push_back(static_cast<char>(*p));
  }
  std::string unit = boost::BOOST_REGEX_DETAIL_NS::lookup_default_collate_name(name);
  if (!unit.empty()) return string_type(unit.begin(), unit.end());
  return p2 - p1 == 1 ? string_type(1, *p1) : string_type();
}

bool unitTraits::isctype(char16_t c, char_class_type f) const {
  uint16_t type = platform::charType(c);
  if (f & type & 0x3ff) return true;
  if ((f & wordBit) && ((type & (cc::alpha | cc::digit)) || c == u'_')) return true;
  if ((f & unicodeBit) && c > 0xff) return true;
  if ((f & verticalBit) && (isSeparator(c) || c == u'\v')) return true;
  if ((f & horizontalBit) && (type & cc::space) && !isSeparator(c) && c != u'\v') return true;
  bool graph = type & (cc::alpha | cc::digit | cc::punct);
  if ((f & graphBit) && graph) return true;
  if ((f & printBit) && (graph || ((type & cc::blank) && !(type & cc::cntrl)))) return true;
  return false;
}

int unitTraits::value(char16_t c, int radix) const {
  int v = c >= u'0' && c <= u'9'   ? c - u'0'
          : c >= u'a' && c <= u'z' ? c - u'a' + 10
          : c >= u'A' && c <= u'Z' ? c - u'A' + 10
                                   : -1;
  return v < radix ? v : -1;
}

boost::intmax_t unitTraits::toi(const char16_t*& p1, const char16_t* p2, int radix) const {
  constexpr boost::intmax_t limit = std::numeric_limits<boost::intmax_t>::max();
  boost::intmax_t result = -1;
  for (; p1 != p2; ++p1) {
    int digit = value(*p1, radix);
    if (digit < 0) break;
    if (result < 0) result = 0;
    if (result > (limit - digit) / radix) return -1;
    result = result * radix + digit;
  }
  return result;
}

std::string unitTraits::error_string(boost::regex_constants::error_type n) const {
  return boost::BOOST_REGEX_DETAIL_NS::get_default_error_string(n);
}

}  // namespace zrk::regex
