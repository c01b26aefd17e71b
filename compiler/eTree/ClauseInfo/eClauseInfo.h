// The information of a clause (eClause::clause): the member declaration it
// implements, the registry of its variables, the shared variables of its
// own argument, result and functor-component locations, type variables
// bound to terms, local subroutines, the terms expression reduction
// removed, the clone family that ties together the copies made for flow
// variants, and the clause's debug data. Warnings that depend on every
// clone are postponed (postponedWarnings.h).
//
// Clones: the clause information the copies were made from is the root; it
// counts every clone ever added (totalClones) and holds the current ones
// (keyed by creation serial). A clone's generation is one more than its
// source's.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "compiler/eTree/eBaseInfo.h"
#include "compiler/eTree/eTree.h"

namespace zrk::compiler {

class variableInfo;
class eAddressRange;

class eClauseInfo : public eValidityInfo {
 public:
  // The generated clause's stack frame: its size, and whether variables
  // are addressed through the frame pointer.
  struct stackFrameInfo {
    uint32_t size = 0;
    bool framePointer = true;
  };
  // The entry guard of a monitor predicate's clause.
  struct entryGuardInfo {
    syntax::cursor cursor;
    Symbol symbol;
    std::u16string_view name;
    const eTerm* guard;
  };
  // Set on the clause that initializes the class facts of an
  // implementation: every class-fact assertion became static
  // initialization; the initializers contain a monitor initializer.
  struct factInitializerInfo {
    bool isStaticInitialized;
    bool hasMonitorInitializer;
  };
  // The terms expression reduction removed, by the creation serial of
  // their term information; shared by a clause information and its copies.
  using reducedCodes = std::map<uint64_t, const eTerm*>;

  // Its own clone root, generation 0.
  eClauseInfo(eTreeContext& ctx, const syntax::cursor& c);
  static eClauseInfo* _new(eTreeContext& ctx, const syntax::cursor& c) { return ctx.create<eClauseInfo>(ctx, c); }
  // A copy that is no clone: the source's cursor, generation and root,
  // and the copied data (below).
  static eClauseInfo* _new_info(eTreeContext& ctx, const eClauseInfo& source);
  // A clone: the source's cursor and root, one generation more, the copied
  // data; the root adds it.
  static eClauseInfo* _new_clone(eTreeContext& ctx, const eClauseInfo& source);
  // The one information of a merged clause family: the cursor from the
  // first to the last clause, the first's generation and declaration (and
  // "This" for an object member), the user variables of every clause
  // (numbered by clause in the debug information), and the first's place
  // in its clone family. An empty rest is an internal error.
  static eClauseInfo* _new_merge(eTreeContext& ctx, eClauseInfo& first, const std::vector<eClauseInfo*>& rest);

  // --- Member declaration ---
  // Once (a second raises the run time's error of a second determ fact);
  // a retired member's implementation is reported (c305).
  void setMemberDeclaration(const eMemberDeclaration* member);
  // Replaces the declaration, with the same report.
  void resetMemberDeclaration(const eMemberDeclaration* member);
  const eMemberDeclaration* _tryGetMemberDeclaration() const { return member_; }
  // Internal error "Declaration not set" when none.
  const eMemberDeclaration* _getMemberDeclaration() const;
  bool isObjectMember() const;
  bool isFact() const;
  // The declaration is an anonymous predicate.
  bool isAnonymous() const;

  // --- Variables ---
  // Ignores a variable registered already.
  void addVariableInfo(variableInfo* variable);
  // Internal error "Variable '%s' is not in eClauseInfo" when it is not
  // registered.
  void removeVariableInfo(variableInfo* variable);
  // In registration order.
  const std::vector<variableInfo*>& _getVariableInfo_nd() const { return variables_; }
  bool isClauseVariable(const variableInfo* variable) const;
  // Under full debug information the registered variables join
  // allVariables; the registry is emptied.
  void saveAndResetVariableInfo();
  // Every variable the clause ever had, by creation serial.
  const std::map<uint64_t, variableInfo*>& allVariables() const { return allVariables_; }

  // --- The clause's own locations, each with its one shared variable ---
  const eLocation* _mk_resultLocation(const eTypeExpression* type, eVariableInfo* occurrence);
  const eLocation* _mk_argument(const eTypeExpression* type, eVariableInfo* occurrence, int32_t index);
  const eLocation* _mk_functorComponent(const eTypeExpression* type, eVariableInfo* occurrence, const eLocation* base,
                                        const eFunctor* functor, uint32_t index);

  // --- Type variables, local subroutines, reduced codes ---
  void addTypeVar2term(const eTypeVariable* variable, const eTerm* term) { typeVar2Term_.push_back({variable, term}); }
  // The term of the first pair whose variable matches (named: symbol and
  // prefix flag; anonymous: the same information object); null when none.
  const eTerm* _tryGetTermByTypeVar(const eTypeVariable* variable) const;
  // Ignores one registered already.
  void registerLocalSubroutine(eTermReferenceInfo* subroutine);
  const std::vector<eTermReferenceInfo*>& _getLocalSubroutine_nd() const { return localSubroutines_; }
  // Records the term under its term information, unless one is recorded
  // for it (or it has none).
  void addReducedCodes(const eTerm* term);
  const reducedCodes& allReducedCodes() const { return *reducedCodes_; }

  // --- "This" and profiling ---
  bool isThisVariable(const variableInfo* variable) const { return variable && variable == thisVariable_; }
  bool isThisVariable_eLocation(const eLocation* location) const;
  bool isThisVariable_eTerm(const eTerm* term) const;
  // The variable of the implicit "This" argument: the "This" variable's
  // same-as location must be argument 0.
  variableInfo* _deb_tryGetImplicitThisArgumentInfo() const;
  bool canBeProfiled() const { return !isDelegate_ && !propertyImplementationAsFact_; }

