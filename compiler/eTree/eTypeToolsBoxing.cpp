#include "compiler/eTree/eTypeToolsBoxing.h"

#include "compiler/compiler/compilerState.h"
#include "compiler/eTree/DeclInfo/eDomainInfo.h"
#include "compiler/eTree/TypeInfo/eTypeMetaVariableInfo.h"
#include "compiler/eTree/TypeInfo/eTypeNameInfo.h"
#include "compiler/eTree/TypeInfo/numericTypeInfo.h"

namespace zrk::compiler::eTypeTools {
namespace {

using T = eTypeExpression;

// Declared domains may name each other in a circle until semantic analysis
// reports it; the look-up gives up after this many names.
constexpr int maximalNameDepth = 64;

// The type behind formal names, bound meta-variables and declared type
// names (each name counts into depth); null at an unbound meta-variable,
// an undeclared name or past the depth limit.
const eTypeExpression* behindNames(const eTypeExpression* type, int& depth) {
  for (;;) {
    switch (type->kind) {
      case T::Kind::formallyNamedType:
        type = type->as<T::formallyNamedType>()->type;
        break;
      case T::Kind::typeMetaVariable:
        type = type->as<T::typeMetaVariable>()->info->_tryGetType();
        if (!type) return nullptr;
        break;
      case T::Kind::typeName: {
        eTypeNameInfo* name = type->as<T::typeName>()->name->info;
        if (!name->isDeclared() || ++depth > maximalNameDepth) return nullptr;
        type = name->domainInfo()->type();
        break;
      }
      default:
        return type;
    }
  }
}

// Succeeds when the type is an integral type of more than 32 bits or a
// floating-point type of more than 4 bytes.
bool isWide(const eTypeExpression* type, int depth) {
  type = behindNames(type, depth);
  if (!type) return false;
  switch (type->kind) {
    case T::Kind::integralType: {
      auto* integral = type->as<T::integralType>();
      if (auto* size = integral->size->as<eTerm::constant>())
        if (auto* bits = size->literal->as<eLiteral::integral>()) return bits->value.value > 32;
      if (!integral->base) return false;
      eTypeNameInfo* base = (*integral->base)->info;
      return base->isDeclared() && isWide(base->domainInfo()->type(), depth + 1);
    }
    case T::Kind::floatType:
      return type->as<T::floatType>()->info->sizeInBytes() > 4;
    case T::Kind::builtInType: {
      const eTypeAttributes* a = type->as<T::builtInType>()->attributes;
      using K = basicTypes::unifyOperationKind;
      bool numeric = a->unification == K::unifyAs_Signed || a->unification == K::unifyAs_Unsigned ||
                     a->unification == K::unifyAs_Real;
      return numeric && a->sizeInMemory > 4;
    }
    default:
      return false;
  }
}

// Succeeds when the type is a floating-point type of exactly 4 bytes.
bool isFloat4(const eTypeExpression* type) {
  int depth = 0;
  type = behindNames(type, depth);
  if (!type) return false;
  if (auto* floating = type->as<T::floatType>()) return floating->info->sizeInBytes() == 4;
  if (auto* builtIn = type->as<T::builtInType>())
    return builtIn->attributes->unification == basicTypes::unifyOperationKind::unifyAs_Real &&
           builtIn->attributes->sizeInMemory == 4;
  return false;
}

}  // namespace

bool isFloat4Type(const eTypeExpression* type) { return isFloat4(type); }

bool isNumericType_withBoxing(eTreeContext& ctx, const eTypeExpression* type) {
  return ctx.state().isTargetMachine_X86() && isWide(type, 0);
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
