// STAND-INS for what terms need of translator parts not built yet: type
// expressions standing as terms (no type).
// Each goes when its part is built.
#include "compiler/eTree/Scope/eScopeInfo.h"
#include "compiler/y2eTranslator/Terms/termsSupport.h"

namespace zrk::compiler::y2eTranslator {

using eTree::make;

const eTypeExpression* translateTypeExpression(translation&, const yTree::yTypeExpression*) {
  return eTree::noTypeExpression();
}

}  // namespace zrk::compiler::y2eTranslator
