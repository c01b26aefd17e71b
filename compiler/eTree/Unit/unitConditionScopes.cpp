#include "compiler/eTree/Unit/unitConditionScopes.h"

namespace zrk::compiler::unit {
namespace {

eScopeSupport* current(eScope* context) { return context ? eScopeSupport::scopeObject(context) : nullptr; }

}  // namespace

eScope& unitConditionScopes::_getBuiltinClassDeclaration() { return unit_.getBuiltinClassDeclaration(); }

eScope* unitConditionScopes::_lookUpClass_silent(const eScopeExpr* expression, eScope* context) {
  return unit_.lookUpClass_silent(expression, {}, current(context));
}

eScope* unitConditionScopes::_lookUpInterface_silent(const eScopeExpr* expression, eScope* context) {
  return unit_.lookUpInterface_silent(expression, {}, current(context));
}

eScope* unitConditionScopes::_lookUpClassOrInterface_silent(const eScopeExpr* expression, eScope* context) {
  return unit_.lookUpClassOrInterface_silent(expression, {}, current(context));
}

}  // namespace zrk::compiler::unit
