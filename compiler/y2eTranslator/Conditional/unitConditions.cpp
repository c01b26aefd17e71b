#include "compiler/y2eTranslator/Conditional/unitConditions.h"

#include "compiler/eTree/Scope/eScopeSupport/eScopeSupport.h"
#include "compiler/eTree/flowAndNameEquality.h"

namespace zrk::compiler::conditionalBlocksStorage {
namespace {

// The unit's visible interfaces and class declarations by name and
// namespace (an empty path is the root), the first filed first.
class unitScopes : public conditionScopes {
 public:
  explicit unitScopes(eCompilationUnit& unit) : unit_(unit) {}
  eScope& _getBuiltinClassDeclaration() override { return *unit_.tryGetBuiltinClassDeclaration(); }
  eScope* _lookUpClass_silent(const eScopeExpr* expression, eScope*) override {
    return find(expression, &eScopeSupport::isClassDeclaration, nullptr);
  }
  eScope* _lookUpInterface_silent(const eScopeExpr* expression, eScope*) override {
    return find(expression, &eScopeSupport::isInterfaceDefinition, nullptr);
  }
  eScope* _lookUpClassOrInterface_silent(const eScopeExpr* expression, eScope*) override {
    return find(expression, &eScopeSupport::isClassDeclaration, &eScopeSupport::isInterfaceDefinition);
  }

 private:
  using kindTest = eScopeSupport* (eScopeSupport::*)();
  eScope* find(const eScopeExpr* expression, kindTest kind, kindTest otherKind) const {
    for (const std::shared_ptr<eScope>& filed : unit_._getScope_nd()) {
      eScopeSupport* scope = eScopeSupport::scopeObject(filed.get());
      if (!scope || !scope->isVisible() || scope->name() != expression->symbol ||
          !eTools::isEqual_eNamespace_inScopeExpr(scope->eNamespace(), expression->namespace_))
        continue;
      if ((scope->*kind)() || (otherKind && (scope->*otherKind)())) return scope;
    }
    return nullptr;
  }

  eCompilationUnit& unit_;
};

}  // namespace

std::unique_ptr<conditionScopes> conditionScopesOf(eCompilationUnit& unit) {
  return std::make_unique<unitScopes>(unit);
}

const std::vector<const eScopeExpr*>& exportClassesOf(eCompilationUnit& unit) { return unit.exportClasses(); }

}  // namespace zrk::compiler::conditionalBlocksStorage
