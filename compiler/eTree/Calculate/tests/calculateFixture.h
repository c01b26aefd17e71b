// What the compile-time evaluation tests share: a run for one target with
// the built-in class, the evaluator with its built-in predicates and the
// least constant analysis, and makers of literals, variables, names of
// declared members, applications of built-in predicates, functor terms of
// a list domain and of user domains, and the text of a result.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "compiler/eTree/Calculate/calculate.h"
#include "compiler/eTree/Calculate/specialPredicates.h"
#include "compiler/eTree/Calculate/tests/bareConstantSemantics.h"
#include "compiler/eTree/ClauseInfo/variableInfo.h"
#include "compiler/eTree/Texts/termTexts.h"
#include "compiler/eTree/TypeTools/typeClassification.h"
#include "compiler/eTree/Tools/termConstructors.h"
#include "compiler/eTree/tests/typeToolsFixture.h"
#include "foundation/ustring.h"

namespace zrk::compiler::testing {

using K = basicTypes::specialPredicates;
using E = eTerm;

class calculateTest : public typeToolsTest {
 protected:
  // --- Literals and variables ---
  const eTerm* u(uint64_t value) { return integral(value); }
  const eTerm* s(int64_t value) { return signedValue(value); }
  const eTerm* r(double value) { return real(value); }
  const eTerm* str(std::u16string_view text) {
    return make<E::constant>(ctx, eTermInfo::_new(ctx, at(5, 1)), make<eLiteral::string>(ctx, text));
  }
  const eTerm* chr(char16_t c) {
    return make<E::constant>(ctx, eTermInfo::_new(ctx, at(5, 1)), make<eLiteral::character>(ctx, c));
  }
  const eTerm* binary(std::initializer_list<const eTerm*> elements) {
    return make<E::constant>(ctx, eTermInfo::_new(ctx, at(5, 1)),
                             make<eLiteral::binary>(ctx, eTree::makeList(ctx, elements)));
  }
  // A variable occurrence; the same name is the same variable. Typed when
  // a type is given.
  const eTerm* var(std::u16string_view name, const eTypeExpression* type = nullptr) {
    auto [record, isNew] = variables.try_emplace(std::u16string(name), nullptr);
    if (isNew) record->second = variableInfo::_newTemporaryLocalVariable(ctx, name);
    eVariableInfo* occurrence = eVariableInfo::_new(ctx, at(3, 1));
    occurrence->setVariableInfo(record->second);
    auto* location = make<eLocation::variableName>(ctx, occurrence, intern(name), name);
    eTermInfo* info = type ? eTermInfo::_new(ctx, at(3, 1), type, type) : eTermInfo::_new(ctx, at(3, 1));
    return make<E::location>(ctx, info, location);
  }

  // --- Names and applications ---
  const eTerm* nameOf(const M* member, std::u16string_view text = u"n") {
    auto* info = eNamedTermInfo::_new(ctx, at(2, 1));
    info->setMemberDeclaration(member);
    return make<E::namedTerm>(ctx, eTermInfo::_new(ctx, at(2, 1)), make<eScopeExprOpt::noScope>(ctx),
                              make<eSelector>(ctx, info, folded(text), text));
  }
  const M* specialDeclaration(K kind) {
    std::u16string_view text = basicTypes::_specialPredicates2string(kind);
    return make<M::predicate>(ctx, ePredicateInfo::_new_specialPredicate(ctx, at(1, 1), 2, folded(text), text,
                                                                         builtInClass, eTree::noTypeExpression(), kind));
  }
  // The built-in predicate applied, the application typed when a type is
  // given.
  const eTerm* op(K kind, std::initializer_list<const eTerm*> arguments, const eTypeExpression* type = nullptr) {
    eApplicationInfo* info = type ? eApplicationInfo::_new(ctx, at(9, 4), type, type) : eApplicationInfo::_new(ctx, at(9, 4));
    return make<E::termApplication>(ctx, info, nameOf(specialDeclaration(kind), basicTypes::_specialPredicates2string(kind)),
                                    eTree::makeList(ctx, arguments));
  }
  const eTerm* apply(const eTerm* function, std::initializer_list<const eTerm*> arguments) {
    return make<E::termApplication>(ctx, eApplicationInfo::_new(ctx, at(9, 4)), function,
                                    eTree::makeList(ctx, arguments));
  }
  const M* constantDeclaration(std::u16string_view name, const eTerm* value) {
    return make<M::constant>(ctx, eConstantInfo::_new(ctx, at(12, 1), folded(name), name, testScope,
                                                      eTree::noTypeExpression(), value));
  }

