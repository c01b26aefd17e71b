// The browse items of a domain's functors and of facts, the functors of a
// fact database domain. Both are listed in the section s_others of their
// domain's scope; the domain holds them, they refer back to it weakly.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "symbolAtlas/debMemberInfo.h"
#include "symbolAtlas/itemInfoImpl.h"

namespace zrk {

class debFunctorInfoImpl : public itemInfoImpl, public virtual debFunctorInfo {
 public:
  // number: the functor number that the loader gives (fno).
  static std::shared_ptr<debFunctorInfo> _new(std::u16string name, const browseCommonTypes::cursorRange& range,
                                              const std::shared_ptr<debDomainInfo>& domain, uint32_t number);

  bitMaps bitMap() const override;
  // The number of arguments added.
  browseCommonTypes::arity arity() const override { return arity_fact_; }

  std::shared_ptr<debDomainInfo> _getDomain() const override { return domain_.lock(); }
  uint32_t _getFNo() const override { return fno_; }
  std::u16string _getArgumentName(browseCommonTypes::positiveOptional index) const override;
  std::optional<browseCommonTypes::typeExpression> _tryGetArgumentType(
      browseCommonTypes::positiveOptional index) const override;
  void addArgument(std::u16string_view name, const browseCommonTypes::typeExpression& type) override;
  std::vector<argument> getArgument_nd() const override { return argument_db_; }

  debFunctorInfoImpl(std::u16string name, const browseCommonTypes::cursorRange& range,
                     const std::shared_ptr<debDomainInfo>& domain, uint32_t number);

 private:
  std::weak_ptr<debDomainInfo> domain_;
  uint32_t fno_;
  browseCommonTypes::arity arity_fact_ = 0;
  // The argument of index n is the (n + 1)-th added.
  std::vector<argument> argument_db_;
};

class debFactInfoImpl final : public debFunctorInfoImpl, public debFactInfo {
 public:
  static std::shared_ptr<debFactInfo> _new(std::u16string name, browseCommonTypes::factMode mode, bool isObject,
                                           bool isProperty, const browseCommonTypes::cursorRange& range,
                                           uint32_t number, const std::shared_ptr<debDomainInfo>& domain);

  // "name/arity".
  std::u16string _getName2BrowsePane() const override;
  bitMaps bitMap() const override {
    return isObject_fact_ ? bitMaps::bitmap_factsdb_obj : bitMaps::bitmap_factsdb;
  }
  bool isObject() const override { return isObject_fact_; }
  bool isProperty() const override { return isProperty_fact_; }

  browseCommonTypes::factMode factMode() const override { return factMode_; }
  bool isFactVariable() const override { return factMode_ == factVariableMode; }

  debFactInfoImpl(std::u16string name, browseCommonTypes::factMode mode, bool isObject, bool isProperty,
                  const browseCommonTypes::cursorRange& range, uint32_t number,
                  const std::shared_ptr<debDomainInfo>& domain);

 private:
  static constexpr browseCommonTypes::factMode factVariableMode = 4;

  browseCommonTypes::factMode factMode_;
  bool isObject_fact_;
  bool isProperty_fact_;
};

}  // namespace zrk
