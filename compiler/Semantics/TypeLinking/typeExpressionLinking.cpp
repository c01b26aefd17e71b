#include "compiler/Semantics/TypeLinking/typeExpressionLinking.h"

#include "compiler/Semantics/Driver/semanticAnalysis.h"
#include "compiler/Semantics/Linker/scopeExpressionLinking.h"
#include "compiler/Semantics/TypeLinking/typeNameLinking.h"
#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/Attribute/argumentAttributes.h"
#include "compiler/eTree/Texts/typeTexts.h"
#include "compiler/eTree/TypeInfo/eArrowTypeInfo.h"
#include "compiler/eTree/TypeInfo/typeVariableInfo.h"
#include "compiler/eTree/Unit/typeVariableLocalisation.h"
#include "compiler/eTree/eTypeExpressionList.h"
#include "compiler/eTree/sourceCursors.h"

namespace zrk::compiler::semantics {

namespace {

// The argument attributes of a predicate type link their own arguments.
void linkArgumentAttributes(scopeLinker& linker, const eArrowTypeInfo& info) {
  eScopeSupport* current = linker.tryGetCurrentScope();
  if (!current) return;
  const attribute::linkProcedure link = [&linker](const eTerm* term, eScope&) {
    return _tryLinkAttributeArgument(linker, term);
  };
  for (argumentAttribute* attribute : info.attributes()) attribute->sem_linkAttributeArguments(link, *current);
}

}  // namespace

void link_eTypeExpression(scopeLinker& linker, const eTypeExpression* type, bool mandatory,
                          const ignoredAttributes& ignored) {
  using T = eTypeExpression;
  eTree::visit(type, [&](const auto* alternative) {
    using A = std::remove_cvref_t<decltype(*alternative)>;
    if constexpr (std::is_same_v<A, T::formallyNamedType> || std::is_same_v<A, T::boxType> ||
                  std::is_same_v<A, T::typeLibType>) {
      link_eTypeExpression(linker, alternative->type, mandatory, ignored);
    } else if constexpr (std::is_same_v<A, T::typeName>) {
      link_eTypeName(linker, alternative->name, 0, mandatory, ignored);
    } else if constexpr (std::is_same_v<A, T::typeVariable>) {
      link_eTypeVariable(linker, alternative->variable);
    } else if constexpr (std::is_same_v<A, T::typeApplication>) {
      link_eTypeName(linker, alternative->name, static_cast<uint32_t>(alternative->arguments.size()), mandatory,
                     ignored);
      link_eTypeExpression_list(linker, alternative->arguments, mandatory, ignored);
    } else if constexpr (std::is_same_v<A, T::arrowType>) {
      const List<const eTypeExpression*> arguments = alternative->arguments->list();
      link_eTypeExpression_list(linker, arguments, mandatory, ignored);
      link_eTypeExpression(linker, alternative->result, mandatory, ignored);
      link_eFlowPattern(linker, arguments, alternative->flows);
      linkArgumentAttributes(linker, *alternative->info);
    } else if constexpr (std::is_same_v<A, T::integralType> || std::is_same_v<A, T::floatType> ||
                         std::is_same_v<A, T::compoundType>) {
      raisePlainLinkException(linker, type);
    } else if constexpr (std::is_same_v<A, T::objectType>) {
      if (eScopeSupport* scope = eScopeSupport::scopeObject(alternative->scope))
        addCurrentScopeDependency_Scope(linker, *scope, *basicTypes::_createPredefinedCursor());
      link_eTypeExpression_list(linker, alternative->arguments, mandatory, ignored);
    }
  });
}

void link_eTypeExpression_list(scopeLinker& linker, List<const eTypeExpression*> types, bool mandatory,
                               const ignoredAttributes& ignored) {
  for (const eTypeExpression* type : types) link_eTypeExpression(linker, type, mandatory, ignored);
}

void link_eTypeVariable(scopeLinker& linker, const eTypeVariable* variable) {
  const auto* named = variable->as<eTypeVariable::name>();
  if (!named || eTools::isLocalTypeVariable(variable) || !linker.tryGetClauseInfo()) return;
  eScopeSupport* current = linker.tryGetCurrentScope();
  if (named->prefixed && current && current->isParameterFromDeclaration(variable)) return;
  if (named->info->errorFlag()) return;
  named->info->errorAndContinue(named->info->getCursor(), message(MessageKind::freeParameterInTypeExpression,
                                                                  {eTools::typeVariable2Message(variable)}));
}

void raisePlainLinkException(scopeLinker& linker, const eTypeExpression* type) {
  linker.treeContext().internalError(eTools::getCursor_eTypeExpression(type).where, u"%s",
                                     {eTools::typeExpression2Message(type)});
}

const eTypeExpression* _link_eTypeExpression_inDomain(scopeLinker& linker, const eTypeExpression* definition,
                                                      const ignoredAttributes& ignored) {
  eTreeContext& ctx = linker.treeContext();
  if (const auto* compound = definition->as<eTypeExpression::compoundType>()) {
    for (const eMemberDeclaration* functor : compound->functors) link_eMemberDeclaration(linker, functor);
    return eTree::make<eTypeExpression::compoundType>(ctx, compound->functors,
                                                      _visitSimpleExpressionWithCheck(linker, compound->alignment));
  }
  if (const auto* integral = definition->as<eTypeExpression::integralType>()) {
    link_eTypeNameOpt(linker, integral->base, ignored);
    const eRange* range = _link_eRange(linker, integral->range);
    return eTree::make<eTypeExpression::integralType>(ctx, integral->info, integral->base, range,
                                                      _visitSimpleExpressionWithCheck(linker, integral->size));
  }
  if (const auto* real = definition->as<eTypeExpression::floatType>()) {
    link_eTypeNameOpt(linker, real->base, ignored);
    const eRange* range = _link_eRange(linker, real->range);
    return eTree::make<eTypeExpression::floatType>(ctx, real->info, real->base, range,
                                                   _visitSimpleExpressionWithCheck(linker, real->digits));
  }
  link_eTypeExpression(linker, definition, true, ignored);
  return definition;
}

const eRange* _link_eRange(scopeLinker& linker, const eRange* range) {
  const eTerm* low = _visitSimpleExpressionWithCheck(linker, range->low);
  const eTerm* high = _visitSimpleExpressionWithCheck(linker, range->high);
  return eTree::make<eRange>(linker.treeContext(), low, high);
}

const eTerm* _tryLinkAttributeArgument(scopeLinker& linker, const eTerm* term) {
  const uint32_t errorsBefore = linker.messages().errorCount();
  const eTerm* linked = _visitSimpleExpressionWithCheck(linker, term);
  return linker.messages().errorCount() == errorsBefore ? linked : nullptr;
}

}  // namespace zrk::compiler::semantics
