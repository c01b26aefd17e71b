// The export and externally lists of the unit, after their class names and
// component terms are linked. Every report goes on; a class named in a
// directive is flagged (or given its generated implementation) also when
// a report was made about it.
#include "compiler/Semantics/Export/exportExternally.h"
#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/DeclInfo/ePredicateInfo.h"
#include "compiler/eTree/Texts/typeTexts.h"
#include "compiler/eTree/Tools/arrowTypeParts.h"
#include "compiler/eTree/Tools/scopeExpressions.h"
#include "compiler/eTree/flowAndNameEquality.h"
#include "compiler/eTree/sourceCursors.h"

namespace zrk::compiler::semanticsAnalysis {

namespace {

using exportImport = eClassDeclaration::exportImport;

syntax::shortCursor cursorOf(const eScopeExpr* expression) { return expression->info->getCursor().where; }

// c321 at the externally entry, see-also at the export entry, for every
// pair with the same name and namespace.
void checkClassesForBothExportedAndExternal(eTreeContext& ctx, unit::eCompilationUnit& unit) {
  for (const eScopeExpr* exported : unit._getExportClasses_nd())
    for (const unit::externalScope& external : unit._getExternallyClasses_nd()) {
      if (exported->symbol != external.scope->symbol ||
          !eTools::isEqual_eNamespace(exported->namespace_, external.scope->namespace_))
        continue;
      ctx.messages().errorAndContinue(cursorOf(external.scope),
                                      message(MessageKind::classIsBothExportedAndExternal,
                                              {std::u16string(exported->string)}));
      ctx.messages().seeAlso(cursorOf(exported));
    }
}

// c320 for a listed class that constructs objects.
void checkNotObject(eTreeContext& ctx, eClassDeclaration& declaration, const eScopeExpr* entry) {
  if (!declaration.is_objectProvider()) return;
  ctx.messages().errorAndContinue(eTools::getCursor_eScopeExpr(entry).where,
                                  message(MessageKind::objectClassCannotBeExported, {declaration.message()}));
  ctx.messages().seeAlso(declaration.getCursor().where);
}

// A class implementation of the entry's class, without type arguments.
eClassImplementation* _mk_ExternallyFromClassImplementation(eTreeContext& ctx, const eScopeExpr* entry) {
  if (!entry->arguments.empty())
    ctx.messages().notImplemented(u"semanticsAnalysis", u"mk_ExternallyFromClassImplementation",
                                  eTools::getCursor_eTypeExpression(entry->arguments.front()).where,
                                  u"Scope expressions with arguments");
  const syntax::cursor& at = entry->info->getCursor();
  const eScopeExpr* expression =
      eTree::make<eScopeExpr>(ctx, eScopeInfo::_new(ctx, at), entry->namespace_, entry->symbol, entry->string,
                              List<const eTypeExpression*>{});
  return eClassImplementation::_new(ctx, expression, at, {});
}

basicTypes::predicateOrFunction _getPredicateOrFunction(const eTypeExpression* returnType) {
  return !returnType || returnType->as<eTypeExpression::noTypeExpression>()
             ? basicTypes::predicateOrFunction::predicateKind
             : basicTypes::predicateOrFunction::functionKind;
}

eEllipsis _getEllipsis(const eEllipsisType* ellipsis) {
  return ellipsis && ellipsis->as<eEllipsisType::ellipsis>() ? eEllipsis::ellipsis : eEllipsis::noEllipsis;
}

const ePredicateResolution* _mk_PredicateResolution(eTreeContext& ctx, const syntax::cursor& at,
                                                    const ePredicateInfo& predicate) {
  const eTypeExpression* type = predicate.type();
  const ePredicateResolutionProperties* properties =
      eTree::make<ePredicateResolutionProperties::predicateResolutionProperties>(
          ctx, _getPredicateOrFunction(eTools::tryGetReturnType_arrowType(type)), predicate.arity(),
          _getEllipsis(eTools::tryGetEllipsisType_arrowType(type)));
  return eTree::make<ePredicateResolution>(ctx, eBaseInfo::_new(ctx, at), predicate.name(), predicate.originalName(),
                                           properties);
}

// One resolution externally from the component per predicate of the class.
void addExternalPredicatesResolutionsFrom(eTreeContext& ctx, semanticCalculate& calculation, eClassDeclaration& declaration,
                                          eClassImplementation& implementation, const eTerm* component) {
  const std::u16string name = calculation._getFromComponentName(component);
  const syntax::cursor at = implementation.getCursor();
  for (const eMemberDeclaration* member : declaration.getMemberDeclaration_nd()) {
    auto* predicate = member->as<eMemberDeclaration::predicate>();
    if (!predicate) continue;
    predicate->info->fromComponentNameOpt(name);
    implementation.addResolution(eTree::make<eResolution::externalFromPredicateResolution>(
        ctx, _mk_PredicateResolution(ctx, at, *predicate->info), component));
  }
}

void processDirectiveExternallySubject(eTreeContext& ctx, semanticCalculate& calculation, eClassDeclaration& declaration,
                                       const unit::externalScope& external, unit::eCompilationUnit& unit) {
  if (!external.from) {
    declaration.exportImportFlag(exportImport::importedClass);
    return;
  }
  if (eClassImplementation* implemented = unit.isClassImplementation_maybeDelayed(declaration)) {
    ctx.messages().errorAndContinue(cursorOf(external.scope),
                                    message(MessageKind::externallyFromClassHasImplementation,
                                            {eTools::scopeExpr2Message(external.scope)}));
    ctx.messages().seeAlso(declaration.getCursor().where);
    ctx.messages().seeAlso(implemented->getCursor().where);
    return;
  }
  eClassImplementation* generated = _mk_ExternallyFromClassImplementation(ctx, external.scope);
  generated->setClassDeclaration(declaration);
  unit.addClassImplementation(*generated);
  addExternalPredicatesResolutionsFrom(ctx, calculation, declaration, *generated, external.from);
}

}  // namespace

void processExportAndExternallyDirectives(eTreeContext& ctx, semanticCalculate& calculation,
                                          unit::eCompilationUnit& unit) {
  checkClassesForBothExportedAndExternal(ctx, unit);
  for (const eScopeExpr* exported : unit._getExportClasses_nd())
    if (eClassDeclaration* declaration = eTools::tryScopeExpr2Class(exported)) {
      checkNotObject(ctx, *declaration, exported);
      declaration->exportImportFlag(exportImport::exportedClass);
    }
  for (const unit::externalScope& external : unit._getExternallyClasses_nd())
    if (eClassDeclaration* declaration = eTools::tryScopeExpr2Class(external.scope)) {
      checkNotObject(ctx, *declaration, external.scope);
      processDirectiveExternallySubject(ctx, calculation, *declaration, external, unit);
    }
}

}  // namespace zrk::compiler::semanticsAnalysis
