#include "compiler/eTree/Parametrized/parametrizedRewriter.h"

#include "compiler/eTree/Parametrized/parameterScope.h"
#include "compiler/eTree/Tools/eTermRewriter.h"
#include "compiler/eTree/eTreeInfo.h"

namespace zrk::compiler {

using eTree::make;

// The term rewriter's rebuild, handing the per-alternative operations and
// the location, literal and case-list hooks back to the parametrized
// rewriter with the parameter of the rewrite in progress. Its own
// anonymous-predicate default hides the term rewriter's: the parts are
// rewritten even for a closure.
class parametrizedRewriterSupport::walk : public eTermRewriterSupport {
 public:
  walk(eTreeContext& ctx, parametrizedRewriterSupport& outer) : eTermRewriterSupport(ctx), outer_(outer) {}

  phaseParameter* current = nullptr;

  const eTerm* default_visit_anonymousPredicateTerm(eAnonymousPredicateTermInfo* info,
                                                    std::optional<List<const eTerm*>> arguments, const eTerm* result,
                                                    const eTerm* body) {
    if (arguments) arguments = self().visit_eTerm_list(*arguments);
    auto* body2 = self().visit_eTerm(body);
    return make<eTerm::anonymousPredicateTerm>(context(), info, arguments, self().visit_eTerm(result), body2);
  }

 private:
  const eTerm* visit_noTerm() override { return outer_.self().visit_noTerm(*current); }
  const eLocation* visit_eLocation(const eLocation* location) override {
    return outer_.self().visit_eLocation(location, *current);
  }
  List<const eCaseMatch*> visit_caseMatchList(List<const eCaseMatch*> cases) override {
    return outer_.self().visit_caseMatchList(cases, *current);
  }
  const eLiteral* visit_eLiteral(const eLiteral* literal) override {
    return outer_.self().visit_eLiteral(literal, *current);
  }
#define ZRK_PARAMETRIZED_WALK_FORWARD(name, parameters, arguments) \
  const eTerm* name parameters override {                           \
    phaseParameter& parameter = *current;                           \
    return outer_.self().name ZRK_PARAMETRIZED_ARGUMENTS arguments; \
  }
  ZRK_TERM_VISITOR_ALTERNATIVES(ZRK_PARAMETRIZED_WALK_FORWARD)
#undef ZRK_PARAMETRIZED_WALK_FORWARD

  parametrizedRewriterSupport& outer_;
};

parametrizedRewriterSupport::parametrizedRewriterSupport(eTreeContext& ctx)
    : ctx_(ctx), walk_(std::make_unique<walk>(ctx, *this)) {}

parametrizedRewriterSupport::~parametrizedRewriterSupport() = default;

uint64_t parametrizedRewriterSupport::visitLabel() const { return walk_->visitLabel(); }

List<const eTerm*> parametrizedRewriterSupport::default_visit_eTerm_list(List<const eTerm*> terms,
                                                                          phaseParameter& parameter) {
  parameterScope withParameter(walk_->current, parameter);
  return walk_->self().visit_eTerm_list(terms);
}

const eTerm* parametrizedRewriterSupport::default_visit_eTerm(const eTerm* term, phaseParameter& parameter) {
  parameterScope withParameter(walk_->current, parameter);
  return walk_->self().visit_eTerm(term);
}

#define ZRK_PARAMETRIZED_REWRITER_BY_WALK(name, parameters, arguments)                                  \
  const eTerm* parametrizedRewriterSupport::default_##name ZRK_PARAMETRIZED_PARAMETERS parameters { \
    parameterScope withParameter(walk_->current, parameter);                                                \
    return walk_->default_##name arguments;                                                         \
  }
ZRK_TERM_VISITOR_ALTERNATIVES(ZRK_PARAMETRIZED_REWRITER_BY_WALK)
#undef ZRK_PARAMETRIZED_REWRITER_BY_WALK

List<const eCaseMatch*> parametrizedRewriterSupport::default_visit_caseMatchList(List<const eCaseMatch*> cases,
                                                                                 phaseParameter& parameter) {
  ListBuilder rewritten(ctx_.arena());
  for (const eCaseMatch* c : cases) {
    const eMatch* match = self().visit_eMatch(c->match, parameter);
    rewritten.append(make<eCaseMatch>(ctx_, match, default_visit_eTerm(c->term, parameter)));
  }
  return rewritten.list<const eCaseMatch*>();
}

const eLiteral* parametrizedRewriterSupport::default_visit_eLiteral(const eLiteral* literal,
                                                                    phaseParameter& parameter) {
  parameterScope withParameter(walk_->current, parameter);
  return walk_->default_visit_eLiteral(literal);
}

const eMatch* parametrizedRewriterSupport::default_visit_eMatch(const eMatch* match, phaseParameter& parameter) {
  if (auto* literal = match->as<eMatch::matchLiteral>())
    return make<eMatch::matchLiteral>(ctx_, self().visit_eLiteral(literal->literal, parameter));
  return make<eMatch::matchFunctor>(ctx_, match->as<eMatch::matchFunctor>()->functor);
}

const eTypeExpression* parametrizedRewriterSupport::default_visit_type(const eTypeExpression* type,
                                                                       phaseParameter& parameter) {
  parameterScope withParameter(walk_->current, parameter);
  return walk_->default_visit_type(type);
}

List<const eTypeExpression*> parametrizedRewriterSupport::visit_type_list(List<const eTypeExpression*> types,
                                                                          phaseParameter& parameter) {
  ListBuilder rewritten(ctx_.arena());
  for (const eTypeExpression* type : types) rewritten.append(default_visit_type(type, parameter));
  return rewritten.list<const eTypeExpression*>();
}

}  // namespace zrk::compiler
