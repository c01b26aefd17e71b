// What the type toolbox's files share inside: the bound of a meta-variable,
// the domain information of a declaration, the name of a named type, the
// depth at which a look-up that follows domain names gives up, and the
// look-through that follows wrappers and names up to that depth.
#pragma once

#include "compiler/eTree/ClauseInfo/eTermReferenceInfo.h"
#include "compiler/eTree/DeclInfo/eDomainInfo.h"
#include "compiler/eTree/TypeInfo/eTypeMetaVariableInfo.h"
#include "compiler/eTree/TypeInfo/eTypeNameInfo.h"
#include "compiler/eTree/eTree.h"
#include "compiler/eTree/runTimeErrors.h"

namespace zrk::compiler::eTypeTools::support {

using T = eTypeExpression;

// Declared domains may name each other in a circle until semantic analysis
// reports it; a look-up that follows names gives up after this many.
inline constexpr int maximalNameDepth = 64;

// What a look-through follows besides bound meta-variables (always):
// formal names, boxes, type-library types, declared domain names (to their
// native type) and type applications (by their name, as a domain name).
struct wrappers {
  bool formalNames = true;
  bool boxes = false;
  bool typeLibraries = false;
  bool names = false;
  bool applications = false;
};

// The type behind bound meta-variables and the wrappers `through` asks
// for: the first type that is none of them, an unbound meta-variable or an
// undeclared name. Null once maximalNameDepth names have been followed;
// without `names` it never fails.
const eTypeExpression* lookThrough(const eTypeExpression* type, wrappers through);

// The type a meta-variable is bound to; null when unbound or no
// meta-variable.
inline const eTypeExpression* boundType(const eTypeExpression* type) {
  auto* meta = type->as<T::typeMetaVariable>();
  return meta ? meta->info->_tryGetType() : nullptr;
}

// The domain information of a domain declaration; null for any other
// member (and for null).
inline eDomainInfo* domainOf(const eMemberDeclaration* declaration) {
  auto* domain = declaration ? declaration->as<eMemberDeclaration::domain>() : nullptr;
  return domain ? domain->info : nullptr;
}

// The domain a name is declared as; null while undeclared.
inline eDomainInfo* domainOf(const eTypeName* name) {
  return name->info->isDeclared() ? name->info->domainInfo() : nullptr;
}

// The name of a typeName or typeApplication; null for other types.
inline const eTypeName* nameOf(const eTypeExpression* type) {
  if (auto* name = type->as<T::typeName>()) return name->name;
  if (auto* application = type->as<T::typeApplication>()) return application->name;
  return nullptr;
}

// Sizes never wrap: a sum or product past 4294967295 raises the run time's
// integral overflow.
inline uint32_t sizeSum(uint32_t a, uint32_t b) {
  uint32_t sum;
  if (__builtin_add_overflow(a, b, &sum)) runTimeErrors::raiseIntegralOverflow();
  return sum;
}
inline uint32_t sizeProduct(uint32_t a, uint32_t b) {
  uint32_t product;
  if (__builtin_mul_overflow(a, b, &product)) runTimeErrors::raiseIntegralOverflow();
  return product;
}

// The literal of a constant term, through term references; null for any
// other term. Named constants answer once the tree's constant values
// exist.
inline const eLiteral* constantLiteralOf(const eTerm* term) {
  while (auto* reference = term->as<eTerm::termReference>()) term = reference->info->term();
  auto* constant = term->as<eTerm::constant>();
  return constant ? constant->literal : nullptr;
}

}  // namespace zrk::compiler::eTypeTools::support
