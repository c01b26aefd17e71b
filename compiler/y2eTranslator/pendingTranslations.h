// STAND-INS for the parts of phase 3 that are not built yet. Each one is
// called where the walk reaches its construct and translates it to nothing
// (or to the harmless value named), so the walk, the messages of the parts
// that are built and the unit's scopes stay as they will be. Each goes
// when its part is built.
#pragma once

#include "compiler/y2eTranslator/y2eTranslator.h"

namespace zrk::compiler::y2eTranslator::pending {


// Conditional blocks inside a scope: kept for later, not translated.
void addConditionalBlock(y2eRun& r, const yTree::ySection::conditionalBlock* block, eScope& scope);

// Conditional units: kept for later, not translated.
void translateConditionalUnit(y2eRun& r, const yTree::yUnit::conditionalUnit* unit,
                              List<const yTree::yUnit*> following);

}  // namespace zrk::compiler::y2eTranslator::pending
