// The common part of every scope object (interface definitions, class
// declarations, class implementations): its identity (namespace path, name,
// type parameters), its names table, the scopes and namespaces it opens,
// the interfaces it supports, the per-scope flags the compiler driver
// keeps, and the member look-up through all of them.
//
// A concrete scope class derives from eScopeSupport and supplies what
// differs between the kinds of scope: the pure operations below (its own
// and its inner members, its kind, its external name...). eScopeSupport
// extends the placeholder scope record (eScope in
// eCompilationUnitPlaceholder.h) and keeps the record's fields in step
// (name as written, cursor, visibility, recycling state, monitor flag,
// attributes), so a scope object serves wherever the record is asked for.
//
// Look-up results are lists of declSubst (a member with the type
// substitution under which it was reached) in the order members are found.
// A look-up never fails: when nothing is found it reports at the cursor of
// the use, unless its key is silent, and returns the empty list.
//
// The scope learns the compilation unit it belongs to (for the built-in
// class, the global class and the interface domains) when the unit files
// it (compilationUnit); until then those look-up steps find nothing.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "compiler/eTree/Scope/eScopeInfo.h"
#include "compiler/eTree/Scope/eScopeSupport/lookUpIdent.h"
#include "compiler/eTree/Scope/namesTable.h"
#include "compiler/eTree/eBaseInfo.h"
#include "compiler/eTree/eCompilationUnitPlaceholder.h"
#include "compiler/eTree/eTree.h"

namespace zrk::compiler {

class referedEntity;
class typeSubstitution;
class eScopeSupport;

// The compilation unit as its scopes see it.
class eScopeUnit {
 public:
  virtual ~eScopeUnit() = default;
  // Null (fails) when the unit has none yet.
  virtual eScopeSupport* tryGetBuiltinClassDeclaration() const = 0;
  virtual eScopeSupport* tryGetGlobalClassDeclaration() const = 0;
  // The unit's interfaces, then its class declarations.
  virtual std::vector<eScopeSupport*> _getScopeDeclaration_nd() const = 0;
  // The built-in class or the global class.
  bool isEmbeddedScope(const eScopeSupport& scope) const {
    return &scope == tryGetBuiltinClassDeclaration() || &scope == tryGetGlobalClassDeclaration();
  }
  bool isGlobalClassDeclaration(const eScopeSupport& scope) const { return &scope == tryGetGlobalClassDeclaration(); }
};

using declSubstList = std::vector<const declSubst*>;
// A namespace path.
using namespacePath = List<const eNamespaceName*>;

class eScopeSupport : public eScope, public eValidityInfo, public namesTable {
 public:
  enum class construction : uint8_t { plain, monitor };
  // From the declaring scope expression: namespace, name, written name and
  // the type parameters (each type argument must be a type variable, or
  // the internal error "Not a type variable ..." is raised). The scope
  // implicitly opens its own namespace and the root namespace.
  eScopeSupport(eTreeContext& ctx, const eScopeExpr* declaration, const syntax::cursor& endScopeCursor,
                List<attribute*> attributes, construction kind = construction::plain);

  // The scope object a placeholder record is; null for a bare record.
  static eScopeSupport* scopeObject(const eScope* scope) {
    return dynamic_cast<eScopeSupport*>(const_cast<eScope*>(scope));
  }

  // --- What the concrete scope supplies ---------------------------------

