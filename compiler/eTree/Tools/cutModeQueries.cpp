#include "compiler/eTree/Tools/cutModeQueries.h"

#include "compiler/eTree/ClauseInfo/eTermInfo.h"
#include "compiler/eTree/Tools/termAccessors.h"
#include "compiler/eTree/sourceCursors.h"

namespace zrk::compiler::eTools {

cutMode::mode modeAnalysisStandIn(const eTerm* term) {
  syntax::cursor at = getCursor_eTerm(term);
  return {at, at, at, at, at};
}

cutMode::mode getCutMode_eTerm(const eTerm* term) {
  if (auto* info = tryGetTermInfo(term))
    if (auto* mode = info->_tryGetCutMode()) return *mode;
  return modeAnalysisStandIn(term);
}

bool canLeaveBackTrackPoint_cutMode(const cutMode::mode& mode) { return mode.backtrack.has_value(); }

bool canLeaveBackTrackPoint_eTerm(const eTerm* term) { return canLeaveBackTrackPoint_cutMode(getCutMode_eTerm(term)); }

bool canFail_cutMode(const cutMode::mode& mode) { return mode.failPreCut || mode.failPostCut; }

bool canFail_eTerm(const eTerm* term) { return canFail_cutMode(getCutMode_eTerm(term)); }

bool canSucceed_cutMode(const cutMode::mode& mode) { return mode.succeedPreCut || mode.succeedPostCut; }

bool canSucceedAfterCut_eTerm(const eTerm* term) { return getCutMode_eTerm(term).succeedPostCut.has_value(); }

bool isTermErroneous(const eTerm* term) {
  auto mode = getCutMode_eTerm(term);
  return !canFail_cutMode(mode) && !canSucceed_cutMode(mode) && !canLeaveBackTrackPoint_cutMode(mode);
}

}  // namespace zrk::compiler::eTools
