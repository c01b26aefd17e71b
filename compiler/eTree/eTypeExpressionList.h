// The argument types of a predicate type, held through an object: a logic
// variable over lists of type expressions. Declared predicate types have a
// fixed list; type inference gives the types it must infer a free one and
// binds it, undoably, to another type's list: it then holds that list, or
// forwards to the other object while that one is free. Following the
// forward links leads to a fixed or a free object.
#pragma once

#include <cstddef>
#include <optional>

#include "compiler/eTree/actionEventSource.h"
#include "compiler/eTree/eObject.h"
#include "compiler/eTree/eTree.h"

namespace zrk::compiler {

class eTypeExpressionList : public eObject {
 public:
  // A free list.
  explicit eTypeExpressionList(eTreeContext& ctx) : eObject(ctx) {}

  static eTypeExpressionList* _free(eTreeContext& ctx) { return ctx.create<eTypeExpressionList>(ctx); }
  static eTypeExpressionList* _fixed(eTreeContext& ctx, List<const eTypeExpression*> types);

  // Fixes the object at the end of the forward chain to the list; fixing a
  // fixed object raises the run time's error of a second determ fact.
  void list(List<const eTypeExpression*> types);
  // The list at the end of the chain; while it is free, raises
  // "eTypeExpressionList contains a free element" (an internal error).
  List<const eTypeExpression*> list() const;
  // The same; empty (fails) while free.
  std::optional<List<const eTypeExpression*>> _tryGetList() const;
  // The same; the empty list while free.
  List<const eTypeExpression*> _getListOrEmpty() const;
  // The number of argument types; raises as list() while free.
  std::size_t _getArity() const { return list().size(); }

  // Binds a free list (at the end of the chain) to the other: it takes the
  // other's list, or forwards to the other while that is free. Fails for a
  // fixed list and when the other does not pass tryBox; the binding is
  // undone by the source's action.
  bool tryBind(actionEventSource& undo, eTypeExpressionList* other);
  // Succeeds when every argument type may stand in a generic position:
  // boxed types and types that need no box pass; an unbound meta-variable
  // is bound (undoably) to a box of a new meta-variable "BX". A free list
  // passes.
  bool tryBox(actionEventSource& undo);

 private:
  enum class state : uint8_t { free, fixed, forwarded };

  eTypeExpressionList* chainEnd();
  const eTypeExpressionList* chainEnd() const;
  static void makeFree(void* object, actionEventSource& source);

  state state_ = state::free;
  List<const eTypeExpression*> types_;
  eTypeExpressionList* target_ = nullptr;
};

}  // namespace zrk::compiler
