// The information of type variables: eTypeVariableInfo heads a named one
// (with a used flag and the error flag), eAnonymousTypeVariableInfo an
// anonymous one, numbered 1, 2, 3 ... within each predicate or constructor
// declaration (the translation resets the numbering as it starts one).
#pragma once

#include <cstdint>

#include "compiler/eTree/eBaseInfo.h"

namespace zrk::compiler {

class eTypeVariableInfo : public eValidityInfo {
 public:
  using eValidityInfo::eValidityInfo;

  static eTypeVariableInfo* _new(eTreeContext& ctx, const syntax::cursor& c) {
    return ctx.create<eTypeVariableInfo>(ctx, c);
  }
  // The other's cursor only: not used, no error.
  static eTypeVariableInfo* _new_info(eTreeContext& ctx, const eTypeVariableInfo& other) {
    return _new(ctx, other.getCursor());
  }

  bool isUsed() const { return isUsed_; }
  void isUsed(bool value) { isUsed_ = value; }

 private:
  bool isUsed_ = false;
};

class eAnonymousTypeVariableInfo : public eBaseInfo {
 public:
  eAnonymousTypeVariableInfo(eTreeContext& ctx, const syntax::cursor& c, uint32_t number)
      : eBaseInfo(ctx, c), sequenceNumber_(number) {}

  // Takes the next number of the run's numbering.
  static eAnonymousTypeVariableInfo* _new(eTreeContext& ctx, const syntax::cursor& c) {
    return ctx.create<eAnonymousTypeVariableInfo>(ctx, c, ctx.nextAnonymousTypeVariableNumber());
  }
  // The other's cursor and number; uses up no number.
  static eAnonymousTypeVariableInfo* _new_info(eTreeContext& ctx, const eAnonymousTypeVariableInfo& other) {
    return ctx.create<eAnonymousTypeVariableInfo>(ctx, other.getCursor(), other._getSequenceNumber());
  }
  // The numbering starts again at 1.
  static void resetCount(eTreeContext& ctx) { ctx.resetAnonymousTypeVariableCount(); }

  uint32_t _getSequenceNumber() const { return sequenceNumber_; }

 private:
  uint32_t sequenceNumber_;
};

}  // namespace zrk::compiler
