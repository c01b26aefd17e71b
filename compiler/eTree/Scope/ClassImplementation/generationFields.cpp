// What later phases attach to a class implementation and read back: the
// monitor entries, the type-library facts of a generic implementation, the
// labels of its per-class run-time data, and its fact variables by name.
#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/DeclInfo/eFactInfo.h"
#include "compiler/eTree/DeclInfo/referedEntity.h"
#include "compiler/eTree/Scope/ClassImplementation/eClassImplementation.h"

namespace zrk::compiler {

eMonitorEntry& eClassImplementation::registerMonitorEntry(const ePredicateInfo& predicate,
                                                          const eMemberDeclaration* member) {
  auto [entry, added] = monitorEntries_.try_emplace(predicate.serial(), nullptr);
  if (added) entry->second = eMonitorEntry::_new(ctx(), member);
  return *entry->second;
}

eMonitorEntry* eClassImplementation::tryGetMonitorEntry(const ePredicateInfo& predicate) const {
  auto found = monitorEntries_.find(predicate.serial());
  return found == monitorEntries_.end() ? nullptr : found->second;
}

std::vector<eMonitorEntry*> eClassImplementation::getMonitorEntry_nd() const {
  std::vector<eMonitorEntry*> entries;
  for (const auto& [serial, entry] : monitorEntries_) entries.push_back(entry);
  return entries;
}

void eClassImplementation::addTypeLibraryFact(const eTypeVariable* variable, eFactInfo& fact, Symbol name) {
  const eMemberDeclaration* declaration = eTree::make<eMemberDeclaration::factVariable>(ctx(), &fact);
  const eTypeExpression* type = eTree::make<eTypeExpression::typeLibType>(ctx(), fact.type());
  eNamedTermInfo* info = eNamedTermInfo::_new(ctx(), getCursor(), type, type, declaration);
  const eTerm* access = eTree::make<eTerm::namedTerm>(ctx(), info, eTree::make<eScopeExprOpt::noScope>(ctx()),
                                                      eTree::make<eSelector>(ctx(), info, name, name.text()));
  typeLibraryFact_fact_.push_back({variable, declaration, access});
}

namespace {

// A declared (flagged) named type variable; null otherwise.
const eTypeVariable::name* declaredParameter(const eTypeVariable* variable) {
  auto* named = variable->as<eTypeVariable::name>();
  return named && named->prefixed ? named : nullptr;
}

}  // namespace

const eTerm* eClassImplementation::tryGetTypeLibraryTerm(const eTypeVariable* variable) const {
  const eTypeVariable::name* wanted = declaredParameter(variable);
  if (!wanted) return nullptr;
  for (const typeLibraryFact& record : typeLibraryFact_fact_)
    if (const eTypeVariable::name* parameter = declaredParameter(record.variable);
        parameter && parameter->symbol == wanted->symbol)
      return record.access;
  return nullptr;
}

eFactInfo* eClassImplementation::tryGetFactVariableByName(Symbol name) const {
  for (const eMemberDeclaration* member : getMemberDeclaration_nd(name, 0))
    if (auto* variable = member->as<eMemberDeclaration::factVariable>()) return variable->info;
  return nullptr;
}

bool eClassImplementation::isPropertyImplementedByFact(const ePropertyInfo& property, Symbol name) const {
  eFactInfo* fact = tryGetFactVariableByName(name);
  return fact && fact->isPropertyImplementation(property);
}

referedEntity* eClassImplementation::gen_GetObjectClassDescriptorInfoReferedEntity() {
  if (!objectClassDescriptorInfoReferedEntity_det_)
    objectClassDescriptorInfoReferedEntity_det_ = referedEntity::_create_unnamed(ctx());
  return objectClassDescriptorInfoReferedEntity_det_;
}

referedEntity* eClassImplementation::gen_GetFunctionGetObjectClassDescriptorInfoReferedEntity() {
  if (!functionGetObjectClassDescriptorInfoReferedEntity_det_)
    functionGetObjectClassDescriptorInfoReferedEntity_det_ = referedEntity::_create_unnamed(ctx());
  return functionGetObjectClassDescriptorInfoReferedEntity_det_;
}

referedEntity* eClassImplementation::gen_ThunkInitializationInfoReferedEntity() {
  if (!thunkInitializationInfoReferedEntity_det_)
    thunkInitializationInfoReferedEntity_det_ = referedEntity::_create_unnamed(ctx());
  return thunkInitializationInfoReferedEntity_det_;
}

}  // namespace zrk::compiler
