// The browse database as the development environment and its debugger see
// it: the browse information of the browse files loaded with refresh, the
// source files they mention and the scopes of those files, and the queries
// over them.
//
// Names are looked up lower-cased (browse file names, absolute source file
// names, scope names, member names); items keep their names as written. The
// database takes no lock: a caller that shares one between threads
// serialises every call, refresh included, and runs each refresh inside the
// cross-process lock of its browse file (guardFileOperation).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "symbolAtlas/debFileInfo.h"
#include "symbolAtlas/debScopeInfo.h"

namespace zrk {

class symbolAtlas {
 public:
  template <class Item>
  using namedMember = std::pair<std::shared_ptr<Item>, std::u16string>;
  // Decides whether a source file met for the first time is loaded; given
  // its absolute, lower-cased name.
  using fileCheck = std::function<bool(const std::u16string&)>;

  virtual ~symbolAtlas() = default;

  // The clause of file (looked up as given: absolute and lower-cased) whose
  // code offsets hold offset, both ends included; null when there is none.
  // The last answer is cached until a browse file is forgotten or reloaded.
  virtual std::shared_ptr<debClauseInfo> _getClauseByFileAndOffset(std::u16string_view file, uint64_t offset) = 0;
  // The members of that name in every scope of that name, any kind.
  virtual std::vector<debScopeInfo::memberInfo> _getNamedMemberInScope_nd(std::u16string_view scopeName,
                                                                          std::u16string_view memberName) const = 0;
  // Every scope, in the order of the scope table (keys ascending, the scopes
  // of one key in the order added).
  virtual std::vector<std::shared_ptr<debScopeInfo>> _getScope_nd() const = 0;
  virtual std::vector<std::shared_ptr<debScopeInfo>> _getScopeInfo_nd(std::u16string_view name) const = 0;
  // The scopes of that kind in the file; for a file that has a meta scope,
  // that scope alone, when it is of the kind.
  virtual std::vector<std::shared_ptr<debScopeInfo>> _getScopeInFile_nd(std::u16string_view file,
                                                                        browseCommonTypes::scopeKind kind) const = 0;
  virtual std::vector<std::pair<browseCommonTypes::scopeKind, std::shared_ptr<debScopeInfo>>> _getScopeInFile_nd(
      std::u16string_view file) const = 0;
  virtual std::shared_ptr<debScopeInfo> _tryGetScope(std::u16string_view name,
                                                     browseCommonTypes::scopeKind kind) const = 0;
  // The loaded source files, by name.
  virtual std::vector<std::pair<std::u16string, browseCommonTypes::fingerprint>> getFile_nd() const = 0;
  virtual std::shared_ptr<debFileInfo> _tryGetFileInfo(std::u16string_view file) const = 0;
  // Loads browseFile again: forgets what it brought last time, then reads
  // it and the scope files of its new or changed scopes (beside it). Does
  // nothing when no such file exists. Errors of reading pass to the caller;
  // what was read before stays, and is forgotten by the next refresh.
  virtual void refresh(std::u16string_view browseFile) = 0;
  virtual std::vector<namedMember<debConstantInfo>> _getConstantMember_nd() const = 0;
  virtual std::vector<namedMember<debDomainInfo>> _getDomainMember_nd() const = 0;
  virtual std::vector<namedMember<debFactInfo>> _getFactMember_nd() const = 0;
  virtual std::vector<namedMember<debPredicateInfo>> _getPredicateMember_nd() const = 0;
  virtual std::vector<namedMember<debConstantInfo>> _getConstantMemberInScope_nd(
      std::u16string_view scopeName, browseCommonTypes::scopeKind kind) const = 0;
  virtual std::vector<namedMember<debDomainInfo>> _getDomainMemberInScope_nd(
      std::u16string_view scopeName, browseCommonTypes::scopeKind kind) const = 0;
  virtual std::vector<namedMember<debFactInfo>> _getFactMemberInScope_nd(std::u16string_view scopeName,
                                                                         browseCommonTypes::scopeKind kind) const = 0;
  virtual std::vector<namedMember<debPredicateInfo>> _getPredicateMemberInScope_nd(
      std::u16string_view scopeName, browseCommonTypes::scopeKind kind) const = 0;
  virtual std::vector<namedMember<debClauseInfo>> _getClauseMemberInScope_nd(
      std::u16string_view scopeName, browseCommonTypes::scopeKind kind) const = 0;
  // The file name lower-cased and joined to the database's directory; an
  // absolute name stays as it is; the result is normalised.
  virtual std::u16string _getAbsolutePath(std::u16string_view file) const = 0;
  virtual void userFileCheck(fileCheck check) = 0;
  virtual std::shared_ptr<debDomainInfo> _tryGetDomainInfoByNameAndArity(std::u16string_view scopeName,
                                                                         browseCommonTypes::arity scopeArity,
                                                                         std::u16string_view domainName,
                                                                         browseCommonTypes::arity domainArity) const = 0;
  // The scope of that kind named exactly, or by its short name without the
  // namespace, or (for a name without "{" and an arity of -1, meaning any,
  // or above 0) by its name without type parameters.
  virtual std::shared_ptr<debScopeInfo> _tryGetScope_byMaybePartialNameAndArity(
      std::u16string_view name, browseCommonTypes::arity arity, browseCommonTypes::scopeKind kind) const = 0;
  virtual std::shared_ptr<debScopeInfo> _tryGetClassImplementation_byItem(const itemInfo& item) const = 0;
  // The predicate or property of a supported interface that item
  // implements, found depth-first from its scope; each interface is
  // searched once.
  virtual std::shared_ptr<debPredicateInfo> _tryGetSupportedPredicateOrProperty_byItem(
      const itemInfo& item) const = 0;
  virtual std::shared_ptr<debPredicateInfo> _tryGetPredicateByClause(const debClauseInfo& clause) const = 0;
  // The meta clause name of file, made (with file's meta scope) when
  // needed; never fails.
  virtual std::shared_ptr<debClauseInfo> _getMetaClause(std::u16string_view name, std::u16string_view file) = 0;
  // The class implementation's class or object fact database domains.
  virtual bool existDB(std::u16string_view scopeName) const = 0;
  virtual std::vector<std::shared_ptr<debDomainInfo>> _getDbDomList(std::u16string_view scopeName) const = 0;
  virtual std::vector<std::shared_ptr<debDomainInfo>> _getDbObjDomList(std::u16string_view scopeName) const = 0;
  // The names of the scopes of that kind, except names beginning with "_".
  virtual std::vector<std::u16string> _getScopeName_nd(browseCommonTypes::scopeKind kind) const = 0;
  // A flag for the caller; the database never reads it.
  virtual void isLoaded(bool loaded) = 0;
  virtual bool isLoaded() const = 0;
};

}  // namespace zrk
