// The information of a call (termApplication): the term information plus
// the flow pattern chosen for the call, the last-call optimization and two
// flags of code generation and debugging.
#pragma once

#include <optional>

#include "compiler/eTree/ClauseInfo/eTermInfo.h"

namespace zrk::compiler {

enum class lastCallOptimizationMode : uint8_t { finalCall = 1, tailCall };

class eApplicationInfo : public eTermInfo {
 public:
  // No flow pattern, no last-call mode, flags false.
  using eTermInfo::eTermInfo;

  static eApplicationInfo* _new(eTreeContext& ctx, const syntax::cursor& c);
  static eApplicationInfo* _new(eTreeContext& ctx, const syntax::cursor& c, const eTypeExpression* type,
                                const eTypeExpression* contextType);
  // The term-information copy (with or without types), then the call's own
  // data (set_eApplicationInfo).
  static eApplicationInfo* _new_info(eTreeContext& ctx, const eApplicationInfo& source);
  static eApplicationInfo* _copyWithoutTypeInfo(eTreeContext& ctx, const eApplicationInfo& source);

  // Records the flow pattern, replacing any earlier one.
  void setFlowPattern(const eFlowPattern* pattern) { flowPattern_ = pattern; }
  // Null when none is recorded.
  const eFlowPattern* _tryGetFlowPattern() const { return flowPattern_; }
  // Raises "Flowpattern is not set" when none is recorded.
  const eFlowPattern* _getFlowPattern() const;
  // Copies this object's call data into the target: the flag, the flow
  // pattern and the last-call mode when present, the debug flag.
  void set_eApplicationInfo(eApplicationInfo& target) const;
  bool gen_IsCalculated() const { return gen_IsCalculated_; }
  void gen_IsCalculated(bool value) { gen_IsCalculated_ = value; }
  std::optional<lastCallOptimizationMode> _tryGetLastCallOptimizationMode() const { return lastCallMode_; }
  // Records the mode, replacing any earlier one.
  void setLastCallOptimizationMode(lastCallOptimizationMode mode) { lastCallMode_ = mode; }
  void gen_RemoveLastCallOptimizationMode() { lastCallMode_.reset(); }
  bool deb_SkipCursorOnCall() const { return deb_SkipCursorOnCall_; }
  void deb_SkipCursorOnCall(bool value) { deb_SkipCursorOnCall_ = value; }

 private:
  const eFlowPattern* flowPattern_ = nullptr;
  bool gen_IsCalculated_ = false;
  std::optional<lastCallOptimizationMode> lastCallMode_;
  bool deb_SkipCursorOnCall_ = false;
};

}  // namespace zrk::compiler
