// The browse database. It is its own callback object for the record
// reader: refresh replays a browse file into it, and each scope record it
// keeps replays that scope's scope file into it in turn (the reader entered
// again from inside the callback). The callbacks make and fill items; the
// current-item fields follow the nesting of the records being read.
//
// Tables: browse files by lower-cased name; source files by absolute,
// lower-cased name, each counting the loaded browse files that mention it;
// scopes by lower-cased name, several per key in the order added (meta
// scopes under their own names). A source file that is still mentioned and
// met again unchanged keeps its scopes, and such a scope reads its scope
// file again only when the file's last-change time moved.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "symbolAtlas/browseRecordStream.h"
#include "symbolAtlas/symbolAtlas.h"

namespace zrk {

class symbolAtlasImpl final : public symbolAtlas, public browseRecordStream {
 public:
  // A database whose relative source file names are resolved against
  // directory.
  static std::shared_ptr<symbolAtlas> _new(std::u16string_view directory);
  explicit symbolAtlasImpl(std::u16string_view directory);

  // Called at every scope record that the database reads or keeps; does
  // nothing until set.
  const std::function<void()>& userHook() const { return userHook_; }
  void userHook(std::function<void()> hook) { userHook_ = std::move(hook); }
  // Empties the cache of _getClauseByFileAndOffset.
  void clearClauseCache();

  // symbolAtlas
  std::shared_ptr<debClauseInfo> _getClauseByFileAndOffset(std::u16string_view file, uint64_t offset) override;
  std::vector<debScopeInfo::memberInfo> _getNamedMemberInScope_nd(std::u16string_view scopeName,
                                                                  std::u16string_view memberName) const override;
  std::vector<std::shared_ptr<debScopeInfo>> _getScope_nd() const override;
  std::vector<std::shared_ptr<debScopeInfo>> _getScopeInfo_nd(std::u16string_view name) const override;
  std::vector<std::shared_ptr<debScopeInfo>> _getScopeInFile_nd(std::u16string_view file,
                                                                browseCommonTypes::scopeKind kind) const override;
  std::vector<std::pair<browseCommonTypes::scopeKind, std::shared_ptr<debScopeInfo>>> _getScopeInFile_nd(
      std::u16string_view file) const override;
  std::shared_ptr<debScopeInfo> _tryGetScope(std::u16string_view name,
                                             browseCommonTypes::scopeKind kind) const override;
  std::vector<std::pair<std::u16string, browseCommonTypes::fingerprint>> getFile_nd() const override;
  std::shared_ptr<debFileInfo> _tryGetFileInfo(std::u16string_view file) const override;
  void refresh(std::u16string_view browseFile) override;
  std::vector<namedMember<debConstantInfo>> _getConstantMember_nd() const override;
  std::vector<namedMember<debDomainInfo>> _getDomainMember_nd() const override;
  std::vector<namedMember<debFactInfo>> _getFactMember_nd() const override;
  std::vector<namedMember<debPredicateInfo>> _getPredicateMember_nd() const override;
  std::vector<namedMember<debConstantInfo>> _getConstantMemberInScope_nd(
      std::u16string_view scopeName, browseCommonTypes::scopeKind kind) const override;
  std::vector<namedMember<debDomainInfo>> _getDomainMemberInScope_nd(std::u16string_view scopeName,
                                                                     browseCommonTypes::scopeKind kind) const override;
  std::vector<namedMember<debFactInfo>> _getFactMemberInScope_nd(std::u16string_view scopeName,
                                                                 browseCommonTypes::scopeKind kind) const override;
  std::vector<namedMember<debPredicateInfo>> _getPredicateMemberInScope_nd(
      std::u16string_view scopeName, browseCommonTypes::scopeKind kind) const override;
  std::vector<namedMember<debClauseInfo>> _getClauseMemberInScope_nd(std::u16string_view scopeName,
                                                                     browseCommonTypes::scopeKind kind) const override;
  std::u16string _getAbsolutePath(std::u16string_view file) const override;
  void userFileCheck(fileCheck check) override { userFileCheck_ = std::move(check); }
  std::shared_ptr<debDomainInfo> _tryGetDomainInfoByNameAndArity(std::u16string_view scopeName,
                                                                 browseCommonTypes::arity scopeArity,
                                                                 std::u16string_view domainName,
                                                                 browseCommonTypes::arity domainArity) const override;
  std::shared_ptr<debScopeInfo> _tryGetScope_byMaybePartialNameAndArity(
      std::u16string_view name, browseCommonTypes::arity arity, browseCommonTypes::scopeKind kind) const override;
  std::shared_ptr<debScopeInfo> _tryGetClassImplementation_byItem(const itemInfo& item) const override;
  std::shared_ptr<debPredicateInfo> _tryGetSupportedPredicateOrProperty_byItem(const itemInfo& item) const override;
  std::shared_ptr<debPredicateInfo> _tryGetPredicateByClause(const debClauseInfo& clause) const override;
  std::shared_ptr<debClauseInfo> _getMetaClause(std::u16string_view name, std::u16string_view file) override;
  bool existDB(std::u16string_view scopeName) const override;
  std::vector<std::shared_ptr<debDomainInfo>> _getDbDomList(std::u16string_view scopeName) const override;
  std::vector<std::shared_ptr<debDomainInfo>> _getDbObjDomList(std::u16string_view scopeName) const override;
  std::vector<std::u16string> _getScopeName_nd(browseCommonTypes::scopeKind kind) const override;
  void isLoaded(bool loaded) override { isLoaded_ = loaded; }
  bool isLoaded() const override { return isLoaded_; }

