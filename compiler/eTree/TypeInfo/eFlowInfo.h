// The information objects of flows: eFlowInfo heads one input or output
// flow, eAnyflowInfo the pattern anyflow. Here their cursors; the flow
// information adds the anyflow instances.
#pragma once

#include "compiler/eTree/eBaseInfo.h"

namespace zrk::compiler {

class eFlowInfo : public eBaseInfo {
 public:
  using eBaseInfo::eBaseInfo;
  static eFlowInfo* _new(eTreeContext& ctx, const syntax::cursor& c) { return ctx.create<eFlowInfo>(ctx, c); }
};

class eAnyflowInfo : public eBaseInfo {
 public:
  using eBaseInfo::eBaseInfo;
  static eAnyflowInfo* _new(eTreeContext& ctx, const syntax::cursor& c) { return ctx.create<eAnyflowInfo>(ctx, c); }
};

}  // namespace zrk::compiler
