// The browse database: construction, refresh and the record callbacks that
// load browse and scope files.
#include "symbolAtlas/symbolAtlasImpl.h"

#include <algorithm>

#include "foundation/path.h"
#include "platform/charClass.h"
#include "platform/fileTime.h"
#include "symbolAtlas/atlasErrors.h"
#include "symbolAtlas/debClauseInfoImpl.h"
#include "symbolAtlas/debConstantInfoImpl.h"
#include "symbolAtlas/debDomainInfoImpl.h"
#include "symbolAtlas/debFileInfoImpl.h"
#include "symbolAtlas/debFunctorInfoImpl.h"
#include "symbolAtlas/debPredicateInfoImpl.h"
#include "symbolAtlas/debScopeInfoImpl.h"
#include "symbolAtlas/lowerCaseKey.h"
#include "symbolAtlas/runTimeErrors.h"
#include "symbolAtlas/symbolAtlasDll.h"

namespace zrk {

using namespace browseCommonTypes;
using browseCommonTypes::readSkipResponse;

namespace {

const openingResult answerRead{0, readSkipResponse::read, nullptr};
const openingResult answerSkip{0, readSkipResponse::skip, nullptr};

// The scope extra records that the database keeps.
namespace extraKind {
constexpr scopeExtraKind openedScope = 11;
constexpr scopeExtraKind supportedScope = 12;
constexpr scopeExtraKind constructionInterface = 14;
constexpr scopeExtraKind openedNamespace = 15;
}  // namespace extraKind

constexpr predBits propertyFact = 0x40;

// A file's last-change time; nothing when it does not exist.
std::optional<uint64_t> lastChangeOf(std::u16string_view fileName) {
  auto attributes = platform::getFileAttributes(fileName);
  if (!attributes) return std::nullopt;
  return attributes->lastWriteTime;
}

// Code offsets widened to addresses: unsigned, so the top bit is no sign.
targetAddressRange widened(const codeRange& range) { return {range.start, range.end}; }

}  // namespace

symbolAtlasImpl::symbolAtlasImpl(std::u16string_view directory) : baseDirectory_(platform::toLower(directory)) {}

std::shared_ptr<symbolAtlas> symbolAtlasImpl::_new(std::u16string_view directory) {
  return std::make_shared<symbolAtlasImpl>(directory);
}

template <class T>
T& symbolAtlasImpl::need(const std::shared_ptr<T>& field, std::u16string_view fieldName) const {
  if (!field) runTimeErrors::raiseSingleFactHasNoValue(fieldName, u"zrk::symbolAtlasImpl");
  return *field;
}

void symbolAtlasImpl::clearClauseCache() { clauseCache_ = {}; }

// Refresh.

void symbolAtlasImpl::refresh(std::u16string_view browseFile) {
  auto attributes = platform::getFileAttributes(browseFile);
  if (!attributes || (attributes->attributes & platform::fileAttribute::directory)) return;
  std::u16string key = platform::toLower(browseFile);
  clearOldBrowseFileInfo(key);
  currentBrowseFileInfo_ = browseFileInfoImpl::_new(browseFile);
  currentReferences_.clear();
  inputPath_ = std::u16string(path::directory(browseFile));
  try {
    fileInputStream in(browseFile);
    symbolAtlasDll::_read(in, *this);
  } catch (...) {
    endRefresh(key);
    throw;
  }
  endRefresh(key);
}

// A read that failed half-way has taken references to source files: the
// browse file is recorded all the same, so that its next refresh releases
// them.
void symbolAtlasImpl::endRefresh(const std::u16string& key) {
  browseFileTable_[key] = {std::move(currentBrowseFileInfo_), std::move(currentReferences_)};
  currentBrowseFileInfo_.reset();
  currentReferences_.clear();
  currentFileInfo_.reset();
  currentScope_.reset();
  currentPredInfo_.reset();
  currentConstantInfo_.reset();
  currentClauseInfo_.reset();
  currentDomainInfo_.reset();
  currentFunctorInfo_.reset();
}

void symbolAtlasImpl::clearOldBrowseFileInfo(const std::u16string& key) {
  clearClauseCache();
  auto found = browseFileTable_.find(key);
  if (found == browseFileTable_.end()) return;
  loadedBrowseFile old = std::move(found->second);
  browseFileTable_.erase(found);
  for (const std::u16string& name : old.references) {
    auto file = fileTable_.find(name);
    if (file == fileTable_.end()) continue;
    std::shared_ptr<debFileInfo> info = file->second;
    if (info->_dereference() == 0) sweepFileInfo(name, info);
  }
}

// The scopes leave the scope table; the file keeps its list of them.
void symbolAtlasImpl::sweepFileInfo(const std::u16string& name, const std::shared_ptr<debFileInfo>& file) {
  fileTable_.erase(name);
  for (const auto& scope : file->_getScope_nd()) removeScope(scope);
}

void symbolAtlasImpl::removeScope(const std::shared_ptr<debScopeInfo>& scope) {
  auto [first, last] = scopeTable_.equal_range(lowerCaseKey(scope->name()).view());
  for (auto entry = first; entry != last; ++entry)
    if (entry->second == scope) {
      scopeTable_.erase(entry);
      return;
    }
}

void symbolAtlasImpl::newFileInfo(const std::u16string& name, fingerprint fingerprint, uint32_t compilerFingerprint,
                                  uint32_t referenceCount) {
  skipScopesIfExist_ = false;
  need(currentBrowseFileInfo_, u"currentBrowseFileInfo");
  auto file = debFileInfoImpl::_new(name, fingerprint, compilerFingerprint, referenceCount, currentBrowseFileInfo_);
  currentFileInfo_ = file;
  fileTable_[name] = std::move(file);
  currentReferences_.push_back(name);
}

// Source files.

// Every file record is listed as the browse file's, also one that is
// skipped; only the references taken are noted for their release.
openingResult symbolAtlasImpl::fileInfoStart(const browseRecord::fileInfoStart& record) {
  std::u16string name = _getAbsolutePath(record.fileName);
  need(currentBrowseFileInfo_, u"currentBrowseFileInfo").addReferencedFile(name);
  auto known = fileTable_.find(name);
  if (known != fileTable_.end()) {
    std::shared_ptr<debFileInfo> file = known->second;
    if (record.fingerprint == file->_getFingerprint() && record.compilerFingerprint == file->_getCompilerFingerprint()) {
      file->addReference();
      currentReferences_.push_back(name);
      currentFileInfo_ = std::move(file);
      skipScopesIfExist_ = true;
      return answerRead;
    }
    // The new file takes over the old one's references, plus this one.
    uint32_t count = runTimeErrors::increment(file->_getReferenceCount());
    sweepFileInfo(name, file);
    newFileInfo(name, record.fingerprint, record.compilerFingerprint, count);
    return answerRead;
  }
  if (!userFileCheck_(name)) return answerSkip;
  newFileInfo(name, record.fingerprint, record.compilerFingerprint, 1);
  return answerRead;
}

// Scopes.

openingResult symbolAtlasImpl::scopeStart(const browseRecord::scopeStart& record) {
  if (skipScopesIfExist_) {
    auto [first, last] = scopeTable_.equal_range(lowerCaseKey(record.name).view());
    for (auto entry = first; entry != last; ++entry) {
      std::shared_ptr<debScopeInfo> existing = entry->second;
      if (existing->_getKind() != record.kind ||
          existing->arity() != static_cast<arity>(record.typeParameters.size()))
        continue;
      userHook_();
      updateIfOldScopeInfoTime(existing, record);
      // The scope's records came from its scope file; what follows in the
      // browse file is no longer the scope's.
      currentScope_.reset();
      return answerSkip;
    }
  }
  if (!currentFileInfo_) return answerSkip;
  userHook_();
  addScopeInfo(record);
  return answerRead;
}

std::u16string symbolAtlasImpl::scopeFileOf(const browseRecord::scopeStart& record) const {
  return symbolAtlasDll::_getScopeFileName(record.name, static_cast<arity>(record.typeParameters.size()), record.kind,
                                           inputPath_);
}

void symbolAtlasImpl::addScopeInfo(const browseRecord::scopeStart& record) {
  debFileInfo& file = need(currentFileInfo_, u"currentFileInfo");
  browseFileInfo& browseFile = need(currentBrowseFileInfo_, u"currentBrowseFileInfo");
  auto scope = debScopeInfoImpl::_new(record.name, record.typeParameters, record.kind, record.cursor,
                                      file._getFileName(), browseFile._getDebShortFileName());
  currentScope_ = scope;
  file.addScope(scope);
  scopeTable_.emplace(platform::toLower(record.name), scope);
  std::u16string scopeFile = scopeFileOf(record);
  try {
    readScopeFile(scopeFile);
  } catch (...) {
    atlasError::continueTrace(std::current_exception(),
                              Exception(u"zrk::symbolAtlasImpl::readScopeFileException", u"An exception during readScopeFile")
                                  .with(u"scopeFile", scopeFile));
  }
}

// A scope file holds the records of its own scope only; one that holds a
// scope record leads to reading another scope file from inside it, and one
// that leads back to a file being read would be read without end.
void symbolAtlasImpl::readScopeFile(const std::u16string& fileName) {
  std::optional<uint64_t> time = lastChangeOf(fileName);
  if (!time) return;
  need(currentScope_, u"currentScope").setScopeFileTime(*time);
  if (std::find(scopeFilesBeingRead_.begin(), scopeFilesBeingRead_.end(), fileName) != scopeFilesBeingRead_.end())
    throw Exception(u"symbolAtlasImpl::readScopeFile", u"The scope file is being read already")
        .with(extraName::fileName, fileName);
  scopeFilesBeingRead_.push_back(fileName);
  struct popWhenDone {
    std::vector<std::u16string>& files;
    ~popWhenDone() { files.pop_back(); }
  } pop{scopeFilesBeingRead_};
  fileInputStream in(fileName);
  symbolAtlasDll::_read(in, *this);
}

void symbolAtlasImpl::updateIfOldScopeInfoTime(const std::shared_ptr<debScopeInfo>& existing,
                                               const browseRecord::scopeStart& record) {
  if (!currentFileInfo_) return;
  std::optional<uint64_t> time = lastChangeOf(scopeFileOf(record));
  if (time) {
    if (*time != existing->_getScopeFileTime()) updateScopeInfo(existing, record);
    return;
  }
  currentFileInfo_->deleteScope(existing);
  removeScope(existing);
}

void symbolAtlasImpl::updateScopeInfo(const std::shared_ptr<debScopeInfo>& existing,
                                      const browseRecord::scopeStart& record) {
  currentFileInfo_->deleteScope(existing);
  removeScope(existing);
  addScopeInfo(record);
}

void symbolAtlasImpl::scopeFileInfo(const browseRecord::scopeFileInfo& record) {
  if (currentScope_) currentScope_->setScopeFileInfo(record.fingerprint, record.compilerFingerprint);
}

traceId symbolAtlasImpl::scopeExtraInfo(const browseRecord::scopeExtraInfo& record) {
  switch (record.kind) {
    case extraKind::supportedScope:
      if (platform::toLower(record.text) != u"object") need(currentScope_, u"currentScope").setSupportedScope(record.text);
      break;
    case extraKind::constructionInterface:
      need(currentScope_, u"currentScope").setConstructionInterface(record.text);
      break;
    case extraKind::openedScope:
      need(currentScope_, u"currentScope").addOpenedScope(record.text);
      break;
    case extraKind::openedNamespace:
      need(currentScope_, u"currentScope").addOpenedNamespace(record.text);
      break;
    default:
      break;
  }
  return nullptr;
}

traceId symbolAtlasImpl::scopeDependency(const browseRecord::scopeDependency& record) {
  if (currentScope_)
    currentScope_->addScopeDependency(record.name, record.kind);
  else if (currentFileInfo_)
    currentFileInfo_->addScopeDependency(record.name, record.kind);
  return nullptr;
}

// Members: each is entered into the current scope under its lower-cased
// name and becomes current until its closing record.

openingResult symbolAtlasImpl::predicateInfoStart(const browseRecord::predicateInfoStart& record) {
  std::shared_ptr<debScopeInfo> scope = currentScope_;
  need(scope, u"currentScope");
  auto predicate =
      debPredicateInfoImpl::_new(record.name, record.bits, runTimeErrors::toArity(record.arity), record.cursor, scope);
  scope->insertPredicateMember(platform::toLower(record.name), predicate);
  currentPredInfo_ = std::move(predicate);
  return answerRead;
}

openingResult symbolAtlasImpl::domainInfoStart(const browseRecord::domainInfoStart& record) {
  currentFno_ = 0;
  std::shared_ptr<debScopeInfo> scope = currentScope_;
  need(scope, u"currentScope");
  auto domain = debDomainInfoImpl::_new(record.name, record.typeParameters, record.kind, record.cursor, scope);
  scope->insertDomainMember(platform::toLower(record.name), domain);
  currentDomainInfo_ = std::move(domain);
  currentDomainKind_ = record.kind;
  return answerRead;
}

// Functors and facts of one domain share the running number currentFno.
openingResult symbolAtlasImpl::domainFunctorAlternativeStart2(
    const browseRecord::domainFunctorAlternativeStart2& record) {
  debDomainInfo& domain = need(currentDomainInfo_, u"currentDomainInfo");
  debScopeInfo& scope = need(currentScope_, u"currentScope");
  uint32_t next = runTimeErrors::increment(currentFno_);
  auto functor = debFunctorInfoImpl::_new(record.name, record.cursor, currentDomainInfo_, currentFno_);
  domain.addFunctor(functor);
  currentFno_ = next;
  scope.insertFunctorMember(platform::toLower(record.name), functor);
  currentFunctorInfo_ = std::move(functor);
  return answerRead;
}

openingResult symbolAtlasImpl::factInfoStart(const browseRecord::factInfoStart& record) {
  if (!currentDomainInfo_) return answerRead;
  bool isObject = _checkFactDomain(currentDomainKind_);
  debScopeInfo& scope = need(currentScope_, u"currentScope");
  uint32_t next = runTimeErrors::increment(currentFno_);
  auto fact = debFactInfoImpl::_new(record.name, record.mode, isObject, (record.bits & propertyFact) != 0, record.cursor,
                                    currentFno_, currentDomainInfo_);
  currentDomainInfo_->addFunctor(fact);
  currentFno_ = next;
  scope.insertFactMember(platform::toLower(record.name), fact);
  currentFunctorInfo_ = std::move(fact);
  return answerRead;
}

// A class fact database (2) or an object one (4); the whole kind_dom is
// compared, so an internal fact database is refused.
bool symbolAtlasImpl::_checkFactDomain(kind_dom kind) {
  if (kind == 2) return false;
  if (kind == 4) return true;
  throw Exception(u"zrk::symbolAtlasImpl::invalidFactDomain_exception", u"Invalid fact domain");
}

openingResult symbolAtlasImpl::constantInfo(const browseRecord::constantInfo& record) {
  std::shared_ptr<debScopeInfo> scope = currentScope_;
  need(scope, u"currentScope");
  auto constant = debConstantInfoImpl::_new(record.name, record.type, record.cursor, scope);
  scope->insertConstantMember(platform::toLower(record.name), constant);
  currentConstantInfo_ = std::move(constant);
  return answerRead;
}

openingResult symbolAtlasImpl::clauseInfoStart(const browseRecord::clauseInfoStart& record) {
  std::shared_ptr<debScopeInfo> scope = currentScope_;
  need(scope, u"currentScope");
  auto clause = debClauseInfoImpl::_new(record.name, record.mode, record.convention, record.bits,
                                        runTimeErrors::toArity(record.arity), record.cursor, widened(record.code),
                                        record.lineNumbers, scope);
  scope->insertClauseMember(platform::toLower(record.name), clause);
  currentClauseInfo_ = std::move(clause);
  return answerRead;
}

// Member details go to the innermost current item that takes them.

traceId symbolAtlasImpl::argumentInfo(const browseRecord::argumentInfo& record) {
  if (currentPredInfo_)
    currentPredInfo_->addArgument(record.name, record.type, record.flow);
  else if (currentClauseInfo_)
    currentClauseInfo_->addArgument({record.name, record.type, record.flow});
  else if (currentFunctorInfo_)
    currentFunctorInfo_->addArgument(record.name, record.type);
  else if (currentDomainInfo_)
    currentDomainInfo_->addPredicateDomainArgument(record.name, record.type, record.flow);
  return nullptr;
}

traceId symbolAtlasImpl::synonymDomain(const browseRecord::synonymDomain& record) {
  if (currentDomainInfo_)
    currentDomainInfo_->addSynonymDomain2(record.type);
  else if (currentPredInfo_)
    currentPredInfo_->addSynonymType(record.type);
  return nullptr;
}

traceId symbolAtlasImpl::variableInfo(const browseRecord::variableInfo& record) {
  debClauseInfo::variableInfo variable{record.name, record.type, record.cursor, {}, record.accessWay};
  for (const codeRange& range : record.codeRanges) variable.codeRanges.push_back(widened(range));
  need(currentClauseInfo_, u"currentClauseInfo").addVariable(variable);
  return nullptr;
}

std::shared_ptr<itemInfo> symbolAtlasImpl::_tryGetCurrentItemInfo() const {
  if (currentClauseInfo_) return currentClauseInfo_;
  if (currentPredInfo_) return currentPredInfo_;
  if (currentDomainInfo_) return currentDomainInfo_;
  if (currentFunctorInfo_) return currentFunctorInfo_;
  if (currentConstantInfo_) return currentConstantInfo_;
  return currentScope_;
}

traceId symbolAtlasImpl::attributeInfo(const browseRecord::attributeInfo& record) {
  if (auto item = _tryGetCurrentItemInfo()) item->addAttribute(record.attribute);
  return nullptr;
}

traceId symbolAtlasImpl::nameReferenceInfo(const browseRecord::nameReferenceInfo& record) {
  if (auto item = _tryGetCurrentItemInfo())
    item->addNameReference(record.qualifier, record.name, record.kind, record.arity, record.flag, record.cursor);
  return nullptr;
}

traceId symbolAtlasImpl::commentInfo(const browseRecord::commentInfo& record) {
  if (auto item = _tryGetCurrentItemInfo()) item->addComment(record.text, record.flag, record.cursor);
  return nullptr;
}

}  // namespace zrk
