// The tix parser: texts become goals and clauses. The grammar is in this
// folder's README.md.
#pragma once

#include "foundation/tix/term.h"

#include <string_view>
#include <vector>

namespace zrk::tix {

// One goal: the whole text, optionally ended by a full stop. Each variable
// name stands for one variable node throughout the text ("_" for a new
// one each time). Raises syntaxError with the position of the first
// offending token, also when brackets, operators or arguments nest deeper
// than maxNesting.
term parseGoal(std::u16string_view text);

// Clauses "Head." or "Head :- Body.", each with variables of its own.
// Raises syntaxError as parseGoal does, also for a head that is not a name
// or a compound.
std::vector<term> parseClauses(std::u16string_view text);

}  // namespace zrk::tix
