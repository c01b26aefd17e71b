// What a member look-up searches for: the name, the arity (-1: not given,
// matching every arity), the kind of member wanted, and whether and where
// a failed or ambiguous look-up is reported (with the name as written).
#pragma once

#include <cstdint>
#include <string>

#include "compiler/api/symbol.h"
#include "compiler/eTree/eTree.h"
#include "foundation/syntaxCursor.h"

namespace zrk::compiler {

enum class factDBFunctorKind : uint8_t { usualFact = 1, factVarOnly };
// A formula (predicate call), an expression (function call), or either.
enum class returnKind : uint8_t { returnsVoid = 1, returnsValue, noMatterReturnKind };
enum class parenthesesKind : uint8_t { noParentheses = 1, haveParentheses, noMatterParenthesKind };
// An object member, a class member, or either.
enum class isObjectKind : uint8_t { objectKind = 1, classKind, noMatterIsObject };

struct lookUpKind {
  enum class Kind : uint8_t { factDBfunctor = 1, nodomain, domain, constant };
  Kind kind;
  factDBFunctorKind fact = factDBFunctorKind::usualFact;
  returnKind returns = returnKind::noMatterReturnKind;
  parenthesesKind parentheses = parenthesesKind::noMatterParenthesKind;
  isObjectKind object = isObjectKind::noMatterIsObject;

  static lookUpKind factDBfunctor(factDBFunctorKind k) { return {Kind::factDBfunctor, k}; }
  static lookUpKind nodomain(returnKind r, parenthesesKind p, isObjectKind o) {
    return {Kind::nodomain, factDBFunctorKind::usualFact, r, p, o};
  }
  static lookUpKind domain() { return {Kind::domain}; }
  static lookUpKind constant() { return {Kind::constant}; }
  bool isNodomain() const { return kind == Kind::nodomain; }
};

// reportError(cursor, text) or silent.
struct reportError {
  bool silent = true;
  syntax::cursor cursor{};
  std::u16string text;

  static reportError at(const syntax::cursor& c, std::u16string text) { return {false, c, std::move(text)}; }
  static reportError none() { return {}; }
};

struct lookUpIdent {
  Symbol name;
  int32_t arity;
  lookUpKind kind;
  reportError report;

  bool isSilent() const { return report.silent; }
  // The same key with another name, arity or kind, silent.
  lookUpIdent silentWith(int32_t newArity, lookUpKind newKind) const { return {name, newArity, newKind, {}}; }
};

}  // namespace zrk::compiler
