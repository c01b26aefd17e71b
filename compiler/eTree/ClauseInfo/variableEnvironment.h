// What the bind analysis knows at one point of a clause body: each variable
// name seen so far with its binding state and shared variable, and the
// clause that owns the variables. Environments are values: every operation
// returns a new one and leaves the old one valid, so the analysis keeps the
// environment before a disjunction, analyses each branch from it and
// combines the results.
//
// Entering an occurrence links it to its shared variable (made on the
// first occurrence of a name: a compiler-made one for names starting with
// "#", "@" or "?") and records its binding states and transition. The
// combinations move the occurrences of a second variable object of the
// same name to the first and report the errors of mixed bindings (c998)
// and of context variables bound again (c611).
//
// Names are kept in the order of their text (the order of the messages
// the combinations report), never of an address.
#pragma once

#include <map>
#include <memory>
#include <string_view>
#include <utility>

#include "compiler/eTree/eTree.h"

namespace zrk::compiler {

class eClauseInfo;
class variableInfo;

class variableEnvironment {
 public:
  struct varState {
    const eBindingState* state;
    variableInfo* variable;
  };
  using dictionary = std::map<std::u16string_view, std::pair<Symbol, varState>>;

  // No variables.
  static variableEnvironment _empty(eClauseInfo& owner) { return variableEnvironment(owner, dictionary()); }
  static variableEnvironment _new_rep(eClauseInfo& owner, dictionary env) {
    return variableEnvironment(owner, std::move(env));
  }

  // Enters the occurrence of the name bound.
  variableEnvironment _insert(eVariableInfo* occurrence, Symbol name, std::u16string_view originalName) const;
  // Enters the occurrence of the name in the binding state.
  variableEnvironment _insert(eVariableInfo* occurrence, Symbol name, std::u16string_view originalName,
                              const eBindingState* state) const;
  // Enters "this" ("This"), bound, at the owner's cursor: the new
  // environment and the object's variable.
  std::pair<variableEnvironment, variableInfo*> _mk_this() const;
  variableEnvironment _setVariableOwner(eClauseInfo& owner) const { return variableEnvironment(owner, *env_); }

  // Alternative branches: a name in both has one variable and its best
  // binding; a name in one only becomes mixed.
  variableEnvironment _merge(const variableEnvironment& other) const;
  // Both at once: every name; the second variable's bindings become
  // re-bindings, its occurrences move to the first.
  variableEnvironment _unifyMerge(const variableEnvironment& other) const;
  // The second after the first: as _unifyMerge, each binding of the second
  // variable reported first (c998).
  variableEnvironment _sequence(const variableEnvironment& other) const;
  // The second is the context of the first: a name bound in both to
  // different variables is reported at every occurrence of the first's
  // (c611, with a see-also at the context's newest occurrence); nothing
  // moves.
  variableEnvironment _contextMerge(const variableEnvironment& other) const;

  bool isSeen(Symbol name) const { return find(name) != nullptr; }
  // The state is exactly boundBS.
  bool isBound(Symbol name) const;
  // Absent, or freeBS.
  bool isFree(Symbol name) const;
  // Null when absent.
  const eBindingState* _tryGetBindingState(Symbol name) const;
  const dictionary& env() const { return *env_; }
  eClauseInfo& owner() const { return *owner_; }

  // The compiler's own names: first character "#", "@" or "?".
  static bool isInternalVariableName(std::u16string_view name);

 private:
  variableEnvironment(eClauseInfo& owner, dictionary env)
      : owner_(&owner), env_(std::make_shared<const dictionary>(std::move(env))) {}

  const varState* find(Symbol name) const;
  // Every name of either environment, combined by the operation for names
  // in both; a name in one only keeps its state unless mixed is asked.
  template <class Combine>
  variableEnvironment combine(const variableEnvironment& other, bool oneSidedMixed, Combine both) const;

  // Every name; for a name in both with two variables, the second's
  // bindings become re-bindings (each reported first when asked) and its
  // occurrences move to the first.
  variableEnvironment rebindingCombine(const variableEnvironment& other, bool report) const;

  eClauseInfo* owner_;
  std::shared_ptr<const dictionary> env_;
};

namespace eTools {

// The state after an occurrence in state next of a variable in state old.
const eBindingState* bestBinding(eTreeContext& ctx, const eBindingState* old, const eBindingState* next);
// Compound states with every component grounded; any other state bound.
const eBindingState* ground(eTreeContext& ctx, const eBindingState* state);

}  // namespace eTools

}  // namespace zrk::compiler
