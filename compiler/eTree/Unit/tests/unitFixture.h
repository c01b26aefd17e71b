// What the compilation unit's tests share: a unit with a hand-made global
// class declaration, scopes of each kind on the scope base (an
// implementation knows its class declaration), namespace paths and scope
// expressions, and the collected messages with their see-also lines.
#pragma once

#include <string>
#include <vector>

#include "compiler/eTree/Scope/tests/scopeFixture.h"
#include "compiler/eTree/Unit/eCompilationUnit.h"

namespace zrk::compiler::testing {

using unit::externalScope;

// A trial scope whose implementation knows its class declaration.
class unitScope : public trialScope {
 public:
  using trialScope::trialScope;
  eScopeSupport* tryGetClassDeclaration() override { return classDeclaration; }
  eScopeSupport* classDeclaration = nullptr;
};

class unitTest : public scopeTest {
 protected:
  unitTest() { cu.addGlobalClassDeclaration(global); }

  // A scope of the kind, name and namespace declared at the line.
  unitScope& declare(scopeKind kind, std::u16string_view name, namespacePath ns = {}, uint32_t line = 1) {
    return *ctx.create<unitScope>(ctx, scopeExpr(name, ns, {}, line), kind);
  }
  unitScope& interface(std::u16string_view name, namespacePath ns = {}, uint32_t line = 1) {
    unitScope& scope = declare(scopeKind::interface, name, ns, line);
    cu.addInterfaceDefinition(scope);
    return scope;
  }
  unitScope& classDecl(std::u16string_view name, namespacePath ns = {}, uint32_t line = 1) {
    unitScope& scope = declare(scopeKind::classDeclaration, name, ns, line);
    cu.addClassDeclaration(scope);
    return scope;
  }
  unitScope& implementation(std::u16string_view name, namespacePath ns = {}, uint32_t line = 1) {
    unitScope& scope = declare(scopeKind::implementation, name, ns, line);
    cu.addClassImplementation(scope);
    return scope;
  }
  // The written form a\b\C: the path of all names but the last.
  const eScopeExpr* written(std::u16string_view name, namespacePath ns = {}, uint32_t line = 50) {
    return scopeExpr(name, ns, {}, line);
  }
  static uint32_t lineOf(const eScopeSupport* scope) {
    return scope ? syntax::lineOf(scope->getCursor().start()) : 0;
  }
  static std::vector<uint32_t> linesOf(const std::vector<eScopeSupport*>& scopes) {
    std::vector<uint32_t> lines;
    for (const eScopeSupport* s : scopes) lines.push_back(lineOf(s));
    return lines;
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
  unitScope& global = declare(scopeKind::classDeclaration, u"_global");
};

}  // namespace zrk::compiler::testing
