// The interpreter's built-in predicates, after the host's responder and
// before the clauses:
//   A = B      unifies the values of A and B (evaluate)
//   A \= B     A and B's values do not unify
//   A == B, A \== B   the terms are (not) identical as they stand
//   A < B, A > B, A =< B, A >= B, A <> B   compare the values: numbers by
//              value, strings and characters by code units
//   write(...) writes every argument in write mode, nothing between
//   nl         writes a line break
//   between(L, H, X)   X is L, L+1, ..., H on backtracking
//   member(X, List)    X is each element of List on backtracking
//   halt       halt_p: the run fails at once
#pragma once

#include "foundation/tix/term.h"

#include <string_view>
#include <vector>

namespace zrk::tix {

class tix;

using builtinPredicate = bool (*)(tix&, const std::vector<term>& args);

// The built-in for name and arity, or nullptr.
builtinPredicate findBuiltin(std::u16string_view name, size_t arity);

}  // namespace zrk::tix
