// The scope object of a class implementation: the link to the class
// declaration it implements, the classes it inherits, its resolutions and
// delegations, its clause families, how it provides each predicate of the
// interfaces it supports, its monitor entries and type-library facts, and
// the fields later phases fill while they build its object layout and its
// generated predicates.
//
// Its members are local. Its in-scope look-up sees the declaration's
// members first; the inner look-up searches the construction interface,
// its own supports, the inherited classes and the opened scopes, and drops
// an interface predicate that a renaming resolution provides through the
// inherited member it is resolved to when both are found.
//
// Files: eClassImplementation.cpp (identity, declaration link, lists),
// clauseFamilies.cpp, generationFields.cpp (monitor entries, type-library
// facts, labels, fact variables by name), supportedPredicates.cpp,
// implementationLookUp.cpp, genericSubclassArguments.cpp.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "compiler/eTree/Scope/ClassDeclaration/eClassDeclaration.h"

namespace zrk::compiler {

class eClauseInfo;
class eFactInfo;
class eMemberInfo;
class ePredicateInfo;
class ePropertyInfo;
class objectClassData;

class eClassImplementation : public eScopeSupport {
 public:
  // How an interface predicate is provided: implemented here (L its local
  // copy), or inherited from class D by a member of the same name
  // (resolvedTo null) or by the member a resolution names.
  struct supportedPredicateAttributes {
    ePredicateInfo* implemented = nullptr;
    eClassDeclaration* inherited = nullptr;
    const eMemberDeclaration* resolvedTo = nullptr;
  };
  struct supportedPredicate {
    ePredicateInfo* predicate;
    supportedPredicateAttributes how;
  };
  // The key of a clause family: its first clause's name, arity, ellipsis
  // and kind.
  struct clauseProperties {
    Symbol name;
    int32_t arity;
    eEllipsis ellipsis;
    basicTypes::predicateOrFunction kind;
  };
  using clauseFamily = std::vector<const eClause*>;
  using clauseRewriter = std::function<clauseFamily(eClassImplementation&, const clauseFamily&)>;
  // What an inherited interface predicate comes from.
  struct inheritedPredicateProperties {
    eClassDeclaration* declaration;
    ePredicateInfo* provider;
    bool byResolution;
  };
  // Where the type library of one type argument of an inherited generic
  // class comes from: a creator function of this implementation, the
  // implementation's own type parameter (its position), or a static one.
  struct argumentTypeLibrary {
    enum class kind : uint8_t { atl_Function = 1, atl_Self, atl_Static };
    kind source;
    ePredicateInfo* creator = nullptr;
    const eTypeVariable* parameter = nullptr;
    uint32_t index = 0;
    const eTypeExpression* type = nullptr;
  };
  // One type argument of an inherits entry, numbered from the last written.
  struct genericSubclassArgument {
    uint32_t number;
    const eTypeExpression* type;
    argumentTypeLibrary library;
  };
  struct typeLibraryFact {
    const eTypeVariable* variable;
    const eMemberDeclaration* factVariable;
    const eTerm* access;
  };

  eClassImplementation(eTreeContext& ctx, const eScopeExpr* declaration, const syntax::cursor& endScopeCursor,
                       List<attribute*> attributes);
  static eClassImplementation* _new(eTreeContext& ctx, const eScopeExpr* declaration,
                                    const syntax::cursor& endScopeCursor, List<attribute*> attributes) {
    return ctx.create<eClassImplementation>(ctx, declaration, endScopeCursor, attributes);
  }

  // --- The scope's kind ------------------------------------------------------

