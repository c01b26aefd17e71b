#include "compiler/eTree/DeclInfo/domainTypeLibraries.h"

#include <string>

#include "compiler/eTree/Builtin/embeddedScopesBuilder.h"
#include "compiler/eTree/DeclInfo/referedEntity.h"
#include "compiler/eTree/Scope/eScopeSupport/eScopeSupport.h"
#include "compiler/eTree/Texts/typeTexts.h"
#include "compiler/eTree/Tools/memberAccessors.h"
#include "compiler/eTree/TypeTools/genericClassParameters.h"
#include "compiler/eTree/effectiveTypes.h"
#include "compiler/eTree/sourceCursors.h"
#include "foundation/ustring.h"

namespace zrk::compiler {

namespace {

using T = eTypeExpression;

bool sameParameter(const eTypeVariable* a, const eTypeVariable* b) {
  auto* x = a->as<eTypeVariable::name>();
  auto* y = b->as<eTypeVariable::name>();
  return x && y && x->symbol == y->symbol && x->prefixed == y->prefixed;
}

List<const eTypeVariable*> parametersWhere(eDomainInfo& domain, bool localOnly) {
  ListBuilder list(domain.context().arena());
  for (const auto& [parameter, index] : domain.layoutFacts().typeLibraryIndexes) {
    auto* named = parameter->as<eTypeVariable::name>();
    if (!localOnly || (named && !named->prefixed)) list.append(parameter);
  }
  return list.list<const eTypeVariable*>();
}

}  // namespace

eDomainInfo& _getDomainInfo_ifCompileTimeType(eDomainInfo& domain) {
  eTreeContext& ctx = domain.context();
  std::u16string_view name = domain.name().text();
  const embeddedScopesBuilder* builtIn = ctx.embeddedScopes();
  const eMemberDeclaration* standsFor = nullptr;
  if (builtIn && name == u"$integerUnsignedLiteral") standsFor = builtIn->unsignedDeclaration();
  if (builtIn && name == u"$integerUnsigned64Literal") standsFor = builtIn->unsigned64Declaration();
  if (builtIn && name == u"$symbolStringLiteral") standsFor = builtIn->stringDeclaration();
  if (!standsFor)
    ctx.internalError(domain.getCursor().where, u"Illegal usage of compile-time type '%s::%s (%s)'",
                      {std::u16string(domain.ownScope()._message()), std::u16string(name),
                       std::u16string(domain.originalName())});
  return *eTools::getBaseDomainInfo(ctx, standsFor);
}

std::u16string eDomainInfo::_gen_GetExternalName() const {
  std::optional<std::u16string>& kept = layoutFacts_.externalName_det;
  if (kept) return *kept;
  if (isCompileTimeType_)
    kept = _getDomainInfo_ifCompileTimeType(const_cast<eDomainInfo&>(*this))._gen_GetExternalName();
  else
    kept = eMemberInfo::_gen_GetExternalName() + u"$" + fromUtf8(std::to_string(arity())) + u"$domain$";
  return *kept;
}

referedEntity* _gen_GetTypeLibraryReferedEntity(eDomainInfo& domain) {
  referedEntity*& kept = domain.layoutFacts().typeLibraryReferedEntity_det;
  if (!kept) kept = referedEntity::_create_named(domain.context(), domain._gen_GetExternalName() + u"$type_library$");
  return kept;
}

referedEntity* _gen_GetTypeLibraryReferedEntityEx(eDomainInfo& domain) {
  return _gen_GetTypeLibraryReferedEntity(_gen_GetTypeLibraryOwner(domain));
}

referedEntity* _gen_GetTypeDescriptorReferedEntity(eDomainInfo& domain) { return domain._gen_GetReferedEntity(); }

bool isDomainWithObligatoryRuntimeRepresentationByAttributes(const eDomainInfo& domain, const eDomainInfo& base) {
  return &base != &domain && (domain.debugWriterOpt() || domain.presenterOpt());
}

bool gen_typeRequiresRuntimeDescriptor(const eTypeExpression* type) {
  return type->as<T::arrowType>() || type->as<T::integralType>() || type->as<T::floatType>() ||
         type->as<T::compoundType>() || type->as<T::builtInType>() || type->as<T::objectType>();
}

std::optional<eDomainInfo*> _gen_hasRuntimeTypeDescriptor(eDomainInfo& domain) {
  if (domain._getUsed() == eMemberInfo::isUsedState::unusedState || domain.isRetired() || domain.isCompileTimeType())
    return std::nullopt;
  eDomainInfo* base = domain._getInfoOfBaseDomain();
  if (base->isCompileTimeType()) return std::nullopt;
  if (domain.isFunctorlessUnion() || gen_typeRequiresRuntimeDescriptor(domain._getMayBeNormalizedType()))
    return nullptr;
  if (domain.debugWriterOpt() || domain.presenterOpt()) {
    if (base == &domain || !_gen_hasRuntimeTypeDescriptor(*base)) return std::nullopt;
    return base;
  }
  return std::nullopt;
}

eDomainInfo& _gen_GetTypeLibraryOwner(eDomainInfo& domain) {
  if (domain.isCompileTimeType()) return _gen_GetTypeLibraryOwner(_getDomainInfo_ifCompileTimeType(domain));
  if (domain.isFunctorlessUnion()) return domain;
  eDomainInfo* base = domain._getInfoOfBaseDomain();
  if (!isDomainWithObligatoryRuntimeRepresentationByAttributes(domain, *base)) return *base;
  auto descriptor = _gen_hasRuntimeTypeDescriptor(domain);
  return descriptor && *descriptor == nullptr ? *base : domain;
}

eDomainInfo* _gen_NeedsStaticTypeLibraryCreation(eDomainInfo& domain) {
  if (domain.isFunctorlessUnion()) return &domain;
  eDomainInfo* base = domain._getInfoOfBaseDomain();
  if (base->arity() != 0 && !base->_getMayBeNormalizedType()->as<T::arrowType>()) return nullptr;
  return &_gen_GetTypeLibraryOwner(domain);
}

bool gen_hasFunctorTypeLibrary(eDomainInfo& domain) {
  if (domain.isFunctorlessUnion()) return true;
  return eTools::unfoldSynonymType(domain.context(), domain._getMayBeNormalizedType())->as<T::compoundType>();
}

void addParameter(eDomainInfo& domain, const eTypeVariable* parameter) {
  if (!parameter->as<eTypeVariable::name>())
    domain.context().internalError(eTools::getCursor_eTypeVariable(parameter).where,
                                   u"Anonymous type variable not allowed");
  auto& indexes = domain.layoutFacts().typeLibraryIndexes;
  for (const auto& entry : indexes)
    if (sameParameter(entry.first, parameter)) return;
  indexes.emplace_back(parameter, domain.nextIndex());
  domain.nextIndex(domain.nextIndex() + 1);
}

void addParameter_list(eDomainInfo& domain, List<const eTypeVariable*> parameters) {
  for (const eTypeVariable* parameter : parameters) addParameter(domain, parameter);
}

uint32_t _getTypeLibraryIndex(eDomainInfo& domain, const eTypeVariable* parameter) {
  for (const auto& [known, index] : domain.layoutFacts().typeLibraryIndexes)
    if (sameParameter(known, parameter)) return index;
  domain.context().internalError(eTools::getCursor_eTypeVariable(parameter).where,
                                 u"'%s' is not a bound type variable", {eTools::typeVariable2Message(parameter)});
}

List<const eTypeVariable*> _getTypeParameterList(eDomainInfo& domain) { return parametersWhere(domain, false); }
List<const eTypeVariable*> _getLocalTypeParameterList(eDomainInfo& domain) { return parametersWhere(domain, true); }

std::optional<List<const eTypeExpression*>> _check_ifFactDbDependsOnGenericTypes(eDomainInfo& domain) {
  eScopeSupport* owner = eScopeSupport::scopeObject(&domain.ownScope());
  if (!domain.isObjectFactDB() || !owner || owner->arity() == 0) return std::nullopt;
  auto* compound = domain._getMayBeNormalizedType()->as<eTypeExpression::compoundType>();
  if (!compound || !factsDependOnGenericParameters(domain.context(), compound->functors)) return std::nullopt;
  return owner->parameterList_typeExpression();
}

bool factsDependOnGenericParameters(eTreeContext& ctx, List<const eMemberDeclaration*> facts) {
  for (const eMemberDeclaration* fact : facts) {
    auto* functor = fact->as<eMemberDeclaration::functor>();
    if (!functor) return false;
    if (eTypeTools::typeDependsFromGenericClassParameter(ctx, functor->info->_getMayBeNormalizedType())) return true;
  }
  return false;
}

}  // namespace zrk::compiler
