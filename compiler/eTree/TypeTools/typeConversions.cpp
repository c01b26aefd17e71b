#include "compiler/eTree/TypeTools/typeConversions.h"

#include <algorithm>

#include "compiler/eTree/TypeTools/inlineTypes.h"
#include "compiler/eTree/TypeTools/rangesAndUnions.h"
#include "compiler/eTree/TypeTools/typeClassification.h"
#include "compiler/eTree/compileTimeIntSupport.h"
#include "compiler/eTree/eTreeEquality.h"
#include "compiler/eTree/eTypeToolsBoxing.h"
#include "compiler/eTree/effectiveTypes.h"
#include "compiler/eTree/typeEquality.h"

namespace zrk::compiler::eTypeTools {

using K = typeKind;
using T = eTypeExpression;

namespace {

constexpr typeKind integralClass[] = {K::integerUnsignedKind,   K::integerKind,   K::integerNativeKind,
                                      K::unsignedKind,          K::unsignedNativeKind,
                                      K::integerUnsigned64Kind, K::integer64Kind, K::unsigned64Kind};
constexpr typeKind textClass[] = {K::stringKind, K::symbolKind};

// The sources a real, real32 or pointer target accepts besides its class.
constexpr typeKind toReal[] = {K::integerUnsignedKind,   K::integerKind,   K::integerNativeKind,
                               K::unsignedKind,          K::unsignedNativeKind,
                               K::integerUnsigned64Kind, K::integer64Kind, K::unsigned64Kind,
                               K::real32Kind};
constexpr typeKind toReal32[] = {K::integerUnsignedKind,   K::integerKind,   K::unsignedKind,
                                 K::integerUnsigned64Kind, K::integer64Kind, K::unsigned64Kind,
                                 K::realKind};
constexpr typeKind toPointer[] = {K::stringKind, K::symbolKind,          K::string8Kind,
                                  K::binaryKind, K::binaryNonAtomicKind, K::objectKind};

bool among(std::span<const typeKind> kinds, typeKind kind) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

}  // namespace

void _getConversionClass_nd(const std::function<void(std::span<const typeKind>)>& produce) {
  produce(integralClass);
  produce(textClass);
}

bool isConvertAllowed_kind(typeKind source, typeKind target) {
  if (source == target && source != K::otherKind) return true;
  if ((target == K::realKind && among(toReal, source)) || (target == K::real32Kind && among(toReal32, source)) ||
      (target == K::pointerKind && among(toPointer, source)))
    return true;
  bool sameClass = false;
  _getConversionClass_nd([&](std::span<const typeKind> members) {
    sameClass = sameClass || (among(members, source) && among(members, target));
  });
  return sameClass;
}

bool isConvertAllowed(eTreeContext& ctx, const eTypeExpression* source, const eTypeExpression* target) {
  if (isConvertAllowed_kind(_getTypeKind(ctx, source), _getTypeKind(ctx, target))) return true;
  bool sourceAny = is_UniversalType(source);
  bool targetAny = is_UniversalType(target);
  if (sourceAny || targetAny) return sourceAny && targetAny;
  return isComponentOfUnion(source, target);
}

bool isConversionNotNeeded_numericProperties(basicTypes::unifyOperationKind sourceKind,
                                             const eDomainInfo::numericProperties& source,
                                             const eDomainInfo::numericProperties& target) {
  using ct = int64_t;  // the bounds' 64 bits, their sign flags unused
  auto* s = std::get_if<eDomainInfo::integralProperties>(&source);
  auto* t = std::get_if<eDomainInfo::integralProperties>(&target);
  if (s && t)
    return s->bitSize == t->bitSize &&
           compileTimeIntSupport::isGreaterOrEqual(sourceKind, ct(s->lowest.value), ct(t->lowest.value)) &&
           compileTimeIntSupport::isGreaterOrEqual(sourceKind, ct(t->highest.value), ct(s->highest.value));
  auto* sf = std::get_if<eDomainInfo::floatProperties>(&source);
  auto* tf = std::get_if<eDomainInfo::floatProperties>(&target);
  return sf && tf && sf->sizeInBytes == tf->sizeInBytes && tf->lower <= sf->lower && sf->upper <= tf->upper;
}

bool isConversionNeeded_inline(const eTypeExpression* a, const eTypeExpression* b) {
  if (isInlineApplicationOfType(a, b) || isInlineApplicationOfType(b, a)) return true;
  auto x = tryGetInlinedTypeInfo(a);
  auto y = tryGetInlinedTypeInfo(b);
  return x && y && equalTypesOrBothStrings(x->element, y->element) && x->size != y->size;
}

bool isConversionNotNeeded_ifSameObjectTypes(const eTypeExpression* a, const eTypeExpression* b) {
  auto* x = a->as<T::objectType>();
  auto* y = b->as<T::objectType>();
  return x && y && x->scope == y->scope && isEqual_eTypeExpression_list(x->arguments, y->arguments);
}

bool isNotConversionNeeded_kind(typeKind source, typeKind target) {
  if (target == K::stringKind && source == K::symbolKind) return true;
  constexpr typeKind valueKinds[] = {K::charKind,       K::integerKind, K::unsignedKind, K::integer64Kind,
                                     K::unsigned64Kind, K::realKind,    K::real32Kind};
  if (target == K::pointerKind && !among(valueKinds, source)) return true;
  constexpr typeKind checkedKinds[] = {K::integerKind,        K::unsignedKind,       K::integerNativeKind,
                                       K::unsignedNativeKind, K::integer64Kind,      K::unsigned64Kind,
                                       K::realKind,           K::real32Kind,         K::objectKind};
  return source == target && !among(checkedKinds, source);
}

bool isConversionNeeded(eTreeContext& ctx, const eTypeExpression* source, const eTypeExpression* target) {
  if (eTree::equalValues(source, target)) return false;
  auto s = tryGetNumericTypeProperties(source);
  auto t = tryGetNumericTypeProperties(target);
  if (s && t && isConversionNotNeeded_numericProperties(s->unification, *s->properties, *t->properties)) return false;
  if (isConversionNeeded_inline(source, target)) return true;
  if (isConversionNotNeeded_ifSameObjectTypes(source, target)) return false;
  return !isNotConversionNeeded_kind(_getTypeKind(ctx, source), _getTypeKind(ctx, target));
}

const eTypeExpression* isBoxChild(eTreeContext& ctx, const eTypeExpression* a, const eTypeExpression* b) {
  auto* box = b->as<T::boxType>();
  if (!box || a->kind == T::Kind::boxType) return nullptr;
  const eTypeExpression* inner = eTools::getEffectiveType(ctx, box->type);
  return isNumericType_withBoxing(ctx, inner) ? inner : nullptr;
}

bool needsBoxConv(eTreeContext& ctx, const eTypeExpression* a, const eTypeExpression* b) {
  return isBoxChild(ctx, a, b) || isBoxChild(ctx, b, a) || isConversionNeeded(ctx, a, b);
}

}  // namespace zrk::compiler::eTypeTools
