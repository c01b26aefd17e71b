// The scope object of a class declaration. What only a class declaration
// has is its construction interface: the interface of the objects it
// constructs, or none for a module class. Through it the class offers the
// interface's members, tells which interfaces it supports and its monitor
// kind, and gives its construction type. For code generation it names the
// class's method table, object-initialisation routine and internal
// finaliser, each made once per source file.
//
// Only a construction interface of the class's own name and namespace
// path adds its members to the class's in-scope look-up; any construction
// interface is reached by the inner look-up.
#pragma once

#include <optional>

#include "compiler/eTree/Scope/eScopeSupport/eScopeSupport.h"

namespace zrk::compiler {

class eInterfaceDefinition;

class eClassDeclaration : public eScopeSupport {
 public:
  enum class exportImport : uint8_t { exportedClass = 1, importedClass, none };
  // objectClass(its construction interface) or, with no interface,
  // moduleClass.
  struct classKind {
    eInterfaceDefinition* objectClass = nullptr;
    bool isModuleClass() const { return objectClass == nullptr; }
  };

  // constructionInterface: scope(E), or noScope for a module class.
  eClassDeclaration(eTreeContext& ctx, const eScopeExpr* declaration, const eScopeExprOpt* constructionInterface,
                    const syntax::cursor& endScopeCursor, List<attribute*> attributes, construction kind);
  static eClassDeclaration* _new(eTreeContext& ctx, const eScopeExpr* declaration,
                                 const eScopeExprOpt* constructionInterface, const syntax::cursor& endScopeCursor,
                                 List<attribute*> attributes) {
    return ctx.create<eClassDeclaration>(ctx, declaration, constructionInterface, endScopeCursor, attributes,
                                         construction::plain);
  }
  // A monitor class: its entries are class members.
  static eClassDeclaration* _newMonitor(eTreeContext& ctx, const eScopeExpr* declaration,
                                        const eScopeExprOpt* constructionInterface,
                                        const syntax::cursor& endScopeCursor, List<attribute*> attributes) {
    return ctx.create<eClassDeclaration>(ctx, declaration, constructionInterface, endScopeCursor, attributes,
                                         construction::monitor);
  }

  // --- The scope's kind and look-up --------------------------------------

  std::u16string_view kindString() const override { return u"class"; }
  bool isClass() const override { return true; }
  // Succeeds with a construction interface, resolved or not.
  bool is_objectProvider() const override;
  eScopeSupport* isClassDeclaration() override { return this; }
  eScopeSupport* isInterfaceDefinition() override { return nullptr; }
  eScopeSupport* isClassImplementation() override { return nullptr; }
  eMemberKind getPredicateDefaultMemberKind() const override { return eMemberKind::classMember; }
  bool membersAreLocal() const override { return false; }
  void registerPredicateOrPropertryFromInterface(const eMemberDeclaration*) override {}
  // The construction interface by name and namespace path, else what it
  // supports; a module class supports nothing.
  bool isSupportedInterface(const eScopeSupport& scope) override;
  // The construction interface's supported scopes.
  std::vector<eScopeSupport*> getSupportedInterfaceScope_nd() override;
  // Left to the other scope, the roles exchanged.
  bool isSameObjectType(const eScopeSupport& other) const override;
  // A class declaration is never a super type: internal error.
  bool isSuperType(const eTypeExpression* type) override;
  // classMember for a monitor class; else the construction interface's.
  std::optional<eMemberKind> tryGetMonitorKind() const override;
  // At most the formal construction type.
  std::vector<const eTypeExpression*> getImmediateSupportedFormalType_nd() override;
  declSubstList lookUpDS_internal(typeSubstitution& subst, const lookUpIdent& ident) override;
  declSubstList lookUpDS_qualified_internal(typeSubstitution& subst, const lookUpIdent& ident) override;
  declSubstList lookUpDS_inScopeOnly_nd(typeSubstitution& subst, const lookUpIdent& ident) override;
  declSubstList lookUpDS_inscope_and_supports_nd(typeSubstitution& subst, const lookUpIdent& ident) override;
  // The resolved construction interface's scope; null (fails) otherwise.
  eScopeSupport* tryGetConstructionInterface() override;
  using eScopeSupport::tryGetConstructionInterface;
  // The memos go with the base's end of a source file.
  void finish_compile1Source() override;

  // --- Class kind and construction type -----------------------------------

  // The error of a construction interface that is not an interface.
  classKind getClassKind() const;
  // Fails (empty) while the construction interface is unresolved or not an
  // interface.
  std::optional<classKind> tryGetClassKind() const;
  // Reading it before the constructor set it cannot happen: the
  // constructor sets it.
  const eScopeExprOpt* constructionInterface() const { return constructionInterface_; }
  void constructionInterface(const eScopeExprOpt* value);
  exportImport exportImportFlag() const { return exportImportFlag_; }
  void exportImportFlag(exportImport value) { exportImportFlag_ = value; }
  // objectType(interface, its written arguments); null (fails) without a
  // resolved construction interface.
  const eTypeExpression* tryGetFormalConstructionType() const;
  // Raises "No Construction Interface" where the try form fails.
  const eTypeExpression* getFormalConstructionType() const;
  // The formal type under the class's substitution for the arguments.
  const eTypeExpression* tryGetConstructionType(List<const eTypeExpression*> arguments);
  const eTypeExpression* getConstructionType(List<const eTypeExpression*> arguments);
  // The construction interface's expression with its arguments under the
  // class's substitution; null (fails) for a module class or an erroneous
  // class.
  const eScopeExpr* tryGetConstructionInterface(List<const eTypeExpression*> arguments);
  // The construction interface as written; null (fails) for a module class.
  const eScopeExpr* constructionExpr() const;

  // --- Code generation names ----------------------------------------------

  // "class$" followed by the message text.
  std::u16string gen_getExternalName() const override;
  referedEntity* gen_GetMainVTableReferedEntity();
  referedEntity* gen_GetInitObjectPredicateReferedEntity();
  referedEntity* gen_GetInternalFinalizerReferedEntity();

 private:
  // The construction interface's scope when resolved.
  eScopeSupport* resolvedConstructionScope() const;

  const eScopeExprOpt* constructionInterface_;
  exportImport exportImportFlag_ = exportImport::none;
  referedEntity* mainVTableReferedEntity_det_ = nullptr;
  referedEntity* initObjectPredicateReferedEntity_det_ = nullptr;
  referedEntity* internalFinalizerReferedEntity_det_ = nullptr;
};

}  // namespace zrk::compiler
