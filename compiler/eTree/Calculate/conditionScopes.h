// What the evaluation of conditional-compilation conditions asks of the
// compilation unit: its built-in class, and the classes and interfaces a
// scope expression names, looked up in the root namespace without any
// report. The compilation unit implements it.
#pragma once

#include "compiler/eTree/eTree.h"

namespace zrk::compiler {

struct eScope;

class conditionScopes {
 public:
  virtual ~conditionScopes() = default;
  virtual eScope& _getBuiltinClassDeclaration() = 0;
  // The class declaration, interface, or either, that the expression names
  // seen from the context scope (null: none); null (fails) when there is
  // none. Nothing is reported.
  virtual eScope* _lookUpClass_silent(const eScopeExpr* expression, eScope* context) = 0;
  virtual eScope* _lookUpInterface_silent(const eScopeExpr* expression, eScope* context) = 0;
  virtual eScope* _lookUpClassOrInterface_silent(const eScopeExpr* expression, eScope* context) = 0;
};

}  // namespace zrk::compiler
