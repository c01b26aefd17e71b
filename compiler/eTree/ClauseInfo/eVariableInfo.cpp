#include "compiler/eTree/ClauseInfo/eVariableInfo.h"

#include "compiler/eTree/ClauseInfo/variableInfo.h"
#include "compiler/eTree/runTimeErrors.h"
#include "foundation/exception.h"

namespace zrk::compiler {

eVariableInfo* eVariableInfo::_new(eTreeContext& ctx, const syntax::cursor& c, const eBindingState* before,
                                   const eBindingState* after) {
  auto* occurrence = _new(ctx, c);
  occurrence->setBindingStateBefore(before);
  occurrence->setBindingStateAfter(after);
  return occurrence;
}

eVariableInfo* eVariableInfo::_new_info(eTreeContext& ctx, const eVariableInfo& source) {
  auto* copy = _new(ctx, source.getCursor());
  source.set_eVariableInfo(*copy);
  return copy;
}

void eVariableInfo::set_eVariableInfo(eVariableInfo& target) const {
  if (variable_) target.setVariableInfo(variable_);
  if (transition_) target.setBindingTransition(*transition_);
  if (after_) target.setBindingStateAfter(after_);
  if (before_) target.setBindingStateBefore(before_);
  target.typeLibTermOpt(typeLibTerm_);
}

variableInfo* eVariableInfo::_getVariableInfo() const {
  if (!variable_) runTimeErrors::raiseSingleFactHasNoValue(u"variableInfo", u"eVariableInfo");
  return variable_;
}

void eVariableInfo::setBindingTransition(bindingTransition transition) {
  if (transition_) runTimeErrors::raiseDetermFactIsAlreadyAsserted(u"transition", u"eVariableInfo");
  transition_ = transition;
}

eVariableInfo::bindingTransition eVariableInfo::_getBindingTransition() const {
  if (!transition_) throw internalException(u"bindingTransistion not set");
  return *transition_;
}

void eVariableInfo::setBindingStateBefore(const eBindingState* state) {
  if (before_) runTimeErrors::raiseDetermFactIsAlreadyAsserted(u"bindingStateBefore", u"eVariableInfo");
  before_ = state;
}

const eBindingState* eVariableInfo::_getBindingStateBefore() const {
  if (!before_) throw internalException(u"bindingStateBefore not set");
  return before_;
}

void eVariableInfo::setBindingStateAfter(const eBindingState* state) {
  if (after_) runTimeErrors::raiseDetermFactIsAlreadyAsserted(u"bindingStateAfter", u"eVariableInfo");
  after_ = state;
}

const eBindingState* eVariableInfo::_getBindingStateAfter() const {
  if (!after_) throw internalException(u"bindingStateAfter not set");
  return after_;
}

void eVariableInfo::setType(const eTypeExpression* type) { _getVariableInfo()->setType(type); }
void eVariableInfo::resetType(const eTypeExpression* type) { _getVariableInfo()->resetType(type); }
const eTypeExpression* eVariableInfo::_getType() const { return _getVariableInfo()->_getType(); }
const placeKeeper::place& eVariableInfo::_gen_GetPlace() const { return _getVariableInfo()->getPlace(); }
const placeKeeper::place* eVariableInfo::_gen_TryGetPlace() const { return _getVariableInfo()->_tryGetPlace(); }
placeKeeper* eVariableInfo::_gen_GetPlaceKeeper() const { return _getVariableInfo(); }

void eVariableInfo::shiftedBindCursorOpt(const std::optional<syntax::cursor>& c) {
  shiftedBindCursor_.reset();
  if (c) shiftedBindCursor_ = context().keepCursor(*c);
}

}  // namespace zrk::compiler
