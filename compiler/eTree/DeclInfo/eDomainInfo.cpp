#include "compiler/eTree/DeclInfo/eDomainInfo.h"

#include <algorithm>
#include <string>
#include <vector>

#include "compiler/compiler/compilerState.h"
#include "compiler/eTree/DeclInfo/eFunctorInfo.h"
#include "compiler/eTree/Texts/callingConventions.h"
#include "compiler/eTree/TypeInfo/eTypeNameInfo.h"
#include "compiler/eTree/TypeInfo/typeVariableInfo.h"
#include "compiler/eTree/eTreeDump.h"
#include "compiler/eTree/runTimeErrors.h"
#include "compiler/eTree/treeAccessors.h"

namespace zrk::compiler {

namespace {

// The domain information of a type that names a domain declaration; null
// for any other type.
eDomainInfo* namedDomain(const eTypeExpression* type) {
  auto* name = type->as<eTypeExpression::typeName>();
  if (!name || !name->name->info->isDeclared()) return nullptr;
  return name->name->info->domainInfo();
}

}  // namespace

eDomainInfo::eDomainInfo(eTreeContext& ctx, const syntax::cursor& c, int32_t arity, Symbol name,
                         std::u16string_view originalName, eScope& ownScope, const eTypeExpression* type,
                         List<attribute*> attributes)
    : eMemberInfo(ctx, c, arity, name, originalName, ownScope, type, eMemberKind::classMember, attributes),
      effectiveAlignment_(ctx.state().target().alignMemoryDefault()),
      isPredicateDomain_(type->as<eTypeExpression::arrowType>() != nullptr) {}

eDomainInfo* eDomainInfo::_new_interface(eTreeContext& ctx, const syntax::cursor& c, int32_t arity, Symbol name,
                                         std::u16string_view originalName, eScope& ownScope,
                                         const eScope& interface, List<const eTypeVariable*> parameters,
                                         List<attribute*> attributes) {
  ListBuilder arguments(ctx.arena());
  uint32_t n = 0;
  for ([[maybe_unused]] auto* parameter : parameters) {
    std::u16string variable = u"V";
    for (char digit : std::to_string(++n)) variable += static_cast<char16_t>(digit);
    arguments.append(eTree::make<eTypeExpression::typeVariable>(
        ctx, eTree::make<eTypeVariable::name>(ctx, eTypeVariableInfo::_new(ctx, c), intern(variable), variable, false)));
  }
  auto* type = eTree::make<eTypeExpression::objectType>(ctx, &interface, arguments.list<const eTypeExpression*>());
  auto* info = _new(ctx, c, arity, name, originalName, ownScope, type, attributes);
  info->setSynonymType(type);
  return info;
}

eDomainInfo* eDomainInfo::_new_FactDB(eTreeContext& ctx, const syntax::cursor& c, int32_t arity, Symbol name,
                                      std::u16string_view originalName, eScope& ownScope,
                                      const eTypeExpression* type, eMemberKind factKind) {
  auto* info = _new(ctx, c, arity, name, originalName, ownScope, type);
  info->isPredicateDomain_ = false;
  info->factDBKind_ = factKind;
  return info;
}

eDomainInfo* eDomainInfo::_new_inline(eTreeContext& ctx, const syntax::cursor& c, Symbol name,
                                      std::u16string_view originalName, eScope& ownScope,
                                      const eTypeExpression* type, uint32_t size) {
  auto* info = _new(ctx, c, 1, name, originalName, ownScope, type);
  info->isPredicateDomain_ = false;
  info->inlinedSizeInTypeElements_ = size;
  info->functorArity_ = 1;
  info->isFunctorless_ = true;
  info->browse_isOverloadedOrInternalName(true);
  return info;
}

eDomainInfo* eDomainInfo::_new_compound(eTreeContext& ctx, const syntax::cursor& c, int32_t arity, Symbol name,
                                        std::u16string_view originalName, eScope& ownScope,
                                        const eTypeExpression* type, uint32_t functorCount,
                                        List<attribute*> attributes) {
  auto* info = _new(ctx, c, arity, name, originalName, ownScope, type, attributes);
  info->isPredicateDomain_ = false;
  auto* compound = type->as<eTypeExpression::compoundType>();
  if (!compound) ctx.internalError(c.where, u"Compound type expected: '%s'", {eTree::text(type)});
  info->initProperties_compoundType(functorCount, compound->functors);
  return info;
}

eDomainInfo* eDomainInfo::_new_closure(eTreeContext& ctx, const syntax::cursor& c, Symbol name,
                                       std::u16string_view originalName, eScope& ownScope,
                                       const eTypeExpression* type) {
  auto* info = _new_compound(ctx, c, 0, name, originalName, ownScope, type, 1);
  info->isClosure_ = true;
  return info;
}

void eDomainInfo::initProperties_compoundType(uint32_t functorCount, List<const eMemberDeclaration*> functors) {
  functorArity_ = static_cast<int32_t>(functorCount);
  if (functorCount == 1) {
    isFunctorless_ = true;
    return;
  }
  if (arity() != 0) {
    setIsPackedCompoundFlag();
    return;
  }
  bool hasCompound = false;
  for (auto* functor : functors)
    if (functor->as<eMemberDeclaration::functor>() && eTools::getMemberInfo(functor)->arity() > 0) hasCompound = true;
  if (!hasCompound) {
    isEnumeric_ = true;
    return;
  }
  if (attributes::tryGetAttribute_byKind(attributeKind::ak_Union, attributeList()))
    isFunctorlessUnion_ = true;
  else
    setIsPackedCompoundFlag();
}

void eDomainInfo::setIsPackedCompoundFlag() {
  isPackedCompoundDomain_ = !attributes::tryGetAttribute_byKind(attributeKind::ak_ExplicitTag, attributeList());
}

void eDomainInfo::setUniqueType(const eTypeExpression* type) {
  if (kindAndType_) runTimeErrors::raiseDetermFactIsAlreadyAsserted(u"kindAndType_db", u"eDomainInfo");
  kindAndType_ = {domainKind::uniqueOf, type};
}

const eTypeExpression* eDomainInfo::_getBaseType_rec() {
  eDomainInfo* base = _getInfoOfBaseDomain();
  const eTypeExpression* type = base->_tryGetBaseType();
  if (!type) context().internalError(base->getCursor().where, u"Missing base type");
  return type;
}

eDomainInfo* eDomainInfo::_getInfoOfBaseDomain() {
  eDomainInfo* domain = this;
  while (domain->kindAndType_ && domain->kindAndType_->first != domainKind::uniqueOf) {
    eDomainInfo* next = namedDomain(domain->kindAndType_->second);
    if (!next) break;
    domain = next;
  }
  return domain;
}

std::pair<std::u16string_view, int32_t> eDomainInfo::deb_GetNameAndArity() const {
  if (arity() > 0) return {eTools::deParameterizeName(originalName()), arity()};
  return {originalName(), arity()};
}

bool eDomainInfo::setUnfolding_dt() {
  if (isUnfolded_dt() || isUnfolding_) return false;
  isUnfolding_ = true;
  return true;
}

bool eDomainInfo::isListDomain() { return _getInfoOfBaseDomain()->originalName() == u"*"; }

const eDomainInfo::numericProperties& eDomainInfo::_getNumericProperties() const {
  if (!numeric_)
    context().internalError(getCursor().where, u"No numeric properties for domain '%s'",
                            {std::u16string(ownScope()._message()) + u"::" + std::u16string(originalName())});
  return *numeric_;
}

void eDomainInfo::setNumericProperties(numericProperties value) {
  if (numeric_) runTimeErrors::raiseDetermFactIsAlreadyAsserted(u"numericProperties_db", u"eDomainInfo");
  numeric_ = value;
}

eFunctorInfo* eDomainInfo::_tryGetStructureFunctorInfo() const {
  if (!isFunctorless_) return nullptr;
  auto* compound = type()->as<eTypeExpression::compoundType>();
  if (!compound || compound->functors.empty()) return nullptr;
  auto* functor = compound->functors.front()->as<eMemberDeclaration::functor>();
  return functor ? functor->info : nullptr;
}

namespace {

// The domains whose inline arguments are being searched, outermost first:
// a domain met again closes a circle.
using searchPath = std::vector<const eDomainInfo*>;
bool hasInlineArgument(const eDomainInfo& self, const eDomainInfo& domain, searchPath& path);

bool isInlineArgument(const eDomainInfo& argument, const eDomainInfo& domain, searchPath& path) {
  if (&argument == &domain) return true;
  if (!argument.isFunctorlessUnion()) return false;
  for (const eDomainInfo* component : argument.unionComponents())
    if (hasInlineArgument(*component, domain, path)) return true;
  return false;
}

bool hasInlineArgument(const eDomainInfo& self, const eDomainInfo& domain, searchPath& path) {
  if (std::find(path.begin(), path.end(), &self) != path.end()) return false;
  path.push_back(&self);
  bool found = false;
  if (self.isFunctorless()) {
    if (const eFunctorInfo* structure = self._tryGetStructureFunctorInfo())
      for (const auto& [number, argument] : structure->inlineArgumentMap())
        if (isInlineArgument(*argument.domain, domain, path)) found = true;
  } else if (self.isFunctorlessUnion()) {
    for (const eDomainInfo* component : self.unionComponents())
      if (hasInlineArgument(*component, domain, path)) found = true;
  }
  path.pop_back();
  return found;
}

}  // namespace

bool eDomainInfo::sem_hasInlineArgument(const eDomainInfo& domain) const {
  searchPath path;
  return hasInlineArgument(*this, domain, path);
}

bool eDomainInfo::isInlineArgument(const eDomainInfo& argument, const eDomainInfo& domain) {
  searchPath path;
  return compiler::isInlineArgument(argument, domain, path);
}

void eDomainInfo::finish_compile1Source() {
  eMemberInfo::finish_compile1Source();
  factDbGenericTypeLibraryArguments_.reset();
  layoutFacts_.typeLibraryReferedEntity_det = nullptr;
}

}  // namespace zrk::compiler
