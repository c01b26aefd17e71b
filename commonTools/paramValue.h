// The value the option parser hands to an option's assigner.
#pragma once
#include <cstdint>
#include <string>
#include <variant>

#include "commonTools/compilerSeverity.h"

namespace zrk::compiler {

// A warning setting: either a warning name with number 0, or the number as
// written with its value.
struct WarningValue {
  std::u16string name;
  uint32_t number = 0;
  Severity severity = Severity::warning;
  friend bool operator==(const WarningValue&, const WarningValue&) = default;
};

struct NoParamValue {
  friend bool operator==(NoParamValue, NoParamValue) = default;
};

// boolean | string | warning | noParamValue, in that order.
using ParamValue = std::variant<bool, std::u16string, WarningValue, NoParamValue>;

}  // namespace zrk::compiler
