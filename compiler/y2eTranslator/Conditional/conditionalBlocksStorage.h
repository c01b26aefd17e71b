// Conditional compilation: the storage of conditional units and blocks and
// their translation once their conditions are decided.
//
// The translation stores every conditional unit and block it meets
// (conditionalUnits.h) instead of translating a branch: a condition may
// name what later files or other conditional code declare. When no file is
// waiting, the driver calls y2eTranslateOneBlock_det again and again; each
// call translates the chosen branch of the first waiting block whose
// condition is decided, and the driver compiles the files that branch
// included before it calls again. A call that decides nothing reports the
// look-up errors of its attempts (c229, c218) and fails: phase 3 is done.
//
// Blocks met while a branch is translated are tried first at the next call
// (before those that were waiting). The state is the translator's
// (y2eTranslatorState::cbs_db); cleanup empties it when a main file's
// compilation ends.
#pragma once

#include "compiler/eTree/Calculate/primitiveCalculate.h"
#include "compiler/y2eTranslator/Conditional/conditionalBlock.h"
#include "compiler/y2eTranslator/y2eTranslator.h"

namespace zrk::compiler {

class Compilation;

namespace conditionalBlocksStorage {

// --- Storing (the translation of a file or of a branch) ---

// A conditional unit or block is stored; it is tried at the next call of
// y2eTranslateOneBlock_det, before the blocks waiting now. The syntax tree
// the driver holds, if any, is kept with the blocks from then on.
void addConditionalUnit(Compilation& c, external block);
void addConditionalBlock(Compilation& c, internal block);

// --- The driver's entries ---

// Translates the chosen branch of the first waiting block whose condition
// is a truth value (true). Blocks whose condition fails for good are
// dropped on the way (a value: c503; a failed evaluation reported its own
// error). False when no block is decided, after reporting the pending
// look-up errors of this call's attempts if blocks remain.
bool y2eTranslateOneBlock_det(Compilation& c, unit::eCompilationUnit& unit);
// Every stored block and kept syntax tree goes.
void cleanup(Compilation& c);

// --- Steps ---

// The condition of the block evaluated: in the holding scope for an
// internal block, in the unit for a formula, by the unit's export list
// for an #export condition.
primitiveCalculateResult primitiveCalculate(::zrk::compiler::primitiveCalculate& evaluator, unit::eCompilationUnit& unit,
                                            const conditionalBlock& block);
// The cursor of the condition: of its term, or of the #export directive.
syntax::cursor getCursor_conditionalBlock(const conditionalBlock& block);
// Every scope is in the unit's export list (true for none).
bool ifAllClassesAreExported(unit::eCompilationUnit& unit, List<const eScopeExpr*> scopes);

}  // namespace conditionalBlocksStorage
}  // namespace zrk::compiler
