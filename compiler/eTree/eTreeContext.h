// The semantic tree's context: everything the tree's classes keep for a
// compiler run. One per run (the unit and its tree live across the run's
// main files); every node maker, information object and tree operation is
// handed it, so two runs in one process share nothing.
//
// It owns the arena of the tree's nodes, texts, kept cursors and
// information objects, the creation serials of the identity objects, and
// the class-wide facts of the tree's classes: the override cursor and the
// predefined information object, the counter of type meta-variables, the
// numbering of anonymous type variables, the built-in list declaration, the
// built-in class's domains and the empty type substitution. It reports
// through the run's message manager and reads the run's compiler state.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <new>
#include <optional>
#include <source_location>
#include <string>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "compiler/Support/message.h"
#include "foundation/arena.h"
#include "foundation/syntaxCursor.h"

namespace zrk::compiler {

class compilerState;
class MessageManager;
class eBaseInfo;
class eFlowInfo;
class postponedWarningStore;
class embeddedScopesBuilder;
class typeSubstitution;
class overrideCursorScope;
namespace eTree {
struct eMemberDeclaration;
}

class eTreeContext {
 public:
  // The state and the manager outlive the context. With a pool (which
  // outlives it too), the arena takes its chunks from the pool and gives
  // them back when the context goes: contexts made one after another reuse
  // memory already mapped instead of faulting in fresh pages.
  eTreeContext(const compilerState& state, MessageManager& messages, ArenaPool* pool = nullptr);
  eTreeContext(const eTreeContext&) = delete;
  eTreeContext& operator=(const eTreeContext&) = delete;
  // Runs the destructors of the objects that need one, newest first.
  ~eTreeContext();

  const compilerState& state() const { return state_; }
  MessageManager& messages() const { return messages_; }
  Arena& arena() { return arena_; }

  // A new object of class T in the arena, living as long as the context.
  // Objects whose members own memory (vectors of bounds, listeners...) are
  // destroyed with the context; the others need nothing.
  template <class T, class... Args>
  T* create(Args&&... args) {
    T* object = ::new (arena_.allocate(sizeof(T), alignof(T))) T(std::forward<Args>(args)...);
    if constexpr (!std::is_trivially_destructible_v<T>)
      destructors_.push_back({object, [](void* p) { static_cast<T*>(p)->~T(); }});
    return object;
  }

  // The creation serial of a new identity object: 1, 2, 3 ... in creation
  // order. Identity objects are ordered and keyed by it, never by address.
  uint64_t nextSerial() { return ++serials_; }

  // Copies into the arena: a text, a cursor with its comments (the source
  // file object is the compilation's and is shared), a byte string.
  std::u16string_view keepText(std::u16string_view text);
  syntax::cursor keepCursor(const syntax::cursor& c);
  std::span<const uint8_t> keepBytes(std::span<const uint8_t> bytes);

  // Records the internal compiler error (message 98) at the cursor, its
  // text the format filled with the arguments ('%' and "%s" take them in
  // order), and raises the message manager's fatal exception. Never
  // returns.
  [[noreturn]] void internalError(const syntax::shortCursor& at, std::u16string_view format,
                                  std::initializer_list<MessageArg> args = {},
                                  std::source_location where = std::source_location::current());
  // The same at the cursor of the program tree being compiled.
  [[noreturn]] void internalErrorAtProgramTree(std::u16string_view format, std::initializer_list<MessageArg> args = {},
                                               std::source_location where = std::source_location::current());

  // The start of a source file: the counters of type meta-variables and
  // of generated variable names start again at 0.
  void cleanup();

  // --- Class-wide facts --------------------------------------------------

  // The cursor every information object made now takes instead of its own;
  // set and reset only through overrideCursorScope.
  const std::optional<syntax::cursor>& overrideCursor() const { return overrideCursor_; }

