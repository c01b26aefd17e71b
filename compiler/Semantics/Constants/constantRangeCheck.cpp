#include "compiler/Semantics/Constants/constantRangeCheck.h"

#include "compiler/eTree/Calculate/rangeReports.h"
#include "compiler/eTree/ClauseInfo/eConversionInfo.h"
#include "compiler/eTree/Texts/termTexts.h"
#include "compiler/eTree/Tools/constantValues.h"
#include "compiler/eTree/TypeTools/literalRanges.h"
#include "compiler/eTree/TypeTools/typeClassification.h"
#include "compiler/eTree/sourceCursors.h"

namespace zrk::compiler::semanticChecks {
namespace {

bool needsConstantValueCheck(const eTerm* valueTerm) {
  auto* conversion = valueTerm->as<eTerm::conversionOperation>();
  return !conversion || conversion->info->conversionKind() != conversionKind::ck_Unchecked;
}

bool isNumericCompatible(const eDomainInfo::numericProperties& properties, const eLiteral* literal) {
  if (std::holds_alternative<eDomainInfo::integralProperties>(properties))
    return literal->as<eLiteral::integral>() != nullptr;
  return literal->as<eLiteral::float_>() != nullptr;
}

}  // namespace

void check_Constant(eTreeContext& ctx, eConstantInfo& constant) {
  const termValue* value = constant._tryGetValue();
  if (!value || !value->isValue()) return;
  const eTerm* valueTerm = constant._getValueTerm();
  if (!needsConstantValueCheck(valueTerm)) return;
  const eLiteral* literal = eTools::tryGetConstantValue_eTerm(value->term());
  if (!literal) return;
  auto numeric = eTypeTools::tryGetNumericTypeProperties(constant.type());
  if (!numeric || !isNumericCompatible(*numeric->properties, literal)) return;
  if (eTypeTools::isInRange_NumericProperties(numeric->unification, *numeric->properties, literal)) return;
  eTypeTools::error_ValueIsOutOfRange(ctx, eTools::getCursor_eTerm(valueTerm), constant.type(),
                                      eTools::term2Message(value->term()));
}

}  // namespace zrk::compiler::semanticChecks
