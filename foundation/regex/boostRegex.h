// boostRegex: the four operations through which the system reaches
// Boost.Regex. An expression is compiled once (`init`) and then used for
// any number of searches (`matchPos`) and replacements
// (`search_and_replace`); `replace` does both in one call.
//
// Texts are UTF-16; positions and lengths count code units. Matching is
// Perl's syntax unless the options say otherwise, under the system's own
// character tables (unitTraits). Every error of the library, a refused
// pattern as much as a match that exceeds the library's complexity or
// memory bounds, raises `regExp_exception`: kind
// "regEx::regExp_exception", description "Exception in Regular Expression
// Library", the library's message under "Arguments". No search runs
// without bound: catastrophic expressions such as "(a*)*b" raise instead.
#pragma once

#include "foundation/exception.h"
#include "foundation/regex/unitTraits.h"

#include <boost/regex.hpp>

#include <cstddef>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

namespace zrk::regex {

// Options of `init` and `replace`, to be or-ed; 0 is Perl's syntax with
// letter case significant.
enum regexOption : unsigned {
  ignoreCase = 1,       // letters match whatever their case
  noPerlEx = 2,         // POSIX extended syntax: no (?...) groups, no lazy repeats
  noEscapeInLists = 4,  // a backslash inside [...] is an ordinary character
};

// One group of a match: where it starts and how long it is. A group that
// took no part in the match has `matched` false (and length 0).
struct matchSpan {
  size_t position = 0;
  size_t length = 0;
  bool matched = false;
};

// What matchPos found, kept by a caller that matches many times (the grep,
// line by line) so that no call after the first allocates: the groups of
// the last match, as matchPos answers them.
class matchResults {
 public:
  const std::vector<matchSpan>& groups() const { return groups_; }

 private:
  friend class boostRegex;
  boost::match_results<const char16_t*> found_;
  std::vector<matchSpan> groups_;
};

// The exception every failure of the library becomes.
Exception regExpException(std::u16string_view libraryMessage,
                          std::source_location where = std::source_location::current());

class boostRegex {
 public:
  // Compiles pattern under options (regexOption bits). Raises
  // regExp_exception when the library refuses the pattern.
  static boostRegex init(std::u16string_view pattern, unsigned options = 0);

  // The leftmost match inside text[start, end) (end is clamped to the
  // text; the text before start is context for ^ and \b): group 0, the
  // whole match, then every group of the expression. Fails (nullopt)
  // when nothing matches; raises regExp_exception when the library gives
  // up.
  std::optional<std::vector<matchSpan>> matchPos(std::u16string_view text, size_t start = 0,
                                                 size_t end = std::u16string_view::npos) const;
  // The same search with its groups left in results (true), or false when
  // nothing matches (the groups are then empty).
  bool matchPos(std::u16string_view text, matchResults& results, size_t start = 0,
                size_t end = std::u16string_view::npos) const;

  // The text with every match replaced by format, in which \1 .. \9 and
  // $1, ${12}, $& name groups, \u and \l change the case of the next
  // character, \U and \L of all that follows up to \E, and a backslash
  // before any other character stands for that character. Matches do not
  // overlap; an empty match advances by one unit. Raises
  // regExp_exception as matchPos does.
  std::u16string search_and_replace(std::u16string_view text, std::u16string_view format) const;
  // The same replacement written into result, whose former text it
  // replaces and whose capacity it keeps: a caller that replaces over large
  // texts again and again keeps one buffer, and no call after the first
  // asks the system's heap for a block of the text's size.
  void search_and_replace(std::u16string_view text, std::u16string_view format, std::u16string& result) const;

  // init(pattern, options) and search_and_replace(text, format) in one.
  static std::u16string replace(std::u16string_view pattern, std::u16string_view text, unsigned options,
                                std::u16string_view format);

 private:
  explicit boostRegex(boost::basic_regex<char16_t, unitTraits> expression);

  boost::basic_regex<char16_t, unitTraits> expression_;
};

}  // namespace zrk::regex
