#include "compiler/Semantics/ClauseTerms/reservedTerms.h"
#include "compiler/Support/message.h"
#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/Scope/eScopeSupport/eScopeSupport.h"
#include "compiler/eTree/Texts/typeTexts.h"
#include "compiler/eTree/TypeInfo/eTypeNameInfo.h"
#include "compiler/eTree/TypeInfo/typeVariableInfo.h"
#include "compiler/eTree/TypeTools/genericClassParameters.h"
#include "compiler/eTree/sourceCursors.h"

namespace zrk::compiler::reservedTermsRewriter {

const eTypeExpression* _term2TypeExpression(scopeLinker& linker, const eTerm* term, eScopeSupport& scope) {
  if (auto* named = term->as<eTerm::namedTerm>())
    return _selector2TypeName(linker.treeContext(), named->scope, named->selector);
  if (auto* written = term->as<eTerm::typeExpressionTerm>()) {
    checkGenericTypeParameters(linker, written->type, scope);
    return written->type;
  }
  linker.messages().errorAndContinue(eTools::getCursor_eTerm(term).where, message(MessageKind::domainExpected));
  return eTree::noTypeExpression();
}

const eTypeExpression* _selector2TypeName(eTreeContext& ctx, const eScopeExprOpt* qualifier,
                                          const eSelector* selector) {
  auto* info = eTypeNameInfo::_new(ctx, selector->info->getCursor());
  return eTree::make<eTypeExpression::typeName>(
      ctx, eTree::make<eTypeName>(ctx, info, qualifier, selector->symbol, selector->string));
}

// A variable reported once carries its error flag, so checking the same
// occurrence again reports nothing more.
void checkGenericTypeParameters(scopeLinker& linker, const eTypeExpression* type, eScopeSupport& scope) {
  List<const eTypeVariable*> used = eTypeTools::_extractGenericClassParameterFromType(linker.treeContext(), type);
  if (used.empty()) return;
  List<const eTypeVariable*> parameters = scope.parameterList();
  for (const eTypeVariable* variable : used) {
    auto* name = variable->as<eTypeVariable::name>();
    if (!name) continue;
    bool declared = false;
    for (const eTypeVariable* parameter : parameters)
      if (auto* p = parameter->as<eTypeVariable::name>(); p && p->symbol == name->symbol) declared = true;
    if (declared)
      name->info->isUsed(true);
    else if (!name->info->errorFlag())
      name->info->errorAndContinue(name->info->getCursor(), message(MessageKind::freeParameterInTypeExpression,
                                                                    {eTools::typeVariable2Message(variable)}));
  }
}

const eTerm* _term2typeExpressionTerm(scopeLinker& linker, const eTerm* term, eScopeSupport& scope) {
  if (auto* written = term->as<eTerm::typeExpressionTerm>()) {
    checkGenericTypeParameters(linker, written->type, scope);
    return term;
  }
  eTreeContext& ctx = linker.treeContext();
  return eTree::make<eTerm::typeExpressionTerm>(ctx, eBaseInfo::_new(ctx, eTools::getCursor_eTerm(term)),
                                                _term2TypeExpression(linker, term, scope));
}

}  // namespace zrk::compiler::reservedTermsRewriter
