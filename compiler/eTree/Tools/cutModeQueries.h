// Determinism questions over a term's cut mode: can it fail, succeed
// (after a cut), leave a backtrack point, or none of these (it can only
// raise). The mode is the one cached in the term's information.
//
// Until the mode analysis exists, a term without a cached mode gets the
// answer of modeAnalysisStandIn: the most general mode (it can fail and
// succeed before and after a cut and leave a backtrack point), which is
// never cached, so the real analysis will compute its own.
#pragma once

#include "compiler/eTree/cutMode.h"
#include "compiler/eTree/eTree.h"

namespace zrk::compiler::eTools {

// The most general cut mode, every outcome at the term's cursor.
cutMode::mode modeAnalysisStandIn(const eTerm* term);

// The cached mode of the term's information, else the mode analysis's.
cutMode::mode getCutMode_eTerm(const eTerm* term);
bool canLeaveBackTrackPoint_cutMode(const cutMode::mode& mode);
bool canLeaveBackTrackPoint_eTerm(const eTerm* term);
bool canFail_cutMode(const cutMode::mode& mode);
bool canFail_eTerm(const eTerm* term);
bool canSucceed_cutMode(const cutMode::mode& mode);
bool canSucceedAfterCut_eTerm(const eTerm* term);
// No outcome is possible: the term can only raise.
bool isTermErroneous(const eTerm* term);

}  // namespace zrk::compiler::eTools
