// The results every compile-time evaluation shares: the five-way result of
// an evaluation (termValue) and its mode (calcMode); the outcome of one
// built-in predicate's evaluator (sp_result); the five-way comparison of
// two constant terms (eqResult); the literal bounds of a value or a
// domain (range).
//
// All are small values: a kind and, where the kind carries one, a pointer
// to a node of the tree's arena. Copying them copies the pointer.
#pragma once

#include <cstdint>

#include "compiler/eTree/eTree.h"

namespace zrk::compiler {

enum class calcMode : uint8_t { cm_CommonCase = 1, cm_Constant };

class termValue {
 public:
  enum class Kind : uint8_t { noCalculate = 1, fatalError, value, succeedValue, failureValue };

  // The term cannot be evaluated at compile time; the term is what blocked
  // it (the position of a "Not a constant expression" report).
  static termValue noCalculate(const eTerm* term) { return {Kind::noCalculate, term}; }
  // The evaluation met an error, reported when it arose; the term at fault.
  static termValue fatalError(const eTerm* term) { return {Kind::fatalError, term}; }
  static termValue value(const eTerm* term) { return {Kind::value, term}; }
  static termValue succeedValue() { return {Kind::succeedValue, nullptr}; }
  static termValue failureValue() { return {Kind::failureValue, nullptr}; }

  Kind kind() const { return kind_; }
  bool is(Kind kind) const { return kind_ == kind; }
  bool isValue() const { return kind_ == Kind::value; }
  // The term of noCalculate, fatalError and value; null for the formulas.
  const eTerm* term() const { return term_; }

  friend bool operator==(const termValue&, const termValue&) = default;

 private:
  termValue(Kind kind, const eTerm* term) : kind_(kind), term_(term) {}
  Kind kind_;
  const eTerm* term_;
};

// What one evaluator of a built-in predicate decided: okValue (its result)
// or noValue (it cannot handle the application).
class sp_result {
 public:
  static sp_result okValue(termValue value) { return sp_result(value); }
  static sp_result noValue() { return sp_result(); }
  bool isOk() const { return ok_; }
  // Valid only for okValue.
  const termValue& value() const { return value_; }

 private:
  sp_result() : ok_(false), value_(termValue::failureValue()) {}
  explicit sp_result(termValue value) : ok_(true), value_(value) {}
  bool ok_;
  termValue value_;
};

// lt, eq, gt: an order is known; notEq: the terms differ, no order is
// known; noComparable: nothing is known at compile time.
enum class eqResult : uint8_t { lt = 1, eq, gt, notEq, noComparable };

// Low and high literal bounds, low first.
struct range {
  const eLiteral* low;
  const eLiteral* high;
};

}  // namespace zrk::compiler
