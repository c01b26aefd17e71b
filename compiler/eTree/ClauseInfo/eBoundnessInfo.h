// The information of a boundness test (boundnessOperation): whether the
// test succeeds for a free variable (free(X)) or a bound one (bound(X)).
#pragma once

#include "compiler/eTree/eBaseInfo.h"

namespace zrk::compiler {

class eBoundnessInfo : public eBaseInfo {
 public:
  eBoundnessInfo(eTreeContext& ctx, const syntax::cursor& c, bool isFree) : eBaseInfo(ctx, c), isFree_(isFree) {}

  static eBoundnessInfo* _new_free(eTreeContext& ctx, const syntax::cursor& c) {
    return ctx.create<eBoundnessInfo>(ctx, c, true);
  }
  static eBoundnessInfo* _new_bound(eTreeContext& ctx, const syntax::cursor& c) {
    return ctx.create<eBoundnessInfo>(ctx, c, false);
  }
  // The same test at the source's cursor.
  static eBoundnessInfo* _new_info(eTreeContext& ctx, const eBoundnessInfo& source) {
    return ctx.create<eBoundnessInfo>(ctx, source.getCursor(), source.isFree());
  }

  bool isFree() const { return isFree_; }

 private:
  bool isFree_;
};

}  // namespace zrk::compiler
