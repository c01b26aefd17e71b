#include "compiler/eTree/DeclInfo/generatedPredicates.h"
#include "compiler/eTree/Scope/ClassImplementation/eClassImplementation.h"

namespace zrk::compiler {

using sp = basicTypes::specialPredicates;

const declSubstList& eClassImplementation::getOperatorInSupportPredicateAll(basicTypes::specialPredicates kind) {
  std::optional<declSubstList>* list = kind == sp::inPredicate_test      ? &operatorInTestSupportDS_list_
                                       : kind == sp::inPredicate_iterate ? &operatorInIterateSupportDS_list_
                                                                         : nullptr;
  if (!list)
    ctx().internalError(getCursor().where, u"eClassImplementation::getOperatorInSupportPredicateAll: %s",
                        {u"Unexpected special predicate kind: '" +
                         std::u16string(basicTypes::_specialPredicates2string(kind)) + u"'"});
  if (!*list) *list = createOperatorInSupportDS_list(kind);
  return **list;
}

declSubstList eClassImplementation::createOperatorInSupportDS_list(basicTypes::specialPredicates kind) {
  declSubstList list;
  eScopeUnit* unit = compilationUnit();
  eScopeSupport* builtIn = unit ? unit->tryGetBuiltinClassDeclaration() : nullptr;
  if (builtIn) appendOperatorInSupportDS(list, *builtIn, kind, true);
  if (unit)
    for (eScopeSupport* scope : unit->_getScopeDeclaration_nd())
      if (scope != builtIn) appendOperatorInSupportDS(list, *scope, kind, false);
  appendOperatorInSupportDS(list, *this, kind, true);
  return list;
}

void eClassImplementation::appendOperatorInSupportDS(declSubstList& list, eScopeSupport& scope,
                                                     basicTypes::specialPredicates kind, bool all) {
  for (const eMemberDeclaration* member : scope.getOperatorInImplementationPredicate_nd(kind)) {
    auto* predicate = member->as<eMemberDeclaration::predicate>();
    if (!predicate || (!all && !predicate->info->ownScope().isVisible)) continue;
    list.push_back(generatedPredicates::_getScopeInstanceOfOperatorInSupportPredicateDS(ctx(), *predicate->info, kind,
                                                                                        member, *this));
  }
}

}  // namespace zrk::compiler