  // --- Functor terms ---
  // The list domain: "[]" and "|" with their functor values.
  void declareLists() {
    auto* info = compoundInfo(u"list", {0, 2});
    nilFunctor = eFunctorInfo::_new(ctx, at(7, 1), 0, intern(u"[]"), u"[]", testScope, eTree::noTypeExpression());
    consFunctor = eFunctorInfo::_new(ctx, at(7, 1), 2, intern(u"|"), u"|", testScope, eTree::noTypeExpression());
    nilFunctor->setDomain(*info);
    consFunctor->setDomain(*info);
  }
  const eTerm* list(std::initializer_list<const eTerm*> elements) {
    const eTerm* tail = apply(nameOf(make<M::functor>(ctx, nilFunctor), u"[]"), {});
    std::vector<const eTerm*> xs(elements);
    for (auto it = xs.rbegin(); it != xs.rend(); ++it)
      tail = apply(nameOf(make<M::functor>(ctx, consFunctor), u"|"), {*it, tail});
    return tail;
  }
  // The functors of a compound domain, numbered 0, 1, 2 ... in order.
  std::vector<const M*> functorsOf(eDomainInfo* domain) {
    std::vector<const M*> functors;
    uint64_t n = 0;
    for (const M* f : domain->type()->as<T::compoundType>()->functors) {
      f->as<M::functor>()->info->setFunctorValue(n++);
      functors.push_back(f);
    }
    return functors;
  }

  // --- Results ---
  // "value <literal>" (integers with u or s for their flag), "value
  // <term>", "noCalculate <term>", "fatalError <term>", "succeed", "fail".
  std::string show(const termValue& v) {
    switch (v.kind()) {
      case termValue::Kind::succeedValue:
        return "succeed";
      case termValue::Kind::failureValue:
        return "fail";
      case termValue::Kind::noCalculate:
        return "noCalculate " + text(eTools::term2Message(v.term()));
      case termValue::Kind::fatalError:
        return "fatalError " + text(eTools::term2Message(v.term()));
      case termValue::Kind::value:
        break;
    }
    if (auto* c = v.term()->as<E::constant>())
      if (auto* i = c->literal->as<eLiteral::integral>())
        return "value " + text(eTools::compileTimeInt2Message(i->value)) + (i->value.isSigned ? "s" : "u");
    return "value " + text(eTools::term2Message(v.term()));
  }
  // The codes of the messages reported so far, in order.
  std::vector<uint32_t> codes() {
    messages.flush();
    std::vector<uint32_t> out;
    for (const Msg& m : messages.collected()) out.push_back(m.code);
    return out;
  }

  // The codes reported by the evaluation of the term, and its result.
  std::pair<std::string, std::vector<uint32_t>> evaluate(const eTerm* term) {
    size_t before = codes().size();
    termValue v = calc._calculateTerm(term);
    std::vector<uint32_t> all = codes();
    return {show(v), std::vector<uint32_t>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end())};
  }
  // The last message reported.
  const Msg& lastMessage() {
    messages.flush();
    return messages.collected().back();
  }

  bareConstantSemantics constants{ctx};
  specialPredicates special{ctx};
  calculate calc{special, constants};
  std::map<std::u16string, variableInfo*> variables;
  eFunctorInfo* nilFunctor = nullptr;
  eFunctorInfo* consFunctor = nullptr;
};

}  // namespace zrk::compiler::testing
