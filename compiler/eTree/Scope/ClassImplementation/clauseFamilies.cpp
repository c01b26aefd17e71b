// The clause families of a class implementation: one family per predicate,
// its clauses in source order, found by the name, arity, ellipsis and kind
// of its first clause, and rewritten as a whole by each clause-rewriting
// phase, which also drops the families that earlier errors made unusable.
#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/ClauseInfo/eClauseInfo.h"
#include "compiler/eTree/Scope/ClassImplementation/eClassImplementation.h"
#include "compiler/eTree/Tools/literalAndFlowTests.h"
#include "compiler/eTree/eTreeEquality.h"

namespace zrk::compiler {

namespace {

basicTypes::predicateOrFunction getPredicateKind(const eTerm* result) {
  return result->as<eTerm::noTerm>() ? basicTypes::predicateOrFunction::predicateKind
                                     : basicTypes::predicateOrFunction::functionKind;
}

bool isErroneous(const eClause* clause) { return clause->info->errorFlag(); }

bool equalFamilies(const eClassImplementation::clauseFamily& a, const eClassImplementation::clauseFamily& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!eTree::equalValues(a[i], b[i])) return false;
  return true;
}

void setErroneous_eClauseFamily(const eClassImplementation::clauseFamily& family) {
  for (const eClause* clause : family) clause->info->errorFlag(true);
}

}  // namespace

bool eClassImplementation::isClauseProperties(const eClause* clause, const clauseProperties& properties) {
  if (clause->name->symbol != properties.name) return false;
  if (getPredicateKind(clause->result) != properties.kind) return false;
  auto [arity, ellipsis] = eTools::getArgumentsArityAndEllipsis(clause->head);
  return static_cast<int32_t>(arity) == properties.arity && ellipsis == properties.ellipsis;
}

std::optional<eClassImplementation::clauseProperties> eClassImplementation::tryGetClauseProperties_eClauseFamily(
    const clauseFamily& family) {
  if (family.empty()) return std::nullopt;
  const eClause* first = family.front();
  auto [arity, ellipsis] = eTools::getArgumentsArityAndEllipsis(first->head);
  return clauseProperties{first->name->symbol, static_cast<int32_t>(arity), ellipsis, getPredicateKind(first->result)};
}

void eClassImplementation::addClauseFamily_assertA(clauseFamily family) {
  clauseFamily_db_.insert(clauseFamily_db_.begin(), std::move(family));
}

void eClassImplementation::delClauseFamily(const clauseFamily& family) {
  std::erase_if(clauseFamily_db_, [&](const clauseFamily& stored) { return equalFamilies(stored, family); });
}

std::vector<const eClause*> eClassImplementation::getClause_nd() const {
  std::vector<const eClause*> clauses;
  for (const clauseFamily& family : clauseFamily_db_) clauses.insert(clauses.end(), family.begin(), family.end());
  return clauses;
}

const eClassImplementation::clauseFamily* eClassImplementation::lookUp_ClauseFamily(
    const clauseProperties& properties) const {
  for (const clauseFamily& family : clauseFamily_db_)
    if (!family.empty() && isClauseProperties(family.front(), properties)) return &family;
  return nullptr;
}

const eClassImplementation::clauseFamily* eClassImplementation::lookUp_FinalizeClauseFamily() const {
  return lookUp_ClauseFamily(
      {intern(u"finalize"), 0, eEllipsis::noEllipsis, basicTypes::predicateOrFunction::predicateKind});
}

void eClassImplementation::rewriteClauseFamily(const clauseRewriter& rewriter) {
  std::vector<clauseFamily> all = std::move(clauseFamily_db_);
  clauseFamily_db_.clear();
  MessageManager& messages = ctx().messages();
  for (const clauseFamily& family : all) {
    if (family.empty() || isErroneous(family.front())) continue;
    uint32_t errorsBefore = messages.errorCount();
    clauseFamily rewritten = rewriter(*this, family);
    if (rewritten.empty()) continue;
    clauseFamily_db_.push_back(std::move(rewritten));
    if (messages.errorCount() != errorsBefore) markAllSameClauseFamiliesAsErroneous(family, all);
  }
}

void eClassImplementation::markAllSameClauseFamiliesAsErroneous(const clauseFamily& family,
                                                                const std::vector<clauseFamily>& all) {
  std::optional<clauseProperties> properties = tryGetClauseProperties_eClauseFamily(family);
  if (!properties) return;
  for (const clauseFamily& other : all)
    if (!other.empty() && !isErroneous(other.front()) && isClauseProperties(other.front(), *properties))
      setErroneous_eClauseFamily(other);
}

}  // namespace zrk::compiler
