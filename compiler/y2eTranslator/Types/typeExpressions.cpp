// Type expressions and type names.
#include "compiler/y2eTranslator/Types/y2eTypes.h"

namespace zrk::compiler::y2eTranslator {

using namespace eTree;

const eTypeExpression* translateTypeExpression(translation&, const yTree::yTypeExpression*) {
  return noTypeExpression();
}

List<const eTypeExpression*> translateTypeExpression_list(translation&, List<const yTree::yTypeExpression*>) {
  return {};
}

const eTypeExpression* translateTypeExpression_placeHolder(translation&, const yTree::yTypeExpression*) {
  return noTypeExpression();
}

}  // namespace zrk::compiler::y2eTranslator
