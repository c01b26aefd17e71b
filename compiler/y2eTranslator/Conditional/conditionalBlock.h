// The conditional code that waits for its condition to be decided: a
// conditional unit between scopes (external) or a conditional block among
// the sections of a scope (internal), with its translated condition and
// both branches as the syntax tree holds them. The translator's state
// keeps them (y2eTranslatorState::cbs_db) from the moment the translation
// meets them until a condition is decided or the main file's compilation
// ends; conditionalBlocksStorage.h works on them.
#pragma once

#include <list>
#include <memory>
#include <variant>
#include <vector>

#include "compiler/eTree/eTree.h"
#include "compiler/parser/yTree.h"
#include "foundation/arena.h"
#include "foundation/list.h"
#include "foundation/syntaxCursor.h"

namespace zrk::compiler {

class eScopeSupport;

namespace conditionalBlocksStorage {

// An #export condition: the scopes as written (no namespace in force
// added) and the directive's cursor.
struct directiveExport {
  syntax::cursor cursor;
  List<const eScopeExpr*> scopes;
};

// The condition of a conditional unit: a formula, or an #export directive.
using eConditionalUnitExpression = std::variant<const eTerm*, directiveExport>;

// A conditional unit: the namespace in force where it stands, its cursor,
// its condition, both unit lists, and the first unit after it that is not
// a directive other than #include (null: none).
struct external {
  List<const eNamespaceName*> namespace_;
  syntax::cursor cursor;
  eConditionalUnitExpression condition;
  List<const yTree::yUnit*> thenUnits;
  List<const yTree::yUnit*> elseUnits;
  const yTree::yUnit* next;
};

// A conditional block of sections: its cursor, its condition, both section
// lists and the scope that holds it.
struct internal {
  syntax::cursor cursor;
  const eTerm* condition;
  List<const yTree::ySection*> thenSections;
  List<const yTree::ySection*> elseSections;
  eScopeSupport* scope;
};

using conditionalBlock = std::variant<external, internal>;

// The storage's facts for one main file's compilation.
struct conditionalBlocksDb {
  // Stored since the last move, oldest first (the newest is at the back).
  std::vector<conditionalBlock> temp_conditionalBlocks;
  // Waiting for their condition, in the order they are tried.
  std::list<conditionalBlock> conditionalBlocks;
  // The syntax trees the waiting branches live in: the tree a block comes
  // from is taken over from the driver when its first block is stored, as
  // the driver frees a tree after its file.
  std::vector<std::unique_ptr<Arena>> syntaxTrees;
};

}  // namespace conditionalBlocksStorage
}  // namespace zrk::compiler
