#include "compiler/eTree/DebugInfo/eAddressRange.h"

#include "compiler/eTree/runTimeErrors.h"

namespace zrk::compiler {

eAddressRange::eAddressRange(eTreeContext& ctx, std::u16string_view purpose)
    : eObject(ctx), purpose_(ctx.keepText(purpose)) {}

void eAddressRange::set(uint32_t offset, startOrEndKind kind) {
  switch (kind) {
    case startOrEndKind::startKind:
      if (isOpenedCurrentCodeInterval()) {
        if (offset == 0) runTimeErrors::raiseIntegralOverflow();
        addCodeInterval({currentStart_, offset - 1});
      }
      currentStart_ = offset;
      return;
    case startOrEndKind::endKind:
      if (isOpenedCurrentCodeInterval()) {
        addCodeInterval({currentStart_, offset});
        currentStart_ = noOpenInterval;
      } else if (!intervals_.empty()) {
        intervals_.front().end = offset;
      }
      return;
    case startOrEndKind::preliminaryEndKind:
      preliminaryEndOffset_ = offset;
      return;
    case startOrEndKind::localSubroutinesStartKind:
      localSubroutinesStartOffset_ = offset;
      return;
  }
}

std::optional<eAddressRange::codeInterval> eAddressRange::_tryGetLastCodeInterval() const {
  if (isOpenedCurrentCodeInterval() || intervals_.empty()) return std::nullopt;
  return intervals_.front();
}

void eAddressRange::addCodeInterval(codeInterval interval) { intervals_.insert(intervals_.begin(), interval); }

std::optional<eAddressRange::codeInterval> eAddressRange::_tryRemoveLastCodeInterval() {
  if (intervals_.empty()) return std::nullopt;
  codeInterval newest = intervals_.front();
  intervals_.erase(intervals_.begin());
  return newest;
}

void eAddressRange::updateVariableCodeIntervals(codeInterval clause, std::optional<bool> headFlag,
                                                std::optional<uint32_t> endOfVisibility) {
  if (endOfVisibility) updateIfEndVisibilityPC(*endOfVisibility, clause);
  if (headFlag) return updateOrSetCodeIntervalForHeadVariable(clause, *headFlag);
  if (endOfVisibility) return;
  if (!intervals_.empty() && !isOpenedCurrentCodeInterval()) return;
  if (isOpenedCurrentCodeInterval()) return set(clause.end, startOrEndKind::endKind);
  addCodeInterval(clause);
}

void eAddressRange::updateIfEndVisibilityPC(uint32_t endOfVisibility, codeInterval clause) {
  addCodeInterval(_mk_IntervalForUpdateIfEndVisibilityPC(endOfVisibility, clause));
}

eAddressRange::codeInterval eAddressRange::_mk_IntervalForUpdateIfEndVisibilityPC(uint32_t endOfVisibility,
                                                                                  codeInterval clause) {
  if (auto newest = _tryRemoveLastCodeInterval()) return {newest->start, endOfVisibility};
  if (isOpenedCurrentCodeInterval()) return {currentStart_, endOfVisibility};
  return {clause.start, endOfVisibility};
}

void eAddressRange::updateOrSetCodeIntervalForHeadVariable(codeInterval clause, bool headFlag) {
  bool open = isOpenedCurrentCodeInterval();
  uint32_t openStart = currentStart_;
  currentStart_ = noOpenInterval;
  if (intervals_.empty()) return addCodeInterval(clause);
  if (open) addCodeInterval({openStart, clause.end});
  updateFirstInterval(clause.start, headFlag);
}

void eAddressRange::updateFirstInterval(uint32_t clauseStart, bool headFlag) {
  codeInterval oldest = intervals_.back();
  if (headFlag && clauseStart < oldest.start)
    intervals_.push_back({clauseStart, oldest.start});
  else
    intervals_.back().start = clauseStart;
}

}  // namespace zrk::compiler
