#include "compiler/eTree/Copy/termCopy.h"

#include "compiler/eTree/Copy/typeCopy.h"
#include "compiler/eTree/Texts/termTexts.h"
#include "compiler/eTree/eTreeInfo.h"
#include "compiler/eTree/sourceCursors.h"

namespace zrk::compiler::eTools {

namespace {

using E = eTerm;

// A new record of alternative A in the arena, still open to the copy: its
// last field may be filled in after the record is linked into the result.
template <class A, class... Fields>
A* fresh(eTreeContext& ctx, Fields&&... fields) {
  return ctx.arena().make<A>(typename A::domain_type{A::tag}, std::forward<Fields>(fields)...);
}

// Where the copy of the next term goes: a field of a new record or the
// element of a new list cell.
struct slot {
  const eTerm** field = nullptr;
  ListCell* cell = nullptr;
  void set(const eTerm* term) const {
    if (field)
      *field = term;
    else
      cell->value = term;
  }
};

const eTerm* shareReference(eTreeContext&, const eTerm* reference, copyTermMode) { return reference; }

// One term copy. The last field of a record is copied by the loop in
// copy(), not by a nested call: a chain through last fields (conjunctions,
// the last argument of applications, list tails) takes constant stack.
class termCopier {
 public:
  termCopier(eTreeContext& ctx, copyTR_function handler, copyTermMode mode)
      : ctx_(ctx), handler_(handler), mode_(mode) {}

  const eTerm* copy(const eTerm* term) {
    const eTerm* result = nullptr;
    slot at{&result, nullptr};
    while (term) term = step(term, at);
    return result;
  }

  // Every element copied; the list is built front to back.
  List<const eTerm*> copyList(List<const eTerm*> terms) {
    ListBuilder out(ctx_.arena());
    for (const eTerm* term : terms) out.append(copy(term));
    return out.list<const eTerm*>();
  }

 private:
  // Every element but the last copied; the last is left to the loop
  // through `at`, which then names its cell.
  List<const eTerm*> copyListButLast(List<const eTerm*> terms, const eTerm*& last, slot& pending) {
    ListCell* first = nullptr;
    ListCell* previous = nullptr;
    last = nullptr;
    for (auto it = terms.begin(); it != terms.end();) {
      const eTerm* term = *it;
      auto* cell = ctx_.arena().make<ListCell>(nullptr, nullptr);
      if (previous)
        previous->next = cell;
      else
        first = cell;
      previous = cell;
      if (++it == terms.end()) {
        last = term;
        pending = slot{nullptr, cell};
      } else {
        cell->value = copy(term);
      }
    }
    return List<const eTerm*>(first);
  }

  eTermInfo* termInfo(const eTermInfo* info) { return copyTermInfo(ctx_, *info, mode_); }
  const eLocation* location(const eLocation* l) { return copyLocation_internal(ctx_, l, mode_); }
  bool full() const { return mode_ == copyTermMode::ctm_full; }

  // The record A made by make (its last field given), linked in.
  template <class A, class... Fields>
  const eTerm* done(slot& at, Fields&&... fields) {
    at.set(fresh<A>(ctx_, std::forward<Fields>(fields)...));
    return nullptr;
  }
  // The record A made with its last field open, linked in; the loop goes
  // on with the input's last field.
  template <class A, auto field, class... Fields>
  const eTerm* then(slot& at, const eTerm* last, Fields&&... fields) {
    A* node = fresh<A>(ctx_, std::forward<Fields>(fields)..., nullptr);
    at.set(node);
    at = slot{&(node->*field), nullptr};
    return last;
  }

