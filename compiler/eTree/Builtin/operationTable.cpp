#include "compiler/eTree/Builtin/operationTable.h"

namespace zrk::compiler {

namespace {

using sp = basicTypes::specialPredicates;
using arg = operationArgument;

constexpr arg name(std::u16string_view key) { return {arg::is::typeName, key}; }
constexpr arg none{};

constexpr arg integer = name(u"integer"), unsigned32 = name(u"unsigned"), integer64 = name(u"integer64"),
              unsigned64 = name(u"unsigned64"), real = name(u"real"), real32 = name(u"real32");

// The types two values of which a comparison accepts: the built-in types,
// then any one type (the type variable "A").
constexpr arg comparable[] = {integer,        unsigned32,         integer64,       unsigned64,     real,
                              real32,         name(u"char"),      name(u"string"), name(u"symbol"),
                              name(u"string8"), name(u"binary"),  name(u"binarynonatomic"),
                              name(u"pointer"), name(u"handle"),  {arg::is::typeVariable, u"A"}};

// (left, right, result) rows. A mixed signed and unsigned pair of one width
// comes twice, with the signed and then the unsigned result.
struct triple {
  arg left, right, result;
};
constexpr triple integral32[] = {{integer, integer, integer},       {unsigned32, unsigned32, unsigned32},
                                 {unsigned32, integer, integer},    {integer, unsigned32, integer},
                                 {unsigned32, integer, unsigned32}, {integer, unsigned32, unsigned32}};
constexpr triple integral64[] = {{integer64, integer64, integer64},   {unsigned64, unsigned64, unsigned64},
                                 {unsigned64, integer64, integer64},  {integer64, unsigned64, integer64},
                                 {unsigned64, integer64, unsigned64}, {integer64, unsigned64, unsigned64}};
constexpr triple reals[] = {{real, real, real}, {real32, real32, real32}};
// A 64-bit power takes a 32-bit unsigned exponent.
constexpr triple power64[] = {{integer64, unsigned32, integer64}, {unsigned64, unsigned32, unsigned64}};
constexpr arg unaryTypes[] = {integer, integer64, name(u"integernative"), unsigned32, unsigned64, real, real32};

constexpr arg minusResult(const arg& operand) {
  if (operand == unsigned32) return integer;
  if (operand == unsigned64) return integer64;
  return operand;
}

struct tableBuilder {
  std::array<operation, operationCount> table{};
  size_t next = 0;

  constexpr void add(std::u16string_view op, std::initializer_list<arg> operands, arg result, predicateMode mode,
                     sp special) {
    operation& o = table[next++];
    o.name = op;
    o.arity = 0;
    for (const arg& a : operands) o.operands[o.arity++] = a;
    o.result = result;
    o.mode = mode;
    o.special = special;
  }
  constexpr void comparisons(std::u16string_view op, sp special) {
    for (const arg& t : comparable) add(op, {t, t}, none, predicateMode::pm_determ, special);
  }
  template <size_t N>
  constexpr void rows(std::u16string_view op, sp special, const triple (&from)[N]) {
    for (const triple& t : from) add(op, {t.left, t.right}, t.result, predicateMode::pm_procedure, special);
  }
  constexpr void allNumbers(std::u16string_view op, sp special) {
    integralRows(op, special);
    rows(op, special, reals);
  }
  constexpr void integralRows(std::u16string_view op, sp special) {
    rows(op, special, integral32);
    rows(op, special, integral64);
  }
};

constexpr std::array<operation, operationCount> buildTable() {
  tableBuilder b;
  b.comparisons(u"<", sp::ltPredicate);
  b.comparisons(u"<=", sp::lePredicate);
  b.comparisons(u">", sp::gtPredicate);
  b.comparisons(u">=", sp::gePredicate);
  b.comparisons(u"<>", sp::nePredicate);
  b.comparisons(u"><", sp::nePredicate);
  b.allNumbers(u"+", sp::plusPredicate);
  b.allNumbers(u"*", sp::mulPredicate);
  b.rows(u"^", sp::powPredicate, integral32);
  b.rows(u"^", sp::powPredicate, power64);
  b.rows(u"^", sp::powPredicate, reals);
  // The difference of two unsigned values also comes as a signed result.
  b.allNumbers(u"-", sp::minusPredicate);
  b.add(u"-", {unsigned32, unsigned32}, integer, predicateMode::pm_procedure, sp::minusPredicate);
  b.add(u"-", {unsigned64, unsigned64}, integer64, predicateMode::pm_procedure, sp::minusPredicate);
  b.rows(u"/", sp::realDivPredicate, reals);
  b.integralRows(u"div", sp::intDivPredicate);
  b.integralRows(u"quot", sp::quotPredicate);
  b.integralRows(u"mod", sp::modPredicate);
  b.integralRows(u"rem", sp::remPredicate);
  for (const arg& t : unaryTypes) b.add(u"+", {t}, t, predicateMode::pm_procedure, sp::plusPredicate);
  for (const arg& t : unaryTypes)
    b.add(u"-", {t}, minusResult(t), predicateMode::pm_procedure, sp::unaryMinusPredicate);
  b.add(u"sizeof", {{arg::is::typeVariable, u"A"}}, integer, predicateMode::pm_procedure, sp::sizeOfPredicate);
  b.add(u"sizeofdomain", {{arg::is::typeLibrary, u"TL"}}, integer, predicateMode::pm_procedure,
        sp::sizeOfDomainPredicate);
  if (b.next != operationCount) throw "the operation table has another size";
  // An operation whose operands all have its result type is a homogeneous
  // arithmetic overload; its result must be a type name to be looked up.
  for (const operation& op : b.table) {
    bool homogeneous = true;
    for (size_t i = 0; i < op.arity; ++i) homogeneous = homogeneous && op.operands[i] == op.result;
    if (homogeneous && op.result.kind != arg::is::typeName) throw "a homogeneous operation without result type";
  }
  return b.table;
}

constexpr std::array<operation, operationCount> table = buildTable();

}  // namespace

operationArgument unaryMinusResultType(const operationArgument& operand) { return minusResult(operand); }

std::span<const operation, operationCount> operation_multi() { return table; }

}  // namespace zrk::compiler
