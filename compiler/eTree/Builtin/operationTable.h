// The language's operators as overloads: every combination of operand and
// result types that the six comparisons, the two-operand arithmetic
// operators, unary plus and minus and the two size operators accept, each
// one operation, 210 in a fixed order. The built-in class declares one
// specially handled predicate per operation, in this order.
//
// The table is constant data computed at compile time from the families it
// is made of (comparisons over the comparable types, arithmetic over the
// rows of number types, the unary families, the two size operators); the
// compilation checks its size and that every operation whose operands all
// have its result type has a type name as result.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "compiler/api/basicTypes.h"

namespace zrk::compiler {

// One operand or the result of an operation: a type variable local to the
// one declaration, a built-in type by its lower-case key, the type library
// of a local type variable, or no type (the result of a test).
struct operationArgument {
  enum class is : uint8_t { typeVariable, typeName, typeLibrary, none };
  is kind = is::none;
  std::u16string_view name;
  constexpr bool operator==(const operationArgument&) const = default;
};

// op(name, arguments, result, mode, special): the operator as written (lower
// case), its one or two operands left to right, the result, the mode
// (pm_determ for a comparison, pm_procedure otherwise) and the special code
// by which later phases recognise it.
struct operation {
  std::u16string_view name;
  std::array<operationArgument, 2> operands;
  uint8_t arity;
  operationArgument result;
  predicateMode mode;
  basicTypes::specialPredicates special;
  std::span<const operationArgument> arguments() const { return {operands.data(), arity}; }
};

inline constexpr size_t operationCount = 210;

// Every operation, in table order: the comparisons "<", "<=", ">", ">=",
// "<>", "><" (15 each), "+" and "*" (14), "^" (10), "-" (16), "/" (2), "div",
// "quot", "mod", "rem" (12 each), unary "+" and "-" (7 each), "sizeof",
// "sizeofdomain".
std::span<const operation, operationCount> operation_multi();

// The result type of unary minus on the operand: "integer" for "unsigned",
// "integer64" for "unsigned64", the operand itself otherwise.
operationArgument unaryMinusResultType(const operationArgument& operand);

}  // namespace zrk::compiler
