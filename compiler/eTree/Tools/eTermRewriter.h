// The rebuilding traversal of terms: eTermRewriter has one operation per
// term alternative (the term visitors' table, with the visitors' names and
// parameters) and per auxiliary domain, each returning the rewritten
// value; eTermRewriterSupport implements every one with the default
// rebuild, which returns a new node of the same alternative holding the
// same information object, its covered children rewritten.
//
// A phase derives from eTermRewriterSupport, overrides the operations of
// the alternatives it changes and calls visit_eTerm (or visit_eTerm_list)
// through self(); an override that wants the children rewritten too calls
// default_<operation>. Every recursive call of a default goes through the
// object's own operations, except: a closure's captured terms go through
// the support's own list rewrite, and the types and terms nested inside a
// type through the support's own visit_type and term dispatch.
//
// What is shared rather than rebuilt: noTerm, locations, type names,
// literals other than predicate and binary, and the fields a default does
// not descend into (selectors, functors, scopes, names, the types of
// terms). Two defaults write into shared information objects, so every
// node sharing them sees the change: a term reference's shared term is
// rewritten once per rewriter (the reference keeps the rewriter's label)
// and stored back into it; a closure's rewritten captured terms are stored
// into its information.
//
// Conjunctions and disjunctions (through their second operand) and term
// lists are rewritten in a loop, so chains and lists of any length take
// constant stack, as long as visit_eTerm, the list operation and the
// chain's own operations are not overridden (an override nests one frame
// per call).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "compiler/eTree/Visitors/tailHandOver.h"
#include "compiler/eTree/Visitors/termVisitorOperations.h"
#include "compiler/eTree/eTree.h"

namespace zrk::compiler {

// The rewritten elements in order, followed by the tail (shared).
template <class T>
List<T> rewrittenList(eTreeContext& ctx, const std::vector<T>& elements, List<T> tail) {
  const ListCell* cell = tail.cells();
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) cell = ctx.arena().make<ListCell>(*it, cell);
  return List<T>(cell);
}

// Passed by the dispatch to the support's own operation of an alternative:
// whether it was called by the dispatch (so a chain's second operand may
// go to the dispatching loop). A derived class's call of a default passes
// the default value.
struct rewriteTag {
  bool direct = false;
};

// What a rewriter keeps for its loops: the term whose operation the
// dispatch is calling (its information object), the hand-over slots of
// terms and term lists, and the conjunctions and disjunctions whose
// rewritten second operand is still to come (their information and
// rewritten first operand).
struct rewriteLoops {
  struct chainFrame {
    eFormulaInfo* info;
    const eTerm* first;
    bool isAnd;
  };
  const void* armed = nullptr;
  tailHandOver<const eTerm*> term;
  tailHandOver<List<const eTerm*>> list;
  std::vector<chainFrame> frames;

  // Closes the chains opened since `base`, innermost first: each becomes
  // `join(frame, second)`, the result so far being its second operand.
  template <class Join>
  const eTerm* closeChains(std::size_t base, const eTerm* result, Join join) {
    while (frames.size() > base) {
      chainFrame frame = frames.back();
      frames.pop_back();
      result = join(frame, result);
    }
    return result;
  }
  // The chain as written: the frame's information and first operand, and
  // the given second operand.
  static const eTerm* rebuilt(eTreeContext& ctx, const chainFrame& frame, const eTerm* second);
};

class eTermRewriter {
 public:
  virtual ~eTermRewriter() = default;
  virtual List<const eTerm*> visit_eTerm_list(List<const eTerm*> terms) = 0;
  virtual const eTerm* visit_eTerm(const eTerm* term) = 0;
#define ZRK_REWRITER_DECLARE(name, parameters, arguments) virtual const eTerm* name parameters = 0;
  ZRK_TERM_VISITOR_ALTERNATIVES(ZRK_REWRITER_DECLARE)
#undef ZRK_REWRITER_DECLARE
  virtual const eTerm* visit_noTerm() = 0;
  virtual const eLocation* visit_eLocation(const eLocation* location) = 0;
  virtual List<const eCaseMatch*> visit_caseMatchList(List<const eCaseMatch*> cases) = 0;
  virtual const eLiteral* visit_eLiteral(const eLiteral* literal) = 0;
  virtual const eTypeExpression* visit_type(const eTypeExpression* type) = 0;
  virtual const eTypeName* visit_eTypeName(const eTypeName* name) = 0;
};

