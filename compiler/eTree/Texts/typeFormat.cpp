#include "compiler/eTree/Texts/typeFormat.h"

#include "compiler/Support/eTreePP_noBox.h"
#include "compiler/eTree/TypeInfo/eArrowTypeInfo.h"
#include "compiler/eTree/TypeInfo/eTypeMetaVariableInfo.h"
#include "compiler/eTree/TypeTools/inlineTypes.h"
#include "foundation/format.h"

namespace zrk::compiler::eTypeTools {

const eTypeExpression* _getEffectiveType(const eTypeExpression* type) {
  for (;;) {
    if (auto* formal = type->as<eTypeExpression::formallyNamedType>())
      type = formal->type;
    else if (auto* box = type->as<eTypeExpression::boxType>())
      type = box->type;
    else if (auto* meta = type->as<eTypeExpression::typeMetaVariable>(); meta && meta->info->_tryGetType())
      type = meta->info->_tryGetType();
    else
      return type;
  }
}

std::u16string _format(const eTypeExpression* type) {
  const eTypeExpression* effective = _getEffectiveType(type);
  if (auto inlined = tryGetInlinedTypeInfo(effective)) {
    std::u16string element = eTreePP_noBox::_format_eTypeExpression(inlined->element);
    if (inlineTypeMustHaveExplicitSize(inlined->element)) return zrk::format(u"%s [inline(%u)]", element, inlined->size);
    return element + u" [inline]";
  }
  std::u16string text = eTreePP_noBox::_format_eTypeExpression(effective);
  if (auto* arrow = effective->as<eTypeExpression::arrowType>(); arrow && arrow->info->hasImplicitProgramPointArgument())
    text += u" [programpoint])";
  return text;
}

}  // namespace zrk::compiler::eTypeTools
