// The translation's side of conditional compilation: a conditional unit
// met among the units of a file or branch, and a conditional block met
// among the sections of a scope, are stored with their condition
// translated; neither branch is translated now (conditionalBlocksStorage.h
// translates one when its condition is decided).
#pragma once

#include "compiler/y2eTranslator/Conditional/conditionalBlock.h"
#include "compiler/y2eTranslator/y2eTranslator.h"

namespace zrk::compiler::y2eTranslator {

// Stores the unit with the namespace in force and the first significant
// unit of those that follow it.
void translateConditionalUnit(y2eRun& r, const yTree::yUnit::conditionalUnit* unit,
                              List<const yTree::yUnit*> following);
// A formula is translated as a term; an #export directive keeps its scopes
// as written. Any other directive is c161 ("directive #export") at it and
// the condition becomes a fail term there, which the evaluation refuses
// (c204) when the unit is tried.
conditionalBlocksStorage::eConditionalUnitExpression translateConditionalUnitExpression(
    y2eRun& r, const yTree::yConditionalUnitExpression* condition);
// The first unit that is not a directive other than #include; none when
// there is none.
nextSignificantUnit getNextSignificantUnit(List<const yTree::yUnit*> units);
// Stores the block of the scope with its condition translated.
void addConditionalBlock(y2eRun& r, const yTree::ySection::conditionalBlock* block, eScopeSupport& scope);

}  // namespace zrk::compiler::y2eTranslator
