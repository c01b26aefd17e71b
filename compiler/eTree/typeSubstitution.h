// A type substitution: an object that maps type variables to type
// expressions, as the look-up through generic scopes finds them. The tree
// carries substitutions in declSubst and memberAndTypeInstance records and
// in type-name information; type inference makes the substitutions that
// map something (classes derived from this one). This class itself is the
// empty substitution, one per run (typeSubstitution::null).
#pragma once

#include "compiler/eTree/eObject.h"
#include "compiler/eTree/eTree.h"

namespace zrk::compiler {

class typeSubstitution : public eObject {
 public:
  explicit typeSubstitution(eTreeContext& ctx) : eObject(ctx) {}

  // The shared empty substitution of the run.
  static typeSubstitution* null(eTreeContext& ctx) { return ctx.nullSubstitution(); }

  // The type with the substitution's type variables replaced; the empty
  // substitution returns the type itself.
  virtual const eTypeExpression* _substitute(const eTypeExpression* type) const { return type; }
};

}  // namespace zrk::compiler
