// regEx: the foundation library's regular-expression operations over
// boostRegex, as the IDE calls them with a pattern each time. Each call
// compiles its pattern; a caller that searches many texts with one pattern
// keeps a boostRegex instead.
#pragma once

#include "foundation/regex/boostRegex.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zrk::regEx {

// The leftmost match of pattern (Perl syntax) anywhere in text: the texts
// of group 0 (the whole match) and of every group, an unmatched group
// giving the empty text. Fails when nothing matches; raises
// regExp_exception for a bad pattern.
std::optional<std::vector<std::u16string>> match(std::u16string_view pattern, std::u16string_view text,
                                                 bool ignoreCase);

struct found {
  size_t position = 0;  // 0-based, in code units
  size_t length = 0;
};

// The first match of pattern in text[start, end), the pattern read with
// POSIX extended syntax in which a backslash inside [...] is literal
// (regexOption noPerlEx and noEscapeInLists). Fails when nothing matches;
// raises regExp_exception for a bad pattern.
std::optional<found> search(std::u16string_view pattern, std::u16string_view text, bool ignoreCase,
                            size_t start = 0, size_t end = 2147483647);

// text with every match of pattern replaced by format (boostRegex's
// format: "\u\1" is group 1 with its first character upper-cased).
// options are regexOption bits. Raises regExp_exception for a bad pattern.
std::u16string _replace(std::u16string_view text, std::u16string_view pattern, std::u16string_view format,
                        unsigned options = 0);

}  // namespace zrk::regEx