  // "interface", "class" or "implement".
  virtual std::u16string_view kindString() const = 0;
  // The members reachable from inside the scope beyond its own (the second
  // look-up step).
  virtual declSubstList lookUpDS_internal(typeSubstitution& subst, const lookUpIdent& ident) = 0;
  // Told after every member addMember_withCheck has added.
  virtual void registerPredicateOrPropertryFromInterface(const eMemberDeclaration* member) = 0;
  // The object types of the immediate super types, with the scope's own
  // type parameters.
  virtual std::vector<const eTypeExpression*> getImmediateSupportedFormalType_nd() = 0;
  // The scope as its concrete kind; null (fails) for the other kinds.
  virtual eScopeSupport* isClassDeclaration() = 0;
  virtual eScopeSupport* isClassImplementation() = 0;
  virtual eScopeSupport* isInterfaceDefinition() = 0;
  virtual std::u16string gen_getExternalName() const = 0;
  // The scopes of the supported interfaces.
  virtual std::vector<eScopeSupport*> getSupportedInterfaceScope_nd() = 0;
  // The matching members declared in the scope itself.
  virtual declSubstList lookUpDS_inScopeOnly_nd(typeSubstitution& subst, const lookUpIdent& ident) = 0;
  // The scope's own members, then those of what it supports.
  virtual declSubstList lookUpDS_inscope_and_supports_nd(typeSubstitution& subst, const lookUpIdent& ident) = 0;
  // What a name qualified with this scope reaches.
  virtual declSubstList lookUpDS_qualified_internal(typeSubstitution& subst, const lookUpIdent& ident) = 0;
  virtual bool membersAreLocal() const = 0;
  // The member kind of the monitor's entries; none (fails) when the scope
  // is no monitor.
  virtual std::optional<eMemberKind> tryGetMonitorKind() const = 0;

  // --- Identity and flags ------------------------------------------------

  namespacePath eNamespace() const { return eNamespace_; }
  Symbol name() const { return name_; }
  std::u16string_view originalName() const { return originalName_; }
  List<const eTypeVariable*> parameterList() const { return parameterList_; }
  // Each type parameter boxed, as type arguments.
  List<const eTypeExpression*> parameterList_typeExpression() const;
  uint32_t arity() const { return static_cast<uint32_t>(parameterList_.size()); }
  // A new scope expression (a new information object) resolved to this
  // scope.
  const eScopeExpr* getScopeExpr();
  // objectType(this scope, its boxed parameters), or with the arguments.
  const eTypeExpression* mkObjectType();
  const eTypeExpression* mkObjectType(List<const eTypeExpression*> arguments);

  virtual bool is_objectProvider() const { return false; }
  virtual bool isImplement() const { return false; }
  virtual bool isInterface() const { return false; }
  virtual bool isClass() const { return false; }
  // The same scope object.
  virtual bool isSameObjectType(const eScopeSupport& other) const { return &other == this; }
  virtual bool isSameObjectType_notImplementationFriend(const eScopeSupport& other) const { return &other == this; }
  virtual eMemberKind getPredicateDefaultMemberKind() const { return eMemberKind::objectMember; }
  // The interface of the objects a class declaration constructs; null
  // (fails) for every other scope.
  virtual eScopeSupport* tryGetConstructionInterface() { return nullptr; }
  // A class implementation's class declaration; null (fails) for every
  // other scope and while the implementation has none.
  virtual eScopeSupport* tryGetClassDeclaration() { return nullptr; }

  compiler::recyclingState recyclingState() const { return eScope::state; }
  void recyclingState(compiler::recyclingState value) { eScope::state = value; }
  bool isVisible() const { return eScope::isVisible; }
  void isVisible(bool value) { eScope::isVisible = value; }
  const std::vector<attribute*>& attributeList() const { return eScope::attributeList; }
  bool isMonitor() const { return eScope::isMonitor; }
  const syntax::cursor& endScopeCursor() const { return endScopeCursor_; }
  const std::vector<eDomainInfo*>& domainWithWrappedPresenterList() const { return domainWithWrappedPresenterList_; }
  void domainWithWrappedPresenterList(std::vector<eDomainInfo*> value) {
    domainWithWrappedPresenterList_ = std::move(value);
  }
  // The unit that filed the scope; null until then.
  eScopeUnit* compilationUnit() const { return unit_; }
  void compilationUnit(eScopeUnit* unit) { unit_ = unit; }

  // --- Admission of members ----------------------------------------------

  // The names table's, not the placeholder record's.
  using namesTable::addMember;

  // The predicate finalize/0 gives c290, the reserved names c274 (new/0
  // unless a constructor, finalize/0, and the type-expression operators
  // with their arities); either way, and after a name conflict, the member
  // is not added. Otherwise it is added and the concrete scope told.
  void addMember_withCheck(const eMemberDeclaration* member);
  // After the domain conflict check.
  void addDomain(const eMemberDeclaration* declaration) override;
  static bool isForbiddenPredicate(const eMemberDeclaration* member, Symbol name, int32_t arity);
  static bool predefinedPredicates(Symbol name, int32_t arity, const eMemberDeclaration* member);

