// The numbering of methods for the method tables of interfaces.
#include "compiler/eTree/Scope/MethodIndex/indexedMethodStore.h"

#include "compiler/eTree/DeclInfo/ePredicateInfo.h"
#include "compiler/eTree/Scope/Interface/eInterfaceDefinition.h"
#include "compiler/eTree/Texts/memberTexts.h"

namespace zrk::compiler {

indexedMethodStore* indexedMethodStore::create(eTreeContext& ctx, eInterfaceDefinition& interface) {
  auto* store = ctx.create<indexedMethodStore>(ctx);
  for (const eScopeExpr* supported : interface.getSupportedInterface_nd())
    store->numberMethodsOf(eInterfaceDefinition::scopeExpr2Interface(supported));
  for (ePredicateInfo* method : interface.getOrderedPredicate_nd()) store->methodIndex_Predicate(*method);
  return store;
}

indexedMethodStore* indexedMethodStore::createFromInterfaceList(eTreeContext& ctx,
                                                                std::span<eInterfaceDefinition* const> interfaces) {
  auto* store = ctx.create<indexedMethodStore>(ctx);
  for (eInterfaceDefinition* interface : interfaces) store->numberMethodsOf(*interface);
  return store;
}

void indexedMethodStore::numberMethodsOf(eInterfaceDefinition& interface) {
  interface.makeIndexesAll();
  for (const auto& [index, method] : interface.indexedMethodStore().getIndexAndMethod_nd())
    methodIndex_Predicate(*method);
}

void indexedMethodStore::methodIndex_Predicate(ePredicateInfo& method) {
  if (byOriginal_.try_emplace(method.originalPredicateInfo().serial(), nextVTableIndex_).second) {
    indexedMethod_nd_.emplace_back(nextVTableIndex_, &method);
    ++nextVTableIndex_;
  }
}

std::optional<indexedMethodStore::vTableIndex> indexedMethodStore::tryGetIndexByMethod(
    const ePredicateInfo& method) const {
  auto found = byOriginal_.find(method.originalPredicateInfo().serial());
  if (found == byOriginal_.end()) return std::nullopt;
  return found->second;
}

indexedMethodStore::vTableIndex indexedMethodStore::getIndexByMethod(const ePredicateInfo& method) const {
  if (auto index = tryGetIndexByMethod(method)) return *index;
  context().internalError(method.getCursor().where, u"No VTBL index for method '%s'",
                          {eTools::predicate2Message(method)});
}

std::vector<ePredicateInfo*> indexedMethodStore::getIndexedMethod_nd() const {
  std::vector<ePredicateInfo*> methods;
  for (const auto& [index, method] : indexedMethod_nd_) methods.push_back(method);
  return methods;
}

void indexedMethodStore::finish_compile1Source() {
  for (const auto& [index, method] : indexedMethod_nd_) method->finish_compile1Source();
}

}  // namespace zrk::compiler
