// The clause item. Its line number list holds the epilogue size, then the
// epilogue offset (bit 31: the clause has no frame), then the body's lines;
// a list of fewer than two elements is the body alone. A delegate clause is
// in the section s_others, a property's in s_properties, any other in
// s_predicates.
//
// Line addresses are kept in order of addition; the look-ups by address
// walk them, which suits the few lines of one clause and keeps the tie rule
// (the first added of several entries at one address) plain.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "symbolAtlas/debClauseInfo.h"
#include "symbolAtlas/itemInfoImpl.h"

namespace zrk {

class debClauseInfoImpl final : public itemInfoImpl, public debClauseInfo {
 public:
  static std::shared_ptr<debClauseInfo> _new(std::u16string name, browseCommonTypes::predMode mode,
                                             browseCommonTypes::callingConvention convention,
                                             browseCommonTypes::predBits bits, browseCommonTypes::arity arity,
                                             const browseCommonTypes::cursorRange& range,
                                             const browseCommonTypes::targetAddressRange& offsets,
                                             std::vector<browseCommonTypes::lineNumber> lineNumbers,
                                             const std::shared_ptr<debScopeInfo>& scope);

  std::u16string _getName2BrowsePane() const override { return _getName2BrowsePane_predicateLike(); }
  bitMaps bitMap() const override { return _bitMap_predicateLike(); }
  uint32_t sortOrderOnBrowsePane() const override { return _sortOrderOnBrowsePane_predicateLike(); }
  bool isDefaultBrowseTreeCommand_gotoDef() const override { return true; }
  bool canHaveDefintion() const override { return true; }
  bool hasReturn() const override;
  // The scope's predicate or property of the clause; else, for a clause
  // that is no property, a fact of the name that matches it.
  std::shared_ptr<itemInfo> _tryGetDeclaration_fromOwnScope() const override;
  std::shared_ptr<itemInfo> _tryGetDefinition_fromOwnScope() const override {
    return std::const_pointer_cast<itemInfoImpl>(shared_from_this());
  }
  bool isObject() const override { return has(predicateBits::object); }
  bool isProperty() const override { return has(predicateBits::property); }
  bool isClause() const override { return true; }
  bool isConstructor() const override { return has(predicateBits::constructor); }
  bool isWrapConstructor() const override { return has(predicateBits::constructor | predicateBits::wrapOrInternal); }
  bool hasEllipsis() const override { return has(predicateBits::ellipsis); }
  browseCommonTypes::arity arity() const override { return arity_fact_; }
  bool isLocal() const override { return has(predicateBits::local); }
  bool isInternal() const override { return itemInfoImpl::isInternal() || isDelegate() || isWrapConstructor(); }

  browseCommonTypes::targetAddressRange offsetRange() const override { return offsetRange_; }
  browseCommonTypes::targetAddressRange addressRange() const override { return addressRange_; }
  browseCommonTypes::predMode mode() const override { return mode_; }
  browseCommonTypes::callingConvention callingConvention() const override { return callingConvention_; }
  bool inRange(targetAddress address) const override;
  void addLineAddress(browseCommonTypes::lineNumber line, targetAddress address, bool extend) override;
  void clearLineAddresses() override;
  std::vector<lineAddress> getLineAddress_nd() const override { return lineAddress_db_; }
  std::optional<browseCommonTypes::lineNumber> _tryGetLineByAddress(targetAddress address) const override;
  bool isDelegate() const override { return has(predicateBits::delegated); }
  browseCommonTypes::lineNumber _getLineByAddress(targetAddress address) const override {
    return _tryGetLineByAddress(address).value_or(0);
  }
  void addArgument(const argumentInfo& argument) override;
  std::vector<argumentInfo> _getArgument_nd() const override;
  void addVariable(const variableInfo& variable) override;
  std::vector<browseCommonTypes::lineNumber> _getBodyLineNumberList() const override {
    return bodyLineNumberList_fv_;
  }
  std::optional<targetAddress> _tryGetEndAddress(browseCommonTypes::lineNumber line,
                                                 targetAddress address) const override;
  std::vector<targetAddress> _getAddressByLine_nd(browseCommonTypes::lineNumber line) const override;
  std::vector<variableInfo> _getVariableByName_nd(std::u16string_view name) const override;
  int32_t epilogueSize_inBytes() const override { return epilogueSize_inBytes_; }
  targetAddress _unitBase() const override { return unitBase_; }
  int32_t epilogueOffset() const override { return epilogueOffset_; }
  bool isFrameless() const override { return isFrameless_; }
  std::vector<variableInfo> _getVariable_nd() const override;
  std::u16string _getNameQualifier() const override;
  std::pair<browseCommonTypes::lineNumber, browseCommonTypes::lineNumber> getCursorRange() const override;
  std::vector<argumentWithVariables> getArgumentEx_nd() override;
  bool hasDynamicProfile() const override { return hasDynamicProfile_; }
  bool hasCodes() const override { return offsetRange_.end != 0; }

  debClauseInfoImpl(std::u16string name, browseCommonTypes::predMode mode,
                    browseCommonTypes::callingConvention convention, browseCommonTypes::predBits bits,
                    browseCommonTypes::arity arity, const browseCommonTypes::cursorRange& range,
                    const browseCommonTypes::targetAddressRange& offsets,
                    std::vector<browseCommonTypes::lineNumber> lineNumbers,
                    const std::shared_ptr<debScopeInfo>& scope);

 private:
  struct argumentEntry {
    uint32_t index;
    argumentInfo argument;
    // Taken by the first getArgumentEx_nd and kept.
    std::optional<std::vector<variableInfo>> variables;
  };

  // All of bits are set.
  bool has(browseCommonTypes::predBits bits) const { return (attributes_ & bits) == bits; }

  browseCommonTypes::targetAddressRange offsetRange_;
  browseCommonTypes::predMode mode_;
  browseCommonTypes::callingConvention callingConvention_;
  browseCommonTypes::predBits attributes_;
  browseCommonTypes::arity arity_fact_;
  uint32_t argumentIndex_ = 0;
  std::vector<argumentEntry> argument_db_;
  // In order of addition; enumerated newest first.
  std::vector<variableInfo> variables_db_;
  std::vector<lineAddress> lineAddress_db_;
  targetAddress lastAddress_;
  browseCommonTypes::targetAddressRange addressRange_;
  std::vector<browseCommonTypes::lineNumber> bodyLineNumberList_fv_;
  int32_t epilogueSize_inBytes_ = 0;
  bool hasDynamicProfile_ = false;
  targetAddress unitBase_ = 0;
  int32_t epilogueOffset_ = 0;
  bool isFrameless_ = false;
};

}  // namespace zrk
