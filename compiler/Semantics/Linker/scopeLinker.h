// The scope linker: what links the names of one compilation unit to their
// declarations during semantic analysis (scope expressions to interfaces
// and classes, type names to domains, member types, the names of clause
// terms), and the linking context every linking operation reads.
//
// One object per compilation (Compilation::scopeLinker). Its context is
// assigned by `initiate` at the start of each run of the phase and reset
// by `clear` at its end; the phase driver clears it on every path out of
// the phase, an exception included. The linking operations are free
// functions that take the linker (Linker/, TypeLinking/, MemberLinking/).
//
// Reading an unassigned part of the context (the unit, the current scope,
// the clause) is an internal error of the compiler, never a source error.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "compiler/Semantics/Constants/semanticCalculate.h"
#include "compiler/eTree/Attribute/attribute.h"
#include "compiler/eTree/Unit/eCompilationUnit.h"
#include "compiler/eTree/eTree.h"

namespace zrk::compiler {
class eClauseInfo;
class eConstantInfo;
class eNamedTermInfo;
class eTermReferenceInfo;
}  // namespace zrk::compiler

namespace zrk::compiler::semantics {

class clauseTermVisitor;
using unit::eCompilationUnit;
// The attribute kinds whose on-use checks are skipped for the declarations
// met while linking a scope, member or clause.
using ignoredAttributes = std::vector<attributeKind>;
// The scopes a pass works on: with the implementation-pass flag the class
// implementations, else the new scopes of the unit.
using scopeEnumerator = eCompilationUnit::getScopeFunction_nd;

// Where a formula taken out of an expression goes: before the term being
// built (in) or after it (out).
enum class stateNormalizeMode : uint8_t { stateNM_in = 1, stateNM_out };
// How a branch value of an if-then-else expression joins its target.
enum class unifyOrBind : uint8_t { unify = 1, mustUnify, bind };

// The state threaded through the visit of a clause term.
struct state {
  stateNormalizeMode normalizeMode;
  const eTerm* prefixTerm;
  const eTerm* suffixTerm;
  std::optional<const eTerm*> outdoorLocationOpt;
  unifyOrBind connectKind;
  bool operator==(const state&) const = default;
};
// The start state of a clause body and of every encapsulated visit.
state emptyInState();
// The start state of clause heads, return values and findall templates.
state emptyOutState();

enum class visitorContext : uint8_t { vctx_unimortant, vctx_termAppAsCall };
enum class propertyFilterKind : uint8_t { pfk_ReadOnly, pfk_WriteOnly };

class scopeLinker {
 public:
  // The tree context of the compilation, whose message manager every
  // report goes through.
  explicit scopeLinker(eTreeContext& ctx);
  ~scopeLinker();
  scopeLinker(const scopeLinker&) = delete;
  scopeLinker& operator=(const scopeLinker&) = delete;

  eTreeContext& treeContext() const { return ctx_; }
  MessageManager& messages() const { return ctx_.messages(); }
  // The calculations of constants and domains of the compilation, which
  // the phase runs and evaluation asks on demand.
  semanticCalculate& calculation() { return calculation_; }

  // --- Life cycle --------------------------------------------------------

  // The unit becomes the unit being linked; the rest of the context is
  // unassigned.
  void initiate(eCompilationUnit& unit);
  // Unassigns the unit, the current scope, the clause, the fallback
  // domain; resets the visit context and empties the pending lists. Does
  // not touch beSilent, which the member guard restores.
  void clear();
  bool isInitiated() const { return unit_ != nullptr; }

  // --- The linking context -----------------------------------------------

  eCompilationUnit& unit() const;
  // Internal error while unassigned.
  eScopeSupport& currentScope() const;
  // Null while unassigned.
  eScopeSupport* tryGetCurrentScope() const { return currentScope_; }
  // Null unassigns it.
  void setCurrentScope(eScopeSupport* scope) { currentScope_ = scope; }
  eClauseInfo& clauseInfo() const;
  eClauseInfo* tryGetClauseInfo() const { return clauseInfo_; }
  void setClauseInfo(eClauseInfo* clause) { clauseInfo_ = clause; }

