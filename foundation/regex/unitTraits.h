// The character traits under which Boost.Regex reads UTF-16 code units.
//
// Classes, case folding and case conversion come from platform's frozen
// character tables, so that an expression matches alike in every build, on
// every machine, whatever the C library's locale says; Windows' own traits
// would consult the system, Linux's the locale. A surrogate is a code unit
// like any other: positions and lengths count code units, as the language's
// strings do.
#pragma once

#include <boost/regex.hpp>

#include <cstdint>
#include <string>

namespace zrk::regex {

class unitTraits {
 public:
  using char_type = char16_t;
  using size_type = std::size_t;
  using string_type = std::u16string;
  // Expressions have no locale: the tables are the same for everyone.
  struct locale_type {};
  using char_class_type = uint32_t;
  struct boost_extensions_tag {};

  static size_type length(const char16_t* p) { return std::char_traits<char16_t>::length(p); }

  boost::regex_constants::syntax_type syntax_type(char16_t c) const;
  boost::regex_constants::escape_syntax_type escape_syntax_type(char16_t c) const;

  char16_t translate(char16_t c) const { return c; }
  char16_t translate_nocase(char16_t c) const;
  char16_t translate(char16_t c, bool icase) const { return icase ? translate_nocase(c) : c; }
  char16_t tolower(char16_t c) const;
  char16_t toupper(char16_t c) const;

  // Ranges compare code units; equivalence classes ([[=a=]]) compare
  // lower-cased units.
  string_type transform(const char16_t* p1, const char16_t* p2) const { return string_type(p1, p2); }
  string_type transform_primary(const char16_t* p1, const char16_t* p2) const;

  // The class of a name ("alpha", "w", ...), or 0 for a name no class has.
  char_class_type lookup_classname(const char16_t* p1, const char16_t* p2) const;
  // The unit a collating name stands for ("comma", "a"), or empty.
  string_type lookup_collatename(const char16_t* p1, const char16_t* p2) const;
  bool isctype(char16_t c, char_class_type f) const;

  // Reads a number in radix from [p1, p2), advancing p1 past its digits;
  // -1 when there is no digit or the number overflows.
  boost::intmax_t toi(const char16_t*& p1, const char16_t* p2, int radix) const;
  // A digit's value in radix, or -1.
  int value(char16_t c, int radix) const;

  locale_type imbue(locale_type l) { return l; }
  locale_type getloc() const { return {}; }
  std::string error_string(boost::regex_constants::error_type n) const;
};

}  // namespace zrk::regex
