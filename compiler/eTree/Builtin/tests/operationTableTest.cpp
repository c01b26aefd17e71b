// The operation table: its size, its first and last operations, the count
// of each family in order, and the result types of the mixed rows.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "compiler/eTree/Builtin/operationTable.h"

namespace zrk::compiler {
namespace {

using sp = basicTypes::specialPredicates;
using arg = operationArgument;

arg typeName(std::u16string_view key) { return {arg::is::typeName, key}; }

TEST(operationTable, FirstAndLastOperations) {
  auto table = operation_multi();
  ASSERT_EQ(table.size(), 210u);
  const operation& first = table.front();
  EXPECT_EQ(first.name, u"<");
  EXPECT_EQ(first.arity, 2);
  EXPECT_EQ(first.operands[0], typeName(u"integer"));
  EXPECT_EQ(first.operands[1], typeName(u"integer"));
  EXPECT_EQ(first.result, arg{});
  EXPECT_EQ(first.mode, predicateMode::pm_determ);
  EXPECT_EQ(first.special, sp::ltPredicate);
  const operation& last = table.back();
  EXPECT_EQ(last.name, u"sizeofdomain");
  EXPECT_EQ(last.arity, 1);
  EXPECT_EQ(last.operands[0], (arg{arg::is::typeLibrary, u"TL"}));
  EXPECT_EQ(last.result, typeName(u"integer"));
  EXPECT_EQ(last.mode, predicateMode::pm_procedure);
  EXPECT_EQ(last.special, sp::sizeOfDomainPredicate);
}

// The families in table order: (name, arity, count); each family yields
// all of its operations before the next begins.
TEST(operationTable, FamiliesInOrder) {
  struct family {
    std::u16string name;
    int arity;
    int count;
    bool operator==(const family&) const = default;
  };
  std::vector<family> families;
  for (const operation& op : operation_multi()) {
    if (families.empty() || families.back().name != op.name || families.back().arity != op.arity)
      families.push_back({std::u16string(op.name), op.arity, 0});
    ++families.back().count;
  }
  std::vector<family> expected = {{u"<", 2, 15},    {u"<=", 2, 15},   {u">", 2, 15},    {u">=", 2, 15},
                                  {u"<>", 2, 15},   {u"><", 2, 15},   {u"+", 2, 14},    {u"*", 2, 14},
                                  {u"^", 2, 10},    {u"-", 2, 16},    {u"/", 2, 2},     {u"div", 2, 12},
                                  {u"quot", 2, 12}, {u"mod", 2, 12},  {u"rem", 2, 12},  {u"+", 1, 7},
                                  {u"-", 1, 7},     {u"sizeof", 1, 1}, {u"sizeofdomain", 1, 1}};
  EXPECT_EQ(families, expected);
}

TEST(operationTable, ComparisonsEndWithTheGenericOne) {
  auto table = operation_multi();
  for (size_t family = 0; family < 6; ++family) {
    const operation& generic = table[family * 15 + 14];
    EXPECT_EQ(generic.operands[0], (arg{arg::is::typeVariable, u"A"}));
    EXPECT_EQ(generic.operands[1], generic.operands[0]);
  }
  EXPECT_EQ(table[4 * 15].special, sp::nePredicate);
  EXPECT_EQ(table[5 * 15].special, sp::nePredicate);
}

TEST(operationTable, MixedRowsAndSpecialResults) {
  auto table = operation_multi();
  std::multimap<std::u16string, std::vector<std::u16string_view>> rows;
  for (const operation& op : table)
    if (op.arity == 2 && op.result.kind == arg::is::typeName)
      rows.insert({std::u16string(op.name), {op.operands[0].name, op.operands[1].name, op.result.name}});
  auto has = [&](std::u16string_view name, std::vector<std::u16string_view> row) {
    auto [from, to] = rows.equal_range(std::u16string(name));
    for (auto i = from; i != to; ++i)
      if (i->second == row) return true;
    return false;
  };
  // A mixed pair is declared with each result; the difference of two
  // unsigned values also gives the signed type.
  EXPECT_TRUE(has(u"+", {u"unsigned", u"integer", u"integer"}));
  EXPECT_TRUE(has(u"+", {u"unsigned", u"integer", u"unsigned"}));
  EXPECT_TRUE(has(u"-", {u"unsigned", u"unsigned", u"integer"}));
  EXPECT_TRUE(has(u"-", {u"unsigned64", u"unsigned64", u"integer64"}));
  // A 64-bit power takes an unsigned exponent only.
  EXPECT_TRUE(has(u"^", {u"integer64", u"unsigned", u"integer64"}));
  EXPECT_TRUE(has(u"^", {u"unsigned64", u"unsigned", u"unsigned64"}));
  EXPECT_FALSE(has(u"^", {u"integer64", u"integer64", u"integer64"}));
  EXPECT_FALSE(has(u"div", {u"real", u"real", u"real"}));
  EXPECT_EQ(unaryMinusResultType(typeName(u"unsigned")), typeName(u"integer"));
  EXPECT_EQ(unaryMinusResultType(typeName(u"unsigned64")), typeName(u"integer64"));
  EXPECT_EQ(unaryMinusResultType(typeName(u"integernative")), typeName(u"integernative"));
  EXPECT_EQ(unaryMinusResultType(arg{arg::is::typeVariable, u"A"}), (arg{arg::is::typeVariable, u"A"}));
  for (const operation& op : table)
    if (op.name == u"unsignednative" || op.operands[0].name == u"unsignednative") ADD_FAILURE();
}

}  // namespace
}  // namespace zrk::compiler
