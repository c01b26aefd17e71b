#include "compiler/eTree/eTypeExpressionList.h"

#include "compiler/eTree/TypeInfo/eTypeMetaVariableInfo.h"
#include "compiler/eTree/eTypeToolsBoxing.h"
#include "compiler/eTree/effectiveTypes.h"
#include "compiler/eTree/runTimeErrors.h"
#include "foundation/exception.h"

namespace zrk::compiler {

eTypeExpressionList* eTypeExpressionList::_fixed(eTreeContext& ctx, List<const eTypeExpression*> types) {
  auto* list = _free(ctx);
  list->list(types);
  return list;
}

eTypeExpressionList* eTypeExpressionList::chainEnd() {
  eTypeExpressionList* at = this;
  while (at->state_ == state::forwarded) at = at->target_;
  return at;
}

const eTypeExpressionList* eTypeExpressionList::chainEnd() const {
  return const_cast<eTypeExpressionList*>(this)->chainEnd();
}

void eTypeExpressionList::list(List<const eTypeExpression*> types) {
  eTypeExpressionList* end = chainEnd();
  if (end->state_ == state::fixed) runTimeErrors::raiseDetermFactIsAlreadyAsserted(u"list_fact", u"eTypeExpressionList");
  end->state_ = state::fixed;
  end->types_ = types;
}

List<const eTypeExpression*> eTypeExpressionList::list() const {
  if (auto types = _tryGetList()) return *types;
  throw internalException(u"eTypeExpressionList contains a free element");
}

std::optional<List<const eTypeExpression*>> eTypeExpressionList::_tryGetList() const {
  const eTypeExpressionList* end = chainEnd();
  if (end->state_ != state::fixed) return std::nullopt;
  return end->types_;
}

List<const eTypeExpression*> eTypeExpressionList::_getListOrEmpty() const { return _tryGetList().value_or(List<const eTypeExpression*>()); }

bool eTypeExpressionList::tryBind(actionEventSource& undo, eTypeExpressionList* other) {
  eTypeExpressionList* end = chainEnd();
  if (end->state_ == state::fixed) return false;
  // A free list bound to itself (directly or through the other's forward
  // chain) already is what the binding asks for; forwarding it to itself
  // would make a chain without end.
  if (other->chainEnd() == end) return true;
  if (!other->tryBox(undo)) return false;
  if (auto types = other->_tryGetList()) {
    end->state_ = state::fixed;
    end->types_ = *types;
  } else {
    end->state_ = state::forwarded;
    end->target_ = other;
  }
  undo.addListener({&makeFree, end});
  return true;
}

void eTypeExpressionList::makeFree(void* object, actionEventSource&) {
  auto* self = static_cast<eTypeExpressionList*>(object);
  self->state_ = state::free;
  self->types_ = {};
  self->target_ = nullptr;
}

bool eTypeExpressionList::tryBox(actionEventSource& undo) {
  auto types = _tryGetList();
  if (!types) return true;
  eTreeContext& ctx = context();
  for (const eTypeExpression* argument : *types) {
    const eTypeExpression* type = eTools::getEffectiveType(ctx, argument);
    if (type->as<eTypeExpression::boxType>()) continue;
    if (auto* meta = type->as<eTypeExpression::typeMetaVariable>()) {
      auto box = eTools::mk_eTypeMetaVariable(ctx, u"BX");
      if (meta->info->trySetType(undo, eTree::make<eTypeExpression::boxType>(ctx, box.type))) continue;
    }
    if (eTypeTools::isBoxNeeded(ctx, type)) return false;
  }
  return true;
}

}  // namespace zrk::compiler