  // --- Opened scopes and namespaces ---------------------------------------

  // A scope expression named "\" opens its namespace path (made absolute);
  // any other is kept in order.
  void addOpenedScope(const eScopeExpr* opened);
  const std::vector<const eScopeExpr*>& getOpenedScope_nd() const { return openedScope_db_; }
  void updateOpenedScopeList(const std::function<const eScopeExpr*(const eScopeExpr*)>& update);
  // Removes the equal expressions (the same information object).
  void removeOpenedScope(const eScopeExpr* opened);
  // Each resolved, sound opened scope that no dependency registers as used
  // gets c231 (unless it is the built-in or global class, the class "core"
  // under the default warning kind, or a class whose same-named interface
  // is used) and is registered as used.
  void checkOpenedScopeList();
  void addOpenedNamespace(namespacePath path);
  const std::vector<namespacePath>& openedNamespaceList() const { return openedNamespaceList_; }
  std::vector<namespacePath> explicitlyOpenedNamespaceList() const;

  // --- Supported interfaces and super types -------------------------------

  std::vector<const eScopeExpr*> getSupportedInterfaceList() const { return supportedInterface_db_; }
  void addSupportedInterface(const eScopeExpr* supported) { supportedInterface_db_.push_back(supported); }
  const std::vector<const eScopeExpr*>& getSupportedInterface_nd() const { return supportedInterface_db_; }
  void updateSupportedInterfaceList(const std::function<const eScopeExpr*(const eScopeExpr*)>& update);
  std::vector<eScopeSupport*> getSupportedInterfaceScope_nd_base() const;
  std::vector<const eTypeExpression*> getImmediateSupportedFormalType_nd_base() const;
  std::vector<eScopeSupport*> getSupportedInterfaceScopeList() const { return getSupportedInterfaceScope_nd_base(); }
  // Drops the supports entries named as the scope (cuts a supports cycle).
  void breakRecursion_supportedInterface(const eScopeSupport& scope);
  // The scope is supported directly or through supported interfaces. Each
  // scope is asked once, so supports cycles end.
  virtual bool isSupportedInterface(const eScopeSupport& scope);
  // Along the chain of first supported interfaces; a cycle ends it.
  bool isFirstBranchSupportedInterface(const eScopeSupport& scope);
  virtual bool isSuperType(const eTypeExpression* type);
  // The object type with the arguments, then depth first each immediate
  // super type and its super types; a type is repeated once per path that
  // reaches it, and a supports cycle ends the path that closes it.
  std::vector<const eTypeExpression*> getSuperType_nd(List<const eTypeExpression*> arguments);
  // The same types, each once, in the order of its first path.
  std::vector<const eTypeExpression*> getSuperTypeOnce_nd(List<const eTypeExpression*> arguments);
  // Fails (empty) for an erroneous scope.
  std::vector<const eTypeExpression*> getImmediateSuperType_nd(List<const eTypeExpression*> arguments);

  // --- Member look-up -----------------------------------------------------

