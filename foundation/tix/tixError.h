// The interpreter's errors and its one nesting bound.
#pragma once

#include "foundation/exception.h"

#include <cstddef>
#include <source_location>
#include <string_view>

namespace zrk::tix {

// The deepest nesting of brackets, operators and arguments a text may have,
// and of terms the interpreter walks (lists and the last argument of a
// compound do not count, so long lists are fine). The script thread has a
// 256 KB stack: each level costs well under 1 KB of it.
inline constexpr unsigned maxNesting = 200;

// A text that does not parse: kind "tix::syntaxError", the description says
// what was wrong; "Line" and "Column" (1-based, in code units) and "Offset"
// (0-based) give where.
Exception syntaxError(std::u16string_view description, size_t line, size_t column, size_t offset,
                      std::source_location where = std::source_location::current());

// A goal that cannot run (an unknown predicate, an unbound goal, a bad
// arithmetic operand, nesting beyond maxNesting): kind "tix::runError",
// the description, and the offending term's text under "Arguments".
Exception runError(std::u16string_view description, std::u16string_view arguments,
                   std::source_location where = std::source_location::current());

}  // namespace zrk::tix
