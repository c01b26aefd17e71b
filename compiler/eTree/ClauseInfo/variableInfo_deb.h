// The debug information of one clause variable, as far as the tree sets it
// yet: the variable's name, its stack-frame offset and the user clause of a
// merged family it came from. The code ranges, functor-component links and
// deleted values come with the debug-information writer.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "compiler/eTree/eObject.h"

namespace zrk::compiler {

class variableInfo_deb : public eObject {
 public:
  variableInfo_deb(eTreeContext& ctx, std::u16string_view name) : eObject(ctx), purpose_(ctx.keepText(name)) {}
  static variableInfo_deb* _new(eTreeContext& ctx, std::u16string_view name) {
    return ctx.create<variableInfo_deb>(ctx, name);
  }

  // The variable's name.
  std::u16string_view purpose() const { return purpose_; }
  std::optional<int32_t> stackOffset() const { return stackOffset_; }
  void stackOffset(std::optional<int32_t> value) { stackOffset_ = value; }
  // 0 unless the variable came from a later clause of a merged family.
  uint32_t ownUserClauseIndex() const { return ownUserClauseIndex_; }
  void ownUserClauseIndex(uint32_t value) { ownUserClauseIndex_ = value; }

 private:
  std::u16string_view purpose_;
  std::optional<int32_t> stackOffset_;
  uint32_t ownUserClauseIndex_ = 0;
};

}  // namespace zrk::compiler
