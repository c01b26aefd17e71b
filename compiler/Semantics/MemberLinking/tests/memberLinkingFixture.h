// What the member-linking tests share: the scope linker's fixture (a
// compilation unit with the built-in class, directly built scopes, the
// linker) with the linker initiated on that unit, and the messages
// reported, one line each: "<code> <line> <text>" followed by
// " (see <line>)" for each see-also position.
#pragma once

#include <string>
#include <vector>

#include "compiler/Semantics/MemberLinking/memberLinking.h"
#include "compiler/Semantics/tests/linkFixture.h"

namespace zrk::compiler::testing {

class memberLinkingTest : public linkTest {
 protected:
  // The unit fixture's maker of a domain beside the link fixture's query.
  using linkTest::domainOf;
  using unitTest::domainOf;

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
  // An implementation of the name, filed with the type parameters and
  // moved at once from the delayed ones into the implementations table.
  eClassImplementation& genericImplementation(std::u16string_view name, List<const eTypeExpression*> parameters,
                                              uint32_t line) {
    eClassImplementation& scope = linkTest::genericImplementation(name, parameters, line);
    cu.actualizeImplementationsTable();
    return scope;
  }
  List<const eTypeExpression*> types(std::initializer_list<const eTypeExpression*> list) {
    return eTree::makeList(ctx, list);
  }
};

}  // namespace zrk::compiler::testing
