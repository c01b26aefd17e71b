#include "compiler/eTree/ClauseInfo/postponedWarnings.h"

#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/ClauseInfo/eClauseInfo.h"
#include "compiler/eTree/DeclInfo/ePredicateInfo.h"

namespace zrk::compiler {

namespace {

postponedWarningStore& storeOf(eTreeContext& ctx) {
  postponedWarningStore*& store = ctx.postponedWarnings();
  if (!store) store = ctx.create<postponedWarningStore>();
  return *store;
}

// The set the others are checked against: the root's own (taken out of
// the map), else that of the root's first clone when the root's predicate
// was cloned for an anyflow instance (it stays in the map); null when
// neither.
const postponedWarningStore::warningSet* baseSet(eClauseInfo& root, postponedWarningStore::clauseMap& clauses,
                                                 postponedWarningStore::warningSet& taken) {
  if (auto own = clauses.find(root.serial()); own != clauses.end()) {
    taken = std::move(own->second.second);
    clauses.erase(own);
    return &taken;
  }
  if (root._getClone_nd().empty()) return nullptr;
  eClauseInfo* first = root._getClone_nd().begin()->second;
  auto* member = first->_tryGetMemberDeclaration();
  auto* predicate = member ? member->as<eMemberDeclaration::predicate>() : nullptr;
  if (!predicate || !predicate->info->isClonedViaAnyFlow()) return nullptr;
  auto clone = clauses.find(first->serial());
  return clone == clauses.end() ? nullptr : &clone->second.second;
}

}  // namespace

void postponedWarningStore::store(eClauseInfo& root, eClauseInfo& clause, warning w) {
  auto& family = roots_.try_emplace(root.serial(), &root, clauseMap()).first->second.second;
  auto& set = family.try_emplace(clause.serial(), &clause, warningSet()).first->second.second;
  set.try_emplace(w.cursor.where.start, std::move(w));
}

void eClauseInfo::produceOrStoreWarningForClause(eClauseInfo& clause, const syntax::cursor& at,
                                                 const Message& message) {
  eTreeContext& ctx = clause.context();
  eClauseInfo& root = *clause.cloneRoot();
  if (root.totalClones() == 0) return ctx.messages().warning(at.where, message);
  storeOf(ctx).store(root, clause, {ctx.keepCursor(at), message});
}

void eClauseInfo::checkPostponedWarningsOnAnalysisEnd(eTreeContext& ctx) {
  auto& roots = storeOf(ctx).roots();
  for (auto& [serial, entry] : roots) {
    auto& [root, clauses] = entry;
    postponedWarningStore::warningSet taken;
    const postponedWarningStore::warningSet* base = baseSet(*root, clauses, taken);
    if (!base) continue;
    bool allClonesHaveWarnings = true;
    for (auto& [cloneSerial, clone] : root->_getClone_nd())
      allClonesHaveWarnings = allClonesHaveWarnings && clauses.contains(cloneSerial);
    if (!allClonesHaveWarnings) continue;
    for (auto& [start, w] : *base) {
      bool forAllClauses = true;
      for (auto& [clauseSerial, clause] : clauses) forAllClauses = forAllClauses && clause.second.contains(start);
      if (forAllClauses) ctx.messages().warning(w.cursor.where, w.message);
    }
  }
  roots.clear();
}

}  // namespace zrk::compiler
