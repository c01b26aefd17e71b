// What the member-linking tests share: a real compilation unit with
// directly built scopes (the unit tests' fixture), a scope linker on its
// tree context initiated on that unit, and the messages reported, one
// line each: "<code> <line> <text>" followed by
// " (see <line>)" for each see-also position.
#pragma once

#include <string>
#include <vector>

#include "compiler/Semantics/MemberLinking/memberLinking.h"
#include "compiler/eTree/Unit/tests/unitFixture.h"

namespace zrk::compiler::testing {

class memberLinkingTest : public unitTest {
 protected:
  memberLinkingTest() { linker.initiate(cu); }
  ~memberLinkingTest() override { linker.clear(); }

  std::vector<std::string> linkerMessages() {
    std::vector<std::string> lines;
    for (const Msg& m : collected()) {
      std::string line = std::to_string(m.code) + " " + std::to_string(syntax::lineOf(m.cursor.start)) + " " +
                         toUtf8Lossy(m.text);
      for (const syntax::shortCursor& see : m.seeAlso) line += " (see " + std::to_string(syntax::lineOf(see.start)) + ")";
      lines.push_back(line);
    }
    return lines;
  }
  // A type parameter written at the line.
  const eTypeExpression* parameterAt(std::u16string_view name, uint32_t line) {
    return make<T::typeVariable>(ctx, make<eTypeVariable::name>(ctx, eTypeVariableInfo::_new(ctx, at(line, 7)),
                                                                 intern(name), name, false));
  }
  const eTypeExpression* anonymousAt(uint32_t line) {
    return make<T::typeVariable>(ctx, make<eTypeVariable::anonymous>(
                                          ctx, eAnonymousTypeVariableInfo::_new(ctx, at(line, 7))));
  }
  // A class declaration and an implementation of the name, filed, with the
  // type parameters.
  eClassDeclaration& genericClass(std::u16string_view name, List<const eTypeExpression*> parameters, uint32_t line) {
    auto* scope = eClassDeclaration::_new(ctx, scopeExpr(name, {}, parameters, line), make<eScopeExprOpt::noScope>(ctx),
                                          at(91, 1), {});
    cu.addClassDeclaration(*scope);
    return *scope;
  }
  eClassImplementation& genericImplementation(std::u16string_view name, List<const eTypeExpression*> parameters,
                                              uint32_t line) {
    auto* scope = eClassImplementation::_new(ctx, scopeExpr(name, {}, parameters, line), at(92, 1), {});
    cu.addClassImplementation(*scope);
    cu.actualizeImplementationsTable();
    return *scope;
  }
  List<const eTypeExpression*> types(std::initializer_list<const eTypeExpression*> list) {
    return eTree::makeList(ctx, list);
  }

  semantics::scopeLinker linker{ctx};
};

}  // namespace zrk::compiler::testing