  // browseRecordStream: the database answers `read` or `skip` and never an
  // exception code; its errors are raised.
  traceId unknown(const browseRecord::unknownKind&) override { return nullptr; }
  openingResult fileInfoStart(const browseRecord::fileInfoStart& record) override;
  void fileInfoEnd(uint32_t) override { currentFileInfo_.reset(); }
  traceId nestedEndStdCall(uint32_t) override { return nullptr; }
  void scopeFileInfo(const browseRecord::scopeFileInfo& record) override;
  openingResult scopeStart(const browseRecord::scopeStart& record) override;
  void scopeEnd(uint32_t) override { currentScope_.reset(); }
  traceId scopeExtraInfo(const browseRecord::scopeExtraInfo& record) override;
  traceId scopeFromInfo(const browseRecord::scopeFromInfo&) override { return nullptr; }
  traceId scopeInterfaceResolve(const browseRecord::scopeInterfaceResolve&) override { return nullptr; }
  traceId scopePredicateResolve(const browseRecord::scopePredicateResolve&) override { return nullptr; }
  openingResult predicateInfoStart(const browseRecord::predicateInfoStart& record) override;
  void predicateInfoEnd(uint32_t) override { currentPredInfo_.reset(); }
  openingResult domainInfoStart(const browseRecord::domainInfoStart& record) override;
  void domainInfoEnd(uint32_t) override { currentDomainInfo_.reset(); }
  traceId synonymDomain(const browseRecord::synonymDomain& record) override;
  traceId argumentInfo(const browseRecord::argumentInfo& record) override;
  void domainFunctorAlternativeEnd(uint32_t) override { currentFunctorInfo_.reset(); }
  openingResult propertyInfo(const browseRecord::propertyInfo&) override { return {}; }
  void propertyInfoEnd(uint32_t) override {}
  openingResult constantInfo(const browseRecord::constantInfo& record) override;
  void constantInfoEnd(uint32_t) override { currentConstantInfo_.reset(); }
  openingResult factInfoStart(const browseRecord::factInfoStart& record) override;
  void factInfoEnd(uint32_t) override { currentFunctorInfo_.reset(); }
  openingResult clauseInfoStart(const browseRecord::clauseInfoStart& record) override;
  void clauseInfoEnd(uint32_t) override { currentClauseInfo_.reset(); }
  traceId attributeInfo(const browseRecord::attributeInfo& record) override;
  openingResult domainFunctorAlternativeStart2(const browseRecord::domainFunctorAlternativeStart2& record) override;
  traceId scopeDependency(const browseRecord::scopeDependency& record) override;
  traceId variableInfo(const browseRecord::variableInfo& record) override;
  traceId nameReferenceInfo(const browseRecord::nameReferenceInfo& record) override;
  traceId commentInfo(const browseRecord::commentInfo& record) override;

 private:
  using scopeTable = std::multimap<std::u16string, std::shared_ptr<debScopeInfo>, std::less<>>;
  struct metaScope {
    std::shared_ptr<debScopeInfo> scope;
    std::u16string fileName;
  };
  struct metaClause {
    std::shared_ptr<debClauseInfo> clause;
    std::u16string name;
    std::shared_ptr<debScopeInfo> scope;
    std::u16string fileName;
  };
  // A browse file read, and the source files whose references its reading
  // took (a file record that was skipped took none).
  struct loadedBrowseFile {
    std::shared_ptr<browseFileInfo> info;
    std::vector<std::u16string> references;
  };
  // The last answer of _getClauseByFileAndOffset; empty while cl is null.
  struct clauseCache {
    std::u16string fn;
    std::shared_ptr<debClauseInfo> cl;
    uint64_t fir = UINT64_MAX;
    uint64_t las = UINT64_MAX;
  };