  std::u16string_view kindString() const override { return u"implement"; }
  bool isImplement() const override { return true; }
  eScopeSupport* isClassImplementation() override { return this; }
  eScopeSupport* isInterfaceDefinition() override { return nullptr; }
  eScopeSupport* isClassDeclaration() override { return nullptr; }
  bool membersAreLocal() const override { return true; }
  void registerPredicateOrPropertryFromInterface(const eMemberDeclaration*) override {}
  // The declaration's, once linked.
  bool is_objectProvider() const override;
  // The declaration's external name, else the message text.
  std::u16string gen_getExternalName() const override;
  std::optional<eMemberKind> tryGetMonitorKind() const override;
  // These four need the declaration (the internal error of
  // getClassDeclaration before it is linked).
  bool isSameObjectType(const eScopeSupport& other) const override;
  bool isSameObjectType_notImplementationFriend(const eScopeSupport& other) const override;
  // The construction interface's scope, then the base's.
  std::vector<eScopeSupport*> getSupportedInterfaceScope_nd() override;
  // The formal construction type, the inherited classes' object types,
  // then the base's.
  std::vector<const eTypeExpression*> getImmediateSupportedFormalType_nd() override;

  // --- Declaration link ------------------------------------------------------

  // Once (a second raises the run time's error of a determ fact asserted
  // twice); records the dependency, and c305 with a see-also at a retired
  // declaration.
  void setClassDeclaration(eClassDeclaration& declaration);
  // The internal error "Class Declaration not asserted: %" before the link.
  eClassDeclaration& getClassDeclaration() const;
  // Null (fails) before the link.
  eClassDeclaration* tryGetClassDeclaration() override { return declaration_; }

  // --- Inherited classes, resolutions, delegations ---------------------------

  std::vector<const eScopeExpr*> getInheritedClassList() const { return inheritedClass_db_; }
  void addInheritedClass(const eScopeExpr* inherited) { inheritedClass_db_.push_back(inherited); }
  const std::vector<const eScopeExpr*>& getInheritedClass_nd() const { return inheritedClass_db_; }
  void updateInheritedClassList(const std::function<const eScopeExpr*(const eScopeExpr*)>& update);
  // Every equal record goes.
  void delInheritedClass(const eScopeExpr* inherited);
  // A class named by one of the inherited-class expressions.
  bool isInheritedClass(const eScopeSupport& scope) const;
  bool isInheritedClass_eScopeExpr(const eScopeExpr* expression) const;
  std::vector<const eResolution*> getResolutionList() const { return resolution_db_; }
  void addResolution(const eResolution* resolution) { resolution_db_.push_back(resolution); }
  const std::vector<const eResolution*>& getResolution_nd() const { return resolution_db_; }
  void updateResolutionList(const std::function<const eResolution*(const eResolution*)>& update);
  std::vector<const eDelegation*> getDelegationList() const { return delegation_db_; }
  void addDelegation(const eDelegation* delegation) { delegation_db_.push_back(delegation); }
  const std::vector<const eDelegation*>& getDelegation_nd() const { return delegation_db_; }
  void updateDelegationList(const std::function<const eDelegation*(const eDelegation*)>& update);
  bool usesChildThis() const { return usesChildThis_; }
  void setUsesChildThis() { usesChildThis_ = true; }

  // --- Clause families (clauseFamilies.cpp) ----------------------------------

  void addClauseFamily(clauseFamily family) { clauseFamily_db_.push_back(std::move(family)); }
  // In front of the stored families.
  void addClauseFamily_assertA(clauseFamily family);
  // Every equal family (the same clauses as values) goes.
  void delClauseFamily(const clauseFamily& family);
  const std::vector<clauseFamily>& getClauseFamily_nd() const { return clauseFamily_db_; }
  std::vector<const eClause*> getClause_nd() const;
  // The first family whose first clause matches; null (fails) when none.
  const clauseFamily* lookUp_ClauseFamily(const clauseProperties& properties) const;
  // finalize/0, a predicate without ellipsis.
  const clauseFamily* lookUp_FinalizeClauseFamily() const;
  // Every non-empty family whose first clause is sound, rewritten in order;
  // an empty result drops the family. When the rewriter reports errors,
  // every family of the same predicate is marked erroneous (the later ones
  // are then dropped in the same pass).
  void rewriteClauseFamily(const clauseRewriter& rewriter);
  static bool isClauseProperties(const eClause* clause, const clauseProperties& properties);
  // Fails (empty) for an empty family.
  static std::optional<clauseProperties> tryGetClauseProperties_eClauseFamily(const clauseFamily& family);

