#include "compiler/eTree/eBaseInfo.h"

#include "compiler/Support/messageMgr.h"
#include "compiler/api/basicTypes.h"

namespace zrk::compiler {

eBaseInfo::eBaseInfo(eTreeContext& ctx, const syntax::cursor& c)
    : eObject(ctx), cursor_(ctx.overrideCursor() ? *ctx.overrideCursor() : ctx.keepCursor(c)) {}

eBaseInfo::eBaseInfo(eTreeContext& ctx, predefinedTag)
    : eObject(ctx), cursor_(*basicTypes::_createPredefinedCursor()) {}

eBaseInfo* eBaseInfo::_new(eTreeContext& ctx, const syntax::cursor& c) { return ctx.create<eBaseInfo>(ctx, c); }

eBaseInfo* eBaseInfo::_new_info(eTreeContext& ctx, const eBaseInfo& other) { return _new(ctx, other.getCursor()); }

eBaseInfo* eBaseInfo::getPredefined(eTreeContext& ctx) {
  eBaseInfo*& predefined = ctx.predefinedInfo();
  if (!predefined) predefined = ctx.create<eBaseInfo>(ctx, predefinedTag{});
  return predefined;
}

eValidityInfo* eValidityInfo::_new(eTreeContext& ctx, const syntax::cursor& c) {
  return ctx.create<eValidityInfo>(ctx, c);
}

eValidityInfo* eValidityInfo::_new_info(eTreeContext& ctx, const eBaseInfo& other) {
  return _new(ctx, other.getCursor());
}

void eValidityInfo::errorAndContinue(const syntax::cursor& at, const Message& message) {
  errorFlag(true);
  context().messages().errorAndContinue(at.where, message);
}

}  // namespace zrk::compiler