  // Loading.
  void clearOldBrowseFileInfo(const std::u16string& key);
  void sweepFileInfo(const std::u16string& name, const std::shared_ptr<debFileInfo>& file);
  // Makes the source file current, taking the browse file's reference.
  void newFileInfo(const std::u16string& name, browseCommonTypes::fingerprint fingerprint,
                   uint32_t compilerFingerprint, uint32_t referenceCount);
  // Records the browse file being read and leaves no current item, whether
  // the read ended well or not.
  void endRefresh(const std::u16string& key);
  void addScopeInfo(const browseRecord::scopeStart& record);
  void updateIfOldScopeInfoTime(const std::shared_ptr<debScopeInfo>& existing, const browseRecord::scopeStart& record);
  void updateScopeInfo(const std::shared_ptr<debScopeInfo>& existing, const browseRecord::scopeStart& record);
  void readScopeFile(const std::u16string& fileName);
  std::u16string scopeFileOf(const browseRecord::scopeStart& record) const;
  void removeScope(const std::shared_ptr<debScopeInfo>& scope);
  static bool _checkFactDomain(browseCommonTypes::kind_dom kind);
  std::shared_ptr<itemInfo> _tryGetCurrentItemInfo() const;
  // The field's value; 329 naming the field while it is unset.
  template <class T>
  T& need(const std::shared_ptr<T>& field, std::u16string_view fieldName) const;

  // Queries.
  std::shared_ptr<debScopeInfo> _tryGetMetaScope(std::u16string_view file) const;
  std::shared_ptr<debClauseInfo> _makeMetaClause(const std::shared_ptr<debScopeInfo>& scope, std::u16string_view name);
  const metaScope* metaScopeOf(std::u16string_view file) const;
  template <size_t Kind, class Item>
  std::vector<namedMember<Item>> membersOf(const std::vector<std::shared_ptr<debScopeInfo>>& scopes) const;
  std::vector<std::shared_ptr<debScopeInfo>> scopeNamed(std::u16string_view name,
                                                        browseCommonTypes::scopeKind kind) const;
  std::vector<std::shared_ptr<debDomainInfo>> factDomains(std::u16string_view scopeName, bool isObject) const;
  std::shared_ptr<debPredicateInfo> searchSupportedInterfaces(std::vector<std::u16string> names,
                                                              const itemInfo& item,
                                                              std::vector<const debScopeInfo*>& visited) const;

  std::map<std::u16string, loadedBrowseFile> browseFileTable_;
  std::map<std::u16string, std::shared_ptr<debFileInfo>> fileTable_;
  scopeTable scopeTable_;
  fileCheck userFileCheck_ = [](const std::u16string&) { return true; };
  std::u16string baseDirectory_;
  std::shared_ptr<browseFileInfo> currentBrowseFileInfo_;
  // The references taken while currentBrowseFileInfo is read.
  std::vector<std::u16string> currentReferences_;
  std::shared_ptr<debFileInfo> currentFileInfo_;
  std::shared_ptr<debScopeInfo> currentScope_;
  std::shared_ptr<debPredicateInfo> currentPredInfo_;
  std::shared_ptr<debConstantInfo> currentConstantInfo_;
  std::shared_ptr<debClauseInfo> currentClauseInfo_;
  std::shared_ptr<debDomainInfo> currentDomainInfo_;
  // The whole kind_dom of the current domain (the item keeps the low four
  // bits): a fact's domain is checked on it.
  browseCommonTypes::kind_dom currentDomainKind_ = 0;
  std::shared_ptr<debFunctorInfo> currentFunctorInfo_;
  uint32_t currentFno_ = 0;
  std::u16string inputPath_;
  // The scope files being read, outermost first.
  std::vector<std::u16string> scopeFilesBeingRead_;
  bool skipScopesIfExist_ = false;
  std::vector<metaScope> metaScope_nd_;
  std::optional<metaClause> lastMetaClause_;
  bool isLoaded_ = false;
  clauseCache clauseCache_;
  std::function<void()> userHook_ = [] {};
};

}  // namespace zrk
