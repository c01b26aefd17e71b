// PLACEHOLDER for the semantic tree until it is built: the least of the
// compilation unit and its scopes that the compiler driver, the
// compiled-file list and the recycle stock work with. The real unit
// replaces this header; the driver uses only the operations below.
//
// A scope here is only its name, its kind (implementation or declaration),
// the cursor of its declaration and its recycling state.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "compiler/api/basicTypes.h"

namespace zrk::compiler {

enum class recyclingState { rs_noProcessed, rs_processedOK, rs_processedMayBeWithErrors };

struct eScope {
  std::u16string name;
  syntax::shortCursor cursor = basicTypes::predefinedShortCursor;
  bool isImplement = false;
  bool isVisible = true;
  recyclingState state = recyclingState::rs_noProcessed;
  // The built-in object interface and the embedded scopes are never
  // recorded per file; the placeholder has none of them.
  bool isEmbeddedScopeOrPredefinedObjectInterface() const { return false; }
};

class eCompilationUnit {
 public:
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
};

}  // namespace zrk::compiler
