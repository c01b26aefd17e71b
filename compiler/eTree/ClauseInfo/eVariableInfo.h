// The per-occurrence information of a location (every eLocation
// alternative is headed by one): its cursor; the variable-occurrence
// information adds the shared variable record, binding states and
// transition.
#pragma once

#include "compiler/eTree/eBaseInfo.h"

namespace zrk::compiler {

class eVariableInfo : public eBaseInfo {
 public:
  using eBaseInfo::eBaseInfo;
  static eVariableInfo* _new(eTreeContext& ctx, const syntax::cursor& c) {
    return ctx.create<eVariableInfo>(ctx, c);
  }
};

}  // namespace zrk::compiler
