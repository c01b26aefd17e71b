#include "compiler/eTree/Visitors/eTermVisitor.h"

#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/ClauseInfo/eTermReferenceInfo.h"
#include "compiler/eTree/TypeInfo/eTypeMetaVariableInfo.h"
#include "compiler/eTree/eTreeInfo.h"
#include "compiler/eTree/eTypeExpressionList.h"

namespace zrk::compiler {

// --- Loops -------------------------------------------------------------------

void eTermVisitorSupport::visit_eTerm(const eTerm* term) {
  if (!loops_.term.handOver(term)) default_visit_eTerm(term);
}

void eTermVisitorSupport::default_visit_eTerm(const eTerm* term) {
  loops_.term.disarm();
  const size_t mark = loops_.deferred.size();
  do dispatch(term);
  while (loops_.nextTerm(term, mark));
}

void eTermVisitorSupport::visitLast(dispatchTag tag, const eTerm* term) {
  if (!tag.direct()) return visit_eTerm(term);
  loops_.term.arm(term);
  visit_eTerm(term);
  loops_.term.disarm();
}

void eTermVisitorSupport::visitPair(dispatchTag tag, const eTerm* first, const eTerm* second) {
  if (tag.direct()) {
    loops_.term.arm(first);
    visit_eTerm(first);
    loops_.term.disarm();
    if (loops_.term.hasPending()) {
      loops_.deferred.push_back(second);
      return;
    }
  } else {
    visit_eTerm(first);
  }
  visitLast(tag, second);
}

void eTermVisitorSupport::visit_eTerm_list(List<const eTerm*> terms) {
  if (!loops_.termList.handOver(terms)) default_visit_eTerm_list(terms);
}

void eTermVisitorSupport::default_visit_eTerm_list(List<const eTerm*> terms) {
  walkList(
      terms, loops_.termList, noState{},
      [&](const eTerm* term, noState none) {
        visit_eTerm(term);
        return none;
      },
      [&](List<const eTerm*> tail, noState none) {
        visit_eTerm_list(tail);
        return none;
      });
}

void eTermVisitorSupport::visit_caseMatchList(List<const eCaseMatch*> cases) {
  if (!loops_.caseList.handOver(cases)) default_visit_caseMatchList(cases);
}

void eTermVisitorSupport::default_visit_caseMatchList(List<const eCaseMatch*> cases) {
  walkList(
      cases, loops_.caseList, noState{},
      [&](const eCaseMatch* first, noState none) {
        visit_eMatch(first->match);
        visit_eTerm(first->term);
        return none;
      },
      [&](List<const eCaseMatch*> tail, noState none) {
        visit_caseMatchList(tail);
        return none;
      });
}

void eTermVisitorSupport::visit_eTypeExpression_list(List<const eTypeExpression*> types) {
  if (!loops_.typeList.handOver(types)) default_visit_eTypeExpression_list(types);
}

void eTermVisitorSupport::default_visit_eTypeExpression_list(List<const eTypeExpression*> types) {
  walkList(
      types, loops_.typeList, noState{},
      [&](const eTypeExpression* type, noState none) {
        visit_eTypeExpression(type);
        return none;
      },
      [&](List<const eTypeExpression*> tail, noState none) {
        visit_eTypeExpression_list(tail);
        return none;
      });
}

// --- Dispatch
// ------------------------------------------------------------------

void eTermVisitorSupport::dispatch(const eTerm* term) {
  using E = eTerm;
  eTree::visit(term, [&](auto* node) {
    using A = std::remove_cvref_t<decltype(*node)>;
    if constexpr (std::is_same_v<A, E::noTerm>) {
      visit_noTerm();
    } else {
      loops_.armed = node->info;
      if constexpr (std::is_same_v<A, E::failTerm>)
        visit_failTerm(node->info);
      else if constexpr (std::is_same_v<A, E::succeedTerm>)
        visit_succeedTerm(node->info);
      else if constexpr (std::is_same_v<A, E::cutTerm>)
        visit_cutTerm(node->info);
      else if constexpr (std::is_same_v<A, E::erroneousValue>)
        visit_erroneousValue(node->info);
      else if constexpr (std::is_same_v<A, E::typeExpressionTerm>)
        visit_termTypeExpression(node->info, node->type);
      else if constexpr (std::is_same_v<A, E::literalMatch>)
        visit_literalMatch(node->info, node->location, node->literal);
      else if constexpr (std::is_same_v<A, E::commonCase>)
        visit_commonCase(node->info, node->location, node->cases, node->otherwise);
      else if constexpr (std::is_same_v<A, E::functorMatch>)
        visit_functorMatch(node->info, node->location, node->functor);
      else if constexpr (std::is_same_v<A, E::bind>)
        visit_bind(node->info, node->location, node->value);
      else if constexpr (std::is_same_v<A, E::unify>)
        visit_unify(node->info, node->left, node->right);
      else if constexpr (std::is_same_v<A, E::cutScope>)
        visit_cutScope(node->info, node->body);
      else if constexpr (std::is_same_v<A, E::andTerm>)
        visit_andTerm(node->info, node->first, node->second);
      else if constexpr (std::is_same_v<A, E::orTerm>)
        visit_orTerm(node->info, node->first, node->second);
      else if constexpr (std::is_same_v<A, E::notTerm>)
        visit_notTerm(node->info, node->goal);
      else if constexpr (std::is_same_v<A, E::ifThenElseTerm>)
        visit_ifThenElseTerm(node->info, node->condition, node->then, node->else_);
      else if constexpr (std::is_same_v<A, E::foreachTerm>)
        visit_forEach(node->info, node->generator, node->body);
      else if constexpr (std::is_same_v<A, E::hasDomainTerm>)
        visit_hasDomain(node->info, node->type, node->term);
      else if constexpr (std::is_same_v<A, E::trapTerm>)
        visit_trapTerm(node->info, node->body, node->catchLocation, node->handler);
      else if constexpr (std::is_same_v<A, E::finallyTerm>)
        visit_finallyTerm(node->info, node->body, node->finally);
      else if constexpr (std::is_same_v<A, E::location>)
        visit_location(node->info, node->value);
      else if constexpr (std::is_same_v<A, E::namedTerm>)
        visit_namedTerm(node->info, node->scope, node->selector);
      else if constexpr (std::is_same_v<A, E::objectSelectorApplication>)
        visit_objectSelectorApplication(node->info, node->object, node->selector);
      else if constexpr (std::is_same_v<A, E::termApplication>)
        visit_termApplication(node->info, node->function, node->arguments);
      else if constexpr (std::is_same_v<A, E::box>)
        visit_box(node->info, node->value);
      else if constexpr (std::is_same_v<A, E::unbox>)
        visit_unbox(node->info, node->value);
      else if constexpr (std::is_same_v<A, E::typeLib>)
        visit_typeLib(node->info, node->type, node->arguments);
      else if constexpr (std::is_same_v<A, E::factOperation>)
        visit_factOperation(node->info, node->fact, node->factLocation, node->continuation, node->operationKind);
      else if constexpr (std::is_same_v<A, E::childThis>)
        visit_childThis(node->info, node->location);
      else if constexpr (std::is_same_v<A, E::findallOperation>)
        visit_findallOperation(node->info, node->template_, node->goal);
      else if constexpr (std::is_same_v<A, E::toBooleanOperation>)
        visit_toBooleanOperation(node->info, node->goal);
      else if constexpr (std::is_same_v<A, E::constant>)
        visit_constant(node->info, node->literal);
      else if constexpr (std::is_same_v<A, E::boundnessOperation>)
        visit_boundnessOperation(node->info, node->variable, node->symbol, node->string);
      else if constexpr (std::is_same_v<A, E::conversionOperation>)
        visit_conversionOperation(node->info, node->type, node->term);
      else if constexpr (std::is_same_v<A, E::termReference>)
        visit_termReference(node->info);
      else if constexpr (std::is_same_v<A, E::anonymousPredicateTerm>)
        visit_anonymousPredicateTerm(node->info, node->arguments, node->result, node->body);
      else
        static_assert(sizeof(A) == 0, "every term alternative has its operation");
      loops_.armed = nullptr;
    }
  });
}

// --- Alternatives ------------------------------------------------------------

void eTermVisitorSupport::default_visit_failTerm(eBaseTermInfo*, dispatchTag) {}
void eTermVisitorSupport::default_visit_succeedTerm(eBaseTermInfo*, dispatchTag) {}
void eTermVisitorSupport::default_visit_cutTerm(eBaseTermInfo*, dispatchTag) {}
void eTermVisitorSupport::default_visit_erroneousValue(eBaseInfo*, dispatchTag) {}
void eTermVisitorSupport::default_visit_termTypeExpression(eBaseInfo*, const eTypeExpression*, dispatchTag) {}
void eTermVisitorSupport::default_visit_namedTerm(eTermInfo*, const eScopeExprOpt*, const eSelector*, dispatchTag) {}
void eTermVisitorSupport::default_visit_boundnessOperation(eBoundnessInfo*, eVariableInfo*, Symbol, std::u16string_view,
                                                           dispatchTag) {}

void eTermVisitorSupport::default_visit_literalMatch(eUnifyTermInfo*, const eLocation* location,
                                                     const eLiteral* literal, dispatchTag) {
  visit_eLocation(location);
  visit_eLiteral(literal);
}

void eTermVisitorSupport::default_visit_commonCase(eBaseInfo*, const eLocation* location, List<const eCaseMatch*> cases,
                                                   const eTerm* otherwise, dispatchTag tag) {
  visit_eLocation(location);
  visit_caseMatchList(cases);
  visitLast(tag, otherwise);
}

void eTermVisitorSupport::default_visit_functorMatch(eUnifyTermInfo*, const eLocation* location, const eFunctor*,
                                                     dispatchTag) {
  visit_eLocation(location);
}

void eTermVisitorSupport::default_visit_bind(eBaseInfo*, const eLocation* location, const eTerm* value,
                                             dispatchTag tag) {
  visit_eLocation(location);
  visitLast(tag, value);
}

void eTermVisitorSupport::default_visit_unify(eUnifyTermInfo*, const eTerm* left, const eTerm* right, dispatchTag tag) {
  visit_eTerm(left);
  visitLast(tag, right);
}

void eTermVisitorSupport::default_visit_cutScope(eFormulaInfo*, const eTerm* body, dispatchTag tag) {
  visitLast(tag, body);
}

void eTermVisitorSupport::default_visit_andTerm(eFormulaInfo*, const eTerm* first, const eTerm* second,
                                                dispatchTag tag) {
  visitPair(tag, first, second);
}

void eTermVisitorSupport::default_visit_orTerm(eFormulaInfo*, const eTerm* first, const eTerm* second,
                                               dispatchTag tag) {
  visitPair(tag, first, second);
}

void eTermVisitorSupport::default_visit_notTerm(eFormulaInfo*, const eTerm* goal, dispatchTag tag) {
  visitLast(tag, goal);
}

void eTermVisitorSupport::default_visit_ifThenElseTerm(eFormulaInfo*, const eTerm* condition, const eTerm* then,
                                                       const eTerm* else_, dispatchTag tag) {
  visit_eTerm(condition);
  visit_eTerm(then);
  visitLast(tag, else_);
}

void eTermVisitorSupport::default_visit_forEach(eFormulaInfo*, const eTerm* generator, const eTerm* body,
                                                dispatchTag tag) {
  visit_eTerm(generator);
  visitLast(tag, body);
}

void eTermVisitorSupport::default_visit_hasDomain(eFormulaInfo*, const eTypeExpression* type, const eTerm* term,
                                                  dispatchTag tag) {
  visit_eTypeExpression(type);
  visitLast(tag, term);
}

void eTermVisitorSupport::default_visit_trapTerm(eFormulaInfo*, const eTerm* body, const eLocation* catchLocation,
                                                 const eTerm* handler, dispatchTag tag) {
  visit_eTerm(body);
  visit_eLocation(catchLocation);
  visitLast(tag, handler);
}

void eTermVisitorSupport::default_visit_finallyTerm(eFormulaInfo*, const eTerm* body, const eTerm* finally,
                                                    dispatchTag tag) {
  visit_eTerm(body);
  visitLast(tag, finally);
}

void eTermVisitorSupport::default_visit_location(eTermInfo*, const eLocation* location, dispatchTag) {
  visit_eLocation(location);
}

void eTermVisitorSupport::default_visit_objectSelectorApplication(eTermInfo*, const eTerm* object, const eSelector*,
                                                                  dispatchTag tag) {
  visitLast(tag, object);
}

void eTermVisitorSupport::default_visit_termApplication(eApplicationInfo*, const eTerm* function,
                                                        List<const eTerm*> arguments, dispatchTag tag) {
  visit_eTerm(function);
  if (!tag.direct() || arguments.empty()) return visit_eTerm_list(arguments);
  // A list cell holds the rest of the list in its last argument: handing
  // that argument to the dispatching loop walks a long list without
  // nesting a frame per cell.
  List<const eTerm*> rest = arguments;
  for (; !rest.tail().empty(); rest = rest.tail()) visit_eTerm(rest.front());
  visitLast(tag, rest.front());
}

void eTermVisitorSupport::default_visit_box(eTermInfo*, const eTerm* value, dispatchTag tag) { visitLast(tag, value); }

void eTermVisitorSupport::default_visit_unbox(eTermInfo*, const eTerm* value, dispatchTag tag) {
  visitLast(tag, value);
}

void eTermVisitorSupport::default_visit_typeLib(eBaseInfo*, const eTypeName* type, List<const eTerm*> arguments,
                                                dispatchTag) {
  visit_eTypeName(type);
  visit_eTerm_list(arguments);
}

void eTermVisitorSupport::default_visit_factOperation(eTermInfo*, const eTerm* fact, const eFactLocation* factLocation,
                                                      const eTerm* continuation, eFactOperationKind, dispatchTag tag) {
  if (auto* location = factLocation->as<eFactLocation::location>()) visit_eLocation(location->value);
  visit_eTerm(fact);
  visitLast(tag, continuation);
}

void eTermVisitorSupport::default_visit_childThis(eTermInfo*, const eLocation* location, dispatchTag) {
  visit_eLocation(location);
}

void eTermVisitorSupport::default_visit_findallOperation(eTermInfo*, const eTerm* template_, const eTerm* goal,
                                                         dispatchTag tag) {
  visit_eTerm(template_);
  visitLast(tag, goal);
}

void eTermVisitorSupport::default_visit_toBooleanOperation(eTermInfo*, const eTerm* goal, dispatchTag tag) {
  visitLast(tag, goal);
}

void eTermVisitorSupport::default_visit_constant(eTermInfo*, const eLiteral* literal, dispatchTag) {
  visit_eLiteral(literal);
}

void eTermVisitorSupport::default_visit_conversionOperation(eConversionInfo*, const eTypeExpression* type,
                                                            const eTerm* term, dispatchTag tag) {
  visit_eTypeExpression(type);
  visitLast(tag, term);
}

void eTermVisitorSupport::default_visit_termReference(eTermReferenceInfo* info, dispatchTag tag) {
  if (info->visitLabel() == visitLabel_) return;
  info->visitLabel(visitLabel_);
  visitLast(tag, info->term());
}

void eTermVisitorSupport::default_visit_anonymousPredicateTerm(eAnonymousPredicateTermInfo* info,
                                                               std::optional<List<const eTerm*>> arguments,
                                                               const eTerm* result, const eTerm* body,
                                                               dispatchTag tag) {
  if (info->isClosure()) return default_visit_eTerm_list(info->capturedTerms());
  if (arguments) visit_eTerm_list(*arguments);
  visit_eTerm(body);
  visitLast(tag, result);
}

// --- Leaves
// ----------------------------------------------------------------------

void eTermVisitorSupport::default_visit_noTerm() {}
void eTermVisitorSupport::default_visit_eLocation(const eLocation*) {}
void eTermVisitorSupport::default_visit_eTypeName(const eTypeName*) {}

void eTermVisitorSupport::default_visit_eMatch(const eMatch* match) {
  if (auto* literal = match->as<eMatch::matchLiteral>()) visit_eLiteral(literal->literal);
}

void eTermVisitorSupport::default_visit_eLiteral(const eLiteral* literal) {
  if (auto* predicate = literal->as<eLiteral::predicate>())
    default_visit_eTerm(predicate->object);
  else if (auto* binary = literal->as<eLiteral::binary>())
    default_visit_eTerm_list(binary->elements);
}

void eTermVisitorSupport::visit_eTypeNameOpt(std::optional<const eTypeName*> name) {
  if (name) visit_eTypeName(*name);
}

void eTermVisitorSupport::default_visit_eTypeExpression(const eTypeExpression* type) {
  using T = eTypeExpression;
  switch (type->kind) {
    case T::Kind::formallyNamedType:
      return visit_eTypeExpression(type->as<T::formallyNamedType>()->type);
    case T::Kind::typeName:
      return visit_eTypeName(type->as<T::typeName>()->name);
    case T::Kind::typeMetaVariable:
      if (auto* bound = type->as<T::typeMetaVariable>()->info->_tryGetType()) visit_eTypeExpression(bound);
      return;
    case T::Kind::typeApplication: {
      auto* application = type->as<T::typeApplication>();
      visit_eTypeName(application->name);
      return visit_eTypeExpression_list(application->arguments);
    }
    case T::Kind::arrowType: {
      auto* arrow = type->as<T::arrowType>();
      visit_eTypeExpression_list(arrow->arguments->list());
      return visit_eTypeExpression(arrow->result);
    }
    case T::Kind::integralType: {
      auto* integral = type->as<T::integralType>();
      visit_eTypeNameOpt(integral->base);
      visit_eTerm(integral->range->low);
      visit_eTerm(integral->range->high);
      return visit_eTerm(integral->size);
    }
    case T::Kind::floatType: {
      auto* real = type->as<T::floatType>();
      visit_eTypeNameOpt(real->base);
      visit_eTerm(real->range->low);
      visit_eTerm(real->range->high);
      return visit_eTerm(real->digits);
    }
    case T::Kind::compoundType:
      return visit_eTerm(type->as<T::compoundType>()->alignment);
    case T::Kind::boxType:
      return visit_eTypeExpression(type->as<T::boxType>()->type);
    case T::Kind::typeLibType:
      return visit_eTypeExpression(type->as<T::typeLibType>()->type);
    case T::Kind::objectType:
      return visit_eTypeExpression_list(type->as<T::objectType>()->arguments);
    case T::Kind::typeVariable:
    case T::Kind::builtInType:
    case T::Kind::noTypeExpression:
      return;
  }
}

}  // namespace zrk::compiler
