#include "symbolAtlas/debFileInfoImpl.h"

#include <algorithm>

#include "foundation/path.h"
#include "symbolAtlas/runTimeErrors.h"

namespace zrk {

std::shared_ptr<browseFileInfo> browseFileInfoImpl::_new(std::u16string_view fileName) {
  std::u16string_view name = path::fileName(fileName);
  size_t dot = name.rfind(u'.');
  return std::make_shared<browseFileInfoImpl>(std::u16string(name.substr(0, dot)));
}

debFileInfoImpl::debFileInfoImpl(std::u16string fileName, browseCommonTypes::fingerprint fingerprint,
                                 uint32_t compilerFingerprint, uint32_t referenceCount,
                                 std::shared_ptr<browseFileInfo> debFile)
    : fileName_(std::move(fileName)),
      fingerprint_(fingerprint),
      compilerFingerprint_(compilerFingerprint),
      referenceCount_(referenceCount),
      debFile_(std::move(debFile)) {}

std::shared_ptr<debFileInfo> debFileInfoImpl::_new(std::u16string fileName, browseCommonTypes::fingerprint fingerprint,
                                                   uint32_t compilerFingerprint, uint32_t referenceCount,
                                                   std::shared_ptr<browseFileInfo> debFile) {
  return std::make_shared<debFileInfoImpl>(std::move(fileName), fingerprint, compilerFingerprint, referenceCount,
                                           std::move(debFile));
}

void debFileInfoImpl::addReference() { referenceCount_ = runTimeErrors::increment(referenceCount_); }

uint32_t debFileInfoImpl::_dereference() {
  referenceCount_ = runTimeErrors::decrement(referenceCount_);
  return referenceCount_;
}

void debFileInfoImpl::deleteScope(const std::shared_ptr<debScopeInfo>& scope) {
  auto found = std::find(scope_db_.begin(), scope_db_.end(), scope);
  if (found != scope_db_.end()) scope_db_.erase(found);
}

}  // namespace zrk