class eTermRewriterSupport : public eTermRewriter {
 public:
  // A rewriter with a label of its own (a creation serial of the run).
  explicit eTermRewriterSupport(eTreeContext& ctx) : ctx_(ctx), visitLabel_(ctx.nextSerial()) {}

  uint64_t visitLabel() const { return visitLabel_; }
  eTreeContext& context() const { return ctx_; }
  eTermRewriter& self() { return *this; }

  // The default rebuilds, for overrides that rewrite the children too.
  List<const eTerm*> default_visit_eTerm_list(List<const eTerm*> terms);
  const eTerm* default_visit_eTerm(const eTerm* term);
#define ZRK_REWRITER_WITH_TAG(...) (__VA_ARGS__, rewriteTag tag = {})
#define ZRK_REWRITER_DEFAULT(name, parameters, arguments) const eTerm* default_##name ZRK_REWRITER_WITH_TAG parameters;
  ZRK_TERM_VISITOR_ALTERNATIVES(ZRK_REWRITER_DEFAULT)
#undef ZRK_REWRITER_DEFAULT
#undef ZRK_REWRITER_WITH_TAG
  const eTerm* default_visit_noTerm();
  const eLocation* default_visit_eLocation(const eLocation* location);
  List<const eCaseMatch*> default_visit_caseMatchList(List<const eCaseMatch*> cases);
  const eLiteral* default_visit_eLiteral(const eLiteral* literal);
  const eTypeExpression* default_visit_type(const eTypeExpression* type);
  const eTypeName* default_visit_eTypeName(const eTypeName* name);

 private:
  List<const eTerm*> visit_eTerm_list(List<const eTerm*> terms) override;
  const eTerm* visit_eTerm(const eTerm* term) override;
#define ZRK_REWRITER_WITH_DIRECT(info, ...) (info, __VA_ARGS__ __VA_OPT__(, ) rewriteTag{loops_.armed == info})
#define ZRK_REWRITER_FORWARD(name, parameters, arguments) \
  const eTerm* name parameters override { return default_##name ZRK_REWRITER_WITH_DIRECT arguments; }
  ZRK_TERM_VISITOR_ALTERNATIVES(ZRK_REWRITER_FORWARD)
#undef ZRK_REWRITER_FORWARD
#undef ZRK_REWRITER_WITH_DIRECT
  const eTerm* visit_noTerm() override { return default_visit_noTerm(); }
  const eLocation* visit_eLocation(const eLocation* location) override { return default_visit_eLocation(location); }
  List<const eCaseMatch*> visit_caseMatchList(List<const eCaseMatch*> cases) override {
    return default_visit_caseMatchList(cases);
  }
  const eLiteral* visit_eLiteral(const eLiteral* literal) override { return default_visit_eLiteral(literal); }
  const eTypeExpression* visit_type(const eTypeExpression* type) override { return default_visit_type(type); }
  const eTypeName* visit_eTypeName(const eTypeName* name) override { return default_visit_eTypeName(name); }

  // One term by its alternative's operation, with the chain loop.
  const eTerm* dispatchLoop(const eTerm* term);
  const eTerm* dispatch(const eTerm* term);
  // A chain's second operand: handed to the loop when the chain's
  // operation was called by the dispatch, rewritten in place otherwise.
  const eTerm* chain(eFormulaInfo* info, const eTerm* first, const eTerm* second, bool isAnd, rewriteTag tag);
  const eTypeExpression* ownType(const eTypeExpression* type);
  List<const eTypeExpression*> ownTypeList(List<const eTypeExpression*> types);
  const eMatch* ownMatch(const eMatch* match);
  std::optional<const eTypeName*> ownTypeNameOpt(std::optional<const eTypeName*> name);

  eTreeContext& ctx_;
  uint64_t visitLabel_;
  rewriteLoops loops_;
};

}  // namespace zrk::compiler
