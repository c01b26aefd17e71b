#include "compiler/eTree/eTypeToolsBoxing.h"

#include "compiler/compiler/compilerState.h"
#include "compiler/eTree/TypeTools/typeClassification.h"
#include "compiler/eTree/TypeTools/typeToolsSupport.h"
#include "runtime/kernel/raisingAsException.h"
#include "runtime/support/numericConversion.h"

namespace zrk::compiler::eTypeTools {

using namespace support;

namespace {

// A bit-size constant read as integer64 and converted to unsigned by the
// run time's checked conversion: outside 0 .. 4294967295 its range error.
uint32_t bitCount(basicTypes::compileTimeInt_ex value) {
  using ZRK::RunTime::NumericDomain;
  static const NumericDomain source = NumericDomain::signedInteger(8, INT64_MIN, INT64_MAX, u"integer64");
  static const NumericDomain target = NumericDomain::unsignedInteger(4, 0, UINT32_MAX, u"unsigned");
  uint32_t bits = 0;
  ZRK::Kernel::raisingAsException(
      [&] { return ZRK::RunTime::universalNumericConvert8_ex(source, target, value.value, &bits, true); });
  return bits;
}

}  // namespace

std::optional<uint32_t> _tryGetBitsSize_integralType(const eTypeExpression* type) {
  // An integral type without a size of its own takes its base domain's.
  for (int depth = 0; depth <= maximalNameDepth; ++depth) {
    type = lookThrough(type, {.names = true});
    if (!type) return std::nullopt;
    auto* integral = type->as<T::integralType>();
    if (!integral) {
      auto properties = tryGetNumericTypeProperties(type);
      if (!properties || !properties->isIntegral()) return std::nullopt;
      return properties->integral()->bitSize;
    }
    if (const eLiteral* literal = constantLiteralOf(integral->size))
      if (auto* bits = literal->as<eLiteral::integral>()) return bitCount(bits->value);
    if (!integral->base) return std::nullopt;
    type = _tryGetType_eTypeName(*integral->base);
    if (!type) return std::nullopt;
  }
  return std::nullopt;
}

bool isIntegralType_withSizeGreaterThanDWORD(const eTypeExpression* type) {
  auto bits = _tryGetBitsSize_integralType(type);
  return bits && *bits > 32;
}

bool isIntegral4Type(const eTypeExpression* type) {
  auto bits = _tryGetBitsSize_integralType(type);
  return bits && *bits <= 32;
}

bool isFloatType_withSizeGreaterThanDWORD(const eTypeExpression* type) {
  auto size = _tryGetFloatTypeSizeInBytes(type);
  return size && *size > 4;
}

bool isFloat4Type(const eTypeExpression* type) {
  auto size = _tryGetFloatTypeSizeInBytes(type);
  return size && *size == 4;
}

bool isNumericType_withSizeGreaterThanDWORD(const eTypeExpression* type) {
  return isFloatType_withSizeGreaterThanDWORD(type) || isIntegralType_withSizeGreaterThanDWORD(type);
}

bool isNumericType_withBoxing(eTreeContext& ctx, const eTypeExpression* type) {
  return ctx.state().isTargetMachine_X86() && isNumericType_withSizeGreaterThanDWORD(type);
}

bool isBoxNeeded(eTreeContext& ctx, const eTypeExpression* type) {
  switch (type->kind) {
    case T::Kind::noTypeExpression:
    case T::Kind::typeVariable:
    case T::Kind::typeMetaVariable:
      return true;
    default:
      return isNumericType_withBoxing(ctx, type);
  }
}

}  // namespace zrk::compiler::eTypeTools
