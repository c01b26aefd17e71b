// Semi-single fact variables: declared erroneous, or set to erroneous by a
// clause of the implementation.
#include "compiler/Semantics/Facts/erroneousFactsCollector.h"
#include "compiler/Semantics/Facts/factSemantics.h"
#include "compiler/eTree/DeclInfo/eFactInfo.h"

namespace zrk::compiler::factSemantics {

void setSemiSingle(eTreeContext& ctx, eClassImplementation& implementation) {
  const erroneousFactsCollector collector(ctx, implementation);
  for (const eMemberDeclaration* member : implementation.getNonDomain_nd())
    if (auto* variable = member->as<eMemberDeclaration::factVariable>())
      if (isSemiSingle(collector, member, variable->info->initValue()))
        variable->info->setFactRepresentationKind(eFactInfo::factRepresentationKind::representFactAs_erroneous);
}

bool isSemiSingle(const erroneousFactsCollector& collector, const eMemberDeclaration* member,
                  const eTerm* initialValue) {
  return initialValue->as<eTerm::erroneousValue>() || collector.isMember(member);
}

}  // namespace zrk::compiler::factSemantics
