// PLACEHOLDER for the translation to the semantic tree until it is built:
// what the compiler driver calls in phase 3, reduced to the part the
// driver's own work depends on. The translation walks the
// top-level units of a tree: each interface, class or implementation
// becomes a scope of the unit (name, kind, cursor), and each top-level
// #include of a string literal is handed to the include callback (the
// compiled-file list), so that include restarts, duplicate-include
// warnings and recycling run as they will with the real translator.
// Nothing inside scopes is looked at; no message is reported.
#pragma once
#include <functional>
#include <memory>
#include <string_view>

#include "compiler/api/basicTypes.h"
#include "compiler/eTree/eCompilationUnitPlaceholder.h"
#include "compiler/parser/yTree.h"

namespace zrk::compiler {

class Compilation;

// (cursor of the directive, file name as written, the unit)
using IncludeDirectiveHandler = std::function<void(const syntax::cursor*, std::u16string_view, eCompilationUnit&)>;

namespace conditionalBlocksStorage {
// No conditional block is ever pending in the placeholder.
inline bool y2eTranslateOneBlock_det(Compilation&, eCompilationUnit&) { return false; }
inline void cleanup(Compilation&) {}
}  // namespace conditionalBlocksStorage

namespace y2eTranslator {

inline void translateUnits(const yTree::ySyntaxTree* tree, eCompilationUnit& unit,
                           const IncludeDirectiveHandler& onInclude) {
  using namespace yTree;
  if (tree->cursor && tree->cursor->file()) unit.translated(tree->cursor->file()->fileName());
  for (const yUnit* item : tree->units) {
    if (auto* scope = item->as<yUnit::scope>()) {
      auto made = std::make_shared<eScope>();
      made->name = std::u16string(scope->name->name->text);
      made->isImplement = scope->beginKind->as<yScopeKind::implementKind>() != nullptr;
      made->cursor = basicTypes::_getShortCursor(scope->name->name->cursor);
      unit.addScope(std::move(made));
    } else if (auto* directive = item->as<yUnit::directiveOutsideScope>()) {
      auto* include = directive->directive->as<yCompilerDirective::directiveInclude>();
      auto* literal = include ? include->file->as<yTerm::literal>() : nullptr;
      auto* text = literal ? literal->value->as<yLiteral::string>() : nullptr;
      if (text) onInclude(directive->cursor, text->value, unit);
    }
  }
}

// The first translation of the compilation creates the unit.
inline std::unique_ptr<eCompilationUnit> _y2e_CreateAndTranslate(Compilation&, const yTree::ySyntaxTree* tree,
                                                                 const IncludeDirectiveHandler& onInclude) {
  auto unit = std::make_unique<eCompilationUnit>();
  translateUnits(tree, *unit, onInclude);
  return unit;
}
// An included file of the same main file.
inline void y2e_Translate_addition(Compilation&, const yTree::ySyntaxTree* tree, eCompilationUnit& unit,
                                   const IncludeDirectiveHandler& onInclude) {
  translateUnits(tree, unit, onInclude);
}
// A later main file onto the kept unit.
inline void y2e_Translate_onRecycling(Compilation&, const yTree::ySyntaxTree* tree, eCompilationUnit& unit,
                                      const IncludeDirectiveHandler& onInclude) {
  translateUnits(tree, unit, onInclude);
}
inline void close(Compilation&) {}

}  // namespace y2eTranslator
}  // namespace zrk::compiler
