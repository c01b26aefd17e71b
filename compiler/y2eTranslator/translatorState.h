// The state of the translation to the semantic tree (phase 3) for one
// compilation: what the translation's steps share while they walk the
// syntax trees of the compilation's files. The compilation owns one
// (Compilation::translator); one translation runs at a time on it.
//
// Groups, as the steps use them:
// - the unit-wide facts: the cursor of the first goal section, the cache
//   of binary inclusions, the term context, the compiler options;
// - the facts of the scope being filled that belong to no named fact
//   database (class facts and object facts, each with the cursor of its
//   first section), collected for the scope's default fact databases;
// - the clause family being translated (the stem of its anonymous
//   predicates' names), the namespace in force, a guard declaration
//   waiting for its monitor entry;
// - the syntax-tree printer that turns terms into text for messages.
//
// initiate_data resets all but the printer, once per compilation before
// its first file; files added later and conditional blocks share what the
// first file left.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "compiler/eTree/eTree.h"
#include "compiler/parser/yTree.h"
#include "compiler/y2eTranslator/Conditional/conditionalBlock.h"
#include "foundation/list.h"
#include "foundation/syntaxCursor.h"

namespace zrk {
class yTreePP;
}  // namespace zrk

namespace zrk::compiler {

class CompilerOptions;

namespace y2eTranslator {
// The kind of construct whose terms are being translated. In the
// translator's namespace: the term information's own termContext (the
// construct a term stands in) lives beside it in zrk::compiler.
enum class termContext : uint8_t {
  tc_None,                // outside every clause and initialiser
  tc_Clause,              // a clause body (also a goal, an anonymous predicate, a guard)
  tc_FactInitialization,  // the initial value of a fact
  tc_ConstantDefinition,  // the value of a constant
};
}  // namespace y2eTranslator

class y2eTranslatorState {
 public:
  y2eTranslatorState();
  ~y2eTranslatorState();
  y2eTranslatorState(const y2eTranslatorState&) = delete;
  y2eTranslatorState& operator=(const y2eTranslatorState&) = delete;

  // --- Unit-wide facts ---

  // The cursor of the compilation's first goal section; none until one is
  // met. Its presence makes every further goal section an error.
  std::optional<syntax::cursor> goalCursor;
  // Binary inclusions read so far: full file name and the literal made of
  // the file's contents, in reading order.
  std::vector<std::pair<std::u16string, const eLiteral*>> binincludeResultHash;
  y2eTranslator::termContext context = y2eTranslator::termContext::tc_None;

  // The options of the compilation unit; raises the run time's error of a
  // single fact without value before initiate_data.
  CompilerOptions& options() const;

  // --- The facts of the scope being filled that no named database holds ---

  std::vector<const eMemberDeclaration*> classFactFunctor_nd;
  std::optional<syntax::cursor> firstClassFactFunctorCursor_det;
  std::vector<const eMemberDeclaration*> objectFactFunctor_nd;
  std::optional<syntax::cursor> firstObjectFactFunctorCursor_det;

  // --- The clause family, the namespace, the waiting guard ---

  // The stem of the names of the anonymous predicates of the clause family
  // being translated.
  std::u16string equitantPredicateName;
  // The namespace in which scopes are declared now: the root name first.
  List<const eNamespaceName*> currentNamespace;
  // A guard declaration waiting for its monitor entry; null when none.
  const yTree::yClause* currentEntryGuard_Y = nullptr;

  // --- Conditional code waiting for its condition ---

  // Not reset by initiate_data: conditionalBlocksStorage::cleanup empties
  // it when a main file's compilation ends.

  conditionalBlocksStorage::conditionalBlocksDb cbs_db;

  // Resets every fact but the printer: no goal, no inclusions, tc_None,
  // the options, no collected facts, no name stem, the namespace given
  // (the root namespace), no waiting guard.
  void initiate_data(CompilerOptions& options, List<const eNamespaceName*> rootNamespace);

  // The context is a clause body.
  bool isInsideClause() const { return context == y2eTranslator::termContext::tc_Clause; }
  // An anonymous predicate may stand here: inside a clause or an
  // initialiser.
  bool isContextOK_anonymousPredicate() const { return context != y2eTranslator::termContext::tc_None; }

  // The term's source text as the syntax-tree printer writes it; the
  // empty text when printing raises (never raises itself). Each call
  // returns only its own term's text.
  std::u16string yTerm2string(const yTree::yTerm* term);
  // Releases the printer; the next conversion makes a new one.
  void close();

 private:
  CompilerOptions* options_ = nullptr;
  // The printer and the text it has written since the last conversion.
  std::u16string outputStream_;
  std::unique_ptr<yTreePP> yTreePrinter_;
};

// Sets the term context for its lifetime and puts the previous one back.
class termContextScope {
 public:
  termContextScope(y2eTranslatorState& state, y2eTranslator::termContext context)
      : state_(state), saved_(state.context) {
    state.context = context;
  }
  ~termContextScope() { state_.context = saved_; }
  termContextScope(const termContextScope&) = delete;
  termContextScope& operator=(const termContextScope&) = delete;

 private:
  y2eTranslatorState& state_;
  y2eTranslator::termContext saved_;
};

}  // namespace zrk::compiler