  // Copies the record of term into `at`; returns the input term the loop
  // copies next (into the updated `at`), or null when the copy is whole.
  const eTerm* step(const eTerm* term, slot& at) {
    return eTree::visit(term, [&]<class A>(const A* t) -> const eTerm* {
      if constexpr (std::is_same_v<A, E::failTerm> || std::is_same_v<A, E::succeedTerm> ||
                    std::is_same_v<A, E::cutTerm>) {
        return done<A>(at, eBaseTermInfo::_new_info(ctx_, *t->info));
      } else if constexpr (std::is_same_v<A, E::erroneousValue>) {
        return done<A>(at, eBaseInfo::_new_info(ctx_, *t->info));
      } else if constexpr (std::is_same_v<A, E::typeExpressionTerm>) {
        return done<A>(at, eBaseInfo::_new_info(ctx_, *t->info), t->type);
      } else if constexpr (std::is_same_v<A, E::literalMatch>) {
        return done<A>(at, eUnifyTermInfo::_new_info(ctx_, *t->info), location(t->location),
                       copyLiteral_internal(ctx_, t->literal, mode_));
      } else if constexpr (std::is_same_v<A, E::commonCase>) {
        auto* info = eBaseInfo::_new_info(ctx_, *t->info);
        const eLocation* on = location(t->location);
        ListBuilder cases(ctx_.arena());
        for (const eCaseMatch* c : t->cases)
          cases.append(eTree::make<eCaseMatch>(ctx_, copyMatch(c->match), copy(c->term)));
        return then<A, &A::otherwise>(at, t->otherwise, info, on, cases.list<const eCaseMatch*>());
      } else if constexpr (std::is_same_v<A, E::functorMatch>) {
        return done<A>(at, eUnifyTermInfo::_new_info(ctx_, *t->info), location(t->location),
                       copyFunctor_internal(ctx_, t->functor, mode_));
      } else if constexpr (std::is_same_v<A, E::bind>) {
        auto* info = eBaseInfo::_new_info(ctx_, *t->info);
        return then<A, &A::value>(at, t->value, info, location(t->location));
      } else if constexpr (std::is_same_v<A, E::unify>) {
        auto* info = eUnifyTermInfo::_new_info(ctx_, *t->info);
        return then<A, &A::right>(at, t->right, info, copy(t->left));
      } else if constexpr (std::is_same_v<A, E::cutScope>) {
        return then<A, &A::body>(at, t->body, eFormulaInfo::_new_info(ctx_, *t->info));
      } else if constexpr (std::is_same_v<A, E::andTerm> || std::is_same_v<A, E::orTerm>) {
        auto* info = eFormulaInfo::_new_info(ctx_, *t->info);
        return then<A, &A::second>(at, t->second, info, copy(t->first));
      } else if constexpr (std::is_same_v<A, E::notTerm>) {
        return then<A, &A::goal>(at, t->goal, eFormulaInfo::_new_info(ctx_, *t->info));
      } else if constexpr (std::is_same_v<A, E::ifThenElseTerm>) {
        auto* info = eFormulaInfo::_new_info(ctx_, *t->info);
        const eTerm* condition = copy(t->condition);
        return then<A, &A::else_>(at, t->else_, info, condition, copy(t->then));
      } else if constexpr (std::is_same_v<A, E::foreachTerm>) {
        auto* info = eFormulaInfo::_new_info(ctx_, *t->info);
        return then<A, &A::body>(at, t->body, info, copy(t->generator));
      } else if constexpr (std::is_same_v<A, E::hasDomainTerm>) {
        return then<A, &A::term>(at, t->term, eFormulaInfo::_new_info(ctx_, *t->info), t->type);
      } else if constexpr (std::is_same_v<A, E::trapTerm>) {
        auto* info = eFormulaInfo::_new_info(ctx_, *t->info);
        const eTerm* body = copy(t->body);
        return then<A, &A::handler>(at, t->handler, info, body, location(t->catchLocation));
      } else if constexpr (std::is_same_v<A, E::finallyTerm>) {
        auto* info = eFormulaInfo::_new_info(ctx_, *t->info);
        return then<A, &A::finally>(at, t->finally, info, copy(t->body));
      } else if constexpr (std::is_same_v<A, E::location> || std::is_same_v<A, E::childThis>) {
        auto* info = termInfo(t->info);
        if constexpr (std::is_same_v<A, E::location>)
          return done<A>(at, info, location(t->value));
        else
          return done<A>(at, info, location(t->location));
      } else if constexpr (std::is_same_v<A, E::namedTerm>) {
        auto* info = termInfo(t->info);
        const eScopeExprOpt* scope = copyScopeExprOpt(ctx_, t->scope);
        return done<A>(at, info, scope, copySelector(ctx_, t->selector, mode_));
      } else if constexpr (std::is_same_v<A, E::objectSelectorApplication>) {
        auto* info = termInfo(t->info);
        const eTerm* object = copy(t->object);
        return done<A>(at, info, object, copySelector(ctx_, t->selector, mode_));
      } else if constexpr (std::is_same_v<A, E::termApplication>) {
        auto* info = full() ? eApplicationInfo::_new_info(ctx_, *t->info)
                            : eApplicationInfo::_copyWithoutTypeInfo(ctx_, *t->info);
        const eTerm* function = copy(t->function);
        const eTerm* last;
        slot pending;
        List<const eTerm*> arguments = copyListButLast(t->arguments, last, pending);
        at.set(fresh<A>(ctx_, info, function, arguments));
        if (last) at = pending;
        return last;
      } else if constexpr (std::is_same_v<A, E::typeLib>) {
        auto* info = termInfo(t->info);
        const eTerm* last;
        slot pending;
        List<const eTerm*> arguments = copyListButLast(t->arguments, last, pending);
        at.set(fresh<A>(ctx_, info, t->type, arguments));
        if (last) at = pending;
        return last;
      } else if constexpr (std::is_same_v<A, E::box> || std::is_same_v<A, E::unbox>) {
        return then<A, &A::value>(at, t->value, termInfo(t->info));
      } else if constexpr (std::is_same_v<A, E::factOperation>) {
        auto* info = termInfo(t->info);
        const eTerm* fact = copy(t->fact);
        const eFactLocation* factLocation = t->factLocation;
        if (auto* l = factLocation->template as<eFactLocation::location>())
          factLocation = eTree::make<eFactLocation::location>(ctx_, location(l->value));
        return done<A>(at, info, fact, factLocation, copy(t->continuation), t->operationKind);
      } else if constexpr (std::is_same_v<A, E::findallOperation>) {
        auto* info = termInfo(t->info);
        return then<A, &A::goal>(at, t->goal, info, copy(t->template_));
      } else if constexpr (std::is_same_v<A, E::toBooleanOperation>) {
        return then<A, &A::goal>(at, t->goal, termInfo(t->info));
      } else if constexpr (std::is_same_v<A, E::constant>) {
        return done<A>(at, termInfo(t->info), copyLiteral(ctx_, t->literal));
      } else if constexpr (std::is_same_v<A, E::boundnessOperation>) {
        return done<A>(at, eBoundnessInfo::_new_info(ctx_, *t->info), eVariableInfo::_new_info(ctx_, *t->variable),
                       t->symbol, t->string);
      } else if constexpr (std::is_same_v<A, E::conversionOperation>) {
        auto* info = full() ? eConversionInfo::_new_Info(ctx_, *t->info)
                            : eConversionInfo::_copyWithoutTypeInfo(ctx_, *t->info);
        return then<A, &A::term>(at, t->term, info, t->type);
      } else if constexpr (std::is_same_v<A, E::termReference>) {
        at.set(handler_(ctx_, term, mode_));
        return nullptr;
      } else if constexpr (std::is_same_v<A, E::anonymousPredicateTerm>) {
        auto* info = full() ? eAnonymousPredicateTermInfo::_new_info(ctx_, *t->info)
                            : eAnonymousPredicateTermInfo::_copyWithoutTypeInfo(ctx_, *t->info);
        std::optional<List<const eTerm*>> arguments;
        if (t->arguments) arguments = copyList(*t->arguments);
        const eTerm* result = copy(t->result);
        return then<A, &A::body>(at, t->body, info, arguments, result);
      } else {
        static_assert(std::is_same_v<A, E::noTerm>);
        at.set(eTree::noTerm());
        return nullptr;
      }
    });
  }

