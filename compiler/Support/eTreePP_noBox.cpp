#include "compiler/Support/eTreePP_noBox.h"

namespace zrk::compiler {

void eTreePP_noBox::pp_boxType(const eTypeExpression* type) { pp_eTypeExpression(type); }

std::u16string eTreePP_noBox::_format_eTypeExpression(const eTypeExpression* type) {
  std::u16string text;
  eTreePP_noBox printer([&text](std::u16string_view piece) { text += piece; });
  printer.pp_eTypeExpression(type);
  printer.flush();
  return text;
}

}  // namespace zrk::compiler
