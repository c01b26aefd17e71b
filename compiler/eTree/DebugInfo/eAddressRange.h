// The code intervals over which something is present at run time (a
// clause, a variable the debugger shows, a variable registered at a final
// call), as offsets of the code being written. Code generation emits
// markers that name a range and a kind; the translator calls set with the
// current program count when it reaches one. The writer of the browse and
// debug information reads the intervals afterwards and, for variables,
// corrects them against the clause's interval (updateVariableCodeIntervals).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "compiler/eTree/eObject.h"

namespace zrk::compiler {

class eAddressRange : public eObject {
 public:
  struct codeInterval {
    uint32_t start;
    uint32_t end;
    bool operator==(const codeInterval&) const = default;
  };
  enum class startOrEndKind : uint8_t { startKind = 1, endKind, preliminaryEndKind, localSubroutinesStartKind };

  // No interval open, none closed, both marker offsets 0.
  eAddressRange(eTreeContext& ctx, std::u16string_view purpose);
  static eAddressRange* _new(eTreeContext& ctx, std::u16string_view purpose) {
    return ctx.create<eAddressRange>(ctx, purpose);
  }

  // One marker at the offset. A start closes an open interval one byte
  // before it (a start at offset 0 while one is open raises the run time's
  // overflow error) and opens a new one; an end closes the open interval
  // at the offset, or else moves the end of the newest closed one there;
  // the other two kinds record their offset.
  void set(uint32_t offset, startOrEndKind kind);
  // The newest closed interval; nullopt (fails) while an interval is open
  // or none is closed.
  std::optional<codeInterval> _tryGetLastCodeInterval() const;
  // Every closed interval, newest first.
  const std::vector<codeInterval>& getCodeIntervalStartAndEnd_nd() const { return intervals_; }
  // Puts the interval in front (as the newest).
  void addCodeInterval(codeInterval interval);
  // An interval is closed or open.
  bool isAddressInfoPresent() const { return !intervals_.empty() || isOpenedCurrentCodeInterval(); }
  // The correction the writer applies to a variable's range before writing
  // it: the end of visibility, when given, ends the newest interval (or
  // the open one, or the clause's start) there; a head flag, when given,
  // stretches the range to the clause's start (true keeps the oldest
  // interval and adds one from the clause start before it); with neither,
  // an open interval is closed at the clause's end and an empty range
  // becomes the clause interval.
  void updateVariableCodeIntervals(codeInterval clause, std::optional<bool> headFlag,
                                   std::optional<uint32_t> endOfVisibility);
  std::u16string_view purpose() const { return purpose_; }
  uint32_t preliminaryEndOffset() const { return preliminaryEndOffset_; }
  uint32_t localSubroutinesStartOffset() const { return localSubroutinesStartOffset_; }

 private:
  static constexpr uint32_t noOpenInterval = 0xFFFFFFFF;

  bool isOpenedCurrentCodeInterval() const { return currentStart_ != noOpenInterval; }
  std::optional<codeInterval> _tryRemoveLastCodeInterval();
  void updateIfEndVisibilityPC(uint32_t endOfVisibility, codeInterval clause);
  codeInterval _mk_IntervalForUpdateIfEndVisibilityPC(uint32_t endOfVisibility, codeInterval clause);
  void updateOrSetCodeIntervalForHeadVariable(codeInterval clause, bool headFlag);
  void updateFirstInterval(uint32_t clauseStart, bool headFlag);

  uint32_t currentStart_ = noOpenInterval;
  uint32_t preliminaryEndOffset_ = 0;
  uint32_t localSubroutinesStartOffset_ = 0;
  // Newest first.
  std::vector<codeInterval> intervals_;
  std::u16string_view purpose_;
};

}  // namespace zrk::compiler
