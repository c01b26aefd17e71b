#include "compiler/eTree/TypeTools/pointerArguments.h"

#include "compiler/compiler/compilerState.h"
#include "compiler/eTree/TypeTools/inlineTypes.h"
#include "compiler/eTree/TypeTools/typeClassification.h"
#include "compiler/eTree/TypeTools/typeSizes.h"

namespace zrk::compiler::eTypeTools {

bool isFunctorArgumentTreatedAsPointer(eTreeContext& ctx, const eTypeExpression* type, bool isBoxingRequired) {
  if (tryGetInlinedTypeInfo(type)) return false;
  if (!is_TypeRepresentedByValue(type) || is_PointerType(type) || _tryGetInterface_eTypeExpression(ctx, type) ||
      is_ArrowType(type))
    return true;
  return isBoxingRequired && typeCanBeBoxed(ctx, type);
}

bool typeCanBeBoxed(eTreeContext& ctx, const eTypeExpression* type) {
  return ctx.state().isTargetMachine_X86() && typeCanBeBoxed_x86(ctx, type);
}

bool typeCanBeBoxed_x86(eTreeContext& ctx, const eTypeExpression* type) {
  if (is_BoxedType(type)) return true;
  if (tryGetInlinedTypeInfo(type)) return false;
  return is_TypeRepresentedByValue(type) && _getTypeSize_InMemory(ctx, type) > 4;
}

}  // namespace zrk::compiler::eTypeTools
