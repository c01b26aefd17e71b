// The root of the semantic tree: one object per compiler run, reused for
// every source file of the run. It files every interface definition, class
// declaration and class implementation of the unit, the namespaces in use,
// the classes named in export and externally directives and the goal; it
// finds interfaces and classes by a written scope expression; and it
// carries scopes from one source file to the next (recycling).
//
// Interfaces and class declarations
// are filed in the unit's names table and in a by-name index; class
// implementations are not. Only visible scopes take part in the
// enumerations and look-ups: a scope kept from an earlier source file stays
// in the tables, invisible until refreshRecycledScope.
//
// Every interface is also a type: filing it declares its interface domain
// in the current global class declaration, so the global class must be
// filed before the first interface (else the run time's error of a single
// fact without value, 329).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <vector>

#include "compiler/eTree/Scope/ClassDeclaration/eClassDeclaration.h"
#include "compiler/eTree/Scope/ClassImplementation/eClassImplementation.h"
#include "compiler/eTree/Scope/Interface/eInterfaceDefinition.h"
#include "compiler/eTree/Scope/namesTable.h"
#include "compiler/eTree/eBaseInfo.h"

namespace zrk::compiler {
class ePredicateInfo;
}

// The namespace keeps the unit apart from the placeholder unit the compiler
// driver still uses (eCompilationUnitPlaceholder.h), which has the same
// name; the two never meet in one program path.
namespace zrk::compiler::unit {

// A class named in an externally directive, with the term naming the
// library it comes from when one is given.
struct externalScope {
  const eScopeExpr* scope;
  const eTerm* from = nullptr;
};

class eCompilationUnit : public eBaseInfo, public namesTable, public eScopeUnit {
 public:
  // The namespaces in which a written namespace path is also resolved.
  using namespaceContext = std::span<const namespacePath>;
  // An enumerator of scopes.
  using getScopeFunction_nd = std::function<std::vector<eScopeSupport*>()>;

  // The unit's cursor is the cursor of the whole unit (the override cursor
  // applies).
  eCompilationUnit(eTreeContext& ctx, const syntax::cursor& c);
  static eCompilationUnit* _new(eTreeContext& ctx, const syntax::cursor& c) {
    return ctx.create<eCompilationUnit>(ctx, c);
  }

  // --- Registration (compilationUnitTables.cpp) ---

  // Files the interface and declares its interface domain in the global
  // class.
  void addInterfaceDefinition(eInterfaceDefinition& interface);
  void addObjectInterfaceDefinition(eInterfaceDefinition& interface);
  void addClassDeclaration(eClassDeclaration& classDeclaration);
  void addGlobalClassDeclaration(eClassDeclaration& classDeclaration);
  void addBuiltinClassDeclaration(eClassDeclaration& classDeclaration);
  // Delayed until actualizeImplementationsTable; new ones go to the front.
  void addClassImplementation(eClassImplementation& implementation);
  // Moves the delayed implementations, front first, to the end of the
  // implementations table: they arrive in the reverse order of addition.
  void actualizeImplementationsTable();
  // Unless an equal path (component by component) is known.
  void addNamespace(namespacePath path);
  // A scope expression with type arguments gives c998 at its first
  // argument and is then handled as written without them; a second one of
  // the same name and namespace path gives warning c214 and is not added.
  void addExportClassesWithCheck(const eScopeExpr* scope);
  void addExternallyClassesWithCheck(externalScope scope);

  // --- Single values ---

  // Each raises the run time's error 329 while none is filed.
  eClassDeclaration& getGlobalClassDeclaration() const;
  eClassDeclaration& getBuiltinClassDeclaration() const;
  eInterfaceDefinition& getObjectInterfaceDefinition() const;
  // Null (fails) when none is filed.
  eClassDeclaration* tryGetBuiltinClassDeclaration() const override { return builtinClass_fv_; }
  eClassDeclaration* tryGetGlobalClassDeclaration() const override { return globalClass_fv_; }
  // The goal predicate "_ZARNIK_Goal"/0 of the global class, looked up
  // once and then kept until the source file ends; null (fails) when the
  // global class has not exactly one such predicate.
  ePredicateInfo* tryGetGoalInfo();

  // --- Enumerations, in table order, visible scopes only where a scope can
  // be invisible ("New": not yet processed) ---

  std::vector<eInterfaceDefinition*> _getInterfaceDefinition_nd() const;
  std::vector<eInterfaceDefinition*> _getNamedInterfaceDefinition_nd(Symbol name) const;
  std::vector<eClassDeclaration*> _getClassDeclaration_nd() const;
  std::vector<eClassDeclaration*> _getNamedClassDeclaration_nd(Symbol name) const;
  const std::vector<eClassImplementation*>& _getClassImplementation_nd() const { return implementation_db_; }
  const std::vector<eClassImplementation*>& _getDelayedClassImplementation_nd() const {
    return delayedImplementation_nd_;
  }
  // Interfaces, class declarations, then the implementations.
  std::vector<eScopeSupport*> _getScope_nd() const;
  // Interfaces, then class declarations.
  std::vector<eScopeSupport*> _getScopeDeclaration_nd() const override;
  std::vector<eInterfaceDefinition*> _getInterfaceDefinitionNew_nd() const;
  std::vector<eClassDeclaration*> _getClassDeclarationNew_nd() const;
  // Class declarations, then interfaces.
  std::vector<eScopeSupport*> _getScopeDeclarationNew_nd() const;
  std::vector<eScopeSupport*> _getScopeNew_nd() const;
  std::vector<eScopeSupport*> _getProcessedScopeDeclaration_nd() const;
  const std::vector<const eScopeExpr*>& _getExportClasses_nd() const { return exportClasses_db_; }
  const std::vector<externalScope>& _getExternallyClasses_nd() const { return externallyClasses_db_; }
  const std::vector<namespacePath>& _getNamespace_nd() const { return namespace_db_; }