  std::vector<const eMemberDeclaration*> lookUp(const lookUpIdent& ident);
  // The own members only, without the result checks; never reports.
  std::vector<const eMemberDeclaration*> lookUp_inScopeOnly(const lookUpIdent& ident);
  // Own members, then the internal ones, the opened scopes, the built-in
  // class and, for a domain, the interface domains: the first step that
  // finds something gives the result.
  declSubstList lookUpDS(typeSubstitution& subst, const lookUpIdent& ident);
  // Scope::name: the scope's qualified members, then for the global class
  // the built-in class and the domains filed under its namespace.
  declSubstList lookUpDS_qualified(typeSubstitution& subst, const lookUpIdent& ident);
  declSubstList lookUpDS_inScopeOnly(typeSubstitution& subst, const lookUpIdent& ident) {
    return lookUpDS_inScopeOnly_nd(subst, ident);
  }
  declSubstList lookUpDS_inscope_and_supports(typeSubstitution& subst, const lookUpIdent& ident) {
    return lookUpDS_inscope_and_supports_nd(subst, ident);
  }
  declSubstList lookUpDS_supports(typeSubstitution& subst, const lookUpIdent& ident) {
    return lookUpDS_supports_nd(subst, ident);
  }
  // What the supported scopes find, in supports order; a supports cycle
  // ends where it reaches a scope whose supports are being walked.
  declSubstList lookUpDS_supports_nd(typeSubstitution& subst, const lookUpIdent& ident);
  // The opened scopes' own members, without their object predicates and
  // properties.
  declSubstList lookUpDS_openedScope(typeSubstitution& subst, const lookUpIdent& ident);
  // The matching members of the names table.
  declSubstList lookUpDS_inScopeOnly_nd_base(typeSubstitution& subst, const lookUpIdent& ident);
  // The same declaration, or predicates copied from one; substitutions are
  // not compared.
  static bool eqDeclSubst(const declSubst* a, const declSubst* b);
  // The elements of a without an equal in b, then b.
  static declSubstList unionDS(const declSubstList& a, const declSubstList& b);
  // The first element of each group of equal ones, in order.
  static declSubstList toSetDS(const declSubstList& found);
  // The failure report of a qualified look-up in this scope.
  void lookUpErrorReport_qualified(const lookUpIdent& ident);

  // --- Services -----------------------------------------------------------

  // The parameters mapped to the arguments (fresh meta-variables "G" when
  // none are given).
  typeSubstitution* getTypeSubstitution(List<const eTypeExpression*> arguments);
  typeSubstitution* composeTypeSubstitution(List<const eTypeExpression*> arguments, typeSubstitution& outer);
  // The resolved, sound scope of the expression with the composed
  // substitution; fails for an unresolved or erroneous scope or a wrong
  // number of arguments.
  static std::optional<std::pair<typeSubstitution*, eScopeSupport*>> tryGetScopeAndComposeSubst(
      const eScopeExpr* expression, typeSubstitution& outer);
  // The first retired or deprecated attribute (a class implementation's
  // are its class declaration's); null when none.
  attribute* isRetired();
  attribute* isDeprecated();
  std::vector<attributeKind> ignoredAttributes_forOnUseCheck();
  bool hasConstructor() const;
  // Only a predicate; a second registration of another form replaces it.
  void registerOperatorInImplementationPredicate(basicTypes::specialPredicates kind, const eMemberDeclaration* member);
  std::vector<const eMemberDeclaration*> getOperatorInImplementationPredicate_nd(basicTypes::specialPredicates kind) const;
  // The first cursor of each scope stays; the scope itself is never added.
  void addDependencyFromScope(eScopeSupport& scope, const syntax::cursor& at);
  // In the order of the scopes' creation.
  std::vector<std::pair<eScopeSupport*, syntax::cursor>> getDependencyFromScope_nd() const;
  void brw_addReferedMember(const syntax::cursor& at, const eMemberDeclaration* member) {
    referedMember_nd_.emplace_back(at, member);
  }
  const std::vector<std::pair<syntax::cursor, const eMemberDeclaration*>>& brw_getReferedMember_nd() const {
    return referedMember_nd_;
  }
  // The scope as its concrete kind, or the internal errors "Is not an
  // interface", "Is not a class", "Is not an implementation".
  eScopeSupport& mustGetInterfaceDefinition();
  eScopeSupport& mustGetClassDeclaration();
  eScopeSupport& mustGetClassImplementation();
  // Made once per source file from the external name.
  referedEntity* gen_getReferedEntity();
  // Namespace path and written name, then the type parameters (or under
  // the substitution their arguments) in braces.
  std::u16string message();
  std::u16string message(typeSubstitution& subst);
  std::u16string nameWithNamespace() const;
  // A non-local type variable named as a declared parameter, which is
  // marked used.
  bool isParameterFromDeclaration(const eTypeVariable* variable);
  // Invisible, no code entity, no browse references; every member's
  // information cleaned up too.
  virtual void finish_compile1Source();

  // --- Members the program never declares ----------------------------------

