// PLACEHOLDER for the semantic tree until it is built: the least of the
// compilation unit and its scopes that the compiler driver, the
// compiled-file list and the recycle stock work with. The real unit
// replaces this header; the driver uses only the operations below.
//
// A scope here is its name, its kind (interface, class declaration or
// implementation), the cursor of its declaration, its recycling state, and
// what the declaration information asks of it: its attributes, whether it
// constructs objects or is a monitor, the program-point support
// predicates asked for its members, the fact variables and type-library
// terms of an implementation and the implementation of a class.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "compiler/api/basicTypes.h"
#include "compiler/api/symbol.h"
#include "foundation/list.h"

namespace zrk::compiler {

class attribute;
namespace eTree {
struct eMemberDeclaration;
struct eNamespaceName;
struct eScopeExpr;
struct eTerm;
struct eTypeVariable;
}

enum class recyclingState { rs_noProcessed, rs_processedOK, rs_processedMayBeWithErrors };

struct eScope {
  // The scope objects (Scope/eScopeSupport) extend this record.
  virtual ~eScope() = default;
  std::u16string name;
  syntax::shortCursor cursor = basicTypes::predefinedShortCursor;
  bool isImplement = false;
  bool isVisible = true;
  recyclingState state = recyclingState::rs_noProcessed;
  // An interface; neither this nor isImplement: a class declaration.
  bool isInterface = false;
  // A class declaration with a construction type.
  bool constructsObjects = false;
  bool isMonitor = false;
  // The scope's attributes, in source order.
  std::vector<attribute*> attributeList;
  // The members whose program-point support predicate (their original
  // name followed by "_explicit") was asked for, in asking order.
  std::vector<std::pair<const eTree::eMemberDeclaration*, std::u16string>> programPointSupportPredicates;
  // The members added after the scope was built (the instances of anyflow
  // predicates), in adding order.
  std::vector<const eTree::eMemberDeclaration*> addedMembers;
  // The fact variables of an implementation, in declaration order.
  std::vector<const eTree::eMemberDeclaration*> factVariables;
  // A class declaration's implementation, once linked (an implementation
  // is its own).
  eScope* classImplementation = nullptr;
  // The namespace path, outermost first (empty: the root namespace), and
  // the type parameters, as the link names of its members write them.
  std::vector<const eTree::eNamespaceName*> eNamespace;
  std::vector<const eTree::eTypeVariable*> parameterList;
  // The type-library terms of an implementation's type parameters.
  std::vector<std::pair<const eTree::eTypeVariable*, const eTree::eTerm*>> typeLibraryTerms;

