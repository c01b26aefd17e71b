// The information object of a clause: its cursor and error flag; the
// clause information adds the member declaration, variables, clones and
// local subroutines.
#pragma once

#include "compiler/eTree/eBaseInfo.h"

namespace zrk::compiler {

class eClauseInfo : public eValidityInfo {
 public:
  using eValidityInfo::eValidityInfo;
  static eClauseInfo* _new(eTreeContext& ctx, const syntax::cursor& c) { return ctx.create<eClauseInfo>(ctx, c); }
};

}  // namespace zrk::compiler
