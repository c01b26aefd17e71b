#include "compiler/eTree/Tools/eTermRewriter.h"

#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/ClauseInfo/eTermReferenceInfo.h"
#include "compiler/eTree/eTreeInfo.h"
#include "compiler/eTree/eTypeExpressionList.h"

namespace zrk::compiler {

namespace {

using E = eTerm;
using eTree::make;

}  // namespace

// --- Loops -------------------------------------------------------------------

const eTerm* eTermRewriterSupport::visit_eTerm(const eTerm* term) {
  if (loops_.term.handOver(term)) return nullptr;
  return default_visit_eTerm(term);
}

const eTerm* eTermRewriterSupport::default_visit_eTerm(const eTerm* term) {
  loops_.term.disarm();
  return dispatchLoop(term);
}

const eTerm* rewriteLoops::rebuilt(eTreeContext& ctx, const chainFrame& frame, const eTerm* second) {
  return frame.isAnd ? static_cast<const eTerm*>(make<E::andTerm>(ctx, frame.info, frame.first, second))
                     : make<E::orTerm>(ctx, frame.info, frame.first, second);
}

const eTerm* eTermRewriterSupport::dispatchLoop(const eTerm* term) {
  std::size_t base = loops_.frames.size();
  const eTerm* result = dispatch(term);
  while (!result && loops_.term.takePending(term)) result = dispatch(term);
  return loops_.closeChains(base, result, [this](const rewriteLoops::chainFrame& frame, const eTerm* second) {
    return rewriteLoops::rebuilt(ctx_, frame, second);
  });
}

const eTerm* eTermRewriterSupport::chain(eFormulaInfo* info, const eTerm* first, const eTerm* second, bool isAnd,
                                         rewriteTag tag) {
  rewriteLoops::chainFrame frame{info, self().visit_eTerm(first), isAnd};
  if (!tag.direct) return rewriteLoops::rebuilt(ctx_, frame, self().visit_eTerm(second));
  loops_.term.arm(second);
  const eTerm* second2 = self().visit_eTerm(second);
  loops_.term.disarm();
  if (second2) return rewriteLoops::rebuilt(ctx_, frame, second2);
  loops_.frames.push_back(frame);
  return nullptr;
}

List<const eTerm*> eTermRewriterSupport::visit_eTerm_list(List<const eTerm*> terms) {
  if (loops_.list.handOver(terms)) return {};
  return default_visit_eTerm_list(terms);
}

List<const eTerm*> eTermRewriterSupport::default_visit_eTerm_list(List<const eTerm*> terms) {
  loops_.list.disarm();
  std::vector<const eTerm*> heads;
  List<const eTerm*> tail;
  while (!terms.empty()) {
    heads.push_back(self().visit_eTerm(terms.front()));
    loops_.list.arm(terms.tail());
    tail = self().visit_eTerm_list(terms.tail());
    loops_.list.disarm();
    if (!loops_.list.takePending(terms)) break;
  }
  return rewrittenList(ctx_, heads, tail);
}

List<const eCaseMatch*> eTermRewriterSupport::default_visit_caseMatchList(List<const eCaseMatch*> cases) {
  std::vector<const eCaseMatch*> rewritten;
  for (auto* c : cases) {
    const eMatch* match = ownMatch(c->match);
    rewritten.push_back(make<eCaseMatch>(ctx_, match, self().visit_eTerm(c->term)));
  }
  return rewrittenList(ctx_, rewritten, {});
}

const eMatch* eTermRewriterSupport::ownMatch(const eMatch* match) {
  if (auto* literal = match->as<eMatch::matchLiteral>())
    return make<eMatch::matchLiteral>(ctx_, self().visit_eLiteral(literal->literal));
  return make<eMatch::matchFunctor>(ctx_, match->as<eMatch::matchFunctor>()->functor);
}

// --- Dispatch -----------------------------------------------------------------

const eTerm* eTermRewriterSupport::dispatch(const eTerm* term) {
  return eTree::visit(term, [&](auto* node) -> const eTerm* {
    using A = std::remove_cvref_t<decltype(*node)>;
    if constexpr (std::is_same_v<A, E::noTerm>) {
      return self().visit_noTerm();
    } else {
      loops_.armed = node->info;
      const eTerm* result;
      if constexpr (std::is_same_v<A, E::failTerm>)
        result = self().visit_failTerm(node->info);
      else if constexpr (std::is_same_v<A, E::succeedTerm>)
        result = self().visit_succeedTerm(node->info);
      else if constexpr (std::is_same_v<A, E::cutTerm>)
        result = self().visit_cutTerm(node->info);
      else if constexpr (std::is_same_v<A, E::erroneousValue>)
        result = self().visit_erroneousValue(node->info);
      else if constexpr (std::is_same_v<A, E::typeExpressionTerm>)
        result = self().visit_termTypeExpression(node->info, node->type);
      else if constexpr (std::is_same_v<A, E::literalMatch>)
        result = self().visit_literalMatch(node->info, node->location, node->literal);
      else if constexpr (std::is_same_v<A, E::commonCase>)
        result = self().visit_commonCase(node->info, node->location, node->cases, node->otherwise);
      else if constexpr (std::is_same_v<A, E::functorMatch>)
        result = self().visit_functorMatch(node->info, node->location, node->functor);
      else if constexpr (std::is_same_v<A, E::bind>)
        result = self().visit_bind(node->info, node->location, node->value);
      else if constexpr (std::is_same_v<A, E::unify>)
        result = self().visit_unify(node->info, node->left, node->right);
      else if constexpr (std::is_same_v<A, E::cutScope>)
        result = self().visit_cutScope(node->info, node->body);
      else if constexpr (std::is_same_v<A, E::andTerm>)
        result = self().visit_andTerm(node->info, node->first, node->second);
      else if constexpr (std::is_same_v<A, E::orTerm>)
        result = self().visit_orTerm(node->info, node->first, node->second);
      else if constexpr (std::is_same_v<A, E::notTerm>)
        result = self().visit_notTerm(node->info, node->goal);
      else if constexpr (std::is_same_v<A, E::ifThenElseTerm>)
        result = self().visit_ifThenElseTerm(node->info, node->condition, node->then, node->else_);
      else if constexpr (std::is_same_v<A, E::foreachTerm>)
        result = self().visit_forEach(node->info, node->generator, node->body);
      else if constexpr (std::is_same_v<A, E::hasDomainTerm>)
        result = self().visit_hasDomain(node->info, node->type, node->term);
      else if constexpr (std::is_same_v<A, E::trapTerm>)
        result = self().visit_trapTerm(node->info, node->body, node->catchLocation, node->handler);
      else if constexpr (std::is_same_v<A, E::finallyTerm>)
        result = self().visit_finallyTerm(node->info, node->body, node->finally);
      else if constexpr (std::is_same_v<A, E::location>)
        result = self().visit_location(node->info, node->value);
      else if constexpr (std::is_same_v<A, E::namedTerm>)
        result = self().visit_namedTerm(node->info, node->scope, node->selector);
      else if constexpr (std::is_same_v<A, E::objectSelectorApplication>)
        result = self().visit_objectSelectorApplication(node->info, node->object, node->selector);
      else if constexpr (std::is_same_v<A, E::termApplication>)
        result = self().visit_termApplication(node->info, node->function, node->arguments);
      else if constexpr (std::is_same_v<A, E::box>)
        result = self().visit_box(node->info, node->value);
      else if constexpr (std::is_same_v<A, E::unbox>)
        result = self().visit_unbox(node->info, node->value);
      else if constexpr (std::is_same_v<A, E::typeLib>)
        result = self().visit_typeLib(node->info, node->type, node->arguments);
      else if constexpr (std::is_same_v<A, E::factOperation>)
        result = self().visit_factOperation(node->info, node->fact, node->factLocation, node->continuation,
                                            node->operationKind);
      else if constexpr (std::is_same_v<A, E::childThis>)
        result = self().visit_childThis(node->info, node->location);
      else if constexpr (std::is_same_v<A, E::findallOperation>)
        result = self().visit_findallOperation(node->info, node->template_, node->goal);
      else if constexpr (std::is_same_v<A, E::toBooleanOperation>)
        result = self().visit_toBooleanOperation(node->info, node->goal);
      else if constexpr (std::is_same_v<A, E::constant>)
        result = self().visit_constant(node->info, node->literal);
      else if constexpr (std::is_same_v<A, E::boundnessOperation>)
        result = self().visit_boundnessOperation(node->info, node->variable, node->symbol, node->string);
      else if constexpr (std::is_same_v<A, E::conversionOperation>)
        result = self().visit_conversionOperation(node->info, node->type, node->term);
      else if constexpr (std::is_same_v<A, E::termReference>)
        result = self().visit_termReference(node->info);
      else if constexpr (std::is_same_v<A, E::anonymousPredicateTerm>)
        result = self().visit_anonymousPredicateTerm(node->info, node->arguments, node->result, node->body);
      else
        static_assert(sizeof(A) == 0, "every term alternative has its operation");
      loops_.armed = nullptr;
      return result;
    }
  });
}

// --- Alternatives -------------------------------------------------------------

const eTerm* eTermRewriterSupport::default_visit_failTerm(eBaseTermInfo* info, rewriteTag) {
  return make<E::failTerm>(ctx_, info);
}
const eTerm* eTermRewriterSupport::default_visit_succeedTerm(eBaseTermInfo* info, rewriteTag) {
  return make<E::succeedTerm>(ctx_, info);
}
const eTerm* eTermRewriterSupport::default_visit_cutTerm(eBaseTermInfo* info, rewriteTag) {
  return make<E::cutTerm>(ctx_, info);
}
const eTerm* eTermRewriterSupport::default_visit_erroneousValue(eBaseInfo* info, rewriteTag) {
  return make<E::erroneousValue>(ctx_, info);
}
const eTerm* eTermRewriterSupport::default_visit_termTypeExpression(eBaseInfo* info, const eTypeExpression* type,
                                                                    rewriteTag) {
  return make<E::typeExpressionTerm>(ctx_, info, type);
}
const eTerm* eTermRewriterSupport::default_visit_literalMatch(eUnifyTermInfo* info, const eLocation* location,
                                                              const eLiteral* literal, rewriteTag) {
  auto* location2 = self().visit_eLocation(location);
  return make<E::literalMatch>(ctx_, info, location2, self().visit_eLiteral(literal));
}
const eTerm* eTermRewriterSupport::default_visit_commonCase(eBaseInfo* info, const eLocation* location,
                                                            List<const eCaseMatch*> cases, const eTerm* otherwise,
                                                            rewriteTag) {
  auto* location2 = self().visit_eLocation(location);
  auto cases2 = self().visit_caseMatchList(cases);
  return make<E::commonCase>(ctx_, info, location2, cases2, self().visit_eTerm(otherwise));
}
const eTerm* eTermRewriterSupport::default_visit_functorMatch(eUnifyTermInfo* info, const eLocation* location,
                                                              const eFunctor* functor, rewriteTag) {
  return make<E::functorMatch>(ctx_, info, self().visit_eLocation(location), functor);
}
const eTerm* eTermRewriterSupport::default_visit_bind(eBaseInfo* info, const eLocation* location, const eTerm* value,
                                                      rewriteTag) {
  auto* location2 = self().visit_eLocation(location);
  return make<E::bind>(ctx_, info, location2, self().visit_eTerm(value));
}
const eTerm* eTermRewriterSupport::default_visit_unify(eUnifyTermInfo* info, const eTerm* left, const eTerm* right,
                                                       rewriteTag) {
  auto* left2 = self().visit_eTerm(left);
  return make<E::unify>(ctx_, info, left2, self().visit_eTerm(right));
}
const eTerm* eTermRewriterSupport::default_visit_cutScope(eFormulaInfo* info, const eTerm* body, rewriteTag) {
  return make<E::cutScope>(ctx_, info, self().visit_eTerm(body));
}
const eTerm* eTermRewriterSupport::default_visit_andTerm(eFormulaInfo* info, const eTerm* first, const eTerm* second,
                                                         rewriteTag tag) {
  return chain(info, first, second, true, tag);
}
const eTerm* eTermRewriterSupport::default_visit_orTerm(eFormulaInfo* info, const eTerm* first, const eTerm* second,
                                                        rewriteTag tag) {
  return chain(info, first, second, false, tag);
}
const eTerm* eTermRewriterSupport::default_visit_notTerm(eFormulaInfo* info, const eTerm* goal, rewriteTag) {
  return make<E::notTerm>(ctx_, info, self().visit_eTerm(goal));
}
const eTerm* eTermRewriterSupport::default_visit_ifThenElseTerm(eFormulaInfo* info, const eTerm* condition,
                                                                const eTerm* then, const eTerm* else_, rewriteTag) {
  auto* condition2 = self().visit_eTerm(condition);
  auto* then2 = self().visit_eTerm(then);
  return make<E::ifThenElseTerm>(ctx_, info, condition2, then2, self().visit_eTerm(else_));
}
const eTerm* eTermRewriterSupport::default_visit_forEach(eFormulaInfo* info, const eTerm* generator, const eTerm* body,
                                                         rewriteTag) {
  auto* generator2 = self().visit_eTerm(generator);
  return make<E::foreachTerm>(ctx_, info, generator2, self().visit_eTerm(body));
}
const eTerm* eTermRewriterSupport::default_visit_hasDomain(eFormulaInfo* info, const eTypeExpression* type,
                                                           const eTerm* term, rewriteTag) {
  return make<E::hasDomainTerm>(ctx_, info, type, self().visit_eTerm(term));
}
const eTerm* eTermRewriterSupport::default_visit_trapTerm(eFormulaInfo* info, const eTerm* body,
                                                          const eLocation* catchLocation, const eTerm* handler,
                                                          rewriteTag) {
  auto* body2 = self().visit_eTerm(body);
  auto* catch2 = self().visit_eLocation(catchLocation);
  return make<E::trapTerm>(ctx_, info, body2, catch2, self().visit_eTerm(handler));
}
const eTerm* eTermRewriterSupport::default_visit_finallyTerm(eFormulaInfo* info, const eTerm* body,
                                                             const eTerm* finally, rewriteTag) {
  auto* body2 = self().visit_eTerm(body);
  return make<E::finallyTerm>(ctx_, info, body2, self().visit_eTerm(finally));
}
const eTerm* eTermRewriterSupport::default_visit_location(eTermInfo* info, const eLocation* location, rewriteTag) {
  return make<E::location>(ctx_, info, self().visit_eLocation(location));
}
const eTerm* eTermRewriterSupport::default_visit_namedTerm(eTermInfo* info, const eScopeExprOpt* scope,
                                                           const eSelector* selector, rewriteTag) {
  return make<E::namedTerm>(ctx_, info, scope, selector);
}
const eTerm* eTermRewriterSupport::default_visit_objectSelectorApplication(eTermInfo* info, const eTerm* object,
                                                                           const eSelector* selector, rewriteTag) {
  return make<E::objectSelectorApplication>(ctx_, info, self().visit_eTerm(object), selector);
}
const eTerm* eTermRewriterSupport::default_visit_termApplication(eApplicationInfo* info, const eTerm* function,
                                                                 List<const eTerm*> arguments, rewriteTag) {
  auto* function2 = self().visit_eTerm(function);
  return make<E::termApplication>(ctx_, info, function2, self().visit_eTerm_list(arguments));
}
const eTerm* eTermRewriterSupport::default_visit_box(eTermInfo* info, const eTerm* value, rewriteTag) {
  return make<E::box>(ctx_, info, self().visit_eTerm(value));
}
const eTerm* eTermRewriterSupport::default_visit_unbox(eTermInfo* info, const eTerm* value, rewriteTag) {
  return make<E::unbox>(ctx_, info, self().visit_eTerm(value));
}
const eTerm* eTermRewriterSupport::default_visit_typeLib(eBaseInfo* info, const eTypeName* type,
                                                         List<const eTerm*> arguments, rewriteTag) {
  return make<E::typeLib>(ctx_, static_cast<eTermInfo*>(info), type, arguments);
}
const eTerm* eTermRewriterSupport::default_visit_factOperation(eTermInfo* info, const eTerm* fact,
                                                               const eFactLocation* factLocation,
                                                               const eTerm* continuation, eFactOperationKind kind,
                                                               rewriteTag) {
  if (auto* at = factLocation->as<eFactLocation::location>())
    factLocation = make<eFactLocation::location>(ctx_, self().visit_eLocation(at->value));
  auto* fact2 = self().visit_eTerm(fact);
  return make<E::factOperation>(ctx_, info, fact2, factLocation, self().visit_eTerm(continuation), kind);
}
const eTerm* eTermRewriterSupport::default_visit_childThis(eTermInfo* info, const eLocation* location, rewriteTag) {
  return make<E::childThis>(ctx_, info, self().visit_eLocation(location));
}
const eTerm* eTermRewriterSupport::default_visit_findallOperation(eTermInfo* info, const eTerm* template_,
                                                                  const eTerm* goal, rewriteTag) {
  auto* template2 = self().visit_eTerm(template_);
  return make<E::findallOperation>(ctx_, info, template2, self().visit_eTerm(goal));
}
const eTerm* eTermRewriterSupport::default_visit_toBooleanOperation(eTermInfo* info, const eTerm* goal, rewriteTag) {
  return make<E::toBooleanOperation>(ctx_, info, self().visit_eTerm(goal));
}
const eTerm* eTermRewriterSupport::default_visit_constant(eTermInfo* info, const eLiteral* literal, rewriteTag) {
  return make<E::constant>(ctx_, info, self().visit_eLiteral(literal));
}
const eTerm* eTermRewriterSupport::default_visit_boundnessOperation(eBoundnessInfo* info, eVariableInfo* variable,
                                                                    Symbol symbol, std::u16string_view string,
                                                                    rewriteTag) {
  return make<E::boundnessOperation>(ctx_, info, variable, symbol, string);
}
const eTerm* eTermRewriterSupport::default_visit_conversionOperation(eConversionInfo* info,
                                                                     const eTypeExpression* type, const eTerm* term,
                                                                     rewriteTag) {
  return make<E::conversionOperation>(ctx_, info, type, self().visit_eTerm(term));
}
const eTerm* eTermRewriterSupport::default_visit_termReference(eTermReferenceInfo* info, rewriteTag) {
  if (info->visitLabel() != visitLabel_) {
    info->visitLabel(visitLabel_);
    info->term(self().visit_eTerm(info->term()));
  }
  return make<E::termReference>(ctx_, info);
}
const eTerm* eTermRewriterSupport::default_visit_anonymousPredicateTerm(eAnonymousPredicateTermInfo* info,
                                                                        std::optional<List<const eTerm*>> arguments,
                                                                        const eTerm* result, const eTerm* body,
                                                                        rewriteTag) {
  if (info->isClosure()) {
    info->capturedTerms(default_visit_eTerm_list(info->capturedTerms()));
    return make<E::anonymousPredicateTerm>(ctx_, info, arguments, result, body);
  }
  if (arguments) arguments = self().visit_eTerm_list(*arguments);
  auto* body2 = self().visit_eTerm(body);
  return make<E::anonymousPredicateTerm>(ctx_, info, arguments, self().visit_eTerm(result), body2);
}

const eTerm* eTermRewriterSupport::default_visit_noTerm() { return eTree::noTerm(); }

// --- Auxiliary domains ----------------------------------------------------------

const eLocation* eTermRewriterSupport::default_visit_eLocation(const eLocation* location) { return location; }

const eLiteral* eTermRewriterSupport::default_visit_eLiteral(const eLiteral* literal) {
  if (auto* predicate = literal->as<eLiteral::predicate>())
    return make<eLiteral::predicate>(ctx_, self().visit_eTerm(predicate->object), predicate->selector);
  if (auto* binary = literal->as<eLiteral::binary>())
    return make<eLiteral::binary>(ctx_, self().visit_eTerm_list(binary->elements));
  return literal;
}

const eTypeName* eTermRewriterSupport::default_visit_eTypeName(const eTypeName* name) { return name; }

const eTypeExpression* eTermRewriterSupport::default_visit_type(const eTypeExpression* type) { return ownType(type); }

std::optional<const eTypeName*> eTermRewriterSupport::ownTypeNameOpt(std::optional<const eTypeName*> name) {
  if (!name) return std::nullopt;
  return self().visit_eTypeName(*name);
}

List<const eTypeExpression*> eTermRewriterSupport::ownTypeList(List<const eTypeExpression*> types) {
  std::vector<const eTypeExpression*> rewritten;
  for (auto* type : types) rewritten.push_back(ownType(type));
  return rewrittenList(ctx_, rewritten, {});
}

const eTypeExpression* eTermRewriterSupport::ownType(const eTypeExpression* type) {
  using T = eTypeExpression;
  auto term = [&](const eTerm* t) { return dispatchLoop(t); };
  return eTree::visit(type, [&](auto* t) -> const eTypeExpression* {
    using A = std::remove_cvref_t<decltype(*t)>;
    if constexpr (std::is_same_v<A, T::formallyNamedType>)
      return make<T::formallyNamedType>(ctx_, ownType(t->type), t->name);
    else if constexpr (std::is_same_v<A, T::typeName>)
      return make<T::typeName>(ctx_, self().visit_eTypeName(t->name));
    else if constexpr (std::is_same_v<A, T::typeVariable>)
      return make<T::typeVariable>(ctx_, t->variable);
    else if constexpr (std::is_same_v<A, T::typeMetaVariable>)
      return make<T::typeMetaVariable>(ctx_, t->info, t->name, t->serial);
    else if constexpr (std::is_same_v<A, T::typeApplication>)
      return make<T::typeApplication>(ctx_, t->name, ownTypeList(t->arguments));
    else if constexpr (std::is_same_v<A, T::arrowType>) {
      auto arguments = ownTypeList(t->arguments->list());
      return make<T::arrowType>(ctx_, t->info, eTypeExpressionList::_fixed(ctx_, arguments), t->ellipsis,
                                ownType(t->result), t->flows);
    } else if constexpr (std::is_same_v<A, T::integralType> || std::is_same_v<A, T::floatType>) {
      auto base = ownTypeNameOpt(t->base);
      auto* low = term(t->range->low);
      auto* range = make<eRange>(ctx_, low, term(t->range->high));
      if constexpr (std::is_same_v<A, T::integralType>)
        return make<T::integralType>(ctx_, t->info, base, range, term(t->size));
      else
        return make<T::floatType>(ctx_, t->info, base, range, term(t->digits));
    } else if constexpr (std::is_same_v<A, T::compoundType>)
      return make<T::compoundType>(ctx_, t->functors, term(t->alignment));
    else if constexpr (std::is_same_v<A, T::builtInType>)
      return make<T::builtInType>(ctx_, t->attributes);
    else if constexpr (std::is_same_v<A, T::boxType>)
      return make<T::boxType>(ctx_, ownType(t->type));
    else if constexpr (std::is_same_v<A, T::typeLibType>)
      return make<T::typeLibType>(ctx_, ownType(t->type));
    else if constexpr (std::is_same_v<A, T::objectType>)
      return make<T::objectType>(ctx_, t->scope, ownTypeList(t->arguments));
    else
      return t;
  });
}

}  // namespace zrk::compiler