  bool isClass() const { return !isInterface; }
  bool _isClassDeclaration() const { return !isInterface && !isImplement; }
  bool _isClassImplementation() const { return isImplement; }
  // The implementation of the class; null while a declaration's is not
  // linked.
  const eScope* _tryGetClassImplementation() const { return isImplement ? this : classImplementation; }
  // The fact variable of the name; null when none.
  const eTree::eMemberDeclaration* _tryGetFactVariableByName(Symbol name) const;
  // The type-library term of the type parameter (the same variable by
  // name); null when none.
  const eTree::eTerm* _tryGetTypeLibraryTerm(const eTree::eTypeVariable* typeVariable) const;
  // Members of an implementation are not visible outside it.
  bool _membersAreLocal() const { return isImplement; }
  // The scope in messages; "interface", "class" or "implement".
  std::u16string_view _message() const { return name; }
  std::u16string_view kindString() const {
    return isInterface ? u"interface" : isImplement ? u"implement" : u"class";
  }
  // The first non-erroneous attribute of the kind (null when none).
  attribute* _isRetired() const;
  attribute* _isDeprecated() const;
  attribute* _isSealed() const;
  void addMember(const eTree::eMemberDeclaration* member) { addedMembers.push_back(member); }
  void _addProgramPointSupportPredicate(const eTree::eMemberDeclaration* member, std::u16string_view originalName) {
    programPointSupportPredicates.emplace_back(member, std::u16string(originalName) + u"_explicit");
  }
  // The built-in object interface and the embedded scopes are never
  // recorded per file; the placeholder has none of them.
  bool isEmbeddedScopeOrPredefinedObjectInterface() const { return false; }
};

// An entry of the unit's externally list: the scope and, when it comes
// from a component, the component's term (else null).
struct externalScope {
  const eTree::eScopeExpr* scope;
  const eTree::eTerm* component;
};

class eCompilationUnit {
 public:
  // The embedded scopes the translation puts in before a unit's first
  // file. They are not scopes of a file: neither listed with the unit's
  // scopes nor recorded for recycling.
  void addGlobalClassDeclaration(eScope& scope) { globalClass_ = &scope; }
  eScope& getGlobalClassDeclaration() const { return *globalClass_; }
  void addBuiltinClassDeclaration(eScope& scope) { builtinClass_ = &scope; }
  eScope* tryGetBuiltinClassDeclaration() const { return builtinClass_; }
  void addObjectInterfaceDefinition(eScope& scope) { objectInterface_ = &scope; }
  eScope& getObjectInterfaceDefinition() const { return *objectInterface_; }
  // The kept object interface of a recycled unit is shown again; the
  // placeholder's never goes out of sight.
  void refreshRecycledScope(eScope&) {}
  // The global and built-in class implementations of a goal.
  void addClassImplementation(eScope& scope) { embeddedImplementations_.push_back(&scope); }
  const std::vector<eScope*>& embeddedImplementations() const { return embeddedImplementations_; }
  // Namespaces declared, in declaration order.
  void addNamespace(List<const eTree::eNamespaceName*> path) { namespaces_.push_back(path); }
  const std::vector<List<const eTree::eNamespaceName*>>& namespaces() const { return namespaces_; }
  // The #export and #externally lists, in order (the placeholder checks
  // for no duplicates).
  void addExportClassesWithCheck(const eTree::eScopeExpr* scope) { exportClasses_.push_back(scope); }
  const std::vector<const eTree::eScopeExpr*>& exportClasses() const { return exportClasses_; }
  void addExternallyClassesWithCheck(externalScope entry) { externallyClasses_.push_back(entry); }
  const std::vector<externalScope>& externallyClasses() const { return externallyClasses_; }

  // The translation adds a scope declared by a file of this main file.
  void addScope(std::shared_ptr<eScope> scope) {
    newScopes_.push_back(scope);
    scopes_.push_back(std::move(scope));
  }
  // A scope recorded by an earlier main file is taken over.
  void refreshRecycledScope(const std::shared_ptr<eScope>& scope) {
    scopes_.push_back(scope);
    recycled_.push_back(scope);
  }
  // Every scope of the unit, in the order they came.
  const std::vector<std::shared_ptr<eScope>>& _getScope_nd() const { return scopes_; }
  // The declaration scopes new in the current main file.
  void _getScopeDeclarationNew_nd(const std::function<void(const std::shared_ptr<eScope>&)>& produce) const {
    for (const auto& scope : newScopes_)
      if (!scope->isImplement) produce(scope);
  }
  // The main file is done: later ones see its scopes as recycled only.
  void finish_compile1Source() {
    newScopes_.clear();
    scopes_.clear();
    recycled_.clear();
    translatedFiles_.clear();
  }
  void actualizeImplementationsTable() {}

  // What the placeholder translation did in the current main file: the
  // files whose trees it translated, and the scopes taken over.
  void translated(std::u16string fileName) { translatedFiles_.push_back(std::move(fileName)); }
  const std::vector<std::u16string>& translatedFiles() const { return translatedFiles_; }
  const std::vector<std::shared_ptr<eScope>>& recycledScopes() const { return recycled_; }

 private:
  std::vector<std::shared_ptr<eScope>> scopes_;
  std::vector<std::shared_ptr<eScope>> newScopes_;
  std::vector<std::shared_ptr<eScope>> recycled_;
  std::vector<std::u16string> translatedFiles_;
  eScope* globalClass_ = nullptr;
  eScope* builtinClass_ = nullptr;
  eScope* objectInterface_ = nullptr;
  std::vector<eScope*> embeddedImplementations_;
  std::vector<List<const eTree::eNamespaceName*>> namespaces_;
  std::vector<const eTree::eScopeExpr*> exportClasses_;
  std::vector<externalScope> externallyClasses_;
};

}  // namespace zrk::compiler