  // The domain of an arrow type written without a named predicate domain:
  // one per calling convention, parameter size and declared arity in this
  // scope (an existing one of that name is returned, nothing added). Any
  // other type is an internal error.
  const eMemberDeclaration* addImplicitPredicateDomain(const eTypeExpression* arrowType);
  // The explicit form of a predicate or constructor with the program-point
  // attribute: "<name>_explicit", the program point as an extra first
  // (input) argument. The attributed member then has an implicit
  // program-point argument and the two record each other; the new member
  // is added with the checks and returned even when a conflict keeps it
  // out. Any other member is a programming error (raised).
  const eMemberDeclaration* addProgramPointSupportPredicate(const eMemberDeclaration* member);

 protected:
  eTreeContext& ctx() const { return treeContext(); }

 private:
  struct extraSearch;
  enum class extraSearchKind : uint8_t {
    esk_inScopeOnlyByTHIS = 1,
    esk_internalByTHIS,
    esk_openedScopes,
    esk_qualifiedInternalByTHIS
  };

  bool checkBadName(const eMemberDeclaration* member, Symbol name, int32_t arity);
  void initOpenedNamespaceList(namespacePath path);
  void checkOneOpenedScope(eScopeSupport& scope, const eScopeExpr* opened);
  bool isScopeDependencyRegistered(const eScopeSupport& scope) const;
  bool needsSuperfluousOpenWarning(eScopeSupport& scope);
  void superTypes(List<const eTypeExpression*> arguments, std::vector<const eScopeSupport*>& path,
                  std::vector<const eTypeExpression*>& out);
  List<const eTypeExpression*> getActualArgList(List<const eTypeExpression*> arguments);
  eScopeSupport& mustGet(eScopeSupport* (eScopeSupport::*getter)(), std::u16string_view text);
  // The attributes that decide retirement and deprecation.
  std::span<attribute* const> effectiveAttributes();

  declSubstList lookUpDS1(typeSubstitution& subst, const lookUpIdent& ident);
  std::optional<declSubstList> lookUpDS_extraSearchAndCheckResult(typeSubstitution& subst, const lookUpIdent& ident,
                                                                  declSubstList found, extraSearchKind kind);
  declSubstList lookUpDS_extraMembersSearch(typeSubstitution& subst, const lookUpIdent& ident, extraSearchKind kind);
  std::optional<declSubstList> lookUpDS_checkResult(const lookUpIdent& ident, const declSubstList& found);
  declSubstList lookUpDS_buildIn(typeSubstitution& subst, const lookUpIdent& ident);
  declSubstList lookUpDS_interfaceDomains(typeSubstitution& subst, const lookUpIdent& ident, eScopeSupport& global);
  declSubstList lookUpDS_interfaceDomains_inNamespaceContext(typeSubstitution& subst,
                                                             std::span<const namespacePath> namespaces,
                                                             const lookUpIdent& ident, eScopeSupport& global);
  declSubstList getInterfaceDomainsFromExplicitlyOpenedNamespaces(const declSubstList& found);
  const declSubst* mk_declSubst(const eMemberDeclaration* member, typeSubstitution& subst);

  namespacePath eNamespace_;
  Symbol name_;
  std::u16string_view originalName_;
  List<const eTypeVariable*> parameterList_;
  referedEntity* referedEntity_det_ = nullptr;
  std::vector<const eScopeExpr*> openedScope_db_;
  std::vector<namespacePath> openedNamespaceList_;
  std::vector<namespacePath> implicitlyOpenedNamespaceList_;
  std::vector<const eScopeExpr*> supportedInterface_db_;
  // True while lookUpDS_supports_nd walks this scope's supports: a supports
  // cycle leading back here is not walked again.
  bool walkingSupports_ = false;
  // Keyed by creation serial: the order never depends on addresses.
  std::map<uint64_t, std::pair<eScopeSupport*, syntax::cursor>> dependentFromScopesStory_;
  syntax::cursor endScopeCursor_;
  std::vector<eDomainInfo*> domainWithWrappedPresenterList_;
  // By the predicate information's creation serial: (form, predicate).
  std::map<uint64_t, std::pair<basicTypes::specialPredicates, const eMemberDeclaration*>>
      operatorInImplementPredicateMap_;
  std::vector<std::pair<syntax::cursor, const eMemberDeclaration*>> referedMember_nd_;
  eScopeUnit* unit_ = nullptr;
};

}  // namespace zrk::compiler
