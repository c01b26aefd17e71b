// STAND-INS for what terms need of translator parts not built yet: binary
// inclusions (no term).
// Each goes when its part is built.
#include "compiler/eTree/Scope/eScopeInfo.h"
#include "compiler/y2eTranslator/Terms/termsSupport.h"

namespace zrk::compiler::y2eTranslator {

using eTree::make;

const eTerm* loadBinary(translation&, const syntax::cursor*, const yTree::yTerm*) { return eTree::noTerm(); }

}  // namespace zrk::compiler::y2eTranslator
