#include "compiler/eTree/TypeInfo/eArrowTypeInfo.h"

#include "compiler/compiler/compilerState.h"
#include "compiler/eTree/Attribute/argumentAttributes.h"
#include "compiler/eTree/runTimeErrors.h"

namespace zrk::compiler {

eArrowTypeInfo* eArrowTypeInfo::_new(eTreeContext& ctx, const syntax::cursor& c, predicateMode mode,
                                     CallingConvention convention, int32_t arity, bool isAPI,
                                     List<argumentAttribute*> attributes) {
  auto* info = ctx.create<eArrowTypeInfo>(ctx, c);
  info->attributes_ = attributes;
  info->mode_ = mode;
  info->storeCallingConvention(convention);
  info->originalArity_ = arity;
  info->isAPI_ = isAPI;
  return info;
}

eArrowTypeInfo* eArrowTypeInfo::_new_instance(eTreeContext& ctx, const syntax::cursor& c) {
  auto* info = ctx.create<eArrowTypeInfo>(ctx, c);
  info->isInstance_ = true;
  return info;
}

eArrowTypeInfo* eArrowTypeInfo::_new_instance(eTreeContext& ctx, const syntax::cursor& c,
                                              CallingConvention convention) {
  auto* info = _new_instance(ctx, c);
  info->storeCallingConvention(convention);
  return info;
}

eArrowTypeInfo* eArrowTypeInfo::_new_instance(eTreeContext& ctx, const syntax::cursor& c,
                                              CallingConvention convention, predicateMode mode) {
  auto* info = _new_instance(ctx, c, convention);
  info->mode_ = mode;
  return info;
}

eArrowTypeInfo* eArrowTypeInfo::_new_info(eTreeContext& ctx, const eArrowTypeInfo& other) {
  auto* info = ctx.create<eArrowTypeInfo>(ctx, other.getCursor());
  info->mode_ = other._tryGetMode();
  if (auto convention = other._tryGetCallingConvention()) info->storeCallingConvention(*convention);
  info->originalArity_ = other.originalArity_;
  info->originalPredicateDomain_ = other.originalPredicateDomain_;
  info->isAPI_ = other.isAPI_;
  info->hasImplicitProgramPointArgument_ = other.hasImplicitProgramPointArgument_;
  info->isExtendedWithProgramPoint_ = other.isExtendedWithProgramPoint_;
  info->isFunctionToPredicate_ = other.isFunctionToPredicate_;
  info->attributes_ = other.attributes_;
  return info;
}

void eArrowTypeInfo::storeCallingConvention(CallingConvention convention) {
  callingConvention_ = convention;
  actualCallingConvention_ = context().state().target().mapCallingConvention(convention);
}

// --- Mode -----------------------------------------------------------------

std::optional<predicateMode> eArrowTypeInfo::_tryGetMode() const {
  if (mode_) return mode_;
  if (eqInfo_) return eqInfo_->_tryGetMode();
  return std::nullopt;
}

predicateMode eArrowTypeInfo::_getMode() const {
  auto mode = _tryGetMode();
  if (!mode) context().internalError(getCursor().where, u"%s: Mode is not set", {std::u16string(u"eArrowTypeInfo::getMode")});
  return *mode;
}

void eArrowTypeInfo::setMode(predicateMode mode) {
  if (mode_ == mode) return;
  if (eqInfo_) return eqInfo_->setMode(mode);
  if (mode_) runTimeErrors::raiseDetermFactIsAlreadyAsserted(u"mode", u"eArrowTypeInfo");
  mode_ = mode;
}

void eArrowTypeInfo::setMode_undo(actionEventSource& undo, predicateMode mode) {
  if (mode_) runTimeErrors::raiseDetermFactIsAlreadyAsserted(u"mode", u"eArrowTypeInfo");
  mode_ = mode;
  undo.addListener({&unsetMode, this});
}

void eArrowTypeInfo::unsetMode(void* object, actionEventSource&) { static_cast<eArrowTypeInfo*>(object)->mode_.reset(); }

bool eArrowTypeInfo::modeLessThan(predicateMode a, predicateMode b) {
  // Row a: the modes b with a before or equal to b, one bit per mode.
  auto bit = [](predicateMode m) { return 1u << static_cast<unsigned>(m); };
  using M = predicateMode;
  unsigned later = 0;
  switch (a) {
    case M::pm_erroneous:
      later = bit(M::pm_erroneous) | bit(M::pm_failure) | bit(M::pm_procedure) | bit(M::pm_determ) |
              bit(M::pm_multi) | bit(M::pm_nondeterm);
      break;
    case M::pm_failure:
      later = bit(M::pm_failure) | bit(M::pm_determ) | bit(M::pm_nondeterm);
      break;
    case M::pm_procedure:
      later = bit(M::pm_procedure) | bit(M::pm_determ) | bit(M::pm_multi) | bit(M::pm_nondeterm);
      break;
    case M::pm_determ:
      later = bit(M::pm_determ) | bit(M::pm_nondeterm);
      break;
    case M::pm_multi:
      later = bit(M::pm_multi) | bit(M::pm_nondeterm);
      break;
    case M::pm_nondeterm:
      later = bit(M::pm_nondeterm);
      break;
  }
  return (later & bit(b)) != 0;
}

// --- Calling convention ------------------------------------------------------

std::optional<CallingConvention> eArrowTypeInfo::_tryGetCallingConvention() const {
  if (callingConvention_) return callingConvention_;
  if (eqInfo_) return eqInfo_->_tryGetCallingConvention();
  return std::nullopt;
}

CallingConvention eArrowTypeInfo::_getCallingConvention() const {
  auto convention = _tryGetCallingConvention();
  if (!convention)
    context().internalError(getCursor().where, u"%s: Calling convention is not set",
                            {std::u16string(u"eArrowTypeInfo::getCallingConvention")});
  return *convention;
}

void eArrowTypeInfo::setCallingConvention_undo(actionEventSource& undo, CallingConvention convention) {
  if (callingConvention_ == convention) return;
  if (eqInfo_) return eqInfo_->setCallingConvention_undo(undo, convention);
  storeCallingConvention(convention);
  undo.addListener({&unsetCallingConvention, this});
}

void eArrowTypeInfo::unsetCallingConvention(void* object, actionEventSource&) {
  auto* self = static_cast<eArrowTypeInfo*>(object);
  self->callingConvention_.reset();
  self->actualCallingConvention_.reset();
}

void eArrowTypeInfo::resetCallingConvention(CallingConvention convention) { storeCallingConvention(convention); }

bool eArrowTypeInfo::tryUnifyOrSetCallingConvention(actionEventSource& undo, eArrowTypeInfo& other) {
  if (auto convention = _tryGetCallingConvention()) return *convention == other._getCallingConvention();
  setCallingConvention_undo(undo, other._getCallingConvention());
  return true;
}

CallingConvention eArrowTypeInfo::actualCallingConvention() const {
  if (actualCallingConvention_) return *actualCallingConvention_;
  if (eqInfo_) return eqInfo_->actualCallingConvention();
  context().internalError(getCursor().where, u"%s: Actual calling convention is not set",
                          {std::u16string(u"eArrowTypeInfo::actualCallingConvention")});
}

// --- Program point and links -------------------------------------------------

void eArrowTypeInfo::setHasImplicitProgramPointArgument_undo(actionEventSource& undo, bool value) {
  if (eqInfo_) return eqInfo_->setHasImplicitProgramPointArgument_undo(undo, value);
  hasImplicitProgramPointArgument_ = value;
  undo.addListener({&clearProgramPointFlag, this});
}

void eArrowTypeInfo::clearProgramPointFlag(void* object, actionEventSource&) {
  static_cast<eArrowTypeInfo*>(object)->hasImplicitProgramPointArgument_ = false;
}

void eArrowTypeInfo::setEqInfo(actionEventSource& undo, eArrowTypeInfo& other) {
  if (eqInfo_) runTimeErrors::raiseDetermFactIsAlreadyAsserted(u"eqInfo", u"eArrowTypeInfo");
  eqInfo_ = &other;
  undo.addListener({&unlink, this});
}

void eArrowTypeInfo::unlink(void* object, actionEventSource&) { static_cast<eArrowTypeInfo*>(object)->eqInfo_ = nullptr; }

bool eArrowTypeInfo::tryUnify(actionEventSource& undo, eArrowTypeInfo& other) {
  if (&other == this) return true;
  if (eqInfo_) return eqInfo_->tryUnify(undo, other);
  std::optional<predicateMode> otherMode = other._tryGetMode();
  if (!mode_ && !otherMode) {
    if (hasImplicitProgramPointArgument_ != other.hasImplicitProgramPointArgument_) return false;
    if (!callingConvention_) {
      setEqInfo(undo, other);
      return true;
    }
    if (auto otherConvention = other._tryGetCallingConvention()) {
      if (*callingConvention_ != *otherConvention) return false;
      setEqInfo(undo, other);
      return true;
    }
    return other.tryUnify(undo, *this);
  }
  if (mode_ && otherMode) {
    return modeLessThan(*mode_, *otherMode) && _getCallingConvention() == other._getCallingConvention() &&
           hasImplicitProgramPointArgument_ == other.hasImplicitProgramPointArgument_;
  }
  if (!mode_) {
    setMode_undo(undo, *otherMode);
    setHasImplicitProgramPointArgument_undo(undo, other.hasImplicitProgramPointArgument_);
    return tryUnifyOrSetCallingConvention(undo, other);
  }
  other.setMode_undo(undo, *mode_);
  other.setHasImplicitProgramPointArgument_undo(undo, hasImplicitProgramPointArgument_);
  return other.tryUnifyOrSetCallingConvention(undo, *this);
}

void eArrowTypeInfo::initialAttributesSemantic(const eMemberDeclaration* member) {
  for (argumentAttribute* a : attributes_) a->initialSemanticMember(member);
}

void eArrowTypeInfo::attributesSemantic(const eMemberDeclaration* member, bool calculate) {
  for (argumentAttribute* a : attributes_) {
    if (calculate)
      a->onCalculate(member);
    else
      a->postSemantic(member, nullptr);
  }
}

void eArrowTypeInfo::onGenerateUse_Arguments(const eTypeExpression* memberType, List<const eTerm*> arguments) {
  for (argumentAttribute* a : attributes_) a->onGenerateUse_Arguments(memberType, arguments);
}

std::optional<std::optional<uint32_t>> eArrowTypeInfo::_tryGetArgumentInlineSizeOpt(uint32_t argumentNumber) const {
  for (argumentAttribute* a : attributes_)
    if (a->argumentNumber() == argumentNumber)
      if (auto size = a->_tryGetInlineSizeOpt()) return size;
  return std::nullopt;
}

std::vector<argumentAttribute*> eArrowTypeInfo::_getArgumentValidAttribute_nd(uint32_t argumentNumber) const {
  std::vector<argumentAttribute*> valid;
  for (argumentAttribute* a : attributes_)
    if (!a->errorFlag() && a->argumentNumber() == argumentNumber) valid.push_back(a);
  return valid;
}

}  // namespace zrk::compiler
