// What the member translations share besides their entries.
#pragma once

#include "compiler/eTree/Scope/eScopeSupport/eScopeSupport.h"
#include "compiler/y2eTranslator/Terms/y2eTerms.h"

namespace zrk::compiler::y2eTranslator {

// The scope object the translation fills: every scope it makes is one.
inline eScopeSupport& scopeObject(eScope& scope) { return dynamic_cast<eScopeSupport&>(scope); }

}  // namespace zrk::compiler::y2eTranslator
