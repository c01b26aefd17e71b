// The scope item. Its members live in one ordered table with duplicate keys
// (a multimap: equal keys keep insertion order), which gives the table order
// of the enumerations. An index from each key to its first entry and its
// number of entries answers the keyed look-ups: they visit only the
// entries of their key, and touch few tree nodes on the way.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "symbolAtlas/debScopeInfo.h"
#include "symbolAtlas/itemInfoImpl.h"
#include "symbolAtlas/memberKeyIndex.h"

namespace zrk {

class debScopeInfoImpl final : public itemInfoImpl, public debScopeInfo {
 public:
  // debFileName is empty for a scope made in memory.
  static std::shared_ptr<debScopeInfo> _new(std::u16string name,
                                            std::vector<browseCommonTypes::typeParameter> typeParameters,
                                            browseCommonTypes::scopeKind kind,
                                            const browseCommonTypes::cursorRange& range, std::u16string fileName,
                                            std::u16string debFileName);

  // Name pairs: split at the first "+"; a name without one is both names.
  static namePair getScopeNames(std::u16string_view names);

  bitMaps bitMap() const override;
  browseCommonTypes::arity arity() const override;

  browseCommonTypes::scopeKind _getKind() const override { return kind_; }
  void insertConstantMember(std::u16string_view name, const std::shared_ptr<debConstantInfo>& item) override;
  void insertDomainMember(std::u16string_view name, const std::shared_ptr<debDomainInfo>& item) override;
  void insertPredicateMember(std::u16string_view name, const std::shared_ptr<debPredicateInfo>& item) override;
  void insertFunctorMember(std::u16string_view name, const std::shared_ptr<debFunctorInfo>& item) override;
  void insertFactMember(std::u16string_view name, const std::shared_ptr<debFactInfo>& item) override;
  void insertClauseMember(std::u16string_view name, const std::shared_ptr<debClauseInfo>& item) override;
  std::vector<std::pair<std::u16string, memberInfo>> getMemberInfo_nd() const override;
  std::vector<memberInfo> _getMemberInfoFromSection_nd(browseZarnikSection section) const override;
  std::vector<memberInfo> _getOnlyMemberInfo_nd() const override;
  std::vector<std::shared_ptr<debDomainInfo>> _getOnlyDomainMember_nd() const override;
  std::vector<std::shared_ptr<debPredicateInfo>> _getOnlyPredicateMember_nd() const override;
  std::vector<std::shared_ptr<debClauseInfo>> _getOnlyClausesMember_nd() const override;
  std::vector<memberInfo> _getNamedMember_nd(std::u16string_view name) const override;
  std::vector<std::shared_ptr<debDomainInfo>> _getNamedDomainMember_nd(std::u16string_view name) const override;
  std::vector<std::shared_ptr<debPredicateInfo>> _getNamedPredicateMember_nd(std::u16string_view name) const override;
  std::vector<std::shared_ptr<debFactInfo>> _getNamedFactMember_nd(std::u16string_view name) const override;
  std::vector<std::shared_ptr<debClauseInfo>> _getNamedClauseMember_nd(std::u16string_view name) const override;
  std::u16string _getFileName() const override { return fileName_; }
  std::u16string _getDebFileName() const override { return debfileName_; }
  void setScopeFileInfo(browseCommonTypes::fingerprint fingerprint, uint32_t compilerFingerprint) override {
    fileInfoFact_ = scopeFileInfo{fingerprint, compilerFingerprint};
  }
  std::optional<scopeFileInfo> tryGetScopeFileInfo() const override { return fileInfoFact_; }
  void setSupportedScope(std::u16string_view names) override { supportedScope_.push_back(getScopeNames(names)); }
  std::vector<std::u16string> _getSupportedScope_nd() const override;
  void setScopeFileTime(uint64_t time) override { lastChange_ = time; }
  uint64_t _getScopeFileTime() const override { return lastChange_; }
  void setConstructionInterface(std::u16string_view names) override;
  std::optional<std::u16string> _tryGetConstructionInterface() const override;
  void addOpenedScope(std::u16string_view name) override { openedScope_nd_.emplace_back(name); }
  std::vector<std::u16string> _getOpenedScope_nd() const override { return openedScope_nd_; }
  void addScopeDependency(std::u16string_view name, browseCommonTypes::scopeKind kind) override {
    scopeDependency_nd_.push_back({std::u16string(name), kind});
  }
  std::vector<scopeDependency> getScopeDependency_nd() const override { return scopeDependency_nd_; }
  std::vector<browseCommonTypes::typeParameter> _getTypeParameters() const override { return typeParameterList_; }
  std::optional<namePair> isNamespacedName() const override;
  bool hasDomainMember() const override { return domainCount_ != 0; }
  std::vector<browseZarnikSection> section_list() const override;
  bool sectionIsNotPresent() const override { return memberTable_.empty(); }
  std::vector<std::shared_ptr<itemInfo>> _getSectionMember_nd(browseZarnikSection section) const override;
  std::vector<std::shared_ptr<itemInfo>> _getAllSectionsMember_nd() const override;
  std::shared_ptr<debClauseInfo> _tryGetClauseMember_byItem(const itemInfo& item) const override;
  std::shared_ptr<debPredicateInfo> _tryGetPredicateOrPropertyMember_byItem(const itemInfo& item) const override;
  bool isBuiltinScope() const override { return name() == u"_builtIn"; }
  bool isGlobalScope() const override { return name() == u"_global"; }
  std::shared_ptr<debPredicateInfo> _isProgramPointSupportPredicateDeclaration(const itemInfo& item) const override;
  void addOpenedNamespace(std::u16string_view name) override { openedNamespace_nd_.emplace_back(name); }
  std::vector<std::u16string> _getOpenedNamespace_nd() const override { return openedNamespace_nd_; }
  std::optional<namePair> tryGetConstructionInterfaceNames() const override { return constructionInterface_det_; }
  std::vector<namePair> getSupportedScopeNames_nd() const override { return supportedScope_; }
  bool inRange(browseCommonTypes::targetAddress address) const override;
  std::vector<memberInfo> _getMemberInfoByCursor_nd(uint32_t cursor) const override;
  void clearAddressRange() override { addressRange_.reset(); }

