#include "compiler/eTree/TypeInfo/eTypeMetaVariableInfo.h"

#include <algorithm>

#include "compiler/eTree/eTreeEquality.h"
#include "compiler/eTree/eTypeExpressionList.h"
#include "compiler/eTree/runTimeErrors.h"
#include "foundation/exception.h"

namespace zrk::compiler {

using T = eTypeExpression;

const eTypeExpression* eTypeMetaVariableInfo::_getType() const {
  if (!type_)
    context().internalErrorAtProgramTree(u"%s: Type not set (%s$%u)",
                                         {std::u16string(u"eTypeMetaVariableInfo::getType"), std::u16string(name_),
                                          seqenceNumber_});
  return type_;
}

bool eTypeMetaVariableInfo::doesNotOccurIn(const eTypeExpression* type) const {
  auto all = [this](List<const eTypeExpression*> types) {
    return std::all_of(types.begin(), types.end(), [this](const eTypeExpression* t) { return doesNotOccurIn(t); });
  };
  switch (type->kind) {
    case T::Kind::formallyNamedType:
      return doesNotOccurIn(type->as<T::formallyNamedType>()->type);
    case T::Kind::typeMetaVariable: {
      const eTypeMetaVariableInfo* other = type->as<T::typeMetaVariable>()->info;
      if (other == this) return false;
      return !other->type_ || doesNotOccurIn(other->type_);
    }
    case T::Kind::typeApplication:
      return all(type->as<T::typeApplication>()->arguments);
    case T::Kind::arrowType: {
      auto* arrow = type->as<T::arrowType>();
      return all(arrow->arguments->_getListOrEmpty()) && doesNotOccurIn(arrow->result);
    }
    case T::Kind::boxType:
      return doesNotOccurIn(type->as<T::boxType>()->type);
    case T::Kind::typeLibType:
      return doesNotOccurIn(type->as<T::typeLibType>()->type);
    case T::Kind::objectType:
      return all(type->as<T::objectType>()->arguments);
    default:
      return true;
  }
}

bool eTypeMetaVariableInfo::trySetType(actionEventSource& undo, const eTypeExpression* type) {
  if (!doesNotOccurIn(type)) return false;
  if (type_) runTimeErrors::raiseDetermFactIsAlreadyAsserted(u"type", u"eTypeMetaVariableInfo");
  undo.addListener({&unbind, this});
  type_ = type;
  return true;
}

void eTypeMetaVariableInfo::unbind(void* object, actionEventSource&) {
  static_cast<eTypeMetaVariableInfo*>(object)->type_ = nullptr;
}

const eTypeExpression* eTypeMetaVariableInfo::_mk_type() {
  if (type_) return type_;
  return eTree::make<T::typeMetaVariable>(context(), this, name_, seqenceNumber_);
}

std::optional<uint32_t> eTypeMetaVariableInfo::_tryGetPrintNumber() const {
  if (printNumber_ == 0) return std::nullopt;
  return printNumber_;
}

void eTypeMetaVariableInfo::setBounds(actionEventSource& undo, std::vector<bound> lower, std::vector<bound> upper) {
  bool saved = std::any_of(savedBounds_.begin(), savedBounds_.end(),
                           [&undo](const savedBounds& s) { return s.source == &undo; });
  if (!saved) {
    undo.addListener({&restoreBounds, this});
    savedBounds_.insert(savedBounds_.begin(), savedBounds{&undo, lower_, upper_});
  }
  lower_ = std::move(lower);
  upper_ = std::move(upper);
}

void eTypeMetaVariableInfo::restoreBounds(void* object, actionEventSource& source) {
  auto* self = static_cast<eTypeMetaVariableInfo*>(object);
  if (self->savedBounds_.empty()) throw internalException(u"No saved bounds");
  if (self->savedBounds_.front().source != &source) throw internalException(u"Incorrect undo order");
  // A source is saved at most once while it is on the stack, so the entry
  // is the only one equal to itself.
  savedBounds restored = std::move(self->savedBounds_.front());
  self->savedBounds_.erase(self->savedBounds_.begin());
  source.removeListener({&restoreBounds, self});
  self->lower_ = std::move(restored.lower);
  self->upper_ = std::move(restored.upper);
}

void eTypeMetaVariableInfo::removeFactTypeTestsAll() {
  std::erase_if(tests_, [](const typeTest& t) { return std::holds_alternative<factTypeTest>(t); });
}

void eTypeMetaVariableInfo::addLink(std::vector<typeVariableLink>& links, const eTypeMetaVariableInfo* self,
                                    typeVariableLink link) {
  if (link.variable == self) return;
  for (const typeVariableLink& l : links)
    if (l.literal == link.literal && l.box == link.box && l.variable == link.variable &&
        isSameCursor(l.cursor, link.cursor))
      return;
  links.push_back(link);
}

void eTypeMetaVariableInfo::addSubtypeVariable(literalSubtype literal, boxUnbox box, eTypeMetaVariableInfo* variable,
                                               const syntax::cursor& at) {
  addLink(subtypeVariables_, this, {literal, box, variable, context().keepCursor(at)});
}

void eTypeMetaVariableInfo::addSupertypeVariable(literalSubtype literal, boxUnbox box,
                                                 eTypeMetaVariableInfo* variable, const syntax::cursor& at) {
  addLink(supertypeVariables_, this, {literal, box, variable, context().keepCursor(at)});
}

std::vector<typeVariableLink> eTypeMetaVariableInfo::resolved(const std::vector<typeVariableLink>& links) {
  std::vector<typeVariableLink> out;
  for (typeVariableLink link : links) {
    while (link.variable->type_) {
      auto* next = link.variable->type_->as<T::typeMetaVariable>();
      if (!next) break;
      link.variable = next->info;
    }
    if (!link.variable->type_) out.push_back(link);
  }
  return out;
}

std::vector<typeVariableLink> eTypeMetaVariableInfo::getSubtypeVariable_nd() const {
  return resolved(subtypeVariables_);
}

std::vector<typeVariableLink> eTypeMetaVariableInfo::getSupertypeVariable_nd() const {
  return resolved(supertypeVariables_);
}

}  // namespace zrk::compiler
