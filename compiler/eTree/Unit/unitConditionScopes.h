// The compilation unit as conditional-compilation conditions see it: its
// built-in class, and the visible classes and interfaces that a written
// scope expression names without any namespace context (an expression
// without a path names a scope of the root namespace).
#pragma once

#include "compiler/eTree/Calculate/conditionScopes.h"
#include "compiler/eTree/Unit/eCompilationUnit.h"

namespace zrk::compiler::unit {

class unitConditionScopes : public conditionScopes {
 public:
  // The unit outlives the object; its built-in class must be filed before
  // the first question (else the run time's error 329).
  explicit unitConditionScopes(eCompilationUnit& unit) : unit_(unit) {}

  eScope& _getBuiltinClassDeclaration() override;
  // Several candidates with none preferred are reported by the unit (c217)
  // and the first is taken, as every look-up of the unit does.
  eScope* _lookUpClass_silent(const eScopeExpr* expression, eScope* context) override;
  eScope* _lookUpInterface_silent(const eScopeExpr* expression, eScope* context) override;
  eScope* _lookUpClassOrInterface_silent(const eScopeExpr* expression, eScope* context) override;

 private:
  eCompilationUnit& unit_;
};

}  // namespace zrk::compiler::unit
