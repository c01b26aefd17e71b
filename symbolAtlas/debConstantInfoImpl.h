// The browse item of a constant, listed in the section s_constants.
#pragma once

#include <memory>
#include <string>

#include "symbolAtlas/debMemberInfo.h"
#include "symbolAtlas/itemInfoImpl.h"

namespace zrk {

class debConstantInfoImpl final : public itemInfoImpl, public debConstantInfo {
 public:
  static std::shared_ptr<debConstantInfo> _new(std::u16string name, browseCommonTypes::typeExpression type,
                                               const browseCommonTypes::cursorRange& range,
                                               const std::shared_ptr<debScopeInfo>& scope) {
    return std::make_shared<debConstantInfoImpl>(std::move(name), std::move(type), range, scope);
  }

  // In an implementation the local constant's picture.
  bitMaps bitMap() const override {
    return ownerKind() == browseCommonTypes::scopeKinds::classImplementation ? bitMaps::bitmap_constant
                                                                             : bitMaps::bitmap_constant_cl;
  }

  browseCommonTypes::typeExpression _getTypeInfo() const override { return type_; }

  debConstantInfoImpl(std::u16string name, browseCommonTypes::typeExpression type,
                      const browseCommonTypes::cursorRange& range, const std::shared_ptr<debScopeInfo>& scope)
      : itemInfoImpl(std::move(name), range, scope, browseZarnikSection::s_constants), type_(std::move(type)) {}

 private:
  browseCommonTypes::typeExpression type_;
};

}  // namespace zrk
