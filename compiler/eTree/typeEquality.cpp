#include "compiler/eTree/typeEquality.h"

#include "compiler/eTree/DeclInfo/eDomainInfo.h"
#include "compiler/eTree/TypeInfo/eArrowTypeInfo.h"
#include "compiler/eTree/TypeInfo/eTypeMetaVariableInfo.h"
#include "compiler/eTree/TypeInfo/eTypeNameInfo.h"
#include "compiler/eTree/TypeTools/typeClassification.h"
#include "compiler/eTree/TypeTools/typeToolsSupport.h"
#include "compiler/eTree/eTypeExpressionList.h"
#include "compiler/eTree/flowAndNameEquality.h"

namespace zrk::compiler {

namespace {

using T = eTypeExpression;
using eTypeTools::support::lookThrough;
using eTypeTools::support::maximalNameDepth;
using eTypeTools::support::nameOf;
using eTypeTools::support::wrappers;

constexpr wrappers formalNamesAndBoxes{.boxes = true};

// The arrow type behind a type, or behind a name when one is given:
// through formal names, boxes, bound meta-variables and domain names (to
// the declared type of the name's base domain).
const eTypeExpression* arrowTypeBehind(const eTypeExpression* type, const eTypeName* name) {
  for (int depth = 0; depth <= maximalNameDepth; ++depth) {
    if (!name) {
      type = lookThrough(type, formalNamesAndBoxes);
      if (type->kind == T::Kind::arrowType) return type;
      name = nameOf(type);
      if (!name) return nullptr;
    }
    eDomainInfo* domain = eTypeTools::support::domainOf(name->info->_tryGetDeclaration());
    if (!domain) return nullptr;
    type = domain->_getInfoOfBaseDomain()->type();
    name = nullptr;
  }
  return nullptr;
}

}  // namespace

namespace eTools {

const eMemberDeclaration* _tryGetMemberDeclaration_eTypeName(const eTypeName* name) {
  return name->info->_tryGetDeclaration();
}

const eMemberDeclaration* _tryGetMemberDeclaration_eTypeExpression(const eTypeExpression* type) {
  auto* name = nameOf(lookThrough(type, formalNamesAndBoxes));
  return name ? _tryGetMemberDeclaration_eTypeName(name) : nullptr;
}

}  // namespace eTools

namespace eTypeTools {

bool isEqual_eTypeExpression(const eTypeExpression* a, const eTypeExpression* b) {
  auto* declarationA = eTools::_tryGetMemberDeclaration_eTypeExpression(a);
  auto* declarationB = eTools::_tryGetMemberDeclaration_eTypeExpression(b);
  if (declarationA && declarationB) {
    auto* domainA = declarationA->as<eMemberDeclaration::domain>();
    auto* domainB = declarationB->as<eMemberDeclaration::domain>();
    if (domainA && domainB && domainA->info == domainB->info) {
      auto* applicationA = a->as<T::typeApplication>();
      auto* applicationB = b->as<T::typeApplication>();
      if (applicationA && applicationB)
        return isEqual_eTypeExpression_list(applicationA->arguments, applicationB->arguments);
      return true;
    }
  }
  return isEqual_eTypeExpression_internal(_deName_eTypeExpression(a), _deName_eTypeExpression(b));
}

bool isEqual_eTypeExpression_list(List<const eTypeExpression*> a, List<const eTypeExpression*> b) {
  auto i = a.begin(), j = b.begin();
  for (; i != a.end() && j != b.end(); ++i, ++j)
    if (!isEqual_eTypeExpression(_deName_eTypeExpression(*i), _deName_eTypeExpression(*j))) return false;
  return i == a.end() && j == b.end();
}

bool isEqual_eTypeExpression_internal(const eTypeExpression* a, const eTypeExpression* b) {
  if (auto* name = a->as<T::typeName>()) return isEqual_eTypeNameAndType(name->name, b);
  if (auto* name = b->as<T::typeName>()) return isEqual_eTypeNameAndType(name->name, a);
  if (a->kind != b->kind) return false;
  switch (a->kind) {
    case T::Kind::typeVariable:
      return eTools::isEqual_eTypeVariable(a->as<T::typeVariable>()->variable, b->as<T::typeVariable>()->variable);
    case T::Kind::typeMetaVariable: {
      auto* metaA = a->as<T::typeMetaVariable>();
      auto* metaB = b->as<T::typeMetaVariable>();
      return metaA->serial == metaB->serial && metaA->name == metaB->name;
    }
    case T::Kind::typeApplication: {
      auto* applicationA = a->as<T::typeApplication>();
      auto* applicationB = b->as<T::typeApplication>();
      return isEqual_eTypeName(applicationA->name, applicationB->name) &&
             isEqual_eTypeExpression_list(applicationA->arguments, applicationB->arguments);
    }
    case T::Kind::arrowType: {
      auto* arrowA = a->as<T::arrowType>();
      auto* arrowB = b->as<T::arrowType>();
      auto modeA = arrowA->info->_tryGetMode();
      auto modeB = arrowB->info->_tryGetMode();
      if (!modeA || !modeB || *modeA != *modeB) return false;
      auto conventionA = arrowA->info->_tryGetCallingConvention();
      auto conventionB = arrowB->info->_tryGetCallingConvention();
      if (!conventionA || !conventionB || *conventionA != *conventionB) return false;
      return isEqual_eTypeExpression_list(arrowA->arguments->list(), arrowB->arguments->list()) &&
             isEqual_eEllipsisType(arrowA->ellipsis, arrowB->ellipsis) &&
             isEqual_eTypeExpression(arrowA->result, arrowB->result) &&
             eTools::isEqual_eFlowPattern(arrowA->flows, arrowB->flows);
    }
    case T::Kind::builtInType: {
      auto* attributesA = a->as<T::builtInType>()->attributes;
      auto* attributesB = b->as<T::builtInType>()->attributes;
      return attributesA->kind == attributesB->kind && attributesA->sizeInMemory == attributesB->sizeInMemory;
    }
    case T::Kind::boxType:
      return isEqual_eTypeExpression_internal(a->as<T::boxType>()->type, b->as<T::boxType>()->type);
    case T::Kind::typeLibType:
      return isEqual_eTypeExpression_internal(a->as<T::typeLibType>()->type, b->as<T::typeLibType>()->type);
    case T::Kind::objectType: {
      auto* objectA = a->as<T::objectType>();
      auto* objectB = b->as<T::objectType>();
      return objectA->scope == objectB->scope && isEqual_eTypeExpression_list(objectA->arguments, objectB->arguments);
    }
    case T::Kind::noTypeExpression:
      return true;
    case T::Kind::formallyNamedType:
    case T::Kind::integralType:
    case T::Kind::floatType:
    case T::Kind::compoundType:
    case T::Kind::typeName:
      return false;
  }
  return false;
}

bool isEqual_eTypeNameAndType(const eTypeName* name, const eTypeExpression* type) {
  if (auto* other = type->as<T::typeName>()) return isEqual_eTypeName(name, other->name);
  if (!name->info->isDeclared()) return false;
  auto* synonym = name->info->domainInfo()->_tryGetSynonymType();
  return synonym && isEqual_eTypeExpression(synonym, type);
}

bool isEqual_eTypeName(const eTypeName* a, const eTypeName* b) {
  if (a->symbol != b->symbol) return false;
  if (a->info->isDeclared() && b->info->isDeclared()) return a->info->domainInfo() == b->info->domainInfo();
  auto* scopeA = a->scope->as<eScopeExprOpt::scope>();
  auto* scopeB = b->scope->as<eScopeExprOpt::scope>();
  if (!scopeA || !scopeB) return !scopeA && !scopeB;
  return eTools::isEqual_eScopeExpr_byName(scopeA->value, scopeB->value);
}

bool isEqual_eEllipsisType(const eEllipsisType* a, const eEllipsisType* b) { return a->kind == b->kind; }

bool equalTypesOrBothStrings(const eTypeExpression* a, const eTypeExpression* b) {
  return isEqual_eTypeExpression(a, b) || (is_StringType(a) && is_StringType(b));
}

bool isTypeDefined(const eTypeExpression* type) {
  type = lookThrough(type, {.formalNames = false, .boxes = true});
  return type->kind != T::Kind::typeMetaVariable && type->kind != T::Kind::noTypeExpression;
}

const eTypeExpression* _deName_eTypeExpression(const eTypeExpression* type) {
  auto* named = type->as<T::formallyNamedType>();
  return named ? named->type : type;
}

const eTypeName* _tryGetTypeName_eTypeExpression(const eTypeExpression* type) {
  return nameOf(lookThrough(type, formalNamesAndBoxes));
}

const eTypeVariable* _tryGetTypeVariable(const eTypeExpression* type) {
  auto* variable = lookThrough(type, {.formalNames = false, .boxes = true})->as<T::typeVariable>();
  return variable ? variable->variable : nullptr;
}

bool isTypeVariableType(const eTypeExpression* type, const eTypeVariable* variable) {
  auto* found = _tryGetTypeVariable(type);
  if (!found) return false;
  auto* named = variable->as<eTypeVariable::name>();
  auto* foundNamed = found->as<eTypeVariable::name>();
  if (!named) return !foundNamed;
  return foundNamed && foundNamed->symbol == named->symbol && foundNamed->prefixed == named->prefixed;
}

List<const eTypeExpression*> _extractTypeArguments(const eTypeExpression* type) {
  type = lookThrough(type, {.boxes = true, .typeLibraries = true});
  if (auto* application = type->as<T::typeApplication>()) return application->arguments;
  if (auto* object = type->as<T::objectType>()) return object->arguments;
  return {};
}

eTree::typeKind _getRuntimeTypeKind_eTypeAttributes(const eTypeAttributes* attributes) { return attributes->kind; }

const eTypeAttributes* _tryGet_eTypeAttributes(const eTypeExpression* type) {
  type = lookThrough(type, {.boxes = true, .typeLibraries = true, .names = true});
  auto* builtIn = type ? type->as<T::builtInType>() : nullptr;
  return builtIn ? builtIn->attributes : nullptr;
}

bool is_StringType(const eTypeExpression* type) {
  auto* attributes = _tryGet_eTypeAttributes(type);
  return attributes && _getRuntimeTypeKind_eTypeAttributes(attributes) == eTree::typeKind::stringType;
}

bool isStaticallyKnown_TypeLibraryExpression_list(List<const eTerm*> terms) {
  for (const eTerm* term : terms) {
    auto* lib = term->as<eTerm::typeLib>();
    if (!lib || !isStaticallyKnown_TypeLibraryExpression_list(lib->arguments)) return false;
  }
  return true;
}

bool isIllegalTypeForCompoundFlow(const eTypeExpression* type) {
  return lookThrough(type, formalNamesAndBoxes)->kind == T::Kind::typeVariable;
}

const eTypeExpression* _tryGetArrowTypeFromType(const eTypeExpression* type) { return arrowTypeBehind(type, nullptr); }

const eTypeExpression* _tryGetArrowTypeFromType_eTypeName(const eTypeName* name) {
  return arrowTypeBehind(nullptr, name);
}

}  // namespace eTypeTools

}  // namespace zrk::compiler
