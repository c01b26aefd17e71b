#include "compiler/Semantics/Facts/erroneousFactsCollector.h"

#include "compiler/eTree/Tools/memberAccessors.h"

namespace zrk::compiler {

erroneousFactsCollector::erroneousFactsCollector(eTreeContext& ctx, const eClassImplementation& implementation)
    : eTermVisitorSupport(ctx) {
  startVisitor(implementation);
}

void erroneousFactsCollector::startVisitor(const eClassImplementation& implementation) {
  errFacts_.clear();
  for (const eClause* clause : implementation.getClause_nd()) self().visit_eTerm(clause->body);
}

bool erroneousFactsCollector::isMember(const eMemberDeclaration* member) const {
  return errFacts_.contains(eTools::getMemberNameName(member).identity());
}

void erroneousFactsCollector::visit_factOperation(eTermInfo*, const eTerm* fact, const eFactLocation*, const eTerm*,
                                                  eFactOperationKind) {
  auto* application = fact->as<eTerm::termApplication>();
  if (!application || application->arguments.size() != 1) return;
  auto* name = application->function->as<eTerm::namedTerm>();
  if (name && application->arguments.front()->as<eTerm::erroneousValue>())
    errFacts_.insert(name->selector->symbol.identity());
}

}  // namespace zrk::compiler
