#include "compiler/eTree/locationTools.h"

#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/ClauseInfo/eVariableInfo.h"
#include "compiler/eTree/eTreeEquality.h"

namespace zrk::compiler::eTools {

bool isEqual_eLocation(const eLocation* a, const eLocation* b) {
  using L = eLocation;
  for (;;) {
    if (a->kind != b->kind) return false;
    switch (a->kind) {
      case L::Kind::anonymous:
        return a->as<L::anonymous>()->info == b->as<L::anonymous>()->info;
      case L::Kind::ellipsis:
      case L::Kind::resultLocation:
        return true;
      case L::Kind::argument:
        return a->as<L::argument>()->index == b->as<L::argument>()->index;
      case L::Kind::variableName: {
        auto* nameA = a->as<L::variableName>();
        auto* nameB = b->as<L::variableName>();
        if (nameA->symbol != nameB->symbol) return false;
        auto* variableA = nameA->info->_isVariableInfoSet();
        auto* variableB = nameB->info->_isVariableInfoSet();
        return variableA && variableB && variableA == variableB;
      }
      case L::Kind::functorComponent: {
        auto* componentA = a->as<L::functorComponent>();
        auto* componentB = b->as<L::functorComponent>();
        if (componentA->index != componentB->index) return false;
        auto* declarationA = componentA->functor->info->_tryGetMemberDeclaration();
        auto* declarationB = componentB->functor->info->_tryGetMemberDeclaration();
        if (!declarationA || !declarationB || !eTree::equalValues(declarationA, declarationB)) return false;
        a = componentA->base;
        b = componentB->base;
        continue;
      }
    }
    return false;
  }
}

uint32_t locationDepth(const eLocation* location) {
  uint32_t depth = 0;
  while (auto* component = location->as<eLocation::functorComponent>()) {
    ++depth;
    location = component->base;
  }
  return depth;
}

}  // namespace zrk::compiler::eTools
