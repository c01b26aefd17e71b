// The evaluation of the conditions of conditional-compilation blocks while
// the source is translated: a reduced term evaluator whose names are
// resolved by primitiveLookUp (names the analysis has not linked yet).
// Seven term kinds are evaluated (constants, names, applications,
// unifications, conversions (the operand only), conjunctions and
// disjunctions, both operands always); any other is "Not a constant
// expression" (c204) at once. Built-in predicates go to specialPredicates;
// the names the compiler supplies in conditions (conversions, bounds,
// sizes, not, toboolean, class_name, sourcefile_lineno,
// sourcefile_name) are tried when an applied name gives no member.
//
// Out door (no current scope) unqualified names are looked up in the
// built-in class and the scopes of the members used are collected in the
// result; in door (inside a scope) the scope depends on them at once and
// the members are registered as referred from it. A constant whose value
// comes back to itself gives noCalculate of the inner occurrence. One per
// compiler run, on the compilation thread.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "compiler/eTree/Calculate/primitiveLookUp.h"
#include "compiler/eTree/Calculate/specialPredicates.h"
#include "compiler/eTree/Calculate/termValue.h"
#include "compiler/eTree/compileTimeIntSupport.h"
#include "compiler/eTree/eTree.h"

namespace zrk::compiler {

class eMemberInfo;

struct primitiveCalculateResult {
  termValue value;
  // Out door: the own scope and cursor of each member the condition used,
  // newest first. In door: empty.
  std::vector<std::pair<eScope*, syntax::cursor>> dependencies;
};

class primitiveCalculate {
 public:
  primitiveCalculate(primitiveLookUp& lookUp, specialPredicates& special) : lookUp_(lookUp), special_(special) {}
  primitiveCalculate(const primitiveCalculate&) = delete;
  primitiveCalculate& operator=(const primitiveCalculate&) = delete;

  primitiveCalculateResult _calculateTermOutDoor(const eTerm* term);
  primitiveCalculateResult _calculateTermInDoor(eScope& scope, const eTerm* term);

  // The names the compiler supplies (conditionReservedNames.cpp): the
  // value of the applied name on the arguments; empty (fails) when no rule
  // applies.
  std::optional<termValue> _tryCalc_ReservedTermApplication(const eTerm* applied, List<const eTerm*> arguments,
                                                            eScope* scope);
  static bool isConvertOperation(Symbol name);
  // The lower or upper bound term of an integral or float type written
  // with its range; null (fails) for any other type or name.
  static const eTerm* _tryGetRangeBoundFromIntegralOrFloatType(const eTypeExpression* type, Symbol name);
  // By the domain's name (the built-in sizes), else a compound domain's
  // estimated size; empty (fails) otherwise.
  std::optional<uint32_t> _tryGetSizeOfDomain(const eMemberDeclaration* domain) const;
  std::optional<uint32_t> _tryGetSizeOfDomain_byName(Symbol name) const;
  static compileTimeInt_ex _lineNo2compilerInt(uint32_t line) { return {line, false}; }
  // not: the formulas swapped, a value not calculable.
  static termValue _invertResult(const termValue& value);
  // toboolean: the formulas as the names true and false, a value not
  // calculable.
  termValue _toBooleanResult(const termValue& value);

 private:
  termValue _calculate(const eTerm* term, eScope* scope);
  termValue _calc_namedTerm(const eTerm* term, eScope* scope);
  termValue _calc_termApplication(const eTerm* term, eScope* scope);
  termValue _calc_Application(const eTerm* term, const eMemberDeclaration* member, List<const eTerm*> arguments,
                              eScope* scope);
  std::vector<termValue> _calc_TermList(List<const eTerm*> terms, eScope* scope);
  std::optional<List<const eTerm*>> _tryGetCalcTermList(List<const eTerm*> terms, eScope* scope);
  const eMemberDeclaration* _findDecl_if_namedTerm(const eTerm* term, int32_t arity, eScope* scope);
  const eMemberDeclaration* _findDecl_if_termTypeExpr(const eTerm* term, int32_t arity, eScope* scope) {
    return _findDecl_if_namedTerm(term, arity, scope);
  }
  eScope* _tryGetEScope_TwoScopes(const eScopeExprOpt* qualifier, eScope* scope);
  eScope& _getBuiltInClass() const { return lookUp_.unit()._getBuiltinClassDeclaration(); }
  static bool isSpeciallyHandledReservedPredicate(const eMemberDeclaration* member);
  void brw_maybeRegisterReferedMember(const eTerm* term, const eMemberDeclaration* member, eScope* scope) const;
  void brw_addDependentFromScope_byMember(const eMemberDeclaration* member, eScope* scope);
  termValue notConstant(const eTerm* term);
  const eTerm* stringConstant(const syntax::cursor& at, std::u16string_view text) const;
  const eTerm* namedTerm(std::u16string_view name) const;
  eTreeContext& ctx() const { return special_.context(); }

  friend class recursionGuard;

  primitiveLookUp& lookUp_;
  specialPredicates& special_;
  // The members whose evaluation is under way, in entering order.
  std::vector<const eMemberInfo*> recursionPrevent_db_;
  std::vector<std::pair<eScope*, syntax::cursor>> brw_outDoorScopeDependecies_;
};

}  // namespace zrk::compiler
