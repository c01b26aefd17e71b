// The identity objects of the semantic tree: information objects, argument
// type lists, meta-variable records, term references, substitutions. Each
// knows the context of its run and carries its creation serial, which
// orders and keys identity objects (addresses never do) and names them in
// the tree's text form ("<17>").
#pragma once

#include <cstdint>

#include "compiler/eTree/eTreeContext.h"

namespace zrk::compiler {

class eObject {
 public:
  eObject(const eObject&) = delete;
  eObject& operator=(const eObject&) = delete;

  eTreeContext& context() const { return *ctx_; }
  uint64_t serial() const { return serial_; }

 protected:
  explicit eObject(eTreeContext& ctx) : ctx_(&ctx), serial_(ctx.nextSerial()) {}

 private:
  eTreeContext* ctx_;
  uint64_t serial_;
};

}  // namespace zrk::compiler
