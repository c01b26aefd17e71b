#include "compiler/eTree/TypeTools/typeKinds.h"

#include <string>

#include "compiler/compiler/compilerState.h"
#include "compiler/eTree/Builtin/embeddedScopesBuilder.h"
#include "compiler/eTree/TypeInfo/numericTypeInfo.h"
#include "compiler/eTree/TypeTools/inlineTypes.h"
#include "compiler/eTree/TypeTools/typeToolsSupport.h"
#include "compiler/eTree/effectiveTypes.h"

namespace zrk::compiler::eTypeTools {

using namespace support;
using K = typeKind;
using U = basicTypes::unifyOperationKind;

namespace {

// The basic-type table, in the order a declaration is tried.
struct basicRow {
  const eMemberDeclaration* (embeddedScopesBuilder::*declaration)() const;
  typeKind kind;
};
const basicRow basicTypes[] = {
    {&embeddedScopesBuilder::stringDeclaration, K::stringKind},
    {&embeddedScopesBuilder::string8Declaration, K::string8Kind},
    {&embeddedScopesBuilder::symbolDeclaration, K::symbolKind},
    {&embeddedScopesBuilder::characterDeclaration, K::charKind},
    {&embeddedScopesBuilder::integerDeclaration, K::integerKind},
    {&embeddedScopesBuilder::unsignedDeclaration, K::unsignedKind},
    {&embeddedScopesBuilder::integerUnsignedLiteralDeclaration, K::integerUnsignedKind},
    {&embeddedScopesBuilder::realDeclaration, K::realKind},
    {&embeddedScopesBuilder::real32Declaration, K::real32Kind},
    {&embeddedScopesBuilder::binaryDeclaration, K::binaryKind},
    {&embeddedScopesBuilder::binaryNonAtomicDeclaration, K::binaryNonAtomicKind},
    {&embeddedScopesBuilder::pointerDeclaration, K::pointerKind},
    {&embeddedScopesBuilder::handleDeclaration, K::handleKind},
    {&embeddedScopesBuilder::integer64Declaration, K::integer64Kind},
    {&embeddedScopesBuilder::unsigned64Declaration, K::unsigned64Kind},
    {&embeddedScopesBuilder::integerUnsigned64LiteralDeclaration, K::integerUnsigned64Kind},
    {&embeddedScopesBuilder::integerNativeDeclaration, K::integerNativeKind},
    {&embeddedScopesBuilder::unsignedNativeDeclaration, K::unsignedNativeKind},
};

// The immediate supertypes of a kind; a row's target condition limits it
// to one machine.
enum class on : uint8_t { both, x86, x64 };
struct superRow {
  typeKind sub;
  typeKind super;
  on target;
};
const superRow supertypes[] = {
    {K::integerUnsignedKind, K::integerKind, on::both},
    {K::integerUnsignedKind, K::unsignedKind, on::both},
    {K::integerUnsignedKind, K::integerNativeKind, on::both},
    {K::integerUnsignedKind, K::unsignedNativeKind, on::both},
    {K::integerUnsignedKind, K::integer64Kind, on::both},
    {K::integerUnsignedKind, K::unsigned64Kind, on::both},
    {K::integerUnsignedKind, K::real32Kind, on::both},
    {K::integerUnsignedKind, K::realKind, on::both},
    {K::integerKind, K::integerNativeKind, on::both},
    {K::integerKind, K::integer64Kind, on::both},
    {K::integerKind, K::real32Kind, on::both},
    {K::integerKind, K::realKind, on::both},
    {K::integerNativeKind, K::realKind, on::both},
    {K::integerNativeKind, K::integerKind, on::x86},
    {K::integerNativeKind, K::integer64Kind, on::both},
    {K::unsignedKind, K::unsignedNativeKind, on::both},
    {K::unsignedKind, K::unsigned64Kind, on::both},
    {K::unsignedKind, K::real32Kind, on::both},
    {K::unsignedKind, K::realKind, on::both},
    {K::unsignedNativeKind, K::realKind, on::both},
    {K::unsignedNativeKind, K::unsignedKind, on::x86},
    {K::unsignedNativeKind, K::unsigned64Kind, on::both},
    {K::symbolKind, K::stringKind, on::both},
    {K::integer64Kind, K::realKind, on::both},
    {K::integer64Kind, K::integerNativeKind, on::x64},
    {K::unsigned64Kind, K::realKind, on::both},
    {K::unsigned64Kind, K::unsignedNativeKind, on::x64},
    {K::real32Kind, K::realKind, on::both},
    {K::integerUnsigned64Kind, K::integer64Kind, on::both},
    {K::integerUnsigned64Kind, K::unsigned64Kind, on::both},
};

bool holdsOn(eTreeContext& ctx, on target) {
  switch (target) {
    case on::x86:
      return ctx.state().isTargetMachine_X86();
    case on::x64:
      return ctx.state().isTargetMachine_X64();
    case on::both:
      break;
  }
  return true;
}

// The texts of the internal error of a kind that is no number.
std::u16string unificationText(U unification) {
  static constexpr std::u16string_view names[] = {u"unifyAs_String",   u"unifyAs_String8", u"unifyAs_Binary",
                                                  u"unifyAs_Unsigned", u"unifyAs_Signed",  u"unifyAs_Real"};
  return std::u16string(names[static_cast<int>(unification) - 1]);
}
std::u16string propertiesText(const eDomainInfo::numericProperties& properties) {
  return std::holds_alternative<eDomainInfo::integralProperties>(properties) ? u"integralProperties"
                                                                              : u"floatProperties";
}

}  // namespace

typeKind _getFloatTypeKind_bySize(uint32_t size) { return size == 8 ? K::realKind : K::real32Kind; }

typeKind _getTypeKind_unifyKindAndProperties(eTreeContext& ctx, U unification,
                                             const eDomainInfo::numericProperties& properties) {
  auto* integral = std::get_if<eDomainInfo::integralProperties>(&properties);
  auto* floating = std::get_if<eDomainInfo::floatProperties>(&properties);
  if (integral && unification == U::unifyAs_Unsigned)
    return integral->bitSize <= 32 ? K::unsignedKind : K::unsigned64Kind;
  if (integral && unification == U::unifyAs_Signed)
    return integral->bitSize <= 32 ? K::integerKind : K::integer64Kind;
  if (floating && unification == U::unifyAs_Real) return _getFloatTypeKind_bySize(floating->sizeInBytes);
  ctx.internalErrorAtProgramTree(u"Unexpected kind % or properties %",
                                 {unificationText(unification), propertiesText(properties)});
}

std::optional<typeKind> _tryGetBasicTypeKind_typeNameInfo(eTreeContext& ctx, const eTypeNameInfo& name) {
  eDomainInfo* domain = domainOf(name._tryGetDeclaration());
  if (!domain) return std::nullopt;
  const embeddedScopesBuilder& builtIn = embeddedScopesBuilder::of(ctx);
  for (const basicRow& row : basicTypes)
    if (domainOf((builtIn.*row.declaration)()) == domain) return row.kind;
  if (domainOf(builtIn.symbolStringDeclaration()) == domain) return K::symbolKind;
  return std::nullopt;
}

const eMemberDeclaration* _tryGetBasicType(eTreeContext& ctx, typeKind kind) {
  for (const basicRow& row : basicTypes)
    if (row.kind == kind) return (embeddedScopesBuilder::of(ctx).*row.declaration)();
  return nullptr;
}

std::optional<typeKind> _isBasicType(eTreeContext& ctx, const eTypeExpression* type) {
  for (;;) {
    if (auto* named = type->as<T::formallyNamedType>())
      type = named->type;
    else if (auto* box = type->as<T::boxType>())
      type = box->type;
    else if (auto* name = type->as<T::typeName>())
      return _tryGetBasicTypeKind_typeNameInfo(ctx, *name->name->info);
    else
      return std::nullopt;
  }
}

namespace {

typeKind kindOf(eTreeContext& ctx, const eTypeExpression* type, int depth);

typeKind kindOfName(eTreeContext& ctx, const eTypeNameInfo& name, int depth) {
  if (auto basic = _tryGetBasicTypeKind_typeNameInfo(ctx, name)) return *basic;
  eDomainInfo* domain = name.domainInfo();
  if (auto* properties = domain->_tryGetNumericProperties())
    return _getTypeKind_unifyKindAndProperties(ctx, domain->unifyOperationKind(), *properties);
  if (domain->type()->kind == T::Kind::objectType) return K::objectKind;
  if (depth >= maximalNameDepth) return K::otherKind;
  return kindOf(ctx, eTools::unfoldSynonymType(ctx, domain->type()), depth + 1);
}

typeKind kindOf(eTreeContext& ctx, const eTypeExpression* type, int depth) {
  for (;;) {
    switch (type->kind) {
      case T::Kind::typeName: {
        eTypeNameInfo& name = *type->as<T::typeName>()->name->info;
        return name.isDeclared() ? kindOfName(ctx, name, depth) : K::otherKind;
      }
      case T::Kind::boxType:
        type = type->as<T::boxType>()->type;
        break;
      case T::Kind::floatType:
        return _getFloatTypeKind_bySize(type->as<T::floatType>()->info->sizeInBytes());
      case T::Kind::typeApplication: {
        auto inlined = tryGetInlinedTypeInfo(type);
        if (!inlined) return K::otherKind;
        type = inlined->element;
        break;
      }
      case T::Kind::objectType:
        return K::objectKind;
      case T::Kind::typeMetaVariable:
        type = boundType(type);
        if (!type) return K::otherKind;
        break;
      default:
        return K::otherKind;
    }
  }
}

}  // namespace

typeKind _getTypeKind_typeNameInfo(eTreeContext& ctx, const eTypeNameInfo& name) { return kindOfName(ctx, name, 0); }

typeKind _getTypeKind(eTreeContext& ctx, const eTypeExpression* type) { return kindOf(ctx, type, 0); }

void subtype_table(eTreeContext& ctx, typeKind sub, const std::function<void(typeKind)>& produce) {
  for (const superRow& row : supertypes)
    if (row.sub == sub && holdsOn(ctx, row.target)) produce(row.super);
}

bool isSubtype_kind(eTreeContext& ctx, typeKind sub, typeKind super) {
  if (sub == super) return true;
  for (const superRow& row : supertypes)
    if (row.sub == sub && row.super == super && holdsOn(ctx, row.target)) return true;
  return false;
}

bool isIntegerUnsignedLiteral_superKind(typeKind kind) {
  switch (kind) {
    case K::integerUnsignedKind:
    case K::integerKind:
    case K::unsignedKind:
    case K::integerNativeKind:
    case K::unsignedNativeKind:
    case K::integerUnsigned64Kind:
    case K::integer64Kind:
    case K::unsigned64Kind:
    case K::realKind:
    case K::real32Kind:
      return true;
    default:
      return false;
  }
}

bool isIntegerUnsigned64Literal_superKind(eTreeContext& ctx, typeKind kind) {
  switch (kind) {
    case K::integerUnsigned64Kind:
    case K::integer64Kind:
    case K::unsigned64Kind:
    case K::realKind:
      return true;
    case K::integerNativeKind:
    case K::unsignedNativeKind:
      return ctx.state().isTargetMachine_X64();
    default:
      return false;
  }
}

bool isSymbolStringLiteral_superKind(typeKind kind) { return kind == K::stringKind || kind == K::symbolKind; }

}  // namespace zrk::compiler::eTypeTools
