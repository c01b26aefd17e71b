#include "compiler/eTree/Parametrized/parametrizedVisitor.h"

#include "compiler/eTree/Parametrized/parameterScope.h"
#include "compiler/eTree/Visitors/eTermVisitor.h"
#include "compiler/eTree/eTreeInfo.h"
#include "compiler/eTree/eTypeExpressionList.h"

namespace zrk::compiler {

// The term visitor's walk, handing every operation back to the
// parametrized visitor with the parameter of the visit in progress. Where
// the parametrized defaults differ, its own defaults hide the term
// visitor's: typeLib visits nothing, an anonymous predicate visits its
// parts even as a closure, a literal's terms go through the object, and
// the types of terms are not visited.
class parametrizedVisitorSupport::walk : public eTermVisitorSupport {
 public:
  walk(eTreeContext& ctx, parametrizedVisitorSupport& outer) : eTermVisitorSupport(ctx), outer_(outer) {}

  phaseParameter* current = nullptr;

  void default_visit_typeLib(eBaseInfo*, const eTypeName*, List<const eTerm*>) {}
  void default_visit_anonymousPredicateTerm(eAnonymousPredicateTermInfo*, std::optional<List<const eTerm*>> arguments,
                                            const eTerm* result, const eTerm* body) {
    if (arguments) self().visit_eTerm_list(*arguments);
    self().visit_eTerm(body);
    self().visit_eTerm(result);
  }
  void default_visit_eLiteral(const eLiteral* literal) {
    if (auto* predicate = literal->as<eLiteral::predicate>())
      self().visit_eTerm(predicate->object);
    else if (auto* binary = literal->as<eLiteral::binary>())
      self().visit_eTerm_list(binary->elements);
  }
  using eTermVisitorSupport::default_visit_eMatch;

 private:
  void visit_eTerm_list(List<const eTerm*> terms) override { outer_.self().visit_eTerm_list(terms, *current); }
  void visit_eTerm(const eTerm* term) override { outer_.self().visit_eTerm(term, *current); }
  void visit_caseMatchList(List<const eCaseMatch*> cases) override {
    outer_.self().visit_caseMatchList(cases, *current);
  }
  void visit_noTerm() override { outer_.self().visit_noTerm(*current); }
  void visit_eLocation(const eLocation* location) override { outer_.self().visit_eLocation(location, *current); }
  void visit_eMatch(const eMatch* match) override { outer_.self().visit_eMatch(match, *current); }
  void visit_eLiteral(const eLiteral* literal) override { outer_.self().visit_eLiteral(literal, *current); }
  void visit_eTypeExpression(const eTypeExpression*) override {}
#define ZRK_PARAMETRIZED_WALK_FORWARD(name, parameters, arguments) \
  void name parameters override {                                   \
    phaseParameter& parameter = *current;                           \
    outer_.self().name ZRK_PARAMETRIZED_ARGUMENTS arguments;        \
  }
  ZRK_TERM_VISITOR_ALTERNATIVES(ZRK_PARAMETRIZED_WALK_FORWARD)
#undef ZRK_PARAMETRIZED_WALK_FORWARD

  parametrizedVisitorSupport& outer_;
};

parametrizedVisitorSupport::parametrizedVisitorSupport(eTreeContext& ctx)
    : walk_(std::make_unique<walk>(ctx, *this)) {}

parametrizedVisitorSupport::~parametrizedVisitorSupport() = default;

uint64_t parametrizedVisitorSupport::visitLabel() const { return walk_->visitLabel(); }

void parametrizedVisitorSupport::default_visit_eTerm_list(List<const eTerm*> terms, phaseParameter& parameter) {
  for (const eTerm* term : terms) self().visit_eTerm(term, parameter);
}

void parametrizedVisitorSupport::default_visit_eTerm(const eTerm* term, phaseParameter& parameter) {
  parameterScope withParameter(walk_->current, parameter);
  walk_->default_visit_eTerm(term);
}

#define ZRK_PARAMETRIZED_VISITOR_BY_WALK(name, parameters, arguments)                      \
  void parametrizedVisitorSupport::default_##name ZRK_PARAMETRIZED_PARAMETERS parameters { \
    parameterScope withParameter(walk_->current, parameter);                                      \
    walk_->default_##name arguments;                                                      \
  }
ZRK_TERM_VISITOR_ALTERNATIVES(ZRK_PARAMETRIZED_VISITOR_BY_WALK)
#undef ZRK_PARAMETRIZED_VISITOR_BY_WALK

void parametrizedVisitorSupport::default_visit_caseMatchList(List<const eCaseMatch*> cases,
                                                            phaseParameter& parameter) {
  for (const eCaseMatch* c : cases) {
    self().visit_eMatch(c->match, parameter);
    self().visit_eTerm(c->term, parameter);
  }
}

void parametrizedVisitorSupport::default_visit_eLiteral(const eLiteral* literal, phaseParameter& parameter) {
  parameterScope withParameter(walk_->current, parameter);
  walk_->default_visit_eLiteral(literal);
}

void parametrizedVisitorSupport::default_visit_eMatch(const eMatch* match, phaseParameter& parameter) {
  parameterScope withParameter(walk_->current, parameter);
  walk_->default_visit_eMatch(match);
}

void parametrizedVisitorSupport::visit_type_list(List<const eTypeExpression*> types, phaseParameter& parameter) {
  for (const eTypeExpression* type : types) default_visit_type(type, parameter);
}

void parametrizedVisitorSupport::default_visit_type(const eTypeExpression* type, phaseParameter& parameter) {
  using K = eTypeExpression::Kind;
  auto term = [&](const eTerm* t) { default_visit_eTerm(t, parameter); };
  switch (type->kind) {
    case K::formallyNamedType:
      return default_visit_type(type->as<eTypeExpression::formallyNamedType>()->type, parameter);
    case K::typeApplication:
      return visit_type_list(type->as<eTypeExpression::typeApplication>()->arguments, parameter);
    case K::arrowType: {
      auto* arrow = type->as<eTypeExpression::arrowType>();
      visit_type_list(arrow->arguments->list(), parameter);
      return default_visit_type(arrow->result, parameter);
    }
    case K::integralType: {
      auto* integral = type->as<eTypeExpression::integralType>();
      term(integral->range->low);
      term(integral->range->high);
      return term(integral->size);
    }
    case K::floatType: {
      auto* real = type->as<eTypeExpression::floatType>();
      term(real->range->low);
      term(real->range->high);
      return term(real->digits);
    }
    case K::compoundType:
      return term(type->as<eTypeExpression::compoundType>()->alignment);
    case K::boxType:
      return default_visit_type(type->as<eTypeExpression::boxType>()->type, parameter);
    case K::typeLibType:
      return default_visit_type(type->as<eTypeExpression::typeLibType>()->type, parameter);
    case K::objectType:
      return visit_type_list(type->as<eTypeExpression::objectType>()->arguments, parameter);
    case K::typeName:
    case K::typeVariable:
    case K::typeMetaVariable:
    case K::builtInType:
    case K::noTypeExpression:
      return;
  }
}

}  // namespace zrk::compiler
