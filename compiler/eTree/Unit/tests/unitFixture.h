// What the compilation unit's tests share: a unit with a hand-made global
// class declaration, makers of interfaces, class declarations and
// implementations declared at a line (filed in the unit or not), namespace
// paths and written scope expressions, and the collected messages with
// their see-also lines.
#pragma once

#include <string>
#include <vector>

#include "compiler/eTree/Scope/tests/classScopeFixture.h"
#include "compiler/eTree/Unit/eCompilationUnit.h"

namespace zrk::compiler::testing {

using unit::externalScope;

class unitTest : public classScopeTest {
 protected:
  unitTest() { cu.addGlobalClassDeclaration(global); }

  // Declared at the line, not filed.
  eInterfaceDefinition& newI(std::u16string_view name, namespacePath ns = {}, uint32_t line = 1) {
    return *eInterfaceDefinition::_new(ctx, scopeExpr(name, ns, {}, line), at(90, 1), {});
  }
  // A class constructing objects of the interface (resolved); a module
  // class without one.
  eClassDeclaration& newC(std::u16string_view name, namespacePath ns = {}, uint32_t line = 1,
                          eScopeSupport* constructs = nullptr) {
    const eScopeExprOpt* construction = make<eScopeExprOpt::noScope>(ctx);
    if (constructs) construction = make<eScopeExprOpt::scope>(ctx, refer(*constructs, {}, 20));
    return *eClassDeclaration::_new(ctx, scopeExpr(name, ns, {}, line), construction, at(91, 1), {});
  }
  eClassImplementation& newM(std::u16string_view name, namespacePath ns = {}, uint32_t line = 1) {
    return *eClassImplementation::_new(ctx, scopeExpr(name, ns, {}, line), at(92, 1), {});
  }
  // Declared and filed.
  eInterfaceDefinition& interface(std::u16string_view name, namespacePath ns = {}, uint32_t line = 1) {
    eInterfaceDefinition& scope = newI(name, ns, line);
    cu.addInterfaceDefinition(scope);
    return scope;
  }
  eClassDeclaration& classDecl(std::u16string_view name, namespacePath ns = {}, uint32_t line = 1,
                               eScopeSupport* constructs = nullptr) {
    eClassDeclaration& scope = newC(name, ns, line, constructs);
    cu.addClassDeclaration(scope);
    return scope;
  }
  eClassImplementation& implementation(std::u16string_view name, namespacePath ns = {}, uint32_t line = 1) {
    eClassImplementation& scope = newM(name, ns, line);
    cu.addClassImplementation(scope);
    return scope;
  }
  // The written form: the path and the name.
  const eScopeExpr* written(std::u16string_view name, namespacePath ns = {}, uint32_t line = 50) {
    return scopeExpr(name, ns, {}, line);
  }
  static uint32_t lineOf(const eScopeSupport* scope) {
    return scope ? syntax::lineOf(scope->getCursor().start()) : 0;
  }
  template <class Scope>
  static std::vector<uint32_t> linesOf(const std::vector<Scope*>& scopes) {
    std::vector<uint32_t> lines;
    for (const Scope* s : scopes) lines.push_back(lineOf(s));
    return lines;
  }
  template <class Scope>
  static std::vector<eScopeSupport*> asScopes(const std::vector<Scope*>& scopes) {
    return {scopes.begin(), scopes.end()};
  }
  // Code, text and see-also lines of each message reported since the
  // first ones skipped.
  struct reported {
    uint32_t code;
    std::string text;
    uint32_t line;
    std::vector<uint32_t> seeAlso;
    bool operator==(const reported&) const = default;
  };
  std::vector<reported> reports(size_t skipped = 0) {
    std::vector<reported> result;
    for (size_t i = skipped; i < collected().size(); ++i) {
      const Msg& m = collected()[i];
      result.push_back({m.code, toUtf8Lossy(m.text), syntax::lineOf(m.cursor.start), seeAlsoLines(m)});
    }
    return result;
  }

  unit::eCompilationUnit cu{ctx, at(1, 1)};
  eClassDeclaration& global = newC(u"_global");
};

}  // namespace zrk::compiler::testing