  // --- Supported predicates and first clauses (supportedPredicates.cpp) ------

  // Each classifies the member's predicate (a property's implementing
  // predicate) once; a retired predicate is never classified.
  void addSupportedPredicate_Implemented(const eMemberDeclaration* member);
  void addSupportedPredicate_Inherited(const eMemberDeclaration* member, eClassDeclaration& declaration);
  void addSupportedPredicate_InheritedByResolution(const eMemberDeclaration* member, eClassDeclaration& declaration,
                                                   const eMemberDeclaration* resolvedTo);
  // Fails (empty) without a record.
  std::optional<supportedPredicateAttributes> tryGetSupportedPredicateAttributes(const ePredicateInfo& predicate) const;
  bool isSupportedPredicateImplemented(const ePredicateInfo& predicate) const;
  std::optional<inheritedPredicateProperties> tryGetInheritedPredicateProperties(const ePredicateInfo& predicate) const;
  std::vector<std::pair<ePredicateInfo*, eClassDeclaration*>> getInheritedSupportedPredicate_nd() const;
  // The local copy's symbol; the internal error "Implemented interface
  // predicate not found: %" when the predicate is not implemented here.
  referedEntity* getImplementedSupportedPredicateReferedEntity(const ePredicateInfo& predicate);
  ePredicateInfo& getInfoForImplementedInterfacePredicate(const eMemberDeclaration* member) const;
  // Each local copy brought up to date with its interface predicate.
  void gen_PrepareInfoForImplementedInterfacePredicates();
  // An interface member's first clause is kept here, any other member's on
  // its information.
  void registerFirstClauseForMemberImplementation(const eMemberDeclaration* member, eClauseInfo* clause);
  eClauseInfo* tryGetImplementedMemberFirstClause(const eMemberDeclaration* member) const;
  eClauseInfo* tryGetSupportedPredicateFirstClause(const eMemberDeclaration* member) const;
  // member1 is provided by a resolution renaming member2.
  bool isRenamedFrom(const eMemberDeclaration* member1, const eMemberDeclaration* member2) const;

  // --- Look-up (implementationLookUp.cpp) ------------------------------------

  declSubstList lookUpDS_internal(typeSubstitution& subst, const lookUpIdent& ident) override;
  declSubstList lookUpDS_qualified_internal(typeSubstitution& subst, const lookUpIdent& ident) override;
  declSubstList lookUpDS_inScopeOnly_nd(typeSubstitution& subst, const lookUpIdent& ident) override;
  declSubstList lookUpDS_inscope_and_supports_nd(typeSubstitution& subst, const lookUpIdent& ident) override;
  declSubstList lookUpDS_constructionInterface(typeSubstitution& subst, const lookUpIdent& ident);
  declSubstList lookUpDS_inheritedScope(typeSubstitution& subst, const lookUpIdent& ident);

  // --- Inherited generic classes (genericSubclassArguments.cpp) ------------

  // For each inherits entry that applies a sound generic class declaration
  // to type arguments, in order: one argument per type argument, the last
  // written first; a type met again in the entry shares the first one's
  // source. Creators are added as internal object functions with a clause
  // family of their own.
  void addGenericSubclassArgumentsAll();
  // The first entry of the class; the internal error "Cannot find arguments
  // info for inherited generic class ..." when it has none.
  const std::vector<genericSubclassArgument>& getGenericSubclassArguments(const eClassDeclaration& inherited) const;

  // --- Operator-in support predicates (operatorInSupport.cpp) ---------------

