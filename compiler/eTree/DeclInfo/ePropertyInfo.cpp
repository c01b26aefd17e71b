#include "compiler/eTree/DeclInfo/ePropertyInfo.h"

#include "compiler/eTree/Copy/clauseAndMemberCopy.h"
#include "compiler/eTree/Copy/typeCopy.h"
#include "compiler/eTree/TypeInfo/eArrowTypeInfo.h"
#include "compiler/eTree/eTypeExpressionList.h"
#include "compiler/eTree/eTypeToolsBoxing.h"
#include "compiler/eTree/treeAccessors.h"
#include "compiler/eTree/sourceCursors.h"

namespace zrk::compiler {

using T = eTypeExpression;

ePropertyInfo::ePropertyInfo(eTreeContext& ctx, const syntax::cursor& c, Symbol name,
                             std::u16string_view originalName, eScope& ownScope, const eTypeExpression* type,
                             const eFlow* flow, eMemberKind memberKind, List<attribute*> attributes)
    : ePredicateInfo(ctx, c, 0, name, originalName, ownScope, type, memberKind, attributes) {
  initiate(type, flow);
}

ePropertyInfo::ePropertyInfo(eTreeContext& ctx, const ePropertyInfo& source, const syntax::cursor& c, bool newCursor)
    : ePredicateInfo(ctx, source, c) {
  copyData(source, newCursor ? &c : nullptr);
}

void ePropertyInfo::copyData(const ePropertyInfo& source, const syntax::cursor* cursor) {
  eTreeContext& ctx = context();
  isReadOnly_ = source.isReadOnly_;
  predicateArrowType_ = eTools::copyTypeExpression(ctx, source.predicateArrowType_);
  if (source.implementation_)
    implementation_ = cursor ? ePredicateInfo::_new_copyWithCursor(ctx, *source.implementation_, *cursor)
                             : ePredicateInfo::_new_copy(ctx, *source.implementation_);
  if (source.predicateDeclaration_) predicateDeclaration_ = eTools::copyMember(ctx, source.predicateDeclaration_);
  if (source.nativeArrowType_) nativeArrowType_ = eTools::copyTypeExpression(ctx, source.nativeArrowType_);
  if (source.roProperty_) roProperty_ = _new_copy(ctx, *source.roProperty_);
  inversedFlowPropertyExists_ = source.inversedFlowPropertyExists_;
}

void ePropertyInfo::initiate(const eTypeExpression* type, const eFlow* flow) {
  eTreeContext& ctx = context();
  isReadOnly_ = flow->as<eFlow::input>() == nullptr;
  auto arguments = isReadOnly_ ? List<const eTypeExpression*>{} : eTree::makeList(ctx, {type});
  auto flows = isReadOnly_ ? List<const eFlow*>{} : eTree::makeList(ctx, {flow});
  const eTypeExpression* result = isReadOnly_ ? type : eTree::noTypeExpression();
  CallingConvention convention = type->as<T::typeVariable>() || ownScope().isMonitor ? CallingConvention::cc_zarnik
                                                                                      : CallingConvention::cc_stdcall;
  auto* info = eArrowTypeInfo::_new(ctx, eTools::getCursor_eTypeExpression(type), predicateMode::pm_procedure,
                                    convention, _getPredicateArity());
  predicateArrowType_ = eTree::make<T::arrowType>(ctx, info, eTypeExpressionList::_fixed(ctx, arguments),
                                                  eTree::make<eEllipsisType::noEllipsis>(ctx), result,
                                                  eTree::make<eFlowPattern::flowPattern>(ctx, flows));
}

void ePropertyInfo::resetPredicateArrowType(const eTypeExpression* type) {
  predicateArrowType_ = type;
  if (implementation_) implementation_->type(type);
}

ePredicateInfo* ePropertyInfo::_getImplementationPredicateInfo() {
  if (implementation_) return implementation_;
  eTreeContext& ctx = context();
  auto* predicate = ePredicateInfo::_new_copy(ctx, *this);
  predicate->type(predicateArrowType_);
  predicate->typeVariables(typeVariables());
  predicate->implementationOfPropertyOpt(this);
  predicate->arity(_getPredicateArity());
  // The native type: the arrow type over the property's original type.
  auto* arrow = predicateArrowType_->as<T::arrowType>();
  if (!arrow) ctx.internalError(getCursor().where, u"Match failed: %", {u"arrowType(AT_info, _, Ellipsis, _, FlowPattern)"});
  auto arguments = isReadOnly_ ? List<const eTypeExpression*>{} : eTree::makeList(ctx, {originalType()});
  const eTypeExpression* result = isReadOnly_ ? originalType() : eTree::noTypeExpression();
  predicate->originalType(eTree::make<T::arrowType>(ctx, arrow->info, eTypeExpressionList::_fixed(ctx, arguments),
                                                    arrow->ellipsis, result, arrow->flows));
  implementation_ = predicate;
  return predicate;
}

bool ePropertyInfo::needsPredicateDeclaration() const {
  if (errorFlag()) return false;
  if (predicateDeclaration_ &&
      &eTools::getMemberInfo(predicateDeclaration_)->ownScope() == &ownScope())
    return false;
  if (!ownScope()._isClassImplementation()) return true;
  const eMemberDeclaration* factVariable = ownScope()._tryGetFactVariableByName(name());
  return !factVariable || !factVariable->as<eMemberDeclaration::factVariable>()->info->isPropertyImplementation(*this);
}

void ePropertyInfo::createPredicateDeclaration_IfNeed() {
  if (!needsPredicateDeclaration()) return;
  ePredicateInfo* predicate = _getImplementationPredicateInfo();
  predicate->memberKind(memberKind());
  predicate->ownScope(ownScope());
  predicateDeclaration_ = eTree::make<eMemberDeclaration::predicate>(context(), predicate);
  ownScope().addMember(predicateDeclaration_);
}

bool ePropertyInfo::propertyTypeRequiresBoxing(const eTypeExpression* type) const {
  for (;;) {
    if (eTypeTools::isNumericType_withBoxing(context(), type) || eTypeTools::isFloat4Type(type)) return true;
    auto* box = type->as<T::boxType>();
    if (!box) return false;
    type = box->type;
  }
}

std::pair<const eTypeExpression*, bool> ePropertyInfo::box_GetMaybeUpdatedType() {
  const eTypeExpression* propertyType = type();
  if (!propertyTypeRequiresBoxing(propertyType)) return {propertyType, false};
  auto resetConvention = [](const eTypeExpression* t) {
    if (auto* arrow = t->as<T::arrowType>()) arrow->info->resetCallingConvention(CallingConvention::cc_zarnik);
  };
  resetConvention(predicateArrowType_);
  if (implementation_) resetConvention(implementation_->type());
  return {propertyType, true};
}

}  // namespace zrk::compiler