  const eMatch* copyMatch(const eMatch* match) {
    if (auto* literal = match->as<eMatch::matchLiteral>())
      return eTree::make<eMatch::matchLiteral>(ctx_, copyLiteral_internal(ctx_, literal->literal, mode_));
    return eTree::make<eMatch::matchFunctor>(
        ctx_, copyFunctor_internal(ctx_, match->as<eMatch::matchFunctor>()->functor, mode_));
  }

  eTreeContext& ctx_;
  copyTR_function handler_;
  copyTermMode mode_;
};

}  // namespace

const eTerm* copyTerm_internal(eTreeContext& ctx, const eTerm* term, copyTR_function handler, copyTermMode mode) {
  return termCopier(ctx, handler, mode).copy(term);
}

List<const eTerm*> copyTerm_list_internal(eTreeContext& ctx, List<const eTerm*> terms, copyTR_function handler,
                                          copyTermMode mode) {
  return termCopier(ctx, handler, mode).copyList(terms);
}

const eTerm* copyTerm(eTreeContext& ctx, const eTerm* term) {
  return copyTerm_internal(ctx, term, copy_TR_internal, copyTermMode::ctm_full);
}

const eTerm* copyTerm_withoutTypeInfo(eTreeContext& ctx, const eTerm* term) {
  return copyTerm_internal(ctx, term, copy_TR_internal, copyTermMode::ctm_withoutTypeInfo);
}

const eTerm* copyTerm_withoutTermReferences(eTreeContext& ctx, const eTerm* term) {
  return copyTerm_internal(ctx, term, shareReference, copyTermMode::ctm_full);
}

List<const eTerm*> copyTerm_list(eTreeContext& ctx, List<const eTerm*> terms) {
  return copyTerm_list_internal(ctx, terms, copy_TR_internal, copyTermMode::ctm_full);
}

const eTerm* copy_TR_internal(eTreeContext& ctx, const eTerm* reference, copyTermMode mode) {
  auto* r = reference->as<eTerm::termReference>();
  if (!r)
    ctx.internalError(getCursor_eTerm(reference).where, u"term reference expected '%s'", {term2Message(reference)});
  const eTerm* copy = copyTerm_internal(ctx, r->info->term(), copy_TR_internal, mode);
  return eTree::make<eTerm::termReference>(ctx, eTermReferenceInfo::_private_new(ctx, copy));
}

eTermInfo* copyTermInfo(eTreeContext& ctx, const eTermInfo& info, copyTermMode mode) {
  return mode == copyTermMode::ctm_full ? eTermInfo::_new_info(ctx, info) : eTermInfo::_copyWithoutTypeInfo(ctx, info);
}

const eLocation* copyLocation(eTreeContext& ctx, const eLocation* location) {
  return copyLocation_internal(ctx, location, copyTermMode::ctm_full);
}

const eLocation* copyLocation_internal(eTreeContext& ctx, const eLocation* location, copyTermMode mode) {
  return eTree::visit(location, [&]<class A>(const A* l) -> const eLocation* {
    using L = eLocation;
    if constexpr (std::is_same_v<A, L::anonymous> || std::is_same_v<A, L::ellipsis>) {
      return eTree::make<A>(ctx, eVariableInfo::_new_info(ctx, *l->info));
    } else if constexpr (std::is_same_v<A, L::variableName>) {
      return eTree::make<A>(ctx, eVariableInfo::_new_info(ctx, *l->info), l->symbol, l->string);
    } else if constexpr (std::is_same_v<A, L::functorComponent>) {
      const eLocation* base = copyLocation_internal(ctx, l->base, mode);
      return eTree::make<A>(ctx, l->info, base, copyFunctor_internal(ctx, l->functor, mode), l->index);
    } else {
      static_assert(std::is_same_v<A, L::argument> || std::is_same_v<A, L::resultLocation>);
      return location;
    }
  });
}

const eLiteral* copyLiteral(eTreeContext& ctx, const eLiteral* literal) {
  return copyLiteral_internal(ctx, literal, copyTermMode::ctm_full);
}

const eLiteral* copyLiteral_internal(eTreeContext& ctx, const eLiteral* literal, copyTermMode mode) {
  if (auto* p = literal->as<eLiteral::predicate>()) {
    const eTerm* object = copyTerm_internal(ctx, p->object, copy_TR_internal, mode);
    return eTree::make<eLiteral::predicate>(ctx, object, copySelector(ctx, p->selector, mode));
  }
  if (auto* b = literal->as<eLiteral::binary>())
    return eTree::make<eLiteral::binary>(ctx, copyTerm_list_internal(ctx, b->elements, copy_TR_internal, mode));
  return literal;
}

const eFunctor* copyFunctor(eTreeContext& ctx, const eFunctor* functor) {
  return copyFunctor_internal(ctx, functor, copyTermMode::ctm_full);
}

const eFunctor* copyFunctor_internal(eTreeContext& ctx, const eFunctor* functor, copyTermMode mode) {
  return eTree::make<eFunctor>(ctx, copyNamedTermInfo(ctx, *functor->info, mode), functor->symbol, functor->string);
}

const eSelector* copySelector(eTreeContext& ctx, const eSelector* selector, copyTermMode mode) {
  return eTree::make<eSelector>(ctx, copyNamedTermInfo(ctx, *selector->info, mode), selector->symbol, selector->string);
}

eNamedTermInfo* copyNamedTermInfo(eTreeContext& ctx, const eNamedTermInfo& info, copyTermMode mode) {
  return mode == copyTermMode::ctm_full ? eNamedTermInfo::_new_info(ctx, info)
                                        : eNamedTermInfo::_copyWithoutTypeInfo(ctx, info);
}

}  // namespace zrk::compiler::eTools
