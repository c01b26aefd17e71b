// The names of the fact variables that the clause bodies of a class
// implementation set to the erroneous value: every fact operation whose
// fact is a name applied to the single argument `erroneous`, at any depth
// of a body (not inside another fact operation). Assignments and tests are
// alike; the names are compared as symbols, whatever scope they belong to.
#pragma once

#include <unordered_set>

#include "compiler/eTree/Scope/ClassImplementation/eClassImplementation.h"
#include "compiler/eTree/Visitors/eTermVisitor.h"

namespace zrk::compiler {

class erroneousFactsCollector : public eTermVisitorSupport {
 public:
  // A collector that has visited the implementation's clause bodies.
  erroneousFactsCollector(eTreeContext& ctx, const eClassImplementation& implementation);

  // Forgets what was collected, then visits the body (only the body) of
  // every clause of the implementation.
  void startVisitor(const eClassImplementation& implementation);
  // The member's name was collected.
  bool isMember(const eMemberDeclaration* member) const;

  // Notes the fact's name when its only argument is erroneous; the
  // operation's sub-terms are not visited.
  void visit_factOperation(eTermInfo* info, const eTerm* fact, const eFactLocation* factLocation,
                           const eTerm* continuation, eFactOperationKind kind) override;

 private:
  std::unordered_set<const void*> errFacts_;  // symbol identities
};

}  // namespace zrk::compiler