  // The first implementation (delayed ones first) of the scope's name and
  // namespace; null (fails) when none.
  eClassImplementation* isClassImplementation_maybeDelayed(const eScopeSupport& scope) const;
  // True: the implementations; false: _getScopeNew_nd.
  getScopeFunction_nd receiveGetScopeFunction(bool implementations) const;
  // Every implementation of the table rewrites its clause families.
  void rewriteClauseFamily(const eClassImplementation::clauseRewriter& rewriter);
  // Does nothing for the unit.
  void registerOperatorInSupportPredicateFromAttribute(basicTypes::specialPredicates, const eMemberDeclaration*,
                                                       const eMemberDeclaration*) {}

  // --- Look-up (scopeLookUp.cpp) ---

  // Null (fails) when no visible scope of the kind matches; several with
  // none preferred: c217 with see-alsos at the first two, and the first.
  eInterfaceDefinition* lookUpInterface_silent(const eScopeExpr* scope, namespaceContext context,
                                               eScopeSupport* current);
  eClassDeclaration* lookUpClass_silent(const eScopeExpr* scope, namespaceContext context, eScopeSupport* current);
  eScopeSupport* lookUpClassOrInterface_silent(const eScopeExpr* scope, namespaceContext context,
                                               eScopeSupport* current);
  // The silent forms, and c218 when they fail.
  eInterfaceDefinition* lookUpInterface(const eScopeExpr* scope, namespaceContext context, eScopeSupport* current);
  eClassDeclaration* lookUpClass(const eScopeExpr* scope, namespaceContext context, eScopeSupport* current);
  eScopeSupport* lookUpClassOrInterface(const eScopeExpr* scope, namespaceContext context, eScopeSupport* current);
  // Some visible class or interface matches; never reports.
  bool existsClassOrInterface(const eScopeExpr* scope, namespaceContext context) const;

  // --- Recycling (scopeRecycling.cpp) ---

  // Ends a source file: implementations, goal, namespaces, directive lists
  // and the global class go; the visible scopes finish their file and
  // become invisible; the built-in class stays (visible) only when it was
  // processed without errors.
  void finish_compile1Source();
  // A scope an earlier file processed is included again: an invisible one
  // becomes visible, its namespace known and its interface domain declared
  // in the current global class.
  void refreshRecycledScope(eScopeSupport& scope);
  // c218 at each dependency of a processed scope that is no longer
  // visible, following visible dependencies.
  void ensureSetOfProcessedScopeDeclarationIsFull();

 private:
  void fileScope(eScopeSupport& scope);
  void declareInterfaceDomain(eInterfaceDefinition& interface);
  void removeClassDeclaration(eClassDeclaration& classDeclaration);
  void checkProcessedScope(eScopeSupport& scope);
  // The visible, matching scopes of the name that the kind test accepts.
  template <class Scope>
  std::vector<Scope*> candidates(const eScopeExpr* scope, namespaceContext context,
                                 eScopeSupport* (eScopeSupport::*kind)()) const;
  template <class Scope>
  Scope* choose(const std::vector<Scope*>& found, const eScopeExpr* scope, namespaceContext context,
                eScopeSupport* current);
  template <class Scope>
  Scope* reportNotFound(Scope* found, const eScopeExpr* scope, std::u16string_view kind);
  // Whether the directive list holds an expression of the name and path;
  // c998 first for one with type arguments.
  bool isDuplicatedDirective(const eScopeExpr* scope, std::u16string_view operation,
                             const std::function<bool(const eScopeExpr*)>& sameAs);

  eTreeContext& ctx() const { return context(); }

  // decl_db
  std::vector<eInterfaceDefinition*> interface_db_;
  std::vector<eClassDeclaration*> class_db_;
  eClassDeclaration* globalClass_fv_ = nullptr;
  eClassDeclaration* builtinClass_fv_ = nullptr;
  eInterfaceDefinition* objectInterface_fv_ = nullptr;
  std::vector<namespacePath> namespace_db_;
  std::vector<const eScopeExpr*> exportClasses_db_;
  std::vector<externalScope> externallyClasses_db_;
  struct byText {
    bool operator()(Symbol a, Symbol b) const { return a.text() < b.text(); }
  };
  // By name symbol, several per name in filing order.
  std::multimap<Symbol, eClassDeclaration*, byText> classByName_;
  std::multimap<Symbol, eInterfaceDefinition*, byText> interfaceByName_;
  // impl_db
  std::vector<eClassImplementation*> implementation_db_;
  std::vector<eClassImplementation*> delayedImplementation_nd_;
  std::optional<ePredicateInfo*> goalPredicateInfo_det_;
  // The scopes already checked by ensureSetOfProcessedScopeDeclarationIsFull,
  // by serial; empty between checks.
  std::set<uint64_t> handledScopeStory_;
};

}  // namespace zrk::compiler::unit
