// The information object of a scope expression (scopeApplication): its
// cursor, and the scope it denotes once semantic analysis links it (the
// scope objects add that part).
#pragma once

#include "compiler/eTree/eBaseInfo.h"

namespace zrk::compiler {

class eScopeInfo : public eBaseInfo {
 public:
  using eBaseInfo::eBaseInfo;
  static eScopeInfo* _new(eTreeContext& ctx, const syntax::cursor& c) { return ctx.create<eScopeInfo>(ctx, c); }
};

}  // namespace zrk::compiler
