// The browse item of a predicate, a constructor or a property. Its section
// follows from its predicate bits: a local entity's is s_others, an
// overloaded or internal one's s_others unless it is a read-and-write
// property of arity 1, a property's s_properties, any other s_predicates.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "symbolAtlas/debMemberInfo.h"
#include "symbolAtlas/itemInfoImpl.h"

namespace zrk {

class debPredicateInfoImpl final : public itemInfoImpl, public debPredicateInfo {
 public:
  static std::shared_ptr<debPredicateInfo> _new(std::u16string name, browseCommonTypes::predBits bits,
                                                browseCommonTypes::arity arity,
                                                const browseCommonTypes::cursorRange& range,
                                                const std::shared_ptr<debScopeInfo>& scope);

  static browseZarnikSection _getPredicateSection(browseCommonTypes::predBits bits, browseCommonTypes::arity arity);

  std::u16string _getName2BrowsePane() const override { return _getName2BrowsePane_predicateLike(); }
  std::u16string _getName2BrowseViewPane() const override { return _getName2BrowsePane_predicateLike(); }
  bitMaps bitMap() const override { return _bitMap_predicateLike(); }
  uint32_t sortOrderOnBrowsePane() const override { return _sortOrderOnBrowsePane_predicateLike(); }
  bool canHaveDefintion() const override { return true; }
  bool hasReturn() const override;
  // The defining clause in the predicate's own implementation.
  std::shared_ptr<itemInfo> _tryGetDefinition_fromOwnScope() const override;
  bool isObject() const override { return has(predicateBits::object); }
  bool isProperty() const override { return has(predicateBits::property); }
  bool isConstructor() const override { return has(predicateBits::constructor); }
  bool isWrapConstructor() const override { return has(predicateBits::constructor | predicateBits::wrapOrInternal); }
  bool hasEllipsis() const override { return has(predicateBits::ellipsis); }
  browseCommonTypes::arity arity() const override { return arity_fact_; }
  // An internal name, a wrapping constructor, or the declaration of the
  // support predicate of a program point.
  bool isInternal() const override;

  void addArgument(std::u16string_view name, const browseCommonTypes::typeExpression& type,
                   browseCommonTypes::flowKind flow) override {
    argument_db_.push_back({std::u16string(name), type, flow});
  }
  std::vector<flowArgument> getArgument_nd() const override { return argument_db_; }
  bool isReadAndWriteProperty() const override { return has(predicateBits::property | predicateBits::readAndWrite); }
  void addSynonymType(const browseCommonTypes::typeExpression& type) override;
  std::optional<browseCommonTypes::typeExpression> _tryGetSynonymType() const override { return synonymType_det_; }

  debPredicateInfoImpl(std::u16string name, browseCommonTypes::predBits bits, browseCommonTypes::arity arity,
                       const browseCommonTypes::cursorRange& range, const std::shared_ptr<debScopeInfo>& scope);

 private:
  // All of bits are set.
  bool has(browseCommonTypes::predBits bits) const { return (attributes_ & bits) == bits; }

  browseCommonTypes::arity arity_fact_;
  browseCommonTypes::predBits attributes_;
  std::vector<flowArgument> argument_db_;
  std::optional<browseCommonTypes::typeExpression> synonymType_det_;
};

}  // namespace zrk
