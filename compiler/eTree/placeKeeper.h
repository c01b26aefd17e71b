// Where a value lives while code is generated, and its counts: the base of
// a variable's shared information, and of the data places of facts. The
// least the tree needs before the machine-code layer takes this type over:
// the place (a stack slot, a register, an XMM register, or a symbol and
// offset in memory), the use and assignment counts, the code offset where
// the value stops being visible and a reduced constant value.
#pragma once

#include <cstdint>
#include <optional>
#include <variant>

#include "compiler/eTree/DeclInfo/referedEntity.h"

namespace zrk::compiler {

class placeKeeper {
 public:
  // A register or stack slot number; -1 when none.
  using positiveOptional = int32_t;
  struct stack {
    positiveOptional base;
    int32_t offset;
  };
  struct register_ {
    positiveOptional number;
  };
  struct xmmregister {
    positiveOptional number;
  };
  struct memory {
    referedEntity* symbol;
    int32_t offset;
  };
  using place = std::variant<stack, register_, xmmregister, memory>;

  // No place yet.
  placeKeeper() = default;
  explicit placeKeeper(place at) : place_(at) {}
  virtual ~placeKeeper() = default;

  static placeKeeper* _new_place(eTreeContext& ctx, place at) { return ctx.create<placeKeeper>(at); }

  virtual void setPlace(place at) { place_ = at; }
  // The place; reading it while unset raises the run time's error of a
  // single fact without value (329).
  const place& getPlace() const;
  const place* _tryGetPlace() const { return place_ ? &*place_ : nullptr; }
  void gen_SetRegisterPlace(positiveOptional number) { setPlace(register_{number}); }
  void gen_SetEndVisibilityPC(uint32_t byteOffset) { endVisibilityPC_ = byteOffset; }
  std::optional<uint32_t> _tryGetEndVisibilityPC() const { return endVisibilityPC_; }
  uint32_t useCount() const { return useCount_; }
  void useCount(uint32_t value) { useCount_ = value; }
  uint32_t assignCount() const { return assignCount_; }
  void assignCount(uint32_t value) { assignCount_ = value; }
  std::optional<int64_t> reducedConstantValue() const { return reducedConstantValue_; }
  void reducedConstantValue(std::optional<int64_t> value) { reducedConstantValue_ = value; }

 private:
  std::optional<place> place_;
  std::optional<uint32_t> endVisibilityPC_;
  uint32_t useCount_ = 0;
  uint32_t assignCount_ = 0;
  std::optional<int64_t> reducedConstantValue_;
};

}  // namespace zrk::compiler
