// The type parameters of declared names.
#include "compiler/y2eTranslator/Types/y2eTypes.h"

namespace zrk::compiler::y2eTranslator {

typeVariables translateTypeVariableList(translation&, List<const yTree::yTypeExpression*>) { return {{}, {}, 0}; }

}  // namespace zrk::compiler::y2eTranslator
