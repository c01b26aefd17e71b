// Facts given by clauses: each clause of a fact becomes an assertion of its
// head arguments, and the family leaves the implementation.
#include "compiler/Semantics/Facts/factSemantics.h"
#include "compiler/Support/message.h"
#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/ClauseInfo/eClauseInfo.h"
#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/ClauseInfo/eTermInfo.h"
#include "compiler/eTree/Copy/termCopy.h"
#include "compiler/eTree/DeclInfo/eFactInfo.h"
#include "compiler/eTree/Texts/memberTexts.h"
#include "compiler/eTree/Tools/arrowTypeParts.h"
#include "compiler/eTree/TypeInfo/eArrowTypeInfo.h"

namespace zrk::compiler::factSemantics {

namespace {

const eMemberDeclaration* factOfFamily(const clauseFamily& family) {
  if (family.empty()) return nullptr;
  const eMemberDeclaration* member = family.front()->info->_tryGetMemberDeclaration();
  return member && member->as<eMemberDeclaration::fact>() ? member : nullptr;
}

}  // namespace

std::vector<clauseFamily> _getFactClauseFamily_nd(const eClassImplementation& implementation, eMemberKind kind) {
  std::vector<clauseFamily> families;
  for (const clauseFamily& family : implementation.getClauseFamily_nd())
    if (const eMemberDeclaration* fact = factOfFamily(family))
      if (fact->as<eMemberDeclaration::fact>()->info->memberKind() == kind) families.push_back(family);
  return families;
}

std::vector<const eTerm*> _getInitFacts_fromClauseFamilies_nd(eTreeContext& ctx, eClassImplementation& implementation,
                                                              eMemberKind kind) {
  std::vector<const eTerm*> operations;
  for (const clauseFamily& family : _getFactClauseFamily_nd(implementation, kind)) {
    check_ClausesQuantityError(ctx, family);
    implementation.delClauseFamily(family);
    for (const eTerm* operation : _getInitFacts_fromClauseFamily_nd(ctx, family)) operations.push_back(operation);
  }
  return operations;
}

std::vector<const eTerm*> _getInitFacts_fromClauseFamily_nd(eTreeContext& ctx, const clauseFamily& family) {
  std::vector<const eTerm*> operations;
  for (const eClause* clause : family) {
    checkFactClauseCorrectness(ctx, clause, clause->info->_getMemberDeclaration());
    const syntax::cursor& at = clause->info->getCursor();
    auto* factName = eTree::make<eTerm::namedTerm>(
        ctx, eTermInfo::_new(ctx, at), eTree::make<eScopeExprOpt::noScope>(ctx),
        eTree::make<eSelector>(ctx, eNamedTermInfo::_new(ctx, at), clause->name->symbol, clause->name->string));
    operations.push_back(_mkFactOperation(ctx, factName, clause->name->info->getCursor(),
                                          eTools::copyTerm_list(ctx, clause->head), at,
                                          eFactOperationKind::assertionZ));
  }
  return operations;
}

void check_ClausesQuantityError(eTreeContext& ctx, const clauseFamily& family) {
  const eMemberDeclaration* member = factOfFamily(family);
  if (family.size() < 2 || !member) return;
  const eArrowTypeInfo* arrow = eTools::tryGetArrowTypeInfo(member->as<eMemberDeclaration::fact>()->info->type());
  std::optional<predicateMode> mode = arrow ? arrow->_tryGetMode() : std::nullopt;
  if (!mode || !isModeAssumeSingleClauseForFact(*mode)) return;
  ctx.messages().errorAndContinue(family[1]->info->getCursor().where,
                                  message(MessageKind::moreThanOneClauseForFact, {eTools::member2Message(member)}));
}

void checkFactClauseCorrectness(eTreeContext& ctx, const eClause* clause, const eMemberDeclaration* member) {
  if (clause->body->as<eTerm::succeedTerm>()) return;
  ctx.messages().errorAndContinue(clause->info->getCursor().where,
                                  message(MessageKind::clauseForFactHasBody, {eTools::member2Message(member)}));
}

bool isModeAssumeSingleClauseForFact(predicateMode mode) {
  return mode == predicateMode::pm_procedure || mode == predicateMode::pm_determ;
}

}  // namespace zrk::compiler::factSemantics
