#include "symbolAtlas/debFunctorInfoImpl.h"

#include "foundation/format.h"
#include "symbolAtlas/debScopeInfo.h"
#include "symbolAtlas/runTimeErrors.h"

namespace zrk {

using namespace browseCommonTypes;

debFunctorInfoImpl::debFunctorInfoImpl(std::u16string name, const browseCommonTypes::cursorRange& range,
                                       const std::shared_ptr<debDomainInfo>& domain, uint32_t number)
    : itemInfoImpl(std::move(name), range, domain->scopeInfo(), browseZarnikSection::s_others),
      domain_(domain),
      fno_(number) {}

std::shared_ptr<debFunctorInfo> debFunctorInfoImpl::_new(std::u16string name,
                                                         const browseCommonTypes::cursorRange& range,
                                                         const std::shared_ptr<debDomainInfo>& domain,
                                                         uint32_t number) {
  return std::make_shared<debFunctorInfoImpl>(std::move(name), range, domain, number);
}

itemInfo::bitMaps debFunctorInfoImpl::bitMap() const {
  return ownerKind() == scopeKinds::classImplementation ? bitMaps::bitmap_functor_cl : bitMaps::bitmap_functor;
}

std::u16string debFunctorInfoImpl::_getArgumentName(positiveOptional index) const {
  if (index < 0 || static_cast<size_t>(index) >= argument_db_.size()) return {};
  return argument_db_[static_cast<size_t>(index)].name;
}

std::optional<typeExpression> debFunctorInfoImpl::_tryGetArgumentType(positiveOptional index) const {
  if (index < 0 || static_cast<size_t>(index) >= argument_db_.size()) return std::nullopt;
  return argument_db_[static_cast<size_t>(index)].type;
}

void debFunctorInfoImpl::addArgument(std::u16string_view name, const typeExpression& type) {
  browseCommonTypes::arity next = runTimeErrors::increment(arity_fact_);
  argument_db_.push_back({std::u16string(name), type});
  arity_fact_ = next;
}

debFactInfoImpl::debFactInfoImpl(std::u16string name, browseCommonTypes::factMode mode, bool isObject,
                                 bool isProperty, const browseCommonTypes::cursorRange& range, uint32_t number,
                                 const std::shared_ptr<debDomainInfo>& domain)
    : debFunctorInfoImpl(std::move(name), range, domain, number),
      factMode_(mode),
      isObject_fact_(isObject),
      isProperty_fact_(isProperty) {}

std::shared_ptr<debFactInfo> debFactInfoImpl::_new(std::u16string name, browseCommonTypes::factMode mode,
                                                   bool isObject, bool isProperty,
                                                   const browseCommonTypes::cursorRange& range, uint32_t number,
                                                   const std::shared_ptr<debDomainInfo>& domain) {
  return std::make_shared<debFactInfoImpl>(std::move(name), mode, isObject, isProperty, range, number, domain);
}

std::u16string debFactInfoImpl::_getName2BrowsePane() const { return format(u"%s/%d", name(), arity()); }

}  // namespace zrk
