// Carrying scopes from one source file of a compiler run to the next.
#include <algorithm>

#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/Builtin/embeddedScopesBuilder.h"
#include "compiler/eTree/DeclInfo/eDomainInfo.h"
#include "compiler/eTree/Unit/eCompilationUnit.h"

namespace zrk::compiler::unit {

void eCompilationUnit::finish_compile1Source() {
  implementation_db_.clear();
  delayedImplementation_nd_.clear();
  goalPredicateInfo_det_.reset();
  for (eInterfaceDefinition* interface : _getInterfaceDefinition_nd()) interface->finish_compile1Source();
  for (eClassDeclaration* classDeclaration : _getClassDeclaration_nd()) classDeclaration->finish_compile1Source();
  namespace_db_.clear();
  addNamespace(embeddedScopesBuilder::_ofRun(ctx()).rootNamespace());
  exportClasses_db_.clear();
  externallyClasses_db_.clear();
  if (eClassDeclaration* global = std::exchange(globalClass_fv_, nullptr)) removeClassDeclaration(*global);
  if (builtinClass_fv_ && builtinClass_fv_->recyclingState() == recyclingState::rs_processedOK) {
    builtinClass_fv_->isVisible(true);
  } else if (eClassDeclaration* builtIn = std::exchange(builtinClass_fv_, nullptr)) {
    removeClassDeclaration(*builtIn);
  }
  if (objectInterface_fv_) objectInterface_fv_->recyclingState(recyclingState::rs_processedOK);
}

void eCompilationUnit::removeClassDeclaration(eClassDeclaration& classDeclaration) {
  deleteScope(classDeclaration);
  auto entry = std::find(class_db_.begin(), class_db_.end(), &classDeclaration);
  if (entry == class_db_.end())
    ctx().internalError(getCursor().where, u"%s: Class '%s/%d' declaration not found",
                        {std::u16string(u"removeClassDeclaration"), std::u16string(classDeclaration.originalName()),
                         classDeclaration.arity()});
  class_db_.erase(entry);
  auto [from, to] = classByName_.equal_range(classDeclaration.name());
  for (auto it = from; it != to; ++it)
    if (it->second == &classDeclaration) {
      classByName_.erase(it);
      break;
    }
}

void eCompilationUnit::refreshRecycledScope(eScopeSupport& scope) {
  if (scope.isVisible()) return;
  scope.isVisible(true);
  if (!scope.eNamespace().empty()) addNamespace(scope.eNamespace());
  auto* interface = static_cast<eInterfaceDefinition*>(scope.isInterfaceDefinition());
  if (!interface) return;
  const eMemberDeclaration* domain = interface->tryGetInterfaceDomain();
  if (auto* declared = domain ? domain->as<eMemberDeclaration::domain>() : nullptr) {
    eClassDeclaration& global = getGlobalClassDeclaration();
    declared->info->ownScope(global);
    global.namesTable::addDomain(domain);
  }
}

void eCompilationUnit::ensureSetOfProcessedScopeDeclarationIsFull() {
  for (eScopeSupport* scope : _getProcessedScopeDeclaration_nd()) checkProcessedScope(*scope);
  handledScopeStory_.clear();
}

void eCompilationUnit::checkProcessedScope(eScopeSupport& scope) {
  if (handledScopeStory_.contains(scope.serial()) ||
      embeddedScopesBuilder::isEmbeddedScopeOrPredefinedObjectInterface(scope))
    return;
  handledScopeStory_.insert(scope.serial());
  for (auto& [dependency, at] : scope.getDependencyFromScope_nd()) {
    bool isInterface = dependency->isInterfaceDefinition() != nullptr;
    if (!isInterface && !dependency->isClassDeclaration()) continue;
    if (embeddedScopesBuilder::isEmbeddedScope(*dependency)) continue;
    if (dependency->isVisible()) {
      checkProcessedScope(*dependency);
      continue;
    }
    ctx().messages().errorAndContinue(
        at.where, message(MessageKind::scopeNotFound,
                          {std::u16string(isInterface ? u"interface" : u"class"), dependency->message()}));
  }
}

}  // namespace zrk::compiler::unit
