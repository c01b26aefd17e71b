// PLACEHOLDER record of a scope, the base of the scope objects
// (Scope/eScopeSupport), until the members' information asks the scope
// objects themselves: the compilation unit is the real one
// (Unit/eCompilationUnit.h).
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

}  // namespace zrk::compiler
