// The information of one occurrence of a variable (every eLocation
// alternative is headed by one): the shared variable it belongs to, the
// variable's binding states before and after the occurrence and the kind
// of transition, the term giving its run-time type library, and a source
// position to report its binding at. The variable environment sets these
// while the bind analysis walks a clause; later phases read them, and code
// generation reaches the variable's place through the occurrence.
#pragma once

#include <cstdint>
#include <optional>

#include "compiler/eTree/eBaseInfo.h"
#include "compiler/eTree/eTree.h"
#include "compiler/eTree/placeKeeper.h"

namespace zrk::compiler {

class variableInfo;

class eVariableInfo : public eBaseInfo {
 public:
  enum class bindingTransition : uint8_t { beingBound = 1, beingReBound, boundToBound };

  using eBaseInfo::eBaseInfo;
  static eVariableInfo* _new(eTreeContext& ctx, const syntax::cursor& c) { return ctx.create<eVariableInfo>(ctx, c); }
  // With both binding states.
  static eVariableInfo* _new(eTreeContext& ctx, const syntax::cursor& c, const eBindingState* before,
                             const eBindingState* after);
  // The source's cursor, variable, transition, binding states and type
  // library term; not its shifted cursor.
  static eVariableInfo* _new_info(eTreeContext& ctx, const eVariableInfo& source);

  // Copies what this occurrence has into the target (see _new_info).
  void set_eVariableInfo(eVariableInfo& target) const;

  // --- The variable ---
  void setVariableInfo(variableInfo* variable) { variable_ = variable; }
  // Reading it while unset raises the run time's error of a single fact
  // without value (329).
  variableInfo* _getVariableInfo() const;
  // Null while unset.
  variableInfo* _isVariableInfoSet() const { return variable_; }

  // --- Transition and binding states ---
  // The set operations assert once (a second raises the run time's error
  // of a second determ fact); the reset ones replace. The _get forms raise
  // an internal exception when there is none, the _try forms give none.
  void setBindingTransition(bindingTransition transition);
  void resetBindingTransition(bindingTransition transition) { transition_ = transition; }
  bindingTransition _getBindingTransition() const;
  std::optional<bindingTransition> _tryGetBindingTransition() const { return transition_; }
  void setBindingStateBefore(const eBindingState* state);
  void resetBindingStateBefore(const eBindingState* state) { before_ = state; }
  const eBindingState* _getBindingStateBefore() const;
  void setBindingStateAfter(const eBindingState* state);
  const eBindingState* _getBindingStateAfter() const;

  // --- The variable's type and place (the variable must be set) ---
  void setType(const eTypeExpression* type);
  void resetType(const eTypeExpression* type);
  const eTypeExpression* _getType() const;
  const placeKeeper::place& _gen_GetPlace() const;
  const placeKeeper::place* _gen_TryGetPlace() const;
  placeKeeper* _gen_GetPlaceKeeper() const;

  const eTerm* typeLibTermOpt() const { return typeLibTerm_; }
  void typeLibTermOpt(const eTerm* term) { typeLibTerm_ = term; }
  const std::optional<syntax::cursor>& shiftedBindCursorOpt() const { return shiftedBindCursor_; }
  // Kept in the tree's arena.
  void shiftedBindCursorOpt(const std::optional<syntax::cursor>& c);

 private:
  std::optional<bindingTransition> transition_;
  const eBindingState* after_ = nullptr;
  const eBindingState* before_ = nullptr;
  variableInfo* variable_ = nullptr;
  const eTerm* typeLibTerm_ = nullptr;
  std::optional<syntax::cursor> shiftedBindCursor_;
};

}  // namespace zrk::compiler
