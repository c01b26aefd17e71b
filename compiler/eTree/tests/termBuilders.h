// Short makers of terms, locations, flows and predicate types for the
// tests of the texts, the copies and the printers.
#pragma once

#include <initializer_list>
#include <string_view>

#include "compiler/eTree/eTypeExpressionList.h"
#include "compiler/eTree/tests/eTreeFixture.h"

namespace zrk::compiler::testing {

class termBuilders : public eTreeTest {
 protected:
  using E = eTerm;
  template <class X>
  List<X> list(std::initializer_list<X> elements) {
    return eTree::makeList(ctx, elements);
  }
  const eSelector* selector(std::u16string_view name) {
    return make<eSelector>(ctx, eNamedTermInfo::_new(ctx, at(2, 1)), folded(name), name);
  }
  const eTerm* name(std::u16string_view text) {
    return make<E::namedTerm>(ctx, eTermInfo::_new(ctx, at(2, 1)), make<eScopeExprOpt::noScope>(ctx), selector(text));
  }
  const eTerm* call(std::u16string_view function, std::initializer_list<const eTerm*> arguments) {
    return make<E::termApplication>(ctx, eApplicationInfo::_new(ctx, at(2, 1)), name(function), list(arguments));
  }
  const eLocation* variableAt(std::u16string_view text) {
    return make<eLocation::variableName>(ctx, eVariableInfo::_new(ctx, at(3, 1)), intern(text), text);
  }
  const eTerm* var(std::u16string_view text) {
    return make<E::location>(ctx, eTermInfo::_new(ctx, at(3, 1)), variableAt(text));
  }
  const eTerm* str(std::u16string_view text) {
    return make<E::constant>(ctx, eTermInfo::_new(ctx, at(4, 1)), make<eLiteral::string>(ctx, text));
  }
  const eTerm* nil() { return call(u"[]", {}); }
  const eTerm* cons(const eTerm* head, const eTerm* tail) { return call(u"|", {head, tail}); }
  const eTerm* unify(const eTerm* left, const eTerm* right, bool must = false) {
    return make<E::unify>(ctx, eUnifyTermInfo::_new(ctx, at(2, 1), must), left, right);
  }
  const eTerm* conj(const eTerm* a, const eTerm* b) { return make<E::andTerm>(ctx, eFormulaInfo::_new(ctx, at(2, 1)), a, b); }
  const eTerm* disj(const eTerm* a, const eTerm* b) { return make<E::orTerm>(ctx, eFormulaInfo::_new(ctx, at(2, 1)), a, b); }
  const eTerm* ifThenElse(const eTerm* c, const eTerm* t, const eTerm* e) {
    return make<E::ifThenElseTerm>(ctx, eFormulaInfo::_new(ctx, at(2, 1)), c, t, e);
  }
  const eTerm* succeed() { return make<E::succeedTerm>(ctx, eBaseTermInfo::_new(ctx, at(2, 1))); }
  const eFunctor* functor(std::u16string_view text) {
    return make<eFunctor>(ctx, eNamedTermInfo::_new(ctx, at(2, 1)), folded(text), text);
  }

  const eFlow* in() { return make<eFlow::input>(ctx, eFlowInfo::_new(ctx, at(6, 1))); }
  const eFlow* out() { return make<eFlow::output>(ctx, eFlowInfo::_new(ctx, at(6, 1))); }
  const eFlow* compound(std::u16string_view f, std::initializer_list<const eFlow*> arguments) {
    return make<eFlow::compound>(ctx, eBaseInfo::_new(ctx, at(6, 1)), functor(f), list(arguments));
  }
  const eFlowPattern* flows(std::initializer_list<const eFlow*> f) { return make<eFlowPattern::flowPattern>(ctx, list(f)); }

  // A predicate type of the argument types.
  const eTypeExpression* arrow(std::initializer_list<const eTypeExpression*> arguments,
                               const eTypeExpression* result = eTree::noTypeExpression(),
                               const eFlowPattern* pattern = nullptr, bool ellipsis = false,
                               eArrowTypeInfo* info = nullptr) {
    if (!info) info = eArrowTypeInfo::_new_instance(ctx, at(8, 1));
    const eEllipsisType* e = ellipsis ? static_cast<const eEllipsisType*>(make<eEllipsisType::ellipsis>(
                                            ctx, eBaseInfo::_new(ctx, at(8, 1))))
                                      : make<eEllipsisType::noEllipsis>(ctx);
    return make<T::arrowType>(ctx, info, eTypeExpressionList::_fixed(ctx, list(arguments)), e, result,
                              pattern ? pattern : make<eFlowPattern::allIn>(ctx, at(8, 1)));
  }
  // An unresolved type name.
  const eTypeExpression* typeNamed(std::u16string_view text) {
    return make<T::typeName>(ctx, make<eTypeName>(ctx, eTypeNameInfo::_new(ctx, at(4, 1)),
                                                  make<eScopeExprOpt::noScope>(ctx), folded(text), text));
  }
};

}  // namespace zrk::compiler::testing
