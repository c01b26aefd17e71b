// What the tests of the tree's toolbox share beyond the tree's fixture:
// members of each kind, and terms built directly as the translation builds
// them (names, calls, variables, special goals, raw conjunctions).
#pragma once

#include "compiler/eTree/ClauseInfo/eTermReferenceInfo.h"
#include "compiler/eTree/tests/eTreeFixture.h"

namespace zrk::compiler::testing {

using E = eTerm;
using M = eMemberDeclaration;

class eToolsTest : public eTreeTest {
 protected:
  template <class Info, class Alternative>
  const eMemberDeclaration* member(std::u16string_view name, uint32_t line = 3) {
    return make<Alternative>(ctx, newInfo<Info>(at(line, 1), name));
  }
  const eMemberDeclaration* predicate(std::u16string_view name) { return member<ePredicateInfo, M::predicate>(name); }
  const eMemberDeclaration* constant(std::u16string_view name, const eTerm* value) {
    auto* info = newInfo<eConstantInfo>(at(3, 1), name);
    info->setValueTerm(value);
    return make<M::constant>(ctx, info);
  }

  const eSelector* selector(std::u16string_view name, const eMemberDeclaration* declaration = nullptr,
                            uint32_t line = 4) {
    auto* info = eNamedTermInfo::_new(ctx, at(line, 1));
    if (declaration) info->setMemberDeclaration(declaration);
    return make<eSelector>(ctx, info, folded(name), name);
  }
  // A name, resolved to the declaration when one is given.
  const eTerm* named(std::u16string_view name, const eMemberDeclaration* declaration = nullptr, uint32_t line = 4) {
    return make<E::namedTerm>(ctx, eTermInfo::_new(ctx, at(line, 1)), make<eScopeExprOpt::noScope>(ctx),
                              selector(name, declaration, line));
  }
  const eTerm* call(const eTerm* function, std::initializer_list<const eTerm*> arguments, uint32_t line = 4) {
    return make<E::termApplication>(ctx, eApplicationInfo::_new(ctx, at(line, 1)), function,
                                    eTree::makeList(ctx, arguments));
  }
  const eTerm* succeed(uint32_t line = 6) { return make<E::succeedTerm>(ctx, eBaseTermInfo::_new(ctx, at(line, 1))); }
  const eTerm* fail(uint32_t line = 6) { return make<E::failTerm>(ctx, eBaseTermInfo::_new(ctx, at(line, 1))); }
  const eTerm* cut(uint32_t line = 6) { return make<E::cutTerm>(ctx, eBaseTermInfo::_new(ctx, at(line, 1))); }
  const eTerm* andTerm(const eTerm* a, const eTerm* b) {
    return make<E::andTerm>(ctx, eFormulaInfo::_new(ctx, at(7, 1)), a, b);
  }
  const eTerm* unify(const eTerm* a, const eTerm* b, uint32_t line = 8) {
    return make<E::unify>(ctx, eUnifyTermInfo::_new_user(ctx, at(line, 1), false), a, b);
  }
  const eTerm* real(double value) {
    return make<E::constant>(ctx, eTermInfo::_new(ctx, at(5, 1)), make<eLiteral::float_>(ctx, value));
  }
  // An occurrence of a variable named so, without a shared record.
  const eLocation* variable(std::u16string_view name, uint32_t line = 9) {
    return make<eLocation::variableName>(ctx, eVariableInfo::_new(ctx, at(line, 1)), folded(name), name);
  }
  const eTerm* locationTerm(const eLocation* location, uint32_t line = 9) {
    return make<E::location>(ctx, eTermInfo::_new(ctx, at(line, 1)), location);
  }
  const eLocation* anonymousLocation() {
    return make<eLocation::anonymous>(ctx, eVariableInfo::_new(ctx, at(9, 1)));
  }
  const eLocation* ellipsisLocation() { return make<eLocation::ellipsis>(ctx, eVariableInfo::_new(ctx, at(9, 1))); }

  // The messages reported so far with the number.
  std::vector<Msg> reported(uint32_t number) {
    messages.flush();
    std::vector<Msg> found;
    for (auto& m : messages.collected())
      if (m.code == number) found.push_back(m);
    return found;
  }
};

}  // namespace zrk::compiler::testing