  // Every support predicate of the form (inPredicate_test or
  // inPredicate_iterate) visible here, each instantiated for this scope:
  // the built-in class's first, then those of the unit's visible
  // interfaces and class declarations, then the implementation's own.
  // Made on the first request and kept; the two forms are independent.
  // Any other kind is an internal error.
  const declSubstList& getOperatorInSupportPredicateAll(basicTypes::specialPredicates kind);

  // --- Monitor entries, type-library facts, fields (generationFields.cpp) ----

  // The entry stored for the predicate, else a new one for the member.
  eMonitorEntry& registerMonitorEntry(const ePredicateInfo& predicate, const eMemberDeclaration* member);
  eMonitorEntry* tryGetMonitorEntry(const ePredicateInfo& predicate) const;
  std::vector<eMonitorEntry*> getMonitorEntry_nd() const;
  // The record of the parameter, with the access to the fact variable by
  // the name.
  void addTypeLibraryFact(const eTypeVariable* variable, eFactInfo& fact, Symbol name);
  const std::vector<typeLibraryFact>& getTypeLibraryFact_nd() const { return typeLibraryFact_fact_; }
  // Only declared (flagged) named type variables take part; null (fails)
  // otherwise.
  const eTerm* tryGetTypeLibraryTerm(const eTypeVariable* variable) const;
  // The own fact variable of the name and arity 0; null (fails) when none.
  eFactInfo* tryGetFactVariableByName(Symbol name) const;
  bool isPropertyImplementedByFact(const ePropertyInfo& property, Symbol name) const;
  // Unnamed labels, each made once.
  referedEntity* gen_GetObjectClassDescriptorInfoReferedEntity();
  referedEntity* gen_GetFunctionGetObjectClassDescriptorInfoReferedEntity();
  referedEntity* gen_ThunkInitializationInfoReferedEntity();

  // (class facts, object facts)
  std::pair<bool, bool> hasComplexFactInitializers() const { return hasComplexFactInitializers_; }
  void hasComplexFactInitializers(std::pair<bool, bool> value) { hasComplexFactInitializers_ = value; }
  ePredicateInfo* createObjectPredicateInfo() const { return createObjectPredicateInfo_; }
  void createObjectPredicateInfo(ePredicateInfo* value) { createObjectPredicateInfo_ = value; }
  // (finalize, whether the implementation has its own finalize clauses)
  std::optional<std::pair<ePredicateInfo*, bool>> finalizePredicateInfo() const { return finalizePredicateInfo_; }
  void finalizePredicateInfo(std::optional<std::pair<ePredicateInfo*, bool>> value) { finalizePredicateInfo_ = value; }
  ePredicateInfo* objectInitializationPredicateInfo() const { return objectInitializationPredicateInfo_; }
  void objectInitializationPredicateInfo(ePredicateInfo* value) { objectInitializationPredicateInfo_ = value; }
  ePredicateInfo* classInitializationPredicateInfo() const { return classInitializationPredicateInfo_; }
  void classInitializationPredicateInfo(ePredicateInfo* value) { classInitializationPredicateInfo_ = value; }
  objectClassData* objectClassDataOpt() const { return objectClassDataOpt_; }
  void objectClassDataOpt(objectClassData* value) { objectClassDataOpt_ = value; }
  uint32_t objectSize() const { return objectSize_; }
  void objectSize(uint32_t value) { objectSize_ = value; }
  const eMemberDeclaration* objectTypelibInitalizer_declaration() const { return objectTypelibInitalizer_; }
  void objectTypelibInitalizer_declaration(const eMemberDeclaration* value) { objectTypelibInitalizer_ = value; }
  const eMemberDeclaration* leaveGuardedMonitorPredicate() const { return leaveGuardedMonitorPredicate_; }
  void leaveGuardedMonitorPredicate(const eMemberDeclaration* value) { leaveGuardedMonitorPredicate_ = value; }
  const eMemberDeclaration* closeMonitorPredicate() const { return closeMonitorPredicate_; }
  void closeMonitorPredicate(const eMemberDeclaration* value) { closeMonitorPredicate_ = value; }
  const eMemberDeclaration* monitorCriticalRegion() const { return monitorCriticalRegion_; }
  void monitorCriticalRegion(const eMemberDeclaration* value) { monitorCriticalRegion_ = value; }
  const eMemberDeclaration* evaluateGuardsPredicate() const { return evaluateGuardsPredicate_; }
  void evaluateGuardsPredicate(const eMemberDeclaration* value) { evaluateGuardsPredicate_ = value; }

