#include "compiler/eTree/memberTypeTools.h"

#include "compiler/eTree/DeclInfo/eMemberInfo.h"
#include "compiler/eTree/TypeInfo/eArrowTypeInfo.h"
#include "compiler/eTree/eTypeExpressionList.h"
#include "compiler/eTree/treeAccessors.h"

namespace zrk::compiler::eTools {

const eTypeExpression* getMemberNormalizedType(const eMemberDeclaration* member) {
  return getMemberInfo(member)->_getMayBeNormalizedType();
}

uint32_t getActualArgumentNumber(uint32_t argumentNumber, const eTypeExpression* type) {
  auto* arrow = type->as<eTypeExpression::arrowType>();
  if (!arrow) return argumentNumber;
  uint32_t number = argumentNumber + (arrow->info->isSpeciallyHandledTypeWithProgramPoint() ? 1 : 0);
  auto current = static_cast<int64_t>(arrow->arguments->_getListOrEmpty().size());
  return static_cast<uint32_t>(number + current - arrow->info->originalArity());
}

bool isForeignLanguage(CallingConvention convention) {
  switch (convention) {
    case CallingConvention::cc_c:
    case CallingConvention::cc_stdcall:
    case CallingConvention::cc_fastcall:
    case CallingConvention::cc_thiscall: return true;
    default: return false;
  }
}

bool isStructureByValueX64(uint32_t size) { return size == 1 || size == 2 || size == 4 || size == 8; }

}  // namespace zrk::compiler::eTools