  // The shared information object of source-less nodes (see
  // eBaseInfo::getPredefined); null until first asked for.
  eBaseInfo*& predefinedInfo() { return predefinedInfo_; }
  // The shared flow information of compiler-made flows
  // (eFlowInfo::_getPredefinedFlowInfo); null until first asked for.
  eFlowInfo*& predefinedFlowInfo() { return predefinedFlowInfo_; }
  // The clause warnings held back for clones (ClauseInfo/postponedWarnings.h);
  // null until the first is stored.
  postponedWarningStore*& postponedWarnings() { return postponedWarnings_; }
  // The built-in class's domains (Builtin/embeddedScopesBuilder.h); null
  // until the built-in class is built.
  embeddedScopesBuilder*& embeddedScopes() { return embeddedScopes_; }

  // The number of a new type meta-variable: the counter plus one, which
  // becomes the counter. Raises the run time's integral overflow (the
  // counter unchanged) past 4294967295.
  uint32_t nextMetaVariableNumber();

  // The number of the next generated variable name (0 for the first of
  // each source file). Raises the run time's integral overflow (the counter
  // unchanged) past 2147483647.
  int32_t nextVariableNameNumber();

  // The number of a new anonymous type variable: 1, 2, 3 ... until
  // resetAnonymousTypeVariableCount. Raises the run time's integral
  // overflow past 4294967295.
  uint32_t nextAnonymousTypeVariableNumber();
  void resetAnonymousTypeVariableCount() { anonymousTypeVariableNext_ = 1; }

  // The member declaration of the built-in list domain, which the built-in
  // scopes record when they are built. Reading it before raises the run
  // time's error of a single fact without value (329).
  void setListDeclaration(const eTree::eMemberDeclaration* declaration) { listDeclaration_ = declaration; }
  const eTree::eMemberDeclaration* listDeclaration() const;

  // The shared empty type substitution.
  typeSubstitution* nullSubstitution();

  // The print numbers of the semantic-tree printers: per base name of type
  // meta-variables, the number the next one printed receives (none: 1).
  std::map<std::u16string, uint32_t, std::less<>>& printNumbers() { return printNumbers_; }

 private:
  friend class overrideCursorScope;
  // Raises the run time's error of a second determ fact (311) when an
  // override cursor is already set.
  void setOverrideCursor(const syntax::cursor& c);
  void resetOverrideCursor() { overrideCursor_.reset(); }

  struct Destructor {
    void* object;
    void (*destroy)(void*);
  };

  const compilerState& state_;
  MessageManager& messages_;
  Arena arena_;
  std::vector<Destructor> destructors_;
  uint64_t serials_ = 0;
  std::optional<syntax::cursor> overrideCursor_;
  eBaseInfo* predefinedInfo_ = nullptr;
  eFlowInfo* predefinedFlowInfo_ = nullptr;
  postponedWarningStore* postponedWarnings_ = nullptr;
  embeddedScopesBuilder* embeddedScopes_ = nullptr;
  uint32_t metaVariableSeq_ = 0;
  int32_t nextVarNo_ = 0;
  uint32_t anonymousTypeVariableNext_ = 1;
  const eTree::eMemberDeclaration* listDeclaration_ = nullptr;
  typeSubstitution* nullSubstitution_ = nullptr;
  std::map<std::u16string, uint32_t, std::less<>> printNumbers_;
};

// The override cursor for the life of the scope: every information object
// made meanwhile takes this cursor instead of its own, and leaving the
// scope by any path, an exception included, removes it. Scopes never nest:
// opening one while another is open raises the run time's error of a
// second determ fact (311).
class overrideCursorScope {
 public:
  overrideCursorScope(eTreeContext& ctx, const syntax::cursor& c) : ctx_(ctx) { ctx_.setOverrideCursor(c); }
  overrideCursorScope(const overrideCursorScope&) = delete;
  overrideCursorScope& operator=(const overrideCursorScope&) = delete;
  ~overrideCursorScope() { ctx_.resetOverrideCursor(); }

 private:
  eTreeContext& ctx_;
};

}  // namespace zrk::compiler