  std::optional<const eClauseName*> currentClauseNameOpt;
  // -1: none.
  int32_t currentArity = -1;
  bool currentIsExpression = false;
  visitorContext context = visitorContext::vctx_unimortant;
  std::optional<eConstantInfo*> currentConstantOpt;
  ignoredAttributes ignoredClauseAttributes_forOnUseCheck;
  uint32_t iteClauseVariableCount = 0;
  // Type-expression terms are illegal in the term being visited.
  bool isDisabled_teTerm = false;
  // Unknown type names are not reported while true (a member whose type
  // may name what does not exist yet); set only through silentMember.
  bool beSilent = false;

  // --- Pending lists, empty between runs of the phase ----------------------

  // The named terms met in fact operations of the current clause family.
  std::vector<eNamedTermInfo*> factTerm_nd;
  // The compile-time type-expression operators met in clause terms, in
  // the order met; evaluated after all clauses are linked.
  std::vector<eTermReferenceInfo*> typeExprOperators_nd;

  // Kept by the phase driver from an ordinary pass to the implementation
  // pass that follows it: the ordinary pass stopped in its first step with
  // new errors, so the implementation pass only links implementations to
  // their class declarations.
  bool isImplementationsLightSemanticOnly = false;

  // The number of a new search for supports cycles: 1, 2, 3 ... for the
  // life of the linker (never reset by clear), so that an interface's
  // recursion flag left by an earlier unit never equals a running search.
  // Raises the run time's integral overflow past 4294967295.
  uint32_t nextInterfaceRecursionSearch();

  // The unit's fallback domain, found once per initiation (the built-in
  // class's own "unsigned"); null until asked.
  const eMemberDeclaration* veryWellDomain = nullptr;

  // --- The clause-term visit -----------------------------------------------

  // The term visited as an expression, with isDisabled_teTerm set to
  // `disabled` for the visit; the state after it and the rewritten term.
  std::pair<state, const eTerm*> _visit_expression(const eTerm* term, bool disabled, const state& in);
  std::pair<state, List<const eTerm*>> _visit_expression_list(List<const eTerm*> terms, bool disabled, const state& in);
  // The term visited as a formula.
  std::pair<state, const eTerm*> _visit_eTerm(const eTerm* term, const state& in);
  // The clause-term visitor these entries use, made on first use.
  clauseTermVisitor& eTermLinker();

 private:
  eTreeContext& ctx_;
  semanticCalculate calculation_;
  eCompilationUnit* unit_ = nullptr;
  eScopeSupport* currentScope_ = nullptr;
  eClauseInfo* clauseInfo_ = nullptr;
  std::unique_ptr<clauseTermVisitor> eTermLinker_;
  uint32_t interfaceRecursionSearch_ = 0;
};

// The current scope for the life of the guard; the previous one (maybe
// unassigned) comes back on every way out.
class currentScopeGuard {
 public:
  currentScopeGuard(scopeLinker& linker, eScopeSupport* scope)
      : linker_(linker), previous_(linker.tryGetCurrentScope()) {
    linker_.setCurrentScope(scope);
  }
  currentScopeGuard(const currentScopeGuard&) = delete;
  currentScopeGuard& operator=(const currentScopeGuard&) = delete;
  ~currentScopeGuard() { linker_.setCurrentScope(previous_); }

 private:
  scopeLinker& linker_;
  eScopeSupport* previous_;
};

// beSilent set to `silent` for the life of the guard and false on every
// way out.
class silentMember {
 public:
  silentMember(scopeLinker& linker, bool silent) : linker_(linker) { linker_.beSilent = silent; }
  silentMember(const silentMember&) = delete;
  silentMember& operator=(const silentMember&) = delete;
  ~silentMember() { linker_.beSilent = false; }

 private:
  scopeLinker& linker_;
};

}  // namespace zrk::compiler::semantics
