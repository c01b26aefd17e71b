// The object-file symbol of a member: named with the member's link name,
// or unnamed (the object file writer gives it a name). Each call of a
// maker gives a new symbol, which is the identity the generated code
// refers to. Only what the declaration information needs; the object
// file writer replaces it.
#pragma once

#include <optional>
#include <string>

#include "compiler/eTree/eObject.h"

namespace zrk::compiler {

class referedEntity : public eObject {
 public:
  referedEntity(eTreeContext& ctx, std::optional<std::u16string> name) : eObject(ctx), name_(std::move(name)) {}

  static referedEntity* _create_named(eTreeContext& ctx, std::u16string name) {
    return ctx.create<referedEntity>(ctx, std::move(name));
  }
  static referedEntity* _create_unnamed(eTreeContext& ctx) { return ctx.create<referedEntity>(ctx, std::nullopt); }

  // Empty for an unnamed symbol.
  const std::optional<std::u16string>& name() const { return name_; }

 private:
  std::optional<std::u16string> name_;
};

}  // namespace zrk::compiler
