// A small concrete scope on the scope base, for the tests and the
// benchmark: an interface, a class declaration or an implementation by its
// kind, whose own members are the base's and whose inner members are those
// of its supports; and a compilation unit with a built-in and a global
// class.
#pragma once

#include <string>
#include <vector>

#include "compiler/eTree/Scope/eScopeSupport/eScopeSupport.h"

namespace zrk::compiler::testing {

enum class scopeKind { interface, classDeclaration, implementation };

class trialScope : public eScopeSupport {
 public:
  trialScope(eTreeContext& ctx, const eScopeExpr* declaration, scopeKind kind,
             construction made = construction::plain)
      : eScopeSupport(ctx, declaration, {}, {}, made), kind_(kind) {
    eScope::isInterface = kind == scopeKind::interface;
    eScope::isImplement = kind == scopeKind::implementation;
  }

  std::u16string_view kindString() const override {
    return kind_ == scopeKind::interface ? u"interface" : kind_ == scopeKind::implementation ? u"implement" : u"class";
  }
  declSubstList lookUpDS_internal(typeSubstitution& subst, const lookUpIdent& ident) override {
    return lookUpDS_supports(subst, ident);
  }
  void registerPredicateOrPropertryFromInterface(const eMemberDeclaration* member) override {
    registered.push_back(member);
  }
  std::vector<const eTypeExpression*> getImmediateSupportedFormalType_nd() override {
    return getImmediateSupportedFormalType_nd_base();
  }
  eScopeSupport* isClassDeclaration() override { return kind_ == scopeKind::classDeclaration ? this : nullptr; }
  eScopeSupport* isClassImplementation() override { return kind_ == scopeKind::implementation ? this : nullptr; }
  eScopeSupport* isInterfaceDefinition() override { return kind_ == scopeKind::interface ? this : nullptr; }
  std::u16string gen_getExternalName() const override { return u"$" + std::u16string(originalName()); }
  std::vector<eScopeSupport*> getSupportedInterfaceScope_nd() override { return getSupportedInterfaceScope_nd_base(); }
  declSubstList lookUpDS_inScopeOnly_nd(typeSubstitution& subst, const lookUpIdent& ident) override {
    return lookUpDS_inScopeOnly_nd_base(subst, ident);
  }
  declSubstList lookUpDS_inscope_and_supports_nd(typeSubstitution& subst, const lookUpIdent& ident) override {
    declSubstList found = lookUpDS_inScopeOnly_nd_base(subst, ident);
    for (const declSubst* ds : lookUpDS_supports_nd(subst, ident)) found.push_back(ds);
    return found;
  }
  declSubstList lookUpDS_qualified_internal(typeSubstitution& subst, const lookUpIdent& ident) override {
    return lookUpDS_inScopeOnly_nd_base(subst, ident);
  }
  bool membersAreLocal() const override { return kind_ == scopeKind::implementation; }
  std::optional<eMemberKind> tryGetMonitorKind() const override { return std::nullopt; }
  bool is_objectProvider() const override { return kind_ != scopeKind::interface; }
  bool isImplement() const override { return kind_ == scopeKind::implementation; }
  bool isInterface() const override { return kind_ == scopeKind::interface; }
  bool isClass() const override { return kind_ == scopeKind::classDeclaration; }
  eScopeSupport* tryGetConstructionInterface() override { return constructionInterface; }

  std::vector<const eMemberDeclaration*> registered;
  eScopeSupport* constructionInterface = nullptr;

 private:
  scopeKind kind_;
};

class testUnit : public eScopeUnit {
 public:
  eScopeSupport* tryGetBuiltinClassDeclaration() const override { return builtIn; }
  eScopeSupport* tryGetGlobalClassDeclaration() const override { return global; }
  std::vector<eScopeSupport*> _getScopeDeclaration_nd() const override { return declarations; }
  eScopeSupport* builtIn = nullptr;
  eScopeSupport* global = nullptr;
  // Interfaces, then class declarations.
  std::vector<eScopeSupport*> declarations;
};

}  // namespace zrk::compiler::testing
