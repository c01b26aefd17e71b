// The declaration information of a functor, as far as the domain
// information and the attributes read it: the size in bytes of its terms,
// which the term layout computes (0 until then).
#pragma once

#include <cstdint>

#include "compiler/eTree/DeclInfo/eMemberInfo.h"

namespace zrk::compiler {

class eFunctorInfo : public eMemberInfo {
 public:
  using eMemberInfo::eMemberInfo;
  static eFunctorInfo* _new(eTreeContext& ctx, const syntax::cursor& c, int32_t arity, Symbol name,
                            std::u16string_view originalName, eScope& ownScope, const eTypeExpression* type,
                            eMemberKind memberKind) {
    return ctx.create<eFunctorInfo>(ctx, c, arity, name, originalName, ownScope, type, memberKind);
  }

  uint32_t sizeInBytes() const { return sizeInBytes_; }
  void sizeInBytes(uint32_t value) { sizeInBytes_ = value; }

 private:
  uint32_t sizeInBytes_ = 0;
};

}  // namespace zrk::compiler
