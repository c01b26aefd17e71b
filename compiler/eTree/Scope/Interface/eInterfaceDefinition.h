// The scope object of an interface: its "predicates from" and "properties
// from" sections, its interface domain (the domain of the object type it
// defines), the ordered list of its own predicates (the predicates that
// implement its properties included) and, made on first demand from that
// list, the numbering of its methods.
//
// Members it declares are seen from outside (not local); a look-up inside
// it reaches its own members, then those of its supported interfaces. A
// qualified name reaches its own members and the predicates and
// properties of its supports.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "compiler/eTree/Scope/eScopeSupport/eScopeSupport.h"

namespace zrk::compiler {

class ePredicateInfo;
class indexedMethodStore;

class eInterfaceDefinition : public eScopeSupport {
 public:
  eInterfaceDefinition(eTreeContext& ctx, const eScopeExpr* declaration, const syntax::cursor& endScopeCursor,
                       List<attribute*> attributes, construction kind);
  static eInterfaceDefinition* _new(eTreeContext& ctx, const eScopeExpr* declaration,
                                    const syntax::cursor& endScopeCursor, List<attribute*> attributes) {
    return ctx.create<eInterfaceDefinition>(ctx, declaration, endScopeCursor, attributes, construction::plain);
  }
  // A monitor interface: its entries are object members.
  static eInterfaceDefinition* _newMonitor(eTreeContext& ctx, const eScopeExpr* declaration,
                                           const syntax::cursor& endScopeCursor, List<attribute*> attributes) {
    return ctx.create<eInterfaceDefinition>(ctx, declaration, endScopeCursor, attributes, construction::monitor);
  }
  // The interface a resolved scope expression names; the internal error
  // "Is not an interface" for another scope, "Scope is not set" while
  // unresolved.
  static eInterfaceDefinition& scopeExpr2Interface(const eScopeExpr* expression);
  // Null (fails) while unresolved or for another scope.
  static eInterfaceDefinition* tryScopeExpr2Interface(const eScopeExpr* expression);

  // --- The scope's kind and look-up --------------------------------------

  std::u16string_view kindString() const override { return u"interface"; }
  bool isInterface() const override { return true; }
  eScopeSupport* isInterfaceDefinition() override { return this; }
  eScopeSupport* isClassDeclaration() override { return nullptr; }
  eScopeSupport* isClassImplementation() override { return nullptr; }
  bool membersAreLocal() const override { return false; }
  // "interface$" followed by the scope's message text.
  std::u16string gen_getExternalName() const override;
  // objectMember for a monitor; fails otherwise.
  std::optional<eMemberKind> tryGetMonitorKind() const override;
  declSubstList lookUpDS_internal(typeSubstitution& subst, const lookUpIdent& ident) override;
  declSubstList lookUpDS_qualified_internal(typeSubstitution& subst, const lookUpIdent& ident) override;
  declSubstList lookUpDS_inScopeOnly_nd(typeSubstitution& subst, const lookUpIdent& ident) override;
  declSubstList lookUpDS_inscope_and_supports_nd(typeSubstitution& subst, const lookUpIdent& ident) override;
  std::vector<eScopeSupport*> getSupportedInterfaceScope_nd() override { return getSupportedInterfaceScope_nd_base(); }
  std::vector<const eTypeExpression*> getImmediateSupportedFormalType_nd() override {
    return getImmediateSupportedFormalType_nd_base();
  }
  // A predicate, or a property's implementing predicate, joins the ordered
  // list unless it has an implicit program-point argument.
  void registerPredicateOrPropertryFromInterface(const eMemberDeclaration* member) override;
  // The base's, then the recursion mark, the interface domain, the ordered
  // predicates and the method store.
  void finish_compile1Source() override;

  // --- Predicates and properties from other scopes -------------------------

  std::vector<const ePredicatesOrPropertiesFrom*> getPredicatesFromList() const;
  std::vector<const ePredicatesOrPropertiesFrom*> getPropertiesFromList() const;
  void addPredicatesOrPropertiesFrom(const ePredicatesOrPropertiesFrom* entry) { from_db_.push_back(entry); }
  // Every equal entry (compared as values) goes.
  void deletePredicatesOrPropertiesFrom(const ePredicatesOrPropertiesFrom* entry);
  const std::vector<const ePredicatesOrPropertiesFrom*>& getPredicatesOrPropertiesFrom_nd() const { return from_db_; }
  // Each entry replaced by the function's result, order kept.
  void updatePredicatesOrPropertiesFromList(
      const std::function<const ePredicatesOrPropertiesFrom*(const ePredicatesOrPropertiesFrom*)>& update);

  // --- Interface domain, ordered predicates, method numbering --------------

  // A later call replaces the domain.
  void setInterfaceDomain(const eMemberDeclaration* domain) { interfaceDomain_ = domain; }
  // Raises the run time's error of a value read before it is set.
  const eMemberDeclaration* getInterfaceDomain() const;
  // Null (fails) when none is set.
  const eMemberDeclaration* tryGetInterfaceDomain() const { return interfaceDomain_; }
  // Makes the method store once; the ordered list must be final by then.
  void makeIndexesAll();
  const std::vector<ePredicateInfo*>& getOrderedPredicate_nd() const { return orderedPredicate_store_; }
  // Drops the predicates that gained an implicit program-point argument;
  // the program-point support predicates stay.
  void maybeUpdateOrderedPredicates();
  uint32_t recursionFlag() const { return recursionFlag_; }
  void recursionFlag(uint32_t value) { recursionFlag_ = value; }
  // Raises the run time's error of a value read before it is set while
  // makeIndexesAll has not run.
  class indexedMethodStore& indexedMethodStore() const;
  // The sealed attribute; null (fails) when none.
  attribute* isSealed() const;

 private:
  static bool isOrderedPredicateOK(const ePredicateInfo& predicate);
  void maybeStore_ordered(ePredicateInfo& predicate);

  uint32_t recursionFlag_ = 0;
  class indexedMethodStore* indexedMethodStore_ = nullptr;
  std::vector<const ePredicatesOrPropertiesFrom*> from_db_;
  const eMemberDeclaration* interfaceDomain_ = nullptr;
  std::vector<ePredicateInfo*> orderedPredicate_store_;
};

}  // namespace zrk::compiler
