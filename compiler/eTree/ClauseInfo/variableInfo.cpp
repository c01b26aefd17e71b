#include "compiler/eTree/ClauseInfo/variableInfo.h"

#include "compiler/api/basicTypes.h"
#include "compiler/compiler/compilerState.h"
#include "compiler/eTree/ClauseInfo/eClauseInfo.h"
#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/ClauseInfo/eVariableInfo.h"
#include "compiler/eTree/Tools/constantValues.h"
#include "compiler/eTree/Tools/memberAccessors.h"
#include "compiler/eTree/Tools/termQueries.h"
#include "compiler/eTree/effectiveTypes.h"
#include "compiler/eTree/locationTools.h"
#include "compiler/eTree/messageTexts.h"
#include "compiler/eTree/runTimeErrors.h"
#include "compiler/eTree/sourceCursors.h"
#include "compiler/eTree/treeAccessors.h"

namespace zrk::compiler {

variableInfo::variableInfo(eTreeContext& ctx, const syntax::cursor& c, Symbol name, std::u16string_view originalName,
                           variableKind kind)
    : eObject(ctx),
      name_(name),
      originalName_(ctx.keepText(originalName)),
      kind_(kind),
      sourceCursor_(ctx.keepCursor(c)) {}

variableInfo* variableInfo::_new(eTreeContext& ctx, const syntax::cursor& c, Symbol name,
                                 std::u16string_view originalName, eClauseInfo& clause) {
  auto* v = ctx.create<variableInfo>(ctx, c, name, originalName, variableKind::vk_Internal);
  clause.addVariableInfo(v);
  return v;
}

variableInfo* variableInfo::_newUserVariable(eTreeContext& ctx, const syntax::cursor& c, Symbol name,
                                             std::u16string_view originalName, eClauseInfo& clause) {
  auto* v = ctx.create<variableInfo>(ctx, c, name, originalName, variableKind::vk_UserDefined);
  clause.addVariableInfo(v);
  if (originalName != u"_" && ctx.state().isDebugFull()) {
    v->needs2DebugInfo_ = true;
    v->debugInfo_ = variableInfo_deb::_new(ctx, originalName);
  }
  return v;
}

variableInfo* variableInfo::_newTemporaryLocalVariable(eTreeContext& ctx, std::u16string_view name) {
  return ctx.create<variableInfo>(ctx, *basicTypes::_createPredefinedCursor(), intern(name), name,
                                  variableKind::vk_TempForGeneration);
}

void variableInfo::setPlace(place at) {
  placeKeeper::setPlace(at);
  if (auto* slot = std::get_if<stack>(&at)) _getDebugInfo()->stackOffset(slot->offset);
}

void variableInfo::setType(const eTypeExpression* type) {
  if (type_)
    context().internalError(eTools::getCursor_eTypeExpression(type).where, u"%s: Type already set: %s (new: %)",
                            {std::u16string(u"variableInfo::setType"), eTools::typeExpression2Message(type_),
                             eTools::typeExpression2Message(type)});
  type_ = type;
}

void variableInfo::resetType(const eTypeExpression* type) {
  type_ = type->kind == eTypeExpression::Kind::noTypeExpression ? nullptr : type;
}

const eTypeExpression* variableInfo::_getType() {
  if (!type_) type_ = eTools::mk_eTypeMetaVariable(context(), originalName_).type;
  return type_;
}

void variableInfo::breakSameAsLocationLink_IfAny() {
  sameAsLocation_ = nullptr;
  isLocationBoundToArgument_ = false;
}

void variableInfo::setTypeLibLocation(const eLocation* location) {
  if (typeLibLocation_) runTimeErrors::raiseDetermFactIsAlreadyAsserted(u"typeLibLocation", u"variableInfo");
  typeLibLocation_ = location;
}

const eLocation* variableInfo::_tryGetTypeLibLocation() const {
  const variableInfo* v = this;
  // Same-as links may form a circle; the look-up gives up after 64 links.
  for (int links = 0; v && links <= 64; ++links) {
    if (v->typeLibLocation_) return v->typeLibLocation_;
    if (!v->sameAsLocation_) return nullptr;
    v = eTools::getEVariableInfo(v->sameAsLocation_)->_isVariableInfoSet();
  }
  return nullptr;
}

variableInfo_deb* variableInfo::_getDebugInfo() {
  if (!debugInfo_) debugInfo_ = variableInfo_deb::_new(context(), originalName_);
  return debugInfo_;
}

void variableInfo::updateDeletedVariable(const eTerm* term, std::optional<syntax::cursor> at) {
  auto* debug = _needs2DebugInfo();
  if (!debug) return;
  if (noValueOrSubstitution()) setValue(term);
  if (eTools::isConstantData_eTerm(term)) debug->addDeletedVariableInfo({term, at});
}

void variableInfo::deb_maybeSetFunctorComponentInfo_onBinding(const eLocation* location) {
  if (auto* debug = _needs2DebugInfo()) debug->maybeSetFunctorComponentInfo_onBinding(location, this);
}

bool variableInfo::deb_canBeShownInClauseHead() { return _getDebugInfo()->canBeShownInClauseHead(*this); }

bool variableInfo::deb_isRemovedCompoundSubterm() const {
  auto* debug = _needs2DebugInfo();
  auto* value = _tryGetValue();
  auto* at = value ? value->as<eTerm::location>() : nullptr;
  return isRemovedByOptimization_ && debug && at && debug->isRemovedCompoundSubterm(at->value);
}

bool variableInfo::deb_isCompoundSubtermMatch(const eLocation* location, const eFunctorInfo* functor) const {
  auto* value = _tryGetValue();
  auto* at = value ? value->as<eTerm::location>() : nullptr;
  auto* component = at ? at->value->as<eLocation::functorComponent>() : nullptr;
  if (!component) return false;
  auto* member = component->functor->info->_tryGetMemberDeclaration();
  if (!member || eTools::tryGetFunctorInfoFromFactOrFunctor(member) != functor) return false;
  return eTools::isEqual_eLocation(eTools::tryGetFunctorComponentBaseLocation(at->value), location);
}

const eTerm* variableInfo::_deb_tryGetUniqueValue() const {
  auto* value = _tryGetValue();
  if (!value || bindCount_ >= 2) return nullptr;
  if (debugInfo_ && debugInfo_->deletedVariableInfoList().size() > 1) return nullptr;
  return value;
}

variableInfo_deb* variableInfo::_deb_needsCodeRangeForDeletedVariable() const {
  auto* debug = _needs2DebugInfo();
  return debug && debug->deletedVariableInfoList().size() == bindCount_ ? debug : nullptr;
}

void variableInfo::addUsage(eVariableInfo* occurrence) {
  usages_.push_back(occurrence);
  if (!needs2DebugInfo_) return;
  syntax::packedCursor start = occurrence->getCursor().where.start;
  if (start < sourceCursor_.where.start)
    sourceCursor_ = {{sourceCursor_.where.file, start, sourceCursor_.where.end}, {}, {}};
}

void variableInfo::forceValueCursor(const syntax::cursor& c) {
  if (!needs2DebugInfo_) return;
  sourceCursor_ = context().keepCursor(c);
  isFixedByValueCursor_ = true;
}

}  // namespace zrk::compiler
