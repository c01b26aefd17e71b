// The read-only traversal of terms: eTermVisitor has one operation per term
// alternative and per auxiliary domain; eTermVisitorSupport implements
// every one with the default walk, which visits the children the
// traversal covers and observes nothing.
//
// A phase derives from eTermVisitorSupport, overrides the operations of the
// alternatives it cares about and starts with visit_eTerm or
// visit_eTerm_list. Every recursive call of a default goes through the
// object's own operations, so overrides are reached at any depth; an
// override that wants the children visited as well calls the default of
// the same operation, default_<operation>. The support's own operations
// are private: calling them by qualified name would bypass the rule that
// lets the defaults loop (tailHandOver.h).
//
// The defaults visit the last child of an alternative, and the tail of a
// list, from the dispatching loop; a conjunction or disjunction has its
// first child visited from there too, its second deferred meanwhile:
// conjunctions, disjunctions (nested on either side) and lists of any
// length take constant stack as long as visit_eTerm and the list
// operations are not overridden (an override nests one frame per visit).
//
// A shared term (termReference) is entered at most once in a row by one
// visitor: the reference's information keeps the label of the visitor that
// entered it last; each visitor has its own label, a creation serial of
// the run.
#pragma once

#include <cstdint>
#include <optional>

#include "compiler/eTree/Visitors/tailHandOver.h"
#include "compiler/eTree/Visitors/termVisitorOperations.h"
#include "compiler/eTree/eTree.h"

namespace zrk::compiler {

class eTermVisitor {
 public:
  virtual ~eTermVisitor() = default;
#define ZRK_VISITOR_DECLARE(name, parameters, arguments) virtual void name parameters = 0;
  ZRK_TERM_VISITOR_LOOPS(ZRK_VISITOR_DECLARE)
  ZRK_TERM_VISITOR_ALTERNATIVES(ZRK_VISITOR_DECLARE)
  ZRK_TERM_VISITOR_LEAVES(ZRK_VISITOR_DECLARE)
#undef ZRK_VISITOR_DECLARE
};

class eTermVisitorSupport : public eTermVisitor {
 public:
  // A visitor with a label of its own.
  explicit eTermVisitorSupport(eTreeContext& ctx) : visitLabel_(ctx.nextSerial()) {}

  // What the visitor writes into the term references it enters.
  uint64_t visitLabel() const { return visitLabel_; }

  // The object through the interface: an override visits another value
  // with self().visit_eTerm(...) and the like (the support's own
  // operations are private).
  eTermVisitor& self() { return *this; }

  // The default walks, for overrides that visit the children too. An
  // alternative's default takes the dispatch's tag as well; overrides
  // leave it out.
#define ZRK_VISITOR_DEFAULT(name, parameters, arguments) void default_##name parameters;
#define ZRK_VISITOR_WITH_TAG(...) (__VA_ARGS__, dispatchTag tag = {})
#define ZRK_VISITOR_DEFAULT_TAGGED(name, parameters, arguments) void default_##name ZRK_VISITOR_WITH_TAG parameters;
  ZRK_TERM_VISITOR_LOOPS(ZRK_VISITOR_DEFAULT)
  ZRK_TERM_VISITOR_ALTERNATIVES(ZRK_VISITOR_DEFAULT_TAGGED)
  ZRK_TERM_VISITOR_LEAVES(ZRK_VISITOR_DEFAULT)
#undef ZRK_VISITOR_DEFAULT_TAGGED
#undef ZRK_VISITOR_WITH_TAG
#undef ZRK_VISITOR_DEFAULT

 private:
  // The support's own operations: the loops take a handed-over value, the
  // alternatives learn whether the dispatch called them.
  void visit_eTerm_list(List<const eTerm*> terms) override;
  void visit_eTerm(const eTerm* term) override;
  void visit_caseMatchList(List<const eCaseMatch*> cases) override;
  void visit_eTypeExpression_list(List<const eTypeExpression*> types) override;
#define ZRK_VISITOR_WITH_DIRECT(info, ...) (info, __VA_ARGS__ __VA_OPT__(, ) dispatchTag(loops_.armed == info))
#define ZRK_VISITOR_FORWARD_DIRECT(name, parameters, arguments) \
  void name parameters override { default_##name ZRK_VISITOR_WITH_DIRECT arguments; }
#define ZRK_VISITOR_FORWARD(name, parameters, arguments) \
  void name parameters override { default_##name arguments; }
  ZRK_TERM_VISITOR_ALTERNATIVES(ZRK_VISITOR_FORWARD_DIRECT)
  ZRK_TERM_VISITOR_LEAVES(ZRK_VISITOR_FORWARD)
#undef ZRK_VISITOR_FORWARD
#undef ZRK_VISITOR_FORWARD_DIRECT
#undef ZRK_VISITOR_WITH_DIRECT

  // One term: its alternative's operation with its fields.
  void dispatch(const eTerm* term);
  // The last child of an alternative's default.
  void visitLast(dispatchTag tag, const eTerm* term);
  // The two children of a conjunction or disjunction, in order; the first
  // handed to the loop and the second deferred when the dispatch called
  // the support's own operation and the first reaches the support's own
  // visit.
  void visitPair(dispatchTag tag, const eTerm* first, const eTerm* second);
  void visit_eTypeNameOpt(std::optional<const eTypeName*> name);

  uint64_t visitLabel_;
  visitLoops loops_;
};

}  // namespace zrk::compiler