  debScopeInfoImpl(std::u16string name, std::vector<browseCommonTypes::typeParameter> typeParameters,
                   browseCommonTypes::scopeKind kind, const browseCommonTypes::cursorRange& range,
                   std::u16string fileName, std::u16string debFileName);

 private:
  using memberTable = std::multimap<std::u16string, memberInfo>;
  // The first entry of a key in the table, and a copy of its member, so
  // that a key of one member is answered from the index alone.
  struct firstEntry {
    memberTable::const_iterator entry;
    memberInfo member;
  };

  void insertMember(std::u16string_view name, memberInfo member);
  // Calls visit with each member under name's key (name is lower-cased
  // here), in insertion order.
  template <class Visit>
  void forEachEntryOf(std::u16string_view name, Visit&& visit) const;
  // The members of one kind under name's key, in insertion order.
  template <size_t Kind>
  std::vector<std::variant_alternative_t<Kind, memberInfo>> namedMembersOf(std::u16string_view name) const;
  // The members of one kind, in table order.
  template <size_t Kind>
  std::vector<std::variant_alternative_t<Kind, memberInfo>> membersOf() const;
  std::shared_ptr<debClauseInfo> _tryGetProgramPointSupportPredicateClause(const itemInfo& item) const;
  std::shared_ptr<debPredicateInfo> _tryGetPredicatePP(const itemInfo& item) const;
  browseCommonTypes::targetAddressRange calculateAddressRange() const;

  browseCommonTypes::scopeKind kind_;
  std::u16string fileName_;
  std::u16string debfileName_;
  memberTable memberTable_;
  memberKeyIndex<firstEntry> keyIndex_;
  size_t domainCount_ = 0;
  std::vector<namePair> supportedScope_;
  uint64_t lastChange_ = 0;
  std::optional<namePair> constructionInterface_det_;
  std::vector<std::u16string> openedScope_nd_;
  std::vector<std::u16string> openedNamespace_nd_;
  std::vector<scopeDependency> scopeDependency_nd_;
  std::vector<browseCommonTypes::typeParameter> typeParameterList_;
  // Caches, filled on first use.
  mutable std::optional<std::vector<browseZarnikSection>> section_list_fact_;
  mutable std::optional<browseCommonTypes::targetAddressRange> addressRange_;
  std::shared_ptr<debClauseInfo> firstGeneratedClauseInfo_;
  std::shared_ptr<debClauseInfo> lastGeneratedClauseInfo_;
  std::optional<scopeFileInfo> fileInfoFact_;
};

}  // namespace zrk
