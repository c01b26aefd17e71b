// The browse database's queries: look-ups of scopes, members, files and
// clauses, partial scope names, supported predicates, meta scopes and meta
// clauses.
#include <algorithm>

#include "foundation/format.h"
#include "foundation/path.h"
#include "platform/charClass.h"
#include "symbolAtlas/debClauseInfoImpl.h"
#include "symbolAtlas/debMemberInfo.h"
#include "symbolAtlas/debScopeInfoImpl.h"
#include "symbolAtlas/lowerCaseKey.h"
#include "symbolAtlas/symbolAtlasImpl.h"

namespace zrk {

using namespace browseCommonTypes;

namespace {

// A meta scope or clause covers every source position (line 65535, column
// 4095) and a meta clause every code offset below 2^60.
constexpr cursorRange wholeFile{0, (uint32_t{1} << 28) - 1};
constexpr targetAddressRange wholeUnit{0, (uint64_t{1} << 60) - 1};

// The text before the first "{".
std::u16string_view deparameterized(std::u16string_view name) { return name.substr(0, name.find(u'{')); }

}  // namespace

std::u16string symbolAtlasImpl::_getAbsolutePath(std::u16string_view file) const {
  return path::normalize(path::combine(baseDirectory_, platform::toLower(file)));
}

// Scopes and files.

std::vector<std::shared_ptr<debScopeInfo>> symbolAtlasImpl::_getScope_nd() const {
  std::vector<std::shared_ptr<debScopeInfo>> scopes;
  scopes.reserve(scopeTable_.size());
  for (const auto& entry : scopeTable_) scopes.push_back(entry.second);
  return scopes;
}

std::vector<std::shared_ptr<debScopeInfo>> symbolAtlasImpl::_getScopeInfo_nd(std::u16string_view name) const {
  std::vector<std::shared_ptr<debScopeInfo>> scopes;
  auto [first, last] = scopeTable_.equal_range(lowerCaseKey(name).view());
  for (auto entry = first; entry != last; ++entry) scopes.push_back(entry->second);
  return scopes;
}

std::shared_ptr<debScopeInfo> symbolAtlasImpl::_tryGetScope(std::u16string_view name, scopeKind kind) const {
  auto [first, last] = scopeTable_.equal_range(lowerCaseKey(name).view());
  for (auto entry = first; entry != last; ++entry)
    if (entry->second->_getKind() == kind) return entry->second;
  return nullptr;
}

std::vector<debScopeInfo::memberInfo> symbolAtlasImpl::_getNamedMemberInScope_nd(
    std::u16string_view scopeName, std::u16string_view memberName) const {
  std::vector<debScopeInfo::memberInfo> members;
  for (const auto& scope : _getScopeInfo_nd(scopeName)) {
    auto named = scope->_getNamedMember_nd(memberName);
    members.insert(members.end(), named.begin(), named.end());
  }
  return members;
}

const symbolAtlasImpl::metaScope* symbolAtlasImpl::metaScopeOf(std::u16string_view file) const {
  auto found = std::find_if(metaScope_nd_.begin(), metaScope_nd_.end(),
                            [&](const metaScope& m) { return m.fileName == file; });
  return found == metaScope_nd_.end() ? nullptr : &*found;
}

std::vector<std::pair<scopeKind, std::shared_ptr<debScopeInfo>>> symbolAtlasImpl::_getScopeInFile_nd(
    std::u16string_view file) const {
  std::vector<std::pair<scopeKind, std::shared_ptr<debScopeInfo>>> scopes;
  if (const metaScope* meta = metaScopeOf(file)) {
    scopes.emplace_back(meta->scope->_getKind(), meta->scope);
  } else if (auto info = _tryGetFileInfo(file)) {
    for (const auto& scope : info->_getScope_nd()) scopes.emplace_back(scope->_getKind(), scope);
  }
  return scopes;
}

std::vector<std::shared_ptr<debScopeInfo>> symbolAtlasImpl::_getScopeInFile_nd(std::u16string_view file,
                                                                               scopeKind kind) const {
  std::vector<std::shared_ptr<debScopeInfo>> scopes;
  for (auto& [scopeKind, scope] : _getScopeInFile_nd(file))
    if (scopeKind == kind) scopes.push_back(std::move(scope));
  return scopes;
}

std::vector<std::pair<std::u16string, fingerprint>> symbolAtlasImpl::getFile_nd() const {
  std::vector<std::pair<std::u16string, fingerprint>> files;
  for (const auto& [key, file] : fileTable_) files.emplace_back(file->_getFileName(), file->_getFingerprint());
  return files;
}

std::shared_ptr<debFileInfo> symbolAtlasImpl::_tryGetFileInfo(std::u16string_view file) const {
  auto found = fileTable_.find(platform::toLower(file));
  return found == fileTable_.end() ? nullptr : found->second;
}

std::vector<std::u16string> symbolAtlasImpl::_getScopeName_nd(scopeKind kind) const {
  std::vector<std::u16string> names;
  for (const auto& [key, scope] : scopeTable_) {
    std::u16string name = scope->name();
    if (scope->_getKind() == kind && !name.starts_with(u'_')) names.push_back(std::move(name));
  }
  return names;
}

// Clauses by code offset.

std::shared_ptr<debClauseInfo> symbolAtlasImpl::_getClauseByFileAndOffset(std::u16string_view file, uint64_t offset) {
  const clauseCache& cache = clauseCache_;
  if (cache.cl && file == cache.fn && cache.fir <= offset && offset <= cache.las && cache.las != 0) return cache.cl;
  auto found = fileTable_.find(std::u16string(file));
  if (found == fileTable_.end()) return nullptr;
  for (const auto& scope : found->second->_getScope_nd())
    for (const auto& clause : scope->_getOnlyClausesMember_nd()) {
      targetAddressRange range = clause->offsetRange();
      if (range.start <= offset && offset <= range.end && range.end != 0) {
        clauseCache_ = {std::u16string(file), clause, range.start, range.end};
        return clause;
      }
    }
  return nullptr;
}

// Members of all scopes or of one.

std::vector<std::shared_ptr<debScopeInfo>> symbolAtlasImpl::scopeNamed(std::u16string_view name,
                                                                       scopeKind kind) const {
  auto scope = _tryGetScope(name, kind);
  if (!scope) return {};
  return {scope};
}

template <size_t Kind, class Item>
std::vector<symbolAtlas::namedMember<Item>> symbolAtlasImpl::membersOf(
    const std::vector<std::shared_ptr<debScopeInfo>>& scopes) const {
  std::vector<namedMember<Item>> members;
  for (const auto& scope : scopes)
    for (const auto& member : scope->_getOnlyMemberInfo_nd())
      if (member.index() == Kind) {
        const auto& item = std::get<Kind>(member);
        members.emplace_back(item, item->name());
      }
  return members;
}

std::vector<symbolAtlas::namedMember<debConstantInfo>> symbolAtlasImpl::_getConstantMember_nd() const {
  return membersOf<debScopeInfo::constant, debConstantInfo>(_getScope_nd());
}

std::vector<symbolAtlas::namedMember<debDomainInfo>> symbolAtlasImpl::_getDomainMember_nd() const {
  return membersOf<debScopeInfo::domain, debDomainInfo>(_getScope_nd());
}

std::vector<symbolAtlas::namedMember<debFactInfo>> symbolAtlasImpl::_getFactMember_nd() const {
  return membersOf<debScopeInfo::fact, debFactInfo>(_getScope_nd());
}

std::vector<symbolAtlas::namedMember<debPredicateInfo>> symbolAtlasImpl::_getPredicateMember_nd() const {
  return membersOf<debScopeInfo::predicate, debPredicateInfo>(_getScope_nd());
}

std::vector<symbolAtlas::namedMember<debConstantInfo>> symbolAtlasImpl::_getConstantMemberInScope_nd(
    std::u16string_view scopeName, scopeKind kind) const {
  return membersOf<debScopeInfo::constant, debConstantInfo>(scopeNamed(scopeName, kind));
}

std::vector<symbolAtlas::namedMember<debDomainInfo>> symbolAtlasImpl::_getDomainMemberInScope_nd(
    std::u16string_view scopeName, scopeKind kind) const {
  return membersOf<debScopeInfo::domain, debDomainInfo>(scopeNamed(scopeName, kind));
}

std::vector<symbolAtlas::namedMember<debFactInfo>> symbolAtlasImpl::_getFactMemberInScope_nd(
    std::u16string_view scopeName, scopeKind kind) const {
  return membersOf<debScopeInfo::fact, debFactInfo>(scopeNamed(scopeName, kind));
}

std::vector<symbolAtlas::namedMember<debPredicateInfo>> symbolAtlasImpl::_getPredicateMemberInScope_nd(
    std::u16string_view scopeName, scopeKind kind) const {
  return membersOf<debScopeInfo::predicate, debPredicateInfo>(scopeNamed(scopeName, kind));
}

std::vector<symbolAtlas::namedMember<debClauseInfo>> symbolAtlasImpl::_getClauseMemberInScope_nd(
    std::u16string_view scopeName, scopeKind kind) const {
  return membersOf<debScopeInfo::clause, debClauseInfo>(scopeNamed(scopeName, kind));
}

// Fact databases of a class implementation.

std::vector<std::shared_ptr<debDomainInfo>> symbolAtlasImpl::factDomains(std::u16string_view scopeName,
                                                                         bool isObject) const {
  std::vector<std::shared_ptr<debDomainInfo>> domains;
  for (auto& [domain, name] : _getDomainMemberInScope_nd(scopeName, scopeKinds::classImplementation))
    if (domain->isDatabaseDom(isObject)) domains.push_back(std::move(domain));
  return domains;
}

bool symbolAtlasImpl::existDB(std::u16string_view scopeName) const { return !factDomains(scopeName, false).empty(); }

std::vector<std::shared_ptr<debDomainInfo>> symbolAtlasImpl::_getDbDomList(std::u16string_view scopeName) const {
  return factDomains(scopeName, false);
}

std::vector<std::shared_ptr<debDomainInfo>> symbolAtlasImpl::_getDbObjDomList(std::u16string_view scopeName) const {
  return factDomains(scopeName, true);
}

// Scopes and domains by name and arity.

std::shared_ptr<debScopeInfo> symbolAtlasImpl::_tryGetScope_byMaybePartialNameAndArity(std::u16string_view name,
                                                                                       arity arity,
                                                                                       scopeKind kind) const {
  if (auto exact = _tryGetScope(name, kind)) return exact;
  std::u16string wanted = platform::toLower(name);
  for (const auto& [key, scope] : scopeTable_) {
    if (scope->_getKind() != kind) continue;
    auto namespaced = scope->isNamespacedName();
    if (namespaced && platform::toLower(namespaced->second) == wanted) return scope;
  }
  if (wanted.find(u'{') != std::u16string::npos || (arity != -1 && arity <= 0)) return nullptr;
  for (const auto& [key, scope] : scopeTable_) {
    if (scope->_getKind() != kind || (arity > 0 && scope->arity() != arity)) continue;
    auto namespaced = scope->isNamespacedName();
    std::u16string candidate =
        namespaced ? std::u16string(deparameterized(platform::toLower(namespaced->second))) : std::u16string(deparameterized(key));
    if (candidate == wanted) return scope;
  }
  return nullptr;
}

std::shared_ptr<debDomainInfo> symbolAtlasImpl::_tryGetDomainInfoByNameAndArity(std::u16string_view scopeName,
                                                                               arity scopeArity,
                                                                               std::u16string_view domainName,
                                                                               arity domainArity) const {
  for (const auto& scope : _getScopeInfo_nd(scopeName)) {
    if (scope->arity() != scopeArity) continue;
    for (const auto& member : scope->_getNamedMember_nd(domainName))
      if (member.index() == debScopeInfo::domain) {
        const auto& domain = std::get<debScopeInfo::domain>(member);
        if (domain->arity() == domainArity) return domain;
      }
  }
  return nullptr;
}

// An item's implementation, its supported predicate, a clause's predicate.

std::shared_ptr<debScopeInfo> symbolAtlasImpl::_tryGetClassImplementation_byItem(const itemInfo& item) const {
  auto scope = item.scopeInfo();
  if (!scope) return nullptr;
  if (scope->_getKind() == scopeKinds::classImplementation) return scope;
  return _tryGetScope(scope->name(), scopeKinds::classImplementation);
}

// Searches the interfaces named, and the interfaces they support, depth
// first in the order given; an interface in visited is not searched again.
// The walk keeps its own stack, so a long chain of supports cannot exhaust
// the thread's.
std::shared_ptr<debPredicateInfo> symbolAtlasImpl::searchSupportedInterfaces(
    std::vector<std::u16string> names, const itemInfo& item, std::vector<const debScopeInfo*>& visited) const {
  std::vector<std::u16string> pending(names.rbegin(), names.rend());
  while (!pending.empty()) {
    std::u16string name = std::move(pending.back());
    pending.pop_back();
    auto found = _tryGetScope(name, scopeKinds::interface);
    if (!found || std::find(visited.begin(), visited.end(), found.get()) != visited.end()) continue;
    visited.push_back(found.get());
    if (auto predicate = found->_tryGetPredicateOrPropertyMember_byItem(item)) return predicate;
    auto supported = found->_getSupportedScope_nd();
    pending.insert(pending.end(), supported.rbegin(), supported.rend());
  }
  return nullptr;
}

std::shared_ptr<debPredicateInfo> symbolAtlasImpl::_tryGetSupportedPredicateOrProperty_byItem(
    const itemInfo& item) const {
  auto scope = item.scopeInfo();
  if (!scope) return nullptr;
  std::vector<const debScopeInfo*> visited;
  auto constructionInterfaceOf = [](const debScopeInfo& s) {
    auto name = s._tryGetConstructionInterface();
    return name ? std::vector<std::u16string>{*name} : std::vector<std::u16string>{};
  };
  switch (scope->_getKind()) {
    case scopeKinds::interface:
      return searchSupportedInterfaces(scope->_getSupportedScope_nd(), item, visited);
    case scopeKinds::classDeclaration:
      return searchSupportedInterfaces(constructionInterfaceOf(*scope), item, visited);
    case scopeKinds::classImplementation:
      if (auto declaration = _tryGetScope(scope->name(), scopeKinds::classDeclaration))
        if (auto found = searchSupportedInterfaces(constructionInterfaceOf(*declaration), item, visited)) return found;
      return searchSupportedInterfaces(scope->_getSupportedScope_nd(), item, visited);
    default:
      return nullptr;
  }
}

std::shared_ptr<debPredicateInfo> symbolAtlasImpl::_tryGetPredicateByClause(const debClauseInfo& clause) const {
  auto scope = clause.scopeInfo();
  if (clause.isLocal()) return scope ? scope->_tryGetPredicateOrPropertyMember_byItem(clause) : nullptr;
  if (!clause.isObject() || clause.isConstructor()) {
    auto declaration = scope ? _tryGetScope(scope->name(), scopeKinds::classDeclaration) : nullptr;
    return declaration ? declaration->_tryGetPredicateOrPropertyMember_byItem(clause) : nullptr;
  }
  return _tryGetSupportedPredicateOrProperty_byItem(clause);
}

// Meta scopes and meta clauses.

std::shared_ptr<debScopeInfo> symbolAtlasImpl::_tryGetMetaScope(std::u16string_view file) const {
  if (lastMetaClause_ && lastMetaClause_->fileName == file) return lastMetaClause_->scope;
  const metaScope* meta = metaScopeOf(file);
  return meta ? meta->scope : nullptr;
}

// The clause is entered under its lower-cased name, as the loader enters
// members, so that the look-up by name finds it again.
std::shared_ptr<debClauseInfo> symbolAtlasImpl::_makeMetaClause(const std::shared_ptr<debScopeInfo>& scope,
                                                                std::u16string_view name) {
  auto clause = debClauseInfoImpl::_new(std::u16string(name), 0, 0, 0, 0, wholeFile, wholeUnit, {}, scope);
  scope->insertClauseMember(platform::toLower(name), clause);
  return clause;
}

std::shared_ptr<debClauseInfo> symbolAtlasImpl::_getMetaClause(std::u16string_view name, std::u16string_view file) {
  if (lastMetaClause_ && (name.empty() || lastMetaClause_->name == name)) return lastMetaClause_->clause;
  std::shared_ptr<debClauseInfo> answer;
  std::shared_ptr<debScopeInfo> scope = _tryGetMetaScope(file);
  if (scope) {
    auto named = scope->_getNamedClauseMember_nd(name);
    answer = named.empty() ? _makeMetaClause(scope, name) : named.front();
  } else {
    std::u16string scopeName = format(u"@%s", file);
    scope = debScopeInfoImpl::_new(scopeName, {}, scopeKinds::classImplementation, wholeFile, std::u16string(file), u"");
    scopeTable_.emplace(std::move(scopeName), scope);
    metaScope_nd_.push_back({scope, std::u16string(file)});
    answer = _makeMetaClause(scope, name);
  }
  lastMetaClause_ = metaClause{answer, std::u16string(name), scope, std::u16string(file)};
  return answer;
}

}  // namespace zrk
