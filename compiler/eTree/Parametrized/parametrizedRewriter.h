// A rebuilding traversal of clause-body terms that carries a phase
// parameter (phaseParameter.h) through every step: the optimization passes
// derive from parametrizedRewriterSupport, override the operations of the
// alternatives they change and consult the parameter there. The defaults
// rebuild every node with the same information object and the children
// rewritten, hand the same parameter on, and never ask it anything.
//
// What the defaults rebuild is what the term rewriter rebuilds
// (Tools/eTermRewriter.h), except that an anonymous predicate's arguments,
// body and result are rewritten whether it is a closure or not, and a case
// match goes through the object's visit_eMatch. The per-alternative
// operations, visit_eLocation, visit_eLiteral, visit_eMatch and
// visit_caseMatchList are called through the object at every depth;
// sub-terms and term lists go to the support's own visit_eTerm and
// visit_eTerm_list (an override of those applies only where the phase
// calls it), types to the support's own visit_type.
//
// A shared term (termReference) is rewritten at most once in a row by one
// rewriter object and stored back into its reference; the rewriter has its
// own label. A term is rewritten one stack frame deeper per nesting level,
// conjunctions included; lists are rewritten in a loop.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "compiler/eTree/Parametrized/parametrizedOperations.h"

namespace zrk::compiler {

class parametrizedRewriter {
 public:
  virtual ~parametrizedRewriter() = default;
  virtual List<const eTerm*> visit_eTerm_list(List<const eTerm*> terms, phaseParameter& parameter) = 0;
  virtual const eTerm* visit_eTerm(const eTerm* term, phaseParameter& parameter) = 0;
  virtual const eTerm* visit_noTerm(phaseParameter& parameter) = 0;
#define ZRK_PARAMETRIZED_REWRITER_DECLARE(name, parameters, arguments) \
  virtual const eTerm* name ZRK_PARAMETRIZED_PARAMETERS parameters = 0;
  ZRK_TERM_VISITOR_ALTERNATIVES(ZRK_PARAMETRIZED_REWRITER_DECLARE)
#undef ZRK_PARAMETRIZED_REWRITER_DECLARE
  virtual const eLocation* visit_eLocation(const eLocation* location, phaseParameter& parameter) = 0;
  virtual List<const eCaseMatch*> visit_caseMatchList(List<const eCaseMatch*> cases, phaseParameter& parameter) = 0;
  virtual const eLiteral* visit_eLiteral(const eLiteral* literal, phaseParameter& parameter) = 0;
  virtual const eMatch* visit_eMatch(const eMatch* match, phaseParameter& parameter) = 0;
  virtual const eTypeExpression* visit_type(const eTypeExpression* type, phaseParameter& parameter) = 0;
};

class parametrizedRewriterSupport : public parametrizedRewriter {
 public:
  // A rewriter with a label of its own (a creation serial of the run).
  explicit parametrizedRewriterSupport(eTreeContext& ctx);
  ~parametrizedRewriterSupport() override;

  uint64_t visitLabel() const;
  eTreeContext& context() const { return ctx_; }
  parametrizedRewriter& self() { return *this; }

  // The defaults, for overrides that rewrite the children too.
  List<const eTerm*> default_visit_eTerm_list(List<const eTerm*> terms, phaseParameter& parameter);
  const eTerm* default_visit_eTerm(const eTerm* term, phaseParameter& parameter);
  const eTerm* default_visit_noTerm(phaseParameter&) { return eTree::noTerm(); }
#define ZRK_PARAMETRIZED_REWRITER_DEFAULT(name, parameters, arguments) \
  const eTerm* default_##name ZRK_PARAMETRIZED_PARAMETERS parameters;
  ZRK_TERM_VISITOR_ALTERNATIVES(ZRK_PARAMETRIZED_REWRITER_DEFAULT)
#undef ZRK_PARAMETRIZED_REWRITER_DEFAULT
  const eLocation* default_visit_eLocation(const eLocation* location, phaseParameter&) { return location; }
  List<const eCaseMatch*> default_visit_caseMatchList(List<const eCaseMatch*> cases, phaseParameter& parameter);
  const eLiteral* default_visit_eLiteral(const eLiteral* literal, phaseParameter& parameter);
  const eMatch* default_visit_eMatch(const eMatch* match, phaseParameter& parameter);
  const eTypeExpression* default_visit_type(const eTypeExpression* type, phaseParameter& parameter);
  // The support's own visit_type of each type, first to last, as a new
  // list.
  List<const eTypeExpression*> visit_type_list(List<const eTypeExpression*> types, phaseParameter& parameter);

  List<const eTerm*> visit_eTerm_list(List<const eTerm*> terms, phaseParameter& parameter) override {
    return default_visit_eTerm_list(terms, parameter);
  }
  const eTerm* visit_eTerm(const eTerm* term, phaseParameter& parameter) override {
    return default_visit_eTerm(term, parameter);
  }
  const eTerm* visit_noTerm(phaseParameter& parameter) override { return default_visit_noTerm(parameter); }
#define ZRK_PARAMETRIZED_REWRITER_FORWARD(name, parameters, arguments) \
  const eTerm* name ZRK_PARAMETRIZED_PARAMETERS parameters override {  \
    return default_##name ZRK_PARAMETRIZED_ARGUMENTS arguments;        \
  }
  ZRK_TERM_VISITOR_ALTERNATIVES(ZRK_PARAMETRIZED_REWRITER_FORWARD)
#undef ZRK_PARAMETRIZED_REWRITER_FORWARD
  const eLocation* visit_eLocation(const eLocation* location, phaseParameter& parameter) override {
    return default_visit_eLocation(location, parameter);
  }
  List<const eCaseMatch*> visit_caseMatchList(List<const eCaseMatch*> cases, phaseParameter& parameter) override {
    return default_visit_caseMatchList(cases, parameter);
  }
  const eLiteral* visit_eLiteral(const eLiteral* literal, phaseParameter& parameter) override {
    return default_visit_eLiteral(literal, parameter);
  }
  const eMatch* visit_eMatch(const eMatch* match, phaseParameter& parameter) override {
    return default_visit_eMatch(match, parameter);
  }
  const eTypeExpression* visit_type(const eTypeExpression* type, phaseParameter& parameter) override {
    return default_visit_type(type, parameter);
  }

 private:
  // The term rewriter whose rebuild the defaults take over; it hands the
  // per-alternative operations back to this object with the parameter of
  // the rewrite in progress.
  class walk;
  eTreeContext& ctx_;
  std::unique_ptr<walk> walk_;
};

}  // namespace zrk::compiler
