#include "compiler/eTree/ClauseInfo/eApplicationInfo.h"

namespace zrk::compiler {

eApplicationInfo* eApplicationInfo::_new(eTreeContext& ctx, const syntax::cursor& c) {
  return ctx.create<eApplicationInfo>(ctx, c);
}

eApplicationInfo* eApplicationInfo::_new(eTreeContext& ctx, const syntax::cursor& c, const eTypeExpression* type,
                                         const eTypeExpression* contextType) {
  return makeTyped<eApplicationInfo>(ctx, c, type, contextType);
}

eApplicationInfo* eApplicationInfo::_new_info(eTreeContext& ctx, const eApplicationInfo& source) {
  auto* info = makeCopy<eApplicationInfo>(ctx, source, true);
  source.set_eApplicationInfo(*info);
  return info;
}

eApplicationInfo* eApplicationInfo::_copyWithoutTypeInfo(eTreeContext& ctx, const eApplicationInfo& source) {
  auto* info = makeCopy<eApplicationInfo>(ctx, source, false);
  source.set_eApplicationInfo(*info);
  return info;
}

const eFlowPattern* eApplicationInfo::_getFlowPattern() const {
  if (!flowPattern_) context().internalError(getCursor().where, u"Flowpattern is not set");
  return flowPattern_;
}

void eApplicationInfo::set_eApplicationInfo(eApplicationInfo& target) const {
  target.gen_IsCalculated(gen_IsCalculated());
  if (flowPattern_) target.setFlowPattern(flowPattern_);
  if (lastCallMode_) target.setLastCallOptimizationMode(*lastCallMode_);
  target.deb_SkipCursorOnCall(deb_SkipCursorOnCall());
}

}  // namespace zrk::compiler
