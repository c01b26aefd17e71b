// A read-only traversal of clause-body terms that carries a phase
// parameter (phaseParameter.h) through every step: the optimization passes
// derive from parametrizedVisitorSupport, override the operations of the
// alternatives they care about (visit_eLocation, the hook for every
// variable met, above all) and record in the parameter what they learn.
// The defaults visit every sub-term and hand the same parameter on; they
// never ask it anything.
//
// What the defaults visit: the children the term visitors visit, except
// that the types of hasDomainTerm and conversionOperation and the type
// name and arguments of typeLib are not visited, and an anonymous
// predicate's arguments, body and result are visited whether it is a
// closure or not. Types are visited only by visit_type, which visits the
// terms inside a type (range bounds, sizes, alignments). Every call goes
// through the object's operations (overrides apply at every depth), except
// inside visit_type, whose nested types and terms go to the support's own
// visit_type and term dispatch.
//
// A shared term (termReference) is entered at most once in a row by one
// visitor object: the visitor has its own label, as the term visitors do.
// A term is visited one stack frame deeper per nesting level, conjunctions
// included; lists are walked in a loop.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "compiler/eTree/Parametrized/parametrizedOperations.h"

namespace zrk::compiler {

class parametrizedVisitor {
 public:
  virtual ~parametrizedVisitor() = default;
  virtual void visit_eTerm_list(List<const eTerm*> terms, phaseParameter& parameter) = 0;
  virtual void visit_eTerm(const eTerm* term, phaseParameter& parameter) = 0;
  virtual void visit_noTerm(phaseParameter& parameter) = 0;
#define ZRK_PARAMETRIZED_VISITOR_DECLARE(name, parameters, arguments) \
  virtual void name ZRK_PARAMETRIZED_PARAMETERS parameters = 0;
  ZRK_TERM_VISITOR_ALTERNATIVES(ZRK_PARAMETRIZED_VISITOR_DECLARE)
#undef ZRK_PARAMETRIZED_VISITOR_DECLARE
  virtual void visit_eLocation(const eLocation* location, phaseParameter& parameter) = 0;
  virtual void visit_caseMatchList(List<const eCaseMatch*> cases, phaseParameter& parameter) = 0;
  virtual void visit_eLiteral(const eLiteral* literal, phaseParameter& parameter) = 0;
  virtual void visit_eMatch(const eMatch* match, phaseParameter& parameter) = 0;
  virtual void visit_type(const eTypeExpression* type, phaseParameter& parameter) = 0;
};

class parametrizedVisitorSupport : public parametrizedVisitor {
 public:
  // A visitor with a label of its own (a creation serial of the run).
  explicit parametrizedVisitorSupport(eTreeContext& ctx);
  ~parametrizedVisitorSupport() override;

  // What the visitor writes into the term references it enters.
  uint64_t visitLabel() const;
  parametrizedVisitor& self() { return *this; }

  // The defaults, for overrides that visit the children too.
  void default_visit_eTerm_list(List<const eTerm*> terms, phaseParameter& parameter);
  void default_visit_eTerm(const eTerm* term, phaseParameter& parameter);
  void default_visit_noTerm(phaseParameter&) {}
#define ZRK_PARAMETRIZED_VISITOR_DEFAULT(name, parameters, arguments) \
  void default_##name ZRK_PARAMETRIZED_PARAMETERS parameters;
  ZRK_TERM_VISITOR_ALTERNATIVES(ZRK_PARAMETRIZED_VISITOR_DEFAULT)
#undef ZRK_PARAMETRIZED_VISITOR_DEFAULT
  void default_visit_eLocation(const eLocation*, phaseParameter&) {}
  void default_visit_caseMatchList(List<const eCaseMatch*> cases, phaseParameter& parameter);
  void default_visit_eLiteral(const eLiteral* literal, phaseParameter& parameter);
  void default_visit_eMatch(const eMatch* match, phaseParameter& parameter);
  void default_visit_type(const eTypeExpression* type, phaseParameter& parameter);
  // The support's own visit_type of each type, first to last.
  void visit_type_list(List<const eTypeExpression*> types, phaseParameter& parameter);

  void visit_eTerm_list(List<const eTerm*> terms, phaseParameter& parameter) override {
    default_visit_eTerm_list(terms, parameter);
  }
  void visit_eTerm(const eTerm* term, phaseParameter& parameter) override { default_visit_eTerm(term, parameter); }
  void visit_noTerm(phaseParameter& parameter) override { default_visit_noTerm(parameter); }
#define ZRK_PARAMETRIZED_VISITOR_FORWARD(name, parameters, arguments)          \
  void name ZRK_PARAMETRIZED_PARAMETERS parameters override {                  \
    default_##name ZRK_PARAMETRIZED_ARGUMENTS arguments;                       \
  }
  ZRK_TERM_VISITOR_ALTERNATIVES(ZRK_PARAMETRIZED_VISITOR_FORWARD)
#undef ZRK_PARAMETRIZED_VISITOR_FORWARD
  void visit_eLocation(const eLocation* location, phaseParameter& parameter) override {
    default_visit_eLocation(location, parameter);
  }
  void visit_caseMatchList(List<const eCaseMatch*> cases, phaseParameter& parameter) override {
    default_visit_caseMatchList(cases, parameter);
  }
  void visit_eLiteral(const eLiteral* literal, phaseParameter& parameter) override {
    default_visit_eLiteral(literal, parameter);
  }
  void visit_eMatch(const eMatch* match, phaseParameter& parameter) override { default_visit_eMatch(match, parameter); }
  void visit_type(const eTypeExpression* type, phaseParameter& parameter) override {
    default_visit_type(type, parameter);
  }

 private:
  // The term visitor whose walk the defaults take over; it hands every
  // operation back to this object with the parameter of the visit.
  class walk;
  std::unique_ptr<walk> walk_;
};

}  // namespace zrk::compiler
