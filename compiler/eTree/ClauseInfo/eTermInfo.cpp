#include "compiler/eTree/ClauseInfo/eTermInfo.h"

#include <algorithm>

#include "compiler/api/basicTypes.h"
#include "compiler/compiler/compilerState.h"
#include "compiler/eTree/eTreeDump.h"
#include "compiler/eTree/eTreeEquality.h"
#include "compiler/eTree/effectiveTypes.h"
#include "compiler/eTree/runTimeErrors.h"
#include "compiler/eTree/sourceCursors.h"

namespace zrk::compiler {

// --- eBaseTermInfo ---------------------------------------------------------

eBaseTermInfo* eBaseTermInfo::_new(eTreeContext& ctx, const syntax::cursor& c) {
  return ctx.create<eBaseTermInfo>(ctx, c);
}

eBaseTermInfo* eBaseTermInfo::_new_succeed(eTreeContext& ctx, const syntax::cursor& c, bool diagnostics) {
  auto* info = _new(ctx, c);
  info->isDiagnosticsEnabled(diagnostics);
  info->needsCodesGeneration(diagnostics && ctx.state().isAnyDebugOn());
  return info;
}

eBaseTermInfo* eBaseTermInfo::_new_inContext(eTreeContext& ctx, const syntax::cursor& c, bool enabled,
                                             compiler::termContext context) {
  auto* info = _new(ctx, c);
  info->needsCodesGeneration(enabled);
  info->isDiagnosticsEnabled(enabled);
  info->termContext(context);
  return info;
}

eBaseTermInfo* eBaseTermInfo::_new_info(eTreeContext& ctx, const eBaseTermInfo& source) {
  auto* info = _new(ctx, source.getCursor());
  info->copyFlags(source);
  return info;
}

void eBaseTermInfo::copyFlags(const eBaseTermInfo& source) {
  needsCodesGeneration(source.needsCodesGeneration());
  isDiagnosticsEnabled(source.isDiagnosticsEnabled());
  termContext(source.termContext());
  cutHasGlobalEffect(source.cutHasGlobalEffect());
  isMovedByOptimization(source.isMovedByOptimization());
}

// --- eFormulaInfo ----------------------------------------------------------

eFormulaInfo* eFormulaInfo::_new(eTreeContext& ctx, const syntax::cursor& c) {
  return ctx.create<eFormulaInfo>(ctx, c);
}

eFormulaInfo* eFormulaInfo::_new_info(eTreeContext& ctx, const eFormulaInfo& source) {
  auto* info = _new(ctx, source.getCursor());
  info->copyFlags(source);
  if (source._tryGetCutMode()) info->setCutMode(*source._tryGetCutMode());
  return info;
}

void eFormulaInfo::setType(const eTypeExpression* type) {
  context().internalError(getCursor().where, u"Cannot set the type on a formula: %", {eTree::text(type)});
}

void eFormulaInfo::cannotSet(std::u16string_view property) const {
  context().internalError(getCursor().where, u"Cannot set %", {std::u16string(property)});
}

void eFormulaInfo::optimizationKind(compiler::optimizationKind) { cannotSet(u"optimizationKind"); }
void eFormulaInfo::convertedValueInfoOpt(std::optional<convertedValueInfo>) { cannotSet(u"convertedValueKindOpt"); }
void eFormulaInfo::constantSubstitutionOpt(eConstantInfo*) { cannotSet(u"constantSubstitutionOpt"); }
void eFormulaInfo::isImplicitQualificationWithTHIS(bool) { cannotSet(u"isImplicitQualificationWithTHIS"); }
void eFormulaInfo::valueOfReducedVariableOpt(variableInfo*) { cannotSet(u"valueOfReducedVariableOpt"); }
void eFormulaInfo::scopeReferenceOpt(eScope*) { cannotSet(u"scopeReferenceOpt"); }
void eFormulaInfo::initFactAssertionInfo(initFactAssertionInfoType) { cannotSet(u"initFactAssertionInfo"); }
void eFormulaInfo::isImplicitArgumentTHIS(bool) { cannotSet(u"isImplicitArgumentTHIS"); }
void eFormulaInfo::fixedReturnTypeOpt(const eTypeExpression*) { cannotSet(u"fixedReturnTypeOpt"); }

void eFormulaInfo::setCutMode(const cutMode::mode& mode) {
  if (!mode_) {
    mode_ = context().arena().make<cutMode::mode>(mode);
    return;
  }
  if (!(*mode_ == mode)) runTimeErrors::raiseDetermFactIsAlreadyAsserted(u"mode_db", u"eFormulaInfo");
}

void eFormulaInfo::deb_maybeAddDeletedVariablesForBranch(const eTerm* branch, const variableInfoSet& variables) {
  if (variables.empty() || _deb_tryGetDeletedVariablesForBranch(branch)) return;
  eTreeContext& ctx = context();
  auto* copy = static_cast<variableInfo**>(
      ctx.arena().allocate(variables.size() * sizeof(variableInfo*), alignof(variableInfo*)));
  std::copy(variables.begin(), variables.end(), copy);
  auto* entry = ctx.arena().make<branchVariables>(eTools::getCursor_eTerm(branch).where,
                                                  variableInfoSet(copy, variables.size()));
  deletedVariables_ = concat(ctx.arena(), deletedVariables_, makeList<const branchVariables*>(ctx.arena(), {entry}));
}

std::optional<variableInfoSet> eFormulaInfo::_deb_tryGetDeletedVariablesForBranch(const eTerm* branch) const {
  if (deletedVariables_.empty()) return std::nullopt;
  syntax::shortCursor range = eTools::getCursor_eTerm(branch).where;
  for (const branchVariables* entry : deletedVariables_)
    if (basicTypes::isInsideShortCursor(range, entry->range)) return entry->variables;
  return std::nullopt;
}

// --- eTermInfo -------------------------------------------------------------

eTermInfo* eTermInfo::_new(eTreeContext& ctx, const syntax::cursor& c) { return ctx.create<eTermInfo>(ctx, c); }

eTermInfo* eTermInfo::_new(eTreeContext& ctx, const syntax::cursor& c, const eTypeExpression* type,
                           const eTypeExpression* contextType) {
  return makeTyped<eTermInfo>(ctx, c, type, contextType);
}

eTermInfo* eTermInfo::_new_info(eTreeContext& ctx, const eTermInfo& source) {
  return makeCopy<eTermInfo>(ctx, source, true);
}

eTermInfo* eTermInfo::_new_infoWithCursor(eTreeContext& ctx, const syntax::cursor& c, const eTermInfo& source) {
  auto* info = _new(ctx, c);
  info->copyData(source, true);
  return info;
}

eTermInfo* eTermInfo::_copyWithoutTypeInfo(eTreeContext& ctx, const eTermInfo& source) {
  return makeCopy<eTermInfo>(ctx, source, false);
}

eTermInfo* eTermInfo::_copyWithNewTypeInfo(eTreeContext& ctx, const eTermInfo& source, const eTypeExpression* type,
                                           const eTypeExpression* contextType) {
  auto* info = _copyWithoutTypeInfo(ctx, source);
  info->setType(type);
  info->setContextType(contextType);
  return info;
}

void eTermInfo::copyData(const eTermInfo& source, bool withTypes) {
  if (withTypes) {
    if (auto* t = source._tryGetType()) setType(t);
    if (auto* t = source._tryGetContextType()) setContextType(t);
  }
  isImplicitQualificationWithTHIS(source.isImplicitQualificationWithTHIS());
  constantSubstitutionOpt(source.constantSubstitutionOpt());
  convertedValueInfoOpt(source.convertedValueInfoOpt());
  optimizationKind(source.optimizationKind());
  valueOfReducedVariableOpt(source.valueOfReducedVariableOpt());
  scopeReferenceOpt(source.scopeReferenceOpt());
  initFactAssertionInfo(source.initFactAssertionInfo());
  isImplicitArgumentTHIS(source.isImplicitArgumentTHIS());
  fixedReturnTypeOpt(source.fixedReturnTypeOpt());
}

const eTypeExpression* eTermInfo::_getType() {
  if (type_) return eTools::unfoldSynonymType(context(), type_);
  type_ = eTools::mk_eTypeMetaVariable(context(), u"T").type;
  return type_;
}

void eTermInfo::alreadySet(std::u16string_view format, const eTypeExpression* recorded,
                           const eTypeExpression* given) const {
  context().internalError(getCursor().where, format, {eTree::text(recorded), eTree::text(given)});
}

void eTermInfo::setType(const eTypeExpression* type) {
  if (!type_)
    type_ = type;
  else if (!eTree::equalValues(type_, type))
    alreadySet(u"Type already set: % (new: %)", type_, type);
}

const eTypeExpression* eTermInfo::_getContextType() {
  if (!contextType_) contextType_ = eTools::mk_eTypeMetaVariable(context(), u"CT").type;
  return contextType_;
}

void eTermInfo::setContextType(const eTypeExpression* type) {
  if (!contextType_)
    contextType_ = type;
  else if (!eTree::equalValues(contextType_, type))
    alreadySet(u"Context Type already set: % (new: %)", contextType_, type);
}

void eTermInfo::setTypeAndContextType(const eTypeExpression* type) {
  setType(type);
  setContextType(type);
}

void eTermInfo::resetTypeAndContextType(const eTypeExpression* type) {
  removeTypeAndContextType();
  setTypeAndContextType(type);
}

void eTermInfo::removeTypeAndContextType() {
  type_ = nullptr;
  contextType_ = nullptr;
}

}  // namespace zrk::compiler
