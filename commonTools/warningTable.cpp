#include "commonTools/warningTable.h"

#include <array>

namespace zrk::compiler {
namespace {

constexpr uint32_t n212[] = {212}, n213[] = {213}, n260[] = {260}, n288[] = {288}, n259[] = {259},
                   n507[] = {507}, nUnusedEnt[] = {654, 662, 661}, n214[] = {214}, n228[] = {228},
                   n631[] = {631}, n300[] = {300}, n656[] = {656}, n313[] = {313}, n657[] = {657},
                   n651[] = {651};

const std::array<WarningRow, 15> rows = {{
    {n212, u"INVALDIG", 6},
    {n213, u"SCOPEREF", 6},
    {n260, u"ALREADYSUP", 8},
    {n288, u"SINGLEFACT", 7},
    {n259, u"PREDRES", 7},
    {n507, u"UNUSEDVAR", 7},
    {nUnusedEnt, u"UNUSEDENT", 7},
    {n214, u"SCOPE", 5},
    {n228, u"RESOLVE", 5},
    {n631, u"PROCEDURE", 4},
    {n300, u"MANYDIGITS", 7},
    {n656, u"CONVERSION", 4},
    {n313, u"MORETHANONCE", 8},
    {n657, u"INITOBJECT", 5},
    {n651, u"UNREACHABLE", 7},
}};

}  // namespace

std::span<const WarningRow> warningTable() { return rows; }

std::optional<std::span<const uint32_t>> warningNumbers(std::u16string_view name) {
  for (const WarningRow& row : rows)
    if (row.name == name) return row.numbers;
  return std::nullopt;
}

std::optional<Severity> tryWarningSpecifier(char16_t c) {
  switch (c) {
    case u'+': return Severity::warning;
    case u'-': return Severity::skipMessage;
    case u'*': return Severity::error;
    default: return std::nullopt;
  }
}

}  // namespace zrk::compiler
