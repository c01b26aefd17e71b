// The browse item of a scope: an interface, a class declaration, a class
// implementation, or a scope that the database makes in memory. It holds
// the scope's members in one table keyed by lower-cased name, what the
// scope supports, opens and depends on, the time and fingerprints of its
// scope file, and two caches filled on first use: the sections it has
// members in and the range of code addresses its clauses cover.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "symbolAtlas/itemInfo.h"

namespace zrk {

class debScopeInfo : public virtual itemInfo {
 public:
  // A member of a scope: one item of one of six kinds, in this order.
  using memberInfo = std::variant<std::shared_ptr<debPredicateInfo>, std::shared_ptr<debConstantInfo>,
                                  std::shared_ptr<debDomainInfo>, std::shared_ptr<debFactInfo>,
                                  std::shared_ptr<debFunctorInfo>, std::shared_ptr<debClauseInfo>>;
  enum memberKind : size_t { predicate, constant, domain, fact, functor, clause };

  // A member's item.
  static std::shared_ptr<itemInfo> memberItem(const memberInfo& member);

  // Two names of a pair such as a supported scope ("a+b"); a name without
  // "+" is both names.
  struct namePair {
    std::u16string first;
    std::u16string second;
    bool operator==(const namePair&) const = default;
  };
  struct scopeDependency {
    std::u16string name;
    browseCommonTypes::scopeKind kind = 0;
    bool operator==(const scopeDependency&) const = default;
  };
  struct scopeFileInfo {
    browseCommonTypes::fingerprint fingerprint = 0;
    uint32_t compilerFingerprint = 0;
    bool operator==(const scopeFileInfo&) const = default;
  };

  virtual browseCommonTypes::scopeKind _getKind() const = 0;
  // The insert operations store name unchanged as the key; callers pass it
  // lower-cased. Entries of one key stay in insertion order.
  virtual void insertConstantMember(std::u16string_view name, const std::shared_ptr<debConstantInfo>& item) = 0;
  virtual void insertDomainMember(std::u16string_view name, const std::shared_ptr<debDomainInfo>& item) = 0;
  virtual void insertPredicateMember(std::u16string_view name, const std::shared_ptr<debPredicateInfo>& item) = 0;
  virtual void insertFunctorMember(std::u16string_view name, const std::shared_ptr<debFunctorInfo>& item) = 0;
  virtual void insertFactMember(std::u16string_view name, const std::shared_ptr<debFactInfo>& item) = 0;
  // Also notes the first and the last clause that has code.
  virtual void insertClauseMember(std::u16string_view name, const std::shared_ptr<debClauseInfo>& item) = 0;
  // The enumerations walk the table in key order (the run time's string
  // order), the entries of one key in insertion order.
  virtual std::vector<std::pair<std::u16string, memberInfo>> getMemberInfo_nd() const = 0;
  virtual std::vector<memberInfo> _getMemberInfoFromSection_nd(browseZarnikSection section) const = 0;
  virtual std::vector<memberInfo> _getOnlyMemberInfo_nd() const = 0;
  virtual std::vector<std::shared_ptr<debDomainInfo>> _getOnlyDomainMember_nd() const = 0;
  virtual std::vector<std::shared_ptr<debPredicateInfo>> _getOnlyPredicateMember_nd() const = 0;
  virtual std::vector<std::shared_ptr<debClauseInfo>> _getOnlyClausesMember_nd() const = 0;
  // The keyed look-ups lower-case name and visit only its entries.
  virtual std::vector<memberInfo> _getNamedMember_nd(std::u16string_view name) const = 0;
  virtual std::vector<std::shared_ptr<debDomainInfo>> _getNamedDomainMember_nd(std::u16string_view name) const = 0;
  virtual std::vector<std::shared_ptr<debPredicateInfo>> _getNamedPredicateMember_nd(
      std::u16string_view name) const = 0;
  virtual std::vector<std::shared_ptr<debFactInfo>> _getNamedFactMember_nd(std::u16string_view name) const = 0;
  virtual std::vector<std::shared_ptr<debClauseInfo>> _getNamedClauseMember_nd(std::u16string_view name) const = 0;
  virtual std::u16string _getFileName() const = 0;
  // The short name of the browse file the scope came from; empty for a
  // scope made in memory.
  virtual std::u16string _getDebFileName() const = 0;
  virtual void setScopeFileInfo(browseCommonTypes::fingerprint fingerprint, uint32_t compilerFingerprint) = 0;
  virtual std::optional<scopeFileInfo> tryGetScopeFileInfo() const = 0;
  virtual void setSupportedScope(std::u16string_view names) = 0;
  virtual std::vector<std::u16string> _getSupportedScope_nd() const = 0;
  virtual void setScopeFileTime(uint64_t time) = 0;
  virtual uint64_t _getScopeFileTime() const = 0;
  // A second call raises 311 naming constructionInterface_det.
  virtual void setConstructionInterface(std::u16string_view names) = 0;
  virtual std::optional<std::u16string> _tryGetConstructionInterface() const = 0;
  virtual void addOpenedScope(std::u16string_view name) = 0;
  virtual std::vector<std::u16string> _getOpenedScope_nd() const = 0;
  virtual void addScopeDependency(std::u16string_view name, browseCommonTypes::scopeKind kind) = 0;
  virtual std::vector<scopeDependency> getScopeDependency_nd() const = 0;
  virtual std::vector<browseCommonTypes::typeParameter> _getTypeParameters() const = 0;
  // The name split at its last backslash: namespace and name.
  virtual std::optional<namePair> isNamespacedName() const = 0;
  virtual bool hasDomainMember() const = 0;
  // The sections other than s_others that hold members, each once, in the
  // reverse order of first appearance; computed once.
  virtual std::vector<browseZarnikSection> section_list() const = 0;
  virtual bool sectionIsNotPresent() const = 0;
  virtual std::vector<std::shared_ptr<itemInfo>> _getSectionMember_nd(browseZarnikSection section) const = 0;
  virtual std::vector<std::shared_ptr<itemInfo>> _getAllSectionsMember_nd() const = 0;
  virtual std::shared_ptr<debClauseInfo> _tryGetClauseMember_byItem(const itemInfo& item) const = 0;
  virtual std::shared_ptr<debPredicateInfo> _tryGetPredicateOrPropertyMember_byItem(const itemInfo& item) const = 0;
  virtual bool isBuiltinScope() const = 0;
  virtual bool isGlobalScope() const = 0;
  virtual std::shared_ptr<debPredicateInfo> _isProgramPointSupportPredicateDeclaration(
      const itemInfo& item) const = 0;
  virtual void addOpenedNamespace(std::u16string_view name) = 0;
  virtual std::vector<std::u16string> _getOpenedNamespace_nd() const = 0;
  virtual std::optional<namePair> tryGetConstructionInterfaceNames() const = 0;
  virtual std::vector<namePair> getSupportedScopeNames_nd() const = 0;
  // The address lies in the code range of the scope's clauses, both ends
  // included; the range is computed on first use.
  virtual bool inRange(browseCommonTypes::targetAddress address) const = 0;
  virtual std::vector<memberInfo> _getMemberInfoByCursor_nd(uint32_t cursor) const = 0;
  // The next inRange computes the range again.
  virtual void clearAddressRange() = 0;
};

}  // namespace zrk
