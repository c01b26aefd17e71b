#include "compiler/eTree/TypeTools/platformDependence.h"

#include "compiler/eTree/TypeInfo/numericTypeInfo.h"
#include "compiler/eTree/TypeTools/typeClassification.h"
#include "compiler/eTree/TypeTools/typeToolsSupport.h"
#include "compiler/eTree/eTypeExpressionList.h"
#include "compiler/eTree/typeEquality.h"

namespace zrk::compiler::eTypeTools {

using namespace support;

namespace {

bool platformDependent(const eTypeExpression* type, int depth);

bool platformDependentName(const eTypeName* name, int depth) {
  eDomainInfo* domain = domainOf(name);
  return domain && depth < maximalNameDepth &&
         platformDependent(domain->_getInfoOfBaseDomain()->type(), depth + 1);
}

bool platformDependentIntegral(const eIntegralTypeInfo& info, std::optional<const eTypeName*> base,
                               const eTerm* sizeTerm, int depth) {
  if (info.isPlatformDependent()) return true;
  return base && sizeTerm->kind == eTerm::Kind::noTerm && platformDependentName(*base, depth);
}

bool platformDependent(const eTypeExpression* type, int depth) {
  type = lookThrough(type, {.boxes = true});
  switch (type->kind) {
    case T::Kind::typeName:
      return platformDependentName(type->as<T::typeName>()->name, depth);
    case T::Kind::typeApplication:
    case T::Kind::arrowType:
    case T::Kind::compoundType:
    case T::Kind::typeLibType:
    case T::Kind::objectType:
      return true;
    case T::Kind::integralType: {
      auto* integral = type->as<T::integralType>();
      return platformDependentIntegral(*integral->info, integral->base, integral->size, depth);
    }
    case T::Kind::builtInType:
      return isPlatformDependentType_byKind(type->as<T::builtInType>()->attributes->kind);
    default:
      return false;
  }
}

bool staticallyKnown(const eTypeExpression* type, int depth);

bool staticallyKnownList(List<const eTypeExpression*> types, int depth) {
  for (const eTypeExpression* type : types)
    if (!staticallyKnown(type, depth)) return false;
  return true;
}

bool staticallyKnownName(const eTypeName* name, int depth) {
  eDomainInfo* domain = domainOf(name);
  if (!domain) return false;
  eDomainInfo* base = domain->_getInfoOfBaseDomain();
  if (base->arity() <= 0) return true;
  const eTypeExpression* type = base->_getMayBeNormalizedType();
  return type->kind == T::Kind::objectType || (depth < maximalNameDepth && staticallyKnown(type, depth + 1));
}

bool staticallyKnown(const eTypeExpression* type, int depth) {
  for (;;) {
    type = lookThrough(type, {.boxes = true, .typeLibraries = true});
    switch (type->kind) {
      case T::Kind::typeName:
        return staticallyKnownName(type->as<T::typeName>()->name, depth);
      case T::Kind::typeApplication: {
        auto* application = type->as<T::typeApplication>();
        return staticallyKnownName(application->name, depth) && staticallyKnownList(application->arguments, depth);
      }
      case T::Kind::arrowType: {
        auto* arrow = type->as<T::arrowType>();
        auto arguments = arrow->arguments->_tryGetList();
        if (!arguments || !staticallyKnownList(*arguments, depth)) return false;
        type = arrow->result;
        break;
      }
      case T::Kind::integralType:
      case T::Kind::floatType:
      case T::Kind::compoundType:
      case T::Kind::builtInType:
        return true;
      case T::Kind::objectType:
        return staticallyKnownList(type->as<T::objectType>()->arguments, depth);
      default:
        return false;
    }
  }
}

bool isAddressKind(const eTypeExpression* type) {
  return is_StringType(type) || is_String8Type(type) || is_SymbolType(type) || is_PointerType(type) ||
         is_FactDbType(type) || is_BinaryType(type) || (is_CompoundType(type) && !is_EnumericType(type)) ||
         is_ArrowType(type) || is_EllipsisType(type) || is_UniversalType(type);
}

bool isStructuralAddress(const eTypeExpression* type) {
  return type->kind == T::Kind::objectType || type->kind == T::Kind::typeApplication ||
         type->kind == T::Kind::typeLibType;
}

}  // namespace

bool isPlatformDependentType(const eTypeExpression* type) { return platformDependent(type, 0); }
bool isPlatformDependentTypeName(const eTypeName* name) { return platformDependentName(name, 0); }
bool isPlatformDependentIntegralType(const eIntegralTypeInfo& info, std::optional<const eTypeName*> base,
                                     const eTerm* sizeTerm) {
  return platformDependentIntegral(info, base, sizeTerm, 0);
}

bool isPlatformDependentType_byKind(eTree::typeKind kind) {
  using K = eTree::typeKind;
  return kind != K::characterType && kind != K::signedIntegralType && kind != K::unsignedIntegralType &&
         kind != K::floatType;
}

bool isStaticallyKnownType(const eTypeExpression* type) { return staticallyKnown(type, 0); }
bool isStaticallyKnownType_typeName(const eTypeName* name) { return staticallyKnownName(name, 0); }
bool isStaticallyKnownType_list(List<const eTypeExpression*> types) { return staticallyKnownList(types, 0); }

bool isPlatformDependentKnownType(const eTypeExpression* type) {
  return isStaticallyKnownType(type) && isPlatformDependentType(type);
}

bool isPotentiallyDangerousUncheckedConversion(const eTypeExpression* source, const eTypeExpression* target) {
  return isPlatformDependentKnownType(source) != isPlatformDependentKnownType(target);
}

bool isAddressType(const eTypeExpression* type) {
  // The kind is asked at every domain name on the way (the kind queries
  // look through formal names and meta-variables themselves).
  for (int depth = 0; depth <= maximalNameDepth; ++depth) {
    if (isAddressKind(type)) return true;
    type = lookThrough(type, {});
    auto* name = type->as<T::typeName>();
    if (!name) return isStructuralAddress(type);
    // An enumeration's values are numbers: its name must not answer for
    // its bare compound type, which no longer knows it.
    if (is_EnumericType(type)) return false;
    type = _tryGetType_eTypeName(name->name);
    if (!type) return false;
  }
  return false;
}

}  // namespace zrk::compiler::eTypeTools
