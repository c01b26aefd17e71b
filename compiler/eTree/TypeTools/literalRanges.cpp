#include "compiler/eTree/TypeTools/literalRanges.h"

#include <cmath>

#include "compiler/eTree/compileTimeIntSupport.h"

namespace zrk::compiler::eTypeTools {

namespace ct = compileTimeIntSupport;

bool isInRange_IfSameNumericProperties(basicTypes::unifyOperationKind unification,
                                       const eDomainInfo::numericProperties& properties, const eLiteral* literal) {
  if (auto* range = std::get_if<eDomainInfo::floatProperties>(&properties)) {
    auto* value = literal->as<eLiteral::float_>();
    if (!value) return false;
    return !std::isfinite(value->value) || (range->lower <= value->value && value->value <= range->upper);
  }
  auto& range = std::get<eDomainInfo::integralProperties>(properties);
  auto* value = literal->as<eLiteral::integral>();
  if (!value) return false;
  if (unification == basicTypes::unifyOperationKind::unifyAs_Unsigned && !ct::isPositiveOrNull_ex(value->value))
    return false;
  return ct::isGreaterOrEqual_ex(unification, value->value, range.lowest) &&
         ct::isGreaterOrEqual_ex(unification, range.highest, value->value);
}

bool isInRange_NumericProperties(basicTypes::unifyOperationKind unification,
                                 const eDomainInfo::numericProperties& properties, const eLiteral* literal) {
  auto* range = std::get_if<eDomainInfo::floatProperties>(&properties);
  auto* integral = literal->as<eLiteral::integral>();
  if (range && integral) {
    double value = ct::_compilerInt2Float(integral->value);
    return range->lower <= value && value <= range->upper;
  }
  return isInRange_IfSameNumericProperties(unification, properties, literal);
}

}  // namespace zrk::compiler::eTypeTools
