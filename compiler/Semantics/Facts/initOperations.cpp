// The initialisation operations: the assignment of a fact variable's
// initial value, the assertion of a fact given by a clause, and the body
// chunks they are cut into.
#include "compiler/Semantics/Facts/factSemantics.h"
#include "compiler/Semantics/ClauseTerms/reservedTerms.h"
#include "compiler/Semantics/Facts/pendingFactSteps.h"
#include "compiler/eTree/DeclInfo/eFactInfo.h"
#include "compiler/eTree/Copy/termCopy.h"
#include "compiler/eTree/Texts/memberTexts.h"
#include "compiler/eTree/Tools/andOrTerms.h"
#include "compiler/eTree/Tools/termQueries.h"
#include "compiler/eTree/Unit/constantData.h"
#include "compiler/eTree/sourceCursors.h"

namespace zrk::compiler::factSemantics {

namespace {

// At most this many initialisation operations in one conjunction.
constexpr size_t chunkSize = 128;

}  // namespace

const eTerm* _tryGetFactVarInitValue(eTreeContext& ctx, const eMemberDeclaration* member) {
  auto* variable = member->as<eMemberDeclaration::factVariable>();
  if (!variable) return nullptr;
  eFactInfo& fact = *variable->info;
  reservedTermsRewriter::maybeRewriteFactInitValue(ctx, fact);
  if (fact.initValue()->kind != eTerm::Kind::noTerm) return fact.initValue();
  if (fact.getFactRepresentationKind() == eFactInfo::factRepresentationKind::representFactAs_erroneous)
    return eTree::make<eTerm::erroneousValue>(ctx, eBaseInfo::_new(ctx, fact.getCursor()));
  return nullptr;
}

const eTerm* _tryGetFactVarInits_fromMD(eTreeContext& ctx, const eMemberDeclaration* member, eMemberKind kind) {
  auto* variable = member->as<eMemberDeclaration::factVariable>();
  if (!variable || variable->info->memberKind() != kind) return nullptr;
  const eTerm* value = _tryGetFactVarInitValue(ctx, member);
  return value ? _mkFactOperation_factVariableInit(ctx, *variable->info, value) : nullptr;
}

const eTerm* _mkFactOperation_factVariableInit(eTreeContext& ctx, const eFactInfo& fact, const eTerm* value) {
  const syntax::cursor& at = fact.getCursor();
  eNamedTermInfo* named = eNamedTermInfo::_new(ctx, at);
  named->isFactVariableOrPropertyAssign(true);
  auto* factName = eTree::make<eTerm::namedTerm>(ctx, eTermInfo::_new(ctx, at), eTree::make<eScopeExprOpt::noScope>(ctx),
                                                 eTree::make<eSelector>(ctx, named, fact.name(), fact.originalName()));
  const eTerm* copy = eTools::copyTerm(ctx, eTools::getDereferencedTerm(value));
  return _mkFactOperation(ctx, factName, at, eTree::makeList(ctx, {copy}), at, eFactOperationKind::assertionZ);
}

const eTerm* _mkFactOperation(eTreeContext& ctx, const eTerm* factName, const syntax::cursor& operationCursor,
                              List<const eTerm*> arguments, const syntax::cursor& applicationCursor,
                              eFactOperationKind kind) {
  eTermInfo* info = eTermInfo::_new(ctx, operationCursor);
  if (eTools::isAssertionFactOperation(kind)) info->initFactAssertionInfo(initFactAssertionInfoType::ifa_dynamic);
  auto* application =
      eTree::make<eTerm::termApplication>(ctx, eApplicationInfo::_new(ctx, applicationCursor), factName, arguments);
  auto* continuation = eTree::make<eTerm::succeedTerm>(ctx, eBaseTermInfo::_new_succeed(ctx, operationCursor, false));
  return eTree::make<eTerm::factOperation>(ctx, info, application, eTree::make<eFactLocation::noLocation>(ctx),
                                           continuation, kind);
}

const eTerm* _mkFactVariableInitializationTerm(eTreeContext& ctx, const eMemberDeclaration* member) {
  if (auto* variable = member->as<eMemberDeclaration::factVariable>())
    if (const eTerm* value = _tryGetFactVarInitValue(ctx, member))
      return _mkFactOperation_factVariableInit(ctx, *variable->info, value);
  ctx.internalError(eTools::getCursor_eMemberDeclaration(member).where,
                    u"Illegal fact variable initialization '%s'",
                    {eTools::member2Message(member)});
}

bool isConstantFactInitialization(eTreeContext& ctx, const eTerm* term) {
  auto* operation = term->as<eTerm::factOperation>();
  if (!operation || !eTools::isAssertionFactOperation(operation->operationKind) ||
      !eTools::noCodesForTerm(operation->continuation))
    return false;
  auto* application = operation->fact->as<eTerm::termApplication>();
  return application && eTools::isConstantData_eTerm_list(ctx, application->arguments);
}

std::vector<const eTerm*> _getInitFacts_fromFactVarInits_nd(eTreeContext& ctx, eClassImplementation& implementation,
                                                            eMemberKind kind) {
  std::vector<const eTerm*> operations;
  for (const eMemberDeclaration* member : implementation.getMemberDeclaration_nd())
    if (const eTerm* operation = _tryGetFactVarInits_fromMD(ctx, member, kind)) operations.push_back(operation);
  return operations;
}

std::vector<const eTerm*> _getInitFact_list(eTreeContext& ctx, eClassImplementation& implementation,
                                            eMemberKind kind) {
  std::vector<const eTerm*> constant;
  std::vector<const eTerm*> other;
  for (const eTerm* operation : _getInitFacts_fromFactVarInits_nd(ctx, implementation, kind))
    (isConstantFactInitialization(ctx, operation) ? constant : other).push_back(operation);
  constant.insert(constant.end(), other.begin(), other.end());
  for (const eTerm* operation : _getInitFacts_fromClauseFamilies_nd(ctx, implementation, kind))
    constant.push_back(operation);
  return _splitToBodyTermList(ctx, constant);
}

std::vector<const eTerm*> _splitToBodyTermList(eTreeContext& ctx, const std::vector<const eTerm*>& operations) {
  std::vector<const eTerm*> chunks;
  for (size_t from = 0; from < operations.size(); from += chunkSize) {
    const size_t to = std::min(operations.size(), from + chunkSize);
    chunks.push_back(_termList_2_Term(ctx, std::vector<const eTerm*>(operations.begin() + from, operations.begin() + to)));
  }
  return chunks;
}

const eTerm* _termList_2_Term(eTreeContext& ctx, const std::vector<const eTerm*>& terms) {
  if (terms.empty()) return eTree::noTerm();
  // Built from the last term back: each conjunction's information is at
  // its first operand's cursor.
  const eTerm* conjunction = terms.back();
  for (size_t i = terms.size() - 1; i-- > 0;)
    conjunction = eTools::mk_andTerm(ctx, *eFormulaInfo::_new(ctx, eTools::getCursor_eTerm(terms[i])), terms[i],
                                     conjunction);
  return conjunction;
}

}  // namespace zrk::compiler::factSemantics
