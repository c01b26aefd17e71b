// Names the compiler knows without a declaration.
#pragma once

#include "compiler/api/symbol.h"

namespace zrk::embeddedNames {

// Succeeds when name is the symbol "object", the one predefined interface.
bool isNameOfPredefinedInterface(Symbol name);

}  // namespace zrk::embeddedNames