  // --- Properties ---
  eFactInfo* propertyImplementationAsFactOpt() const { return propertyImplementationAsFact_; }
  void propertyImplementationAsFactOpt(eFactInfo* value) { propertyImplementationAsFact_ = value; }
  bool isDelegate() const { return isDelegate_; }
  void isDelegate(bool value) { isDelegate_ = value; }
  variableInfo* thisVariableInfoOpt() const { return thisVariable_; }
  void thisVariableInfoOpt(variableInfo* value) { thisVariable_ = value; }
  const std::optional<entryGuardInfo>& entryGuardInfoOpt() const { return entryGuard_; }
  void entryGuardInfoOpt(std::optional<entryGuardInfo> value) { entryGuard_ = std::move(value); }
  typeSubstitution* getTypeSubstitution() const { return typeSubstitution_; }
  void setTypeSubstitution(typeSubstitution* value) { typeSubstitution_ = value; }
  List<const eClause*> originalClauseFamily() const { return originalClauseFamily_; }
  void originalClauseFamily(List<const eClause*> value) { originalClauseFamily_ = value; }
  List<const eTerm*> implicitlyAddedConstructorCalls() const { return implicitlyAddedConstructorCalls_; }
  void implicitlyAddedConstructorCalls(List<const eTerm*> value) { implicitlyAddedConstructorCalls_ = value; }
  const std::optional<factInitializerInfo>& factInitializerInfoOpt() const { return factInitializer_; }
  void factInitializerInfoOpt(std::optional<factInitializerInfo> value) { factInitializer_ = value; }
  // The clause's code ranges (purpose "eClauseInfo"), made on first
  // demand; each information object has its own, copies included.
  eAddressRange* deb_AddressRange();
  const stackFrameInfo& deb_StackFrameInfo() const { return stackFrame_; }
  void deb_StackFrameInfo(stackFrameInfo value) { stackFrame_ = value; }
  // 2147483647 while none.
  uint32_t deb_FirstGeneratedUserClauseIndex() const { return firstGeneratedUserClauseIndex_; }
  void deb_FirstGeneratedUserClauseIndex(uint32_t value) { firstGeneratedUserClauseIndex_ = value; }

  // --- Warnings that depend on every clone (postponedWarnings.h) ---
  // A clause whose root has no clones reports the warning at once; else it
  // is stored for the clause.
  static void produceOrStoreWarningForClause(eClauseInfo& clause, const syntax::cursor& at, const Message& message);
  // For each root: the warnings of its own set (else, for an anyflow
  // instance's root, of its first clone's), when every clone has a set,
  // that every set has at the same start position. The store empties.
  static void checkPostponedWarningsOnAnalysisEnd(eTreeContext& ctx);

  // --- Clones ---
  eClauseInfo* cloneRoot() const { return cloneRoot_; }
  void cloneRoot(eClauseInfo* root) { cloneRoot_ = root; }
  uint32_t totalClones() const { return totalClones_; }
  uint32_t cloneFamilyNumber() const { return cloneFamilyNumber_; }
  void cloneFamilyNumber(uint32_t value) { cloneFamilyNumber_ = value; }
  // Makes this the clone's root; a clone not held yet is counted (overflow
  // raises the run time's error) and held.
  void addClone(eClauseInfo* clone);
  // The old clone leaves (the count stays), the new one is added.
  void replaceClone(eClauseInfo* old, eClauseInfo* clone);
  // The current clones, by creation serial.
  const std::map<uint64_t, eClauseInfo*>& _getClone_nd() const { return cloneStore_; }
  // Empties the clone set; the count stays.
  void removeAllClones() { cloneStore_.clear(); }
  // The root has no clone, or its one clone is the single instance of an
  // anyflow predicate.
  bool isNotCloned() const;

 private:
  struct internalLocation {
    const eLocation* location;
    uint32_t depth;
    variableInfo* variable;
  };

  // The data every copy takes (see _new_info).
  void copyData(const eClauseInfo& source);
  void check_MemberCanHaveClause(const eMemberDeclaration* member);
  // Gives the occurrence the clause's one variable of the location,
  // making it on the first request.
  void setVariableSharedInfo(std::u16string_view name, const eLocation* location, eVariableInfo* occurrence,
                             const eTypeExpression* type);
  bool isSingleAnyFlowClone() const;

  const eMemberDeclaration* member_ = nullptr;
  std::vector<variableInfo*> variables_;
  std::vector<internalLocation> internalLocations_;
  std::vector<std::pair<const eTypeVariable*, const eTerm*>> typeVar2Term_;
  std::vector<eTermReferenceInfo*> localSubroutines_;
  eFactInfo* propertyImplementationAsFact_ = nullptr;
  bool isDelegate_ = false;
  variableInfo* thisVariable_ = nullptr;
  std::optional<entryGuardInfo> entryGuard_;
  typeSubstitution* typeSubstitution_;
  List<const eClause*> originalClauseFamily_;
  List<const eTerm*> implicitlyAddedConstructorCalls_;
  std::map<uint64_t, variableInfo*> allVariables_;
  std::optional<factInitializerInfo> factInitializer_;
  std::shared_ptr<reducedCodes> reducedCodes_;
  eAddressRange* addressRange_ = nullptr;
  stackFrameInfo stackFrame_;
  uint32_t firstGeneratedUserClauseIndex_ = 2147483647;
  eClauseInfo* cloneRoot_;
  uint32_t totalClones_ = 0;
  uint32_t cloneFamilyNumber_ = 0;
  std::map<uint64_t, eClauseInfo*> cloneStore_;
};

}  // namespace zrk::compiler
