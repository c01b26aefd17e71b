#include "commonTools/debugger/reflectionEx/domainDescriptor.h"

#include "foundation/format.h"
#include "platform/charClass.h"

namespace zrk::debug::support::reflection::domainDescriptor {

const baseDomainDescriptor& _getBaseDomainDescriptor(const domainDescriptorValue& d) {
  return std::visit([](const auto& alternative) -> const baseDomainDescriptor& { return alternative.base; },
                    static_cast<const domainDescriptorValue::variant&>(d));
}

bool compoundDomainCanHaveTypeArguments(typeKind kind) {
  return kind == typeKind::packedCompoundType || kind == typeKind::compoundType || kind == typeKind::functorlessType ||
         kind == typeKind::alignedFunctorlessType || kind == typeKind::inlineType;
}

uint32_t _getNumberOfDomainTypeArguments(const domainDescriptorValue& d, bool countPredicateDomains) {
  if (auto* p = std::get_if<predicateDomain>(&d)) return countPredicateDomains ? p->typeArgumentCount : 0;
  if (auto* i = std::get_if<interfaceDomain>(&d)) return i->scope->numberOfTypeArguments();
  if (auto* c = std::get_if<compoundDomain>(&d))
    return compoundDomainCanHaveTypeArguments(c->base.kind) ? c->typeArgumentCount : 0;
  if (auto* p = std::get_if<packedCompoundDomain>(&d)) return p->nonConstantFunctorCount > 0 ? p->typeArgumentCount : 0;
  return 0;
}

std::u16string _getDomainName(const domainDescriptorValue& d, bool withArity) {
  const std::u16string& name = _getBaseDomainDescriptor(d).name;
  if (!withArity) return name;
  uint32_t count = _getNumberOfDomainTypeArguments(d, true);
  return count == 0 ? name : zrk::format(u"%s/%d", name, count);
}

std::u16string _getQualifiedDomainName(const domainDescriptorValue& d, bool withArity) {
  std::u16string name = _getDomainName(d, withArity);
  std::u16string scope = _getBaseDomainDescriptor(d).info->ownScopeDescriptor().name();
  std::u16string lower = platform::toLower(scope);
  if (lower == u"_global" || lower == u"_builtin") return name;
  return zrk::format(u"%s::%s", scope, name);
}

bool isListDomain(const domainDescriptorValue& d) {
  const baseDomainDescriptor& base = _getBaseDomainDescriptor(d);
  return base.name == u"*" && base.kind == typeKind::packedCompoundType;
}

bool isStructure(const domainDescriptorValue& d) {
  auto* c = std::get_if<compoundDomain>(&d);
  return c && (c->base.kind == typeKind::functorlessType || c->base.kind == typeKind::alignedFunctorlessType);
}

bool isUnion(const domainDescriptorValue& d) { return std::holds_alternative<unionDomain>(d); }

std::pair<std::u16string, uint32_t> getFunctorNameAndArity(const functorDescriptor& f) {
  if (auto* e = std::get_if<enumericFunctor>(&f)) return {e->name, 0};
  if (auto* b = std::get_if<baseFunctor>(&f)) return {b->name, b->arity};
  const factFunctor& fact = std::get<factFunctor>(f);
  return {fact.name, fact.arity};
}

}  // namespace zrk::debug::support::reflection::domainDescriptor
