#include "symbolAtlas/debDomainInfoImpl.h"

#include "platform/charClass.h"
#include "symbolAtlas/debScopeInfo.h"
#include "symbolAtlas/runTimeErrors.h"

namespace zrk {

using namespace browseCommonTypes;

itemInfo::browseZarnikSection debDomainInfoImpl::_domainKind2Section(kind_dom kind) {
  if (kind == classFacts || kind == objectFacts) return browseZarnikSection::s_facts;
  if (kind & 0x80) return browseZarnikSection::s_others;
  return browseZarnikSection::s_domains;
}

debDomainInfoImpl::debDomainInfoImpl(std::u16string name, std::vector<typeParameter> parameters, kind_dom kind,
                                     const browseCommonTypes::cursorRange& range,
                                     const std::shared_ptr<debScopeInfo>& scope)
    : itemInfoImpl(std::move(name), range, scope, _domainKind2Section(kind)),
      kind_(kind & 0x0F),
      parameters_(std::move(parameters)) {}

std::shared_ptr<debDomainInfo> debDomainInfoImpl::_new(std::u16string name, std::vector<typeParameter> parameters,
                                                       kind_dom kind, const browseCommonTypes::cursorRange& range,
                                                       const std::shared_ptr<debScopeInfo>& scope) {
  return std::make_shared<debDomainInfoImpl>(std::move(name), std::move(parameters), kind, range, scope);
}

itemInfo::bitMaps debDomainInfoImpl::bitMap() const {
  if (kind_ == objectFacts) return bitMaps::bitmap_factsdb_obj;
  if (kind_ == classFacts) return bitMaps::bitmap_factsdb;
  return ownerKind() == scopeKinds::classImplementation ? bitMaps::bitmap_domains : bitMaps::bitmap_domains_cl;
}

browseCommonTypes::arity debDomainInfoImpl::arity() const {
  return static_cast<browseCommonTypes::arity>(parameters_.size());
}

std::optional<bool> debDomainInfoImpl::isDatabaseDom() const {
  if (kind_ == classFacts) return false;
  if (kind_ == objectFacts) return true;
  return std::nullopt;
}

void debDomainInfoImpl::addFunctor(const std::shared_ptr<debFunctorInfo>& functor) {
  uint32_t next = runTimeErrors::increment(functorIndex_);
  functor_db_.emplace_back(functorIndex_, functor);
  functorIndex_ = next;
}

std::vector<std::shared_ptr<debFunctorInfo>> debDomainInfoImpl::_getFunctor_nd() const {
  std::vector<std::shared_ptr<debFunctorInfo>> functors;
  functors.reserve(functor_db_.size());
  for (const auto& entry : functor_db_) functors.push_back(entry.second);
  return functors;
}

std::shared_ptr<debFunctorInfo> debDomainInfoImpl::_tryGetFunctor(uint32_t number) const {
  for (const auto& [n, functor] : functor_db_)
    if (n == number) return functor;
  return nullptr;
}

std::shared_ptr<debFunctorInfo> debDomainInfoImpl::_tryGetNamedFunctor(std::u16string_view name) const {
  std::u16string wanted = platform::toLower(name);
  for (const auto& entry : functor_db_)
    if (platform::toLower(entry.second->name()) == wanted) return entry.second;
  return nullptr;
}

std::vector<std::shared_ptr<debFactInfo>> debDomainInfoImpl::_getFact_nd() const {
  std::vector<std::shared_ptr<debFactInfo>> facts;
  for (const auto& entry : functor_db_) {
    auto fact = std::dynamic_pointer_cast<debFactInfo>(entry.second);
    if (!fact) runTimeErrors::raiseObjectConversion(u"zrk::debFunctorInfoImpl", u"zrk::debFactInfo");
    facts.push_back(std::move(fact));
  }
  return facts;
}

// Without a synonym, the domain itself; a synonym is followed one level
// only, and only a type name answers.
std::optional<typeName> debDomainInfoImpl::tryGetBasicDomain() const {
  if (!synonymDomain_) {
    std::shared_ptr<debScopeInfo> scope = scopeInfo();
    if (!scope) return std::nullopt;
    return typeName{scope->name(), scope->arity(), name(), arity()};
  }
  const auto* named = std::get_if<typeName>(&*synonymDomain_);
  if (!named) return std::nullopt;
  return *named;
}

}  // namespace zrk
