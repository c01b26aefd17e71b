// The name look-up of conditional-compilation conditions, which are
// evaluated while the source is translated, before any name is linked: the
// member a name with an arity denotes seen from a scope (the scope's own
// names, then its class declaration's or construction interface's, then
// the built-in class, then, from the starting scope only, the opened
// classes before the opened interfaces), and the class or interface a
// scope expression names. A found member is marked used.
//
// A name not found is not reported at once: the error waits in the
// pending errors, which the translation of conditional blocks clears
// before each attempt to decide a block and reports when no remaining
// block can be decided. One per compiler run.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "compiler/Support/message.h"
#include "compiler/eTree/Calculate/conditionScopes.h"
#include "compiler/eTree/eTree.h"

namespace zrk::compiler {

class primitiveLookUp {
 public:
  // A member's name symbol and arity (0 for constants and domains without
  // parameters, the argument count of an application).
  struct key {
    Symbol name;
    int32_t arity;
  };

  primitiveLookUp(eTreeContext& ctx, conditionScopes& unit) : ctx_(ctx), unit_(unit) {}
  primitiveLookUp(const primitiveLookUp&) = delete;
  primitiveLookUp& operator=(const primitiveLookUp&) = delete;

  conditionScopes& unit() const { return unit_; }

  // The first declaration the look-up order finds, marked used; null
  // (fails) after recording the pending error c229 "name/arity->".
  const eMemberDeclaration* _lookUp(eScope& scope, Symbol name, int32_t arity, const syntax::cursor& at);
  // The class or interface the expression names in the root namespace;
  // null (fails) after recording the pending error c218.
  eScope* _lookUpClassOrInterface(const eScopeExpr* expression);
  void clearErrorsDB() { errorAndContinue_db_.clear(); }
  // Reports every pending error, oldest first; none remain.
  void flushErrorsDB();

 private:
  const eMemberDeclaration* _lookUp_internal(eScope& scope, const key& k, const syntax::cursor& at, bool withOpened);
  const eMemberDeclaration* _lookUpInScope(eScope& scope, const key& k) const;
  const eMemberDeclaration* _lookUpInClassAndInterface(eScope& scope, const key& k, const syntax::cursor& at);
  const eMemberDeclaration* _lookUpInBuildIn(const key& k) const;
  const eMemberDeclaration* _lookUpInOpen(eScope& scope, const key& k, const syntax::cursor& at);
  void onMemberUse(const eMemberDeclaration* member) const;

  eTreeContext& ctx_;
  conditionScopes& unit_;
  std::vector<std::pair<syntax::shortCursor, Message>> errorAndContinue_db_;
};

}  // namespace zrk::compiler
