// STAND-INS for the parts of phase 3 that are not built yet. Each one is
// called where the walk reaches its construct and translates it to nothing
// (or to the harmless value named), so the walk, the messages of the parts
// that are built and the unit's scopes stay as they will be. Each goes
// when its part is built.
#pragma once

#include "compiler/y2eTranslator/y2eTranslator.h"

namespace zrk::compiler::y2eTranslator::pending {

// The global class implementation holding the goal's clauses: an
// implementation named as the global class, in the root namespace.
eScope& mk_GlobalClassImplementation(y2eRun& r, const syntax::cursor& at, List<const eClause*> clauses);

// The name-conflict check of a new scope against the unit's scopes: an
// interface or class declaration against the interfaces and class
// declarations, an implementation against the implementations, by name
// symbol and namespace. A conflict is reported (221 with a see-also at
// the other scope) and fails.
bool checkUnitNamesConflict(y2eRun& r, const eScope& scope);

}  // namespace zrk::compiler::y2eTranslator::pending
