// The warning names of the "WARNINGS" option and the message numbers each
// stands for.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "commonTools/compilerSeverity.h"

namespace zrk::compiler {

struct WarningRow {
  std::span<const uint32_t> numbers;
  std::u16string_view name;  // upper case
  unsigned minimum;
};

std::span<const WarningRow> warningTable();
// The numbers of the row whose name equals name exactly; fails otherwise.
std::optional<std::span<const uint32_t>> warningNumbers(std::u16string_view name);
// '+' warning, '-' skipMessage, '*' error; fails for any other character.
std::optional<Severity> tryWarningSpecifier(char16_t c);

}  // namespace zrk::compiler