 private:
  const supportedPredicate* findSupportedPredicate(const ePredicateInfo& predicate) const;
  void addSupportedPredicate(const eMemberDeclaration* member, supportedPredicateAttributes how);
  bool isRenamedFromOneOfList(const declSubst* found, const declSubstList& all) const;
  declSubstList filterOffHomonymousRenameResolutionAmbiguity(const declSubstList& found, const declSubstList& all) const;
  argumentTypeLibrary mk_GenericSubclassATL(uint32_t number, const eTypeExpression* type,
                                            eClassDeclaration& inherited,
                                            const std::vector<genericSubclassArgument>& earlier);
  uint32_t getClassParameterIndex(const eTypeVariable::name& parameter) const;
  ePredicateInfo* mk_GenericSubclassTypelibArgCreator(const eTypeExpression* type, Symbol name);
  void markAllSameClauseFamiliesAsErroneous(const clauseFamily& family, const std::vector<clauseFamily>& all);
  declSubstList createOperatorInSupportDS_list(basicTypes::specialPredicates kind);
  // The support entries of the scope, instantiated here; only from a
  // visible owner scope unless all.
  void appendOperatorInSupportDS(declSubstList& list, eScopeSupport& scope, basicTypes::specialPredicates kind,
                                 bool all);

  eClassDeclaration* declaration_ = nullptr;
  std::vector<const eScopeExpr*> inheritedClass_db_;
  std::vector<const eResolution*> resolution_db_;
  std::vector<const eDelegation*> delegation_db_;
  std::vector<clauseFamily> clauseFamily_db_;
  std::optional<declSubstList> operatorInTestSupportDS_list_;
  std::optional<declSubstList> operatorInIterateSupportDS_list_;
  bool usesChildThis_ = false;
  std::vector<supportedPredicate> supportedPredicate_nd_;
  std::vector<std::pair<eMemberInfo*, eClauseInfo*>> supportedPredicate_nd1_;
  uint32_t objectSize_ = 0;
  referedEntity* objectClassDescriptorInfoReferedEntity_det_ = nullptr;
  referedEntity* functionGetObjectClassDescriptorInfoReferedEntity_det_ = nullptr;
  referedEntity* thunkInitializationInfoReferedEntity_det_ = nullptr;
  std::pair<bool, bool> hasComplexFactInitializers_{false, false};
  ePredicateInfo* createObjectPredicateInfo_ = nullptr;
  std::optional<std::pair<ePredicateInfo*, bool>> finalizePredicateInfo_;
  ePredicateInfo* objectInitializationPredicateInfo_ = nullptr;
  ePredicateInfo* classInitializationPredicateInfo_ = nullptr;
  objectClassData* objectClassDataOpt_ = nullptr;
  const eMemberDeclaration* objectTypelibInitalizer_ = nullptr;
  const eMemberDeclaration* leaveGuardedMonitorPredicate_ = nullptr;
  const eMemberDeclaration* closeMonitorPredicate_ = nullptr;
  const eMemberDeclaration* monitorCriticalRegion_ = nullptr;
  const eMemberDeclaration* evaluateGuardsPredicate_ = nullptr;
  // Keyed by the predicate information's creation serial.
  std::map<uint64_t, eMonitorEntry*> monitorEntries_;
  std::vector<typeLibraryFact> typeLibraryFact_fact_;
  std::vector<std::pair<eClassDeclaration*, std::vector<genericSubclassArgument>>> genericSubclass_nd_;
};

}  // namespace zrk::compiler
