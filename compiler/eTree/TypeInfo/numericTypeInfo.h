// The information of the numeric type expressions: integralType carries an
// eIntegralTypeInfo (whether its size depends on the target platform),
// floatType an eFloatTypeInfo (its size in bytes, 8 until set).
#pragma once

#include <cstdint>

#include "compiler/eTree/eBaseInfo.h"

namespace zrk::compiler {

class eIntegralTypeInfo : public eBaseInfo {
 public:
  using eBaseInfo::eBaseInfo;

  static eIntegralTypeInfo* _new(eTreeContext& ctx, const syntax::cursor& c) {
    return ctx.create<eIntegralTypeInfo>(ctx, c);
  }

  bool isPlatformDependent() const { return isPlatformDependent_; }
  void isPlatformDependent(bool value) { isPlatformDependent_ = value; }

 private:
  bool isPlatformDependent_ = false;
};

class eFloatTypeInfo : public eBaseInfo {
 public:
  using eBaseInfo::eBaseInfo;

  static eFloatTypeInfo* _new(eTreeContext& ctx, const syntax::cursor& c) { return ctx.create<eFloatTypeInfo>(ctx, c); }

  uint32_t sizeInBytes() const { return sizeInBytes_; }
  void sizeInBytes(uint32_t value) { sizeInBytes_ = value; }

 private:
  uint32_t sizeInBytes_ = 8;
};

}  // namespace zrk::compiler
