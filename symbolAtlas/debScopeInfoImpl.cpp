#include "symbolAtlas/debScopeInfoImpl.h"

#include <algorithm>
#include <limits>

#include "platform/charClass.h"
#include "symbolAtlas/lowerCaseKey.h"
#include "symbolAtlas/debClauseInfo.h"
#include "symbolAtlas/debMemberInfo.h"
#include "symbolAtlas/runTimeErrors.h"

namespace zrk {

using namespace browseCommonTypes;

std::shared_ptr<itemInfo> debScopeInfo::memberItem(const memberInfo& member) {
  return std::visit([](const auto& item) -> std::shared_ptr<itemInfo> { return item; }, member);
}

debScopeInfoImpl::debScopeInfoImpl(std::u16string name, std::vector<typeParameter> typeParameters, scopeKind kind,
                                   const browseCommonTypes::cursorRange& range, std::u16string fileName,
                                   std::u16string debFileName)
    : itemInfoImpl(std::move(name), range, nullptr, browseZarnikSection::s_others),
      kind_(kind),
      fileName_(std::move(fileName)),
      debfileName_(std::move(debFileName)),
      typeParameterList_(std::move(typeParameters)) {}

std::shared_ptr<debScopeInfo> debScopeInfoImpl::_new(std::u16string name, std::vector<typeParameter> typeParameters,
                                                     scopeKind kind, const browseCommonTypes::cursorRange& range,
                                                     std::u16string fileName, std::u16string debFileName) {
  auto scope = std::make_shared<debScopeInfoImpl>(std::move(name), std::move(typeParameters), kind, range,
                                                  std::move(fileName), std::move(debFileName));
  scope->belongToSelf(scope);
  return scope;
}

debScopeInfo::namePair debScopeInfoImpl::getScopeNames(std::u16string_view names) {
  size_t plus = names.find(u'+');
  if (plus == std::u16string_view::npos) return {std::u16string(names), std::u16string(names)};
  return {std::u16string(names.substr(0, plus)), std::u16string(names.substr(plus + 1))};
}

itemInfo::bitMaps debScopeInfoImpl::bitMap() const {
  switch (kind_) {
    case scopeKinds::interface:
      return bitMaps::bitmap_interface;
    case scopeKinds::classDeclaration:
      return bitMaps::bitmap_class;
    case scopeKinds::classImplementation:
      return bitMaps::bitmap_class_impl;
    default:
      return itemInfoImpl::bitMap();
  }
}

browseCommonTypes::arity debScopeInfoImpl::arity() const {
  return static_cast<browseCommonTypes::arity>(typeParameterList_.size());
}

void debScopeInfoImpl::insertMember(std::u16string_view name, memberInfo member) {
  if (member.index() == domain) ++domainCount_;
  // A multimap places an equal key after the keys already there, so the
  // first entry of a key stays its first.
  auto entry = memberTable_.emplace(std::u16string(name), std::move(member));
  keyIndex_.add(name, firstEntry{entry, entry->second});
}

void debScopeInfoImpl::insertConstantMember(std::u16string_view name, const std::shared_ptr<debConstantInfo>& item) {
  insertMember(name, memberInfo(std::in_place_index<constant>, item));
}

void debScopeInfoImpl::insertDomainMember(std::u16string_view name, const std::shared_ptr<debDomainInfo>& item) {
  insertMember(name, memberInfo(std::in_place_index<domain>, item));
}

void debScopeInfoImpl::insertPredicateMember(std::u16string_view name,
                                             const std::shared_ptr<debPredicateInfo>& item) {
  insertMember(name, memberInfo(std::in_place_index<predicate>, item));
}

void debScopeInfoImpl::insertFunctorMember(std::u16string_view name, const std::shared_ptr<debFunctorInfo>& item) {
  insertMember(name, memberInfo(std::in_place_index<functor>, item));
}

void debScopeInfoImpl::insertFactMember(std::u16string_view name, const std::shared_ptr<debFactInfo>& item) {
  insertMember(name, memberInfo(std::in_place_index<fact>, item));
}

void debScopeInfoImpl::insertClauseMember(std::u16string_view name, const std::shared_ptr<debClauseInfo>& item) {
  insertMember(name, memberInfo(std::in_place_index<clause>, item));
  if (item->hasCodes()) {
    if (!firstGeneratedClauseInfo_) firstGeneratedClauseInfo_ = item;
    lastGeneratedClauseInfo_ = item;
  }
}

template <class Visit>
void debScopeInfoImpl::forEachEntryOf(std::u16string_view name, Visit&& visit) const {
  const auto* entries = keyIndex_.find(lowerCaseKey(name).view());
  if (!entries) return;
  visit(entries->first.member);
  auto entry = entries->first.entry;
  for (uint32_t k = 1; k < entries->count; ++k) visit((++entry)->second);
}

template <size_t Kind>
std::vector<std::variant_alternative_t<Kind, debScopeInfo::memberInfo>> debScopeInfoImpl::namedMembersOf(
    std::u16string_view name) const {
  std::vector<std::variant_alternative_t<Kind, memberInfo>> found;
  forEachEntryOf(name, [&](const memberInfo& member) {
    if (member.index() == Kind) found.push_back(std::get<Kind>(member));
  });
  return found;
}

template <size_t Kind>
std::vector<std::variant_alternative_t<Kind, debScopeInfo::memberInfo>> debScopeInfoImpl::membersOf() const {
  std::vector<std::variant_alternative_t<Kind, memberInfo>> found;
  for (const auto& [key, member] : memberTable_)
    if (member.index() == Kind) found.push_back(std::get<Kind>(member));
  return found;
}

std::vector<std::pair<std::u16string, debScopeInfo::memberInfo>> debScopeInfoImpl::getMemberInfo_nd() const {
  return {memberTable_.begin(), memberTable_.end()};
}

std::vector<debScopeInfo::memberInfo> debScopeInfoImpl::_getMemberInfoFromSection_nd(
    browseZarnikSection section) const {
  std::vector<memberInfo> found;
  for (const auto& [key, member] : memberTable_)
    if (memberItem(member)->section() == section) found.push_back(member);
  return found;
}

std::vector<debScopeInfo::memberInfo> debScopeInfoImpl::_getOnlyMemberInfo_nd() const {
  std::vector<memberInfo> found;
  found.reserve(memberTable_.size());
  for (const auto& entry : memberTable_) found.push_back(entry.second);
  return found;
}

std::vector<std::shared_ptr<debDomainInfo>> debScopeInfoImpl::_getOnlyDomainMember_nd() const {
  return membersOf<domain>();
}

std::vector<std::shared_ptr<debPredicateInfo>> debScopeInfoImpl::_getOnlyPredicateMember_nd() const {
  return membersOf<predicate>();
}

std::vector<std::shared_ptr<debClauseInfo>> debScopeInfoImpl::_getOnlyClausesMember_nd() const {
  return membersOf<clause>();
}

std::vector<debScopeInfo::memberInfo> debScopeInfoImpl::_getNamedMember_nd(std::u16string_view name) const {
  std::vector<memberInfo> found;
  forEachEntryOf(name, [&](const memberInfo& member) { found.push_back(member); });
  return found;
}

std::vector<std::shared_ptr<debDomainInfo>> debScopeInfoImpl::_getNamedDomainMember_nd(
    std::u16string_view name) const {
  return namedMembersOf<domain>(name);
}

std::vector<std::shared_ptr<debPredicateInfo>> debScopeInfoImpl::_getNamedPredicateMember_nd(
    std::u16string_view name) const {
  return namedMembersOf<predicate>(name);
}

std::vector<std::shared_ptr<debFactInfo>> debScopeInfoImpl::_getNamedFactMember_nd(std::u16string_view name) const {
  return namedMembersOf<fact>(name);
}

std::vector<std::shared_ptr<debClauseInfo>> debScopeInfoImpl::_getNamedClauseMember_nd(
    std::u16string_view name) const {
  return namedMembersOf<clause>(name);
}

std::vector<std::u16string> debScopeInfoImpl::_getSupportedScope_nd() const {
  std::vector<std::u16string> names;
  for (const namePair& pair : supportedScope_) names.push_back(pair.first);
  return names;
}

void debScopeInfoImpl::setConstructionInterface(std::u16string_view names) {
  if (constructionInterface_det_)
    runTimeErrors::raiseDetermFactIsAlreadyAsserted(u"constructionInterface_det", u"zrk::debScopeInfoImpl");
  constructionInterface_det_ = getScopeNames(names);
}

std::optional<std::u16string> debScopeInfoImpl::_tryGetConstructionInterface() const {
  if (!constructionInterface_det_) return std::nullopt;
  return constructionInterface_det_->first;
}

std::optional<debScopeInfo::namePair> debScopeInfoImpl::isNamespacedName() const {
  std::u16string own = name();
  size_t backslash = own.rfind(u'\\');
  if (backslash == std::u16string::npos) return std::nullopt;
  return namePair{own.substr(0, backslash), own.substr(backslash + 1)};
}

std::vector<itemInfo::browseZarnikSection> debScopeInfoImpl::section_list() const {
  if (!section_list_fact_) {
    std::vector<browseZarnikSection> sections;
    for (const auto& [key, member] : memberTable_) {
      browseZarnikSection section = memberItem(member)->section();
      if (section == browseZarnikSection::s_others ||
          std::find(sections.begin(), sections.end(), section) != sections.end())
        continue;
      sections.insert(sections.begin(), section);
    }
    section_list_fact_ = std::move(sections);
  }
  return *section_list_fact_;
}

std::vector<std::shared_ptr<itemInfo>> debScopeInfoImpl::_getSectionMember_nd(browseZarnikSection section) const {
  std::vector<std::shared_ptr<itemInfo>> found;
  for (const auto& [key, member] : memberTable_) {
    std::shared_ptr<itemInfo> item = memberItem(member);
    if (item->section() == section) found.push_back(std::move(item));
  }
  return found;
}

std::vector<std::shared_ptr<itemInfo>> debScopeInfoImpl::_getAllSectionsMember_nd() const {
  std::vector<std::shared_ptr<itemInfo>> found;
  for (const auto& [key, member] : memberTable_) {
    std::shared_ptr<itemInfo> item = memberItem(member);
    if (item->section() != browseZarnikSection::s_others) found.push_back(std::move(item));
  }
  return found;
}

// The support predicate of a program point has one argument more than the
// item: the first clause named name_explicit whose arity less 1 matches.
std::shared_ptr<debClauseInfo> debScopeInfoImpl::_tryGetProgramPointSupportPredicateClause(
    const itemInfo& item) const {
  for (const auto& clause : _getNamedClauseMember_nd(item.name() + u"_explicit"))
    if (clause->arity() > 0 && item.isPredicateOrClauseMatch_withArity(*clause, clause->arity() - 1)) return clause;
  return nullptr;
}

std::shared_ptr<debClauseInfo> debScopeInfoImpl::_tryGetClauseMember_byItem(const itemInfo& item) const {
  if (item.hasProgramPointAttribute()) return _tryGetProgramPointSupportPredicateClause(item);
  for (const auto& clause : _getNamedClauseMember_nd(item.name()))
    if (item.isPredicateOrClauseMatch(*clause)) return clause;
  return nullptr;
}

// The one predicate with the program-point attribute whose support
// predicate the item (name_explicit, one argument more) is.
std::shared_ptr<debPredicateInfo> debScopeInfoImpl::_tryGetPredicatePP(const itemInfo& item) const {
  constexpr std::u16string_view suffix = u"_explicit";
  std::u16string itemName = item.name();
  if (!itemName.ends_with(suffix) || item.arity() <= 0) return nullptr;
  std::u16string_view baseName = std::u16string_view(itemName).substr(0, itemName.size() - suffix.size());
  browseCommonTypes::arity wanted = item.arity() - 1;
  std::shared_ptr<debPredicateInfo> found;
  for (const auto& predicate : _getNamedPredicateMember_nd(baseName)) {
    if (!predicate->hasProgramPointAttribute() || !predicate->isPredicateOrClauseMatch_withArity(item, wanted))
      continue;
    if (found) return nullptr;
    found = predicate;
  }
  return found;
}

std::shared_ptr<debPredicateInfo> debScopeInfoImpl::_tryGetPredicateOrPropertyMember_byItem(
    const itemInfo& item) const {
  for (const auto& predicate : _getNamedPredicateMember_nd(item.name())) {
    if (!item.isPredicateOrClauseMatch(*predicate)) continue;
    if (auto supported = _tryGetPredicatePP(*predicate)) return supported;
    return predicate;
  }
  return nullptr;
}

std::shared_ptr<debPredicateInfo> debScopeInfoImpl::_isProgramPointSupportPredicateDeclaration(
    const itemInfo& item) const {
  if (item.section() != browseZarnikSection::s_predicates || item.isClause()) return nullptr;
  return _tryGetPredicatePP(item);
}

browseCommonTypes::targetAddressRange debScopeInfoImpl::calculateAddressRange() const {
  targetAddressRange range{std::numeric_limits<targetAddress>::max(), 0};
  if (!firstGeneratedClauseInfo_) return range;
  if (debfileName_.empty()) {
    for (const auto& clause : membersOf<clause>()) {
      targetAddressRange r = clause->addressRange();
      if (targetAddressInRange(r.start, range) && targetAddressInRange(r.end, range)) continue;
      range = {std::min(r.start, range.start), std::max(r.end, range.end)};
    }
    return range;
  }
  return {firstGeneratedClauseInfo_->addressRange().start, lastGeneratedClauseInfo_->addressRange().end};
}

bool debScopeInfoImpl::inRange(targetAddress address) const {
  if (!addressRange_) addressRange_ = calculateAddressRange();
  return targetAddressInRange(address, *addressRange_);
}

std::vector<debScopeInfo::memberInfo> debScopeInfoImpl::_getMemberInfoByCursor_nd(uint32_t cursor) const {
  std::vector<memberInfo> found;
  for (const auto& [key, member] : memberTable_)
    if (memberItem(member)->cursor() == cursor) found.push_back(member);
  return found;
}

}  // namespace zrk
