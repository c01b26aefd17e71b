#include "compiler/eTree/TypeTools/superfluousConversion.h"

#include "compiler/eTree/ClauseInfo/eTermInfo.h"
#include "compiler/eTree/TypeTools/literalRanges.h"
#include "compiler/eTree/TypeTools/rangesAndUnions.h"
#include "compiler/eTree/TypeTools/superTypes.h"
#include "compiler/eTree/TypeTools/typeClassification.h"
#include "compiler/eTree/TypeTools/typeToolsSupport.h"
#include "compiler/eTree/eTypeToolsBoxing.h"
#include "compiler/eTree/typeEquality.h"

namespace zrk::compiler::eTypeTools {

using namespace support;

namespace {

// The constant a term is (through term references) when it is a number
// an earlier compile-time conversion produced, with the type it was
// converted to; null otherwise.
struct convertedConstant {
  const eLiteral* literal;
  const eTypeExpression* type;
};
std::optional<convertedConstant> convertedNumber(const eTerm* term) {
  while (auto* reference = term->as<eTerm::termReference>()) term = reference->info->term();
  auto* constant = term->as<eTerm::constant>();
  if (!constant || (constant->literal->kind != eLiteral::Kind::integral &&
                    constant->literal->kind != eLiteral::Kind::float_))
    return std::nullopt;
  auto converted = constant->info->convertedValueInfoOpt();
  if (!converted) return std::nullopt;
  return convertedConstant{constant->literal, converted->type};
}

}  // namespace

bool isSuperfluousConversion(eTreeContext& ctx, const eTypeExpression* from, const eTypeExpression* to,
                             const eTerm* term) {
  auto converted = convertedNumber(term);
  if (converted && converted->literal->kind == eLiteral::Kind::float_ && isFloat4Type(from) && isFloat4Type(to) &&
      isFloat4Type(converted->type))
    return false;
  if (converted)
    if (auto earlier = tryGetNumericTypeProperties(converted->type))
      if (auto target = tryGetNumericTypeProperties(to))
        return inRange_byProperties(earlier->unification, *earlier->properties, target->unification,
                                    *target->properties) &&
               isInRange_IfSameNumericProperties(target->unification, *target->properties, converted->literal);
  if (isEqual_eTypeExpression(from, to)) return true;
  const eTypeExpression* fromSuper = _tryGetUniqueImmediateSuperType(ctx, from);
  const eTypeExpression* toSuper = _tryGetUniqueImmediateSuperType(ctx, to);
  if (fromSuper && isEqual_eTypeExpression(fromSuper, to)) return true;
  if (toSuper && isEqual_eTypeExpression(toSuper, from)) return false;
  if (fromSuper && toSuper && isEqual_eTypeExpression(fromSuper, toSuper)) return false;
  if (eDomainInfo* domain = domainOf(eTools::_tryGetMemberDeclaration_eTypeExpression(to)))
    if (const eTypeExpression* synonym = domain->_tryGetSynonymType())
      if (isEqual_eTypeExpression(synonym, from)) return true;
  if (is_AnyIntegerUnsignedLiteral(ctx, from) && is_IntegralType(to))
    if (auto target = tryGetNumericTypeProperties(to))
      if (const eLiteral* literal = constantLiteralOf(term))
        if (isInRange_NumericProperties(target->unification, *target->properties, literal)) return true;
  return is_SymbolStringLiteral(ctx, from) && (is_StringType(to) || is_SymbolType(to));
}

}  // namespace zrk::compiler::eTypeTools
