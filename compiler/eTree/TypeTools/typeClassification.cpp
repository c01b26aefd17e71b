#include "compiler/eTree/TypeTools/typeClassification.h"

#include "compiler/eTree/Builtin/embeddedScopesBuilder.h"
#include "compiler/eTree/TypeInfo/eArrowTypeInfo.h"
#include "compiler/eTree/TypeInfo/numericTypeInfo.h"
#include "compiler/eTree/TypeTools/inlineTypes.h"
#include "compiler/eTree/TypeTools/rangesAndUnions.h"
#include "compiler/eTree/TypeTools/typeToolsSupport.h"
#include "compiler/eTree/eCompilationUnitPlaceholder.h"
#include "compiler/eTree/effectiveTypes.h"
#include "compiler/eTree/messageTexts.h"
#include "compiler/eTree/sourceCursors.h"
#include "compiler/eTree/typeEquality.h"

namespace zrk::compiler::eTypeTools {

using namespace support;

const eTypeExpression* _internal_GetNativeType_Domain(eDomainInfo* base, const eTypeExpression* declared) {
  if (auto* normalized = base->_tryGetNormalizedType()) return normalized;
  if (auto* ofKind = base->_tryGetBaseType()) return ofKind;
  return declared;
}

const eTypeExpression* _getNativeType_domainInfo(eDomainInfo* domain) {
  return _internal_GetNativeType_Domain(domain->_getInfoOfBaseDomain(), domain->type());
}

const eTypeExpression* _tryGetType_eTypeName(const eTypeName* name) {
  eDomainInfo* domain = domainOf(name);
  return domain ? _getNativeType_domainInfo(domain) : nullptr;
}

eDomainInfo* _tryGetTypeBaseDomainInfo(const eTypeExpression* type) {
  eDomainInfo* domain = domainOf(eTools::_tryGetMemberDeclaration_eTypeExpression(type));
  return domain ? domain->_getInfoOfBaseDomain() : nullptr;
}

eDomainInfo* _getTypeBaseDomainInfo(eTreeContext& ctx, const eTypeExpression* type) {
  if (eDomainInfo* base = _tryGetTypeBaseDomainInfo(type)) return base;
  ctx.internalError(eTools::getCursor_eTypeExpression(type).where, u"No domain declaration for type '%s'",
                    {eTools::typeExpression2Message(type)});
}

bool is_EllipsisType(const eTypeExpression* type) {
  eDomainInfo* base = _tryGetTypeBaseDomainInfo(type);
  return base && base->originalName() == u"...";
}

const eTypeExpression* _tryGetOriginalBoxedType(const eTypeExpression* type) {
  type = lookThrough(type, {.names = true});
  auto* box = type ? type->as<T::boxType>() : nullptr;
  return box ? box->type : nullptr;
}

bool is_BoxedType(const eTypeExpression* type) { return _tryGetOriginalBoxedType(type) != nullptr; }

std::optional<numericTypeProperties> tryGetNumericTypeProperties(const eTypeExpression* type) {
  eDomainInfo* base = _tryGetTypeBaseDomainInfo(type);
  if (!base) return std::nullopt;
  const eDomainInfo::numericProperties* properties = base->_tryGetNumericProperties();
  if (!properties) return std::nullopt;
  return numericTypeProperties{properties, base->unifyOperationKind()};
}

numericTypeProperties getNumericTypeProperties(eTreeContext& ctx, const eTypeExpression* type) {
  if (auto properties = tryGetNumericTypeProperties(type)) return *properties;
  ctx.internalError(eTools::getCursor_eTypeExpression(type).where, u"Numeric type expected: %s",
                    {eTools::typeExpression2Message(type)});
}

bool is_NumericType(const eTypeExpression* type) { return tryGetNumericTypeProperties(type).has_value(); }

std::optional<List<const eMemberDeclaration*>> _tryGetCompoundTypeFunctors(const eTypeExpression* type) {
  type = lookThrough(type, {.boxes = true, .typeLibraries = true, .names = true, .applications = true});
  auto* compound = type ? type->as<T::compoundType>() : nullptr;
  if (!compound || _tryGetUnionDomainInfo_byDummyFunctorList(compound->functors)) return std::nullopt;
  return compound->functors;
}

bool is_CompoundType(const eTypeExpression* type) { return _tryGetCompoundTypeFunctors(type).has_value(); }

std::optional<uint32_t> _tryGetFloatTypeSizeInBytes(const eTypeExpression* type) {
  type = lookThrough(type, {.names = true});
  auto* real = type ? type->as<T::floatType>() : nullptr;
  if (!real) return std::nullopt;
  return real->info->sizeInBytes();
}

bool is_FloatingPointType(const eTypeExpression* type) { return _tryGetFloatTypeSizeInBytes(type).has_value(); }

bool is_IntegralType(const eTypeExpression* type) {
  type = lookThrough(type, {.names = true});
  if (!type) return false;
  if (type->kind == T::Kind::integralType) return true;
  auto properties = tryGetNumericTypeProperties(type);
  return properties && properties->isIntegral();
}

bool is_EnumericType(const eTypeExpression* type) {
  eDomainInfo* base = _tryGetTypeBaseDomainInfo(type);
  return base && base->isEnumeric();
}

bool isBuiltinTypeOfKind(const eTypeExpression* type, eTree::typeKind kind) {
  auto* attributes = _tryGet_eTypeAttributes(type);
  return attributes && _getRuntimeTypeKind_eTypeAttributes(attributes) == kind;
}
bool is_SymbolType(const eTypeExpression* type) { return isBuiltinTypeOfKind(type, eTree::typeKind::symbolType); }
bool is_String8Type(const eTypeExpression* type) { return isBuiltinTypeOfKind(type, eTree::typeKind::string8Type); }
bool is_CharType(const eTypeExpression* type) { return isBuiltinTypeOfKind(type, eTree::typeKind::characterType); }
bool is_BinaryType(const eTypeExpression* type) { return isBuiltinTypeOfKind(type, eTree::typeKind::binaryType); }
bool is_PointerType(const eTypeExpression* type) { return isBuiltinTypeOfKind(type, eTree::typeKind::pointerType); }
bool is_HandleType(const eTypeExpression* type) { return isBuiltinTypeOfKind(type, eTree::typeKind::handleType); }
bool is_UniversalType(const eTypeExpression* type) { return isBuiltinTypeOfKind(type, eTree::typeKind::anyType); }
bool is_FactDbType(const eTypeExpression* type) { return isBuiltinTypeOfKind(type, eTree::typeKind::factDbType); }

const eScope* _tryGetScope_eTypeExpression(eTreeContext& ctx, const eTypeExpression* type) {
  for (int depth = 0; depth <= maximalNameDepth; ++depth) {
    if (auto* object = eTools::unfoldSynonymType(ctx, type)->as<T::objectType>()) return object->scope;
    if (auto* bound = boundType(type))
      type = bound;
    else if (auto* box = type->as<T::boxType>())
      type = box->type;
    else
      return nullptr;
  }
  return nullptr;
}

const eScope* _tryGetInterface_eTypeExpression(eTreeContext& ctx, const eTypeExpression* type) {
  const eScope* scope = _tryGetScope_eTypeExpression(ctx, type);
  return scope && scope->isInterface ? scope : nullptr;
}

bool is_ArrowType(const eTypeExpression* type) {
  for (int depth = 0; depth <= maximalNameDepth; ++depth) {
    if (type->kind == T::Kind::arrowType) return true;
    if (type->kind == T::Kind::typeMetaVariable) {
      type = boundType(type);
      if (!type) return false;
      continue;
    }
    eDomainInfo* base = _tryGetTypeBaseDomainInfo(type);
    if (!base) return false;
    const eTypeExpression* next = base->_getMayBeNormalizedType();
    if (isEqual_eTypeExpression(next, type)) return false;
    type = next;
  }
  return false;
}

bool isBoxRealOrRealType(const eTypeExpression* type) {
  // A name leads to its domain's declared type, not its native type.
  for (int depth = 0; depth <= maximalNameDepth; ++depth) {
    type = lookThrough(type, {.boxes = true});
    auto* name = type->as<T::typeName>();
    if (!name) return type->kind == T::Kind::floatType;
    // Names met here are resolved: reading an undeclared one raises.
    type = name->name->info->domainInfo()->type();
  }
  return false;
}

bool is_ListTypeName(const eTypeName* name) {
  eDomainInfo* domain = domainOf(name->info->_tryGetDeclaration());
  return domain && domain->_getInfoOfBaseDomain()->originalName() == u"*";
}

bool isNamedType(const eTypeExpression* type, const eMemberDeclaration* declaration) {
  while (auto* box = type->as<T::boxType>()) type = box->type;
  auto* name = type->as<T::typeName>();
  if (!name) return false;
  const eMemberDeclaration* own = name->name->info->_tryGetDeclaration();
  return own && own->as<eMemberDeclaration::domain>()->info == domainOf(declaration);
}

bool is_IntegerUnsignedLiteral(eTreeContext& ctx, const eTypeExpression* type) {
  return isNamedType(type, embeddedScopesBuilder::of(ctx).integerUnsignedLiteralDeclaration());
}
bool is_IntegerUnsigned64Literal(eTreeContext& ctx, const eTypeExpression* type) {
  return isNamedType(type, embeddedScopesBuilder::of(ctx).integerUnsigned64LiteralDeclaration());
}
bool is_SymbolStringLiteral(eTreeContext& ctx, const eTypeExpression* type) {
  return isNamedType(type, embeddedScopesBuilder::of(ctx).symbolStringDeclaration());
}
bool is_AnyIntegerUnsignedLiteral(eTreeContext& ctx, const eTypeExpression* type) {
  return is_IntegerUnsignedLiteral(ctx, type) || is_IntegerUnsigned64Literal(ctx, type);
}

bool is_TypeRepresentedByValue_TypeAttributes(const eTypeAttributes* attributes) {
  switch (_getRuntimeTypeKind_eTypeAttributes(attributes)) {
    case eTree::typeKind::characterType:
    case eTree::typeKind::pointerType:
    case eTree::typeKind::handleType:
      return true;
    default:
      return false;
  }
}

namespace {

bool representedByValue(const eTypeExpression* type, int depth);

bool domainRepresentedByValue(eDomainInfo* domain, int depth) {
  if (domain->_getInfoOfBaseDomain()->isEnumeric()) return true;
  return depth < maximalNameDepth && representedByValue(_getNativeType_domainInfo(domain), depth + 1);
}

bool representedByValue(const eTypeExpression* type, int depth) {
  type = lookThrough(type, {});
  switch (type->kind) {
    case T::Kind::typeName: {
      eDomainInfo* domain = domainOf(type->as<T::typeName>()->name);
      return domain && domainRepresentedByValue(domain, depth);
    }
    case T::Kind::typeApplication: {
      auto* application = type->as<T::typeApplication>();
      return application->arguments.size() == 1 && _tryGetInlinedTypeSize_eTypeName(application->name);
    }
    case T::Kind::arrowType:
      return type->as<T::arrowType>()->info->_getCallingConvention() != CallingConvention::cc_zarnik;
    case T::Kind::integralType:
    case T::Kind::floatType:
    case T::Kind::objectType:
      return true;
    case T::Kind::builtInType:
      return is_TypeRepresentedByValue_TypeAttributes(type->as<T::builtInType>()->attributes);
    default:
      return false;
  }
}

}  // namespace

bool is_TypeRepresentedByValue(const eTypeExpression* type) { return representedByValue(type, 0); }

bool is_TypeRepresentedByValue_domainInfo(eDomainInfo* domain) { return domainRepresentedByValue(domain, 0); }

}  // namespace zrk::compiler::eTypeTools
