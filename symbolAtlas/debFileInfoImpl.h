// The database's records of source files and browse files.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "symbolAtlas/debFileInfo.h"

namespace zrk {

class browseFileInfoImpl final : public browseFileInfo {
 public:
  // fileName is the browse file's path; its short name is the file name
  // without directories (the text after the last "\" or "/") and without
  // extension (the text from the last "." on).
  static std::shared_ptr<browseFileInfo> _new(std::u16string_view fileName);

  void addReferencedFile(std::u16string_view fileName) override { referenced_.emplace_back(fileName); }
  std::vector<std::u16string> _getReferencedFile_nd() const override { return referenced_; }
  std::u16string _getDebShortFileName() const override { return debFileName_; }

  explicit browseFileInfoImpl(std::u16string shortName) : debFileName_(std::move(shortName)) {}

 private:
  std::vector<std::u16string> referenced_;
  std::u16string debFileName_;
};

class debFileInfoImpl final : public debFileInfo {
 public:
  static std::shared_ptr<debFileInfo> _new(std::u16string fileName, browseCommonTypes::fingerprint fingerprint,
                                           uint32_t compilerFingerprint, uint32_t referenceCount,
                                           std::shared_ptr<browseFileInfo> debFile);

  std::u16string _getFileName() const override { return fileName_; }
  browseCommonTypes::fingerprint _getFingerprint() const override { return fingerprint_; }
  uint32_t _getCompilerFingerprint() const override { return compilerFingerprint_; }
  uint32_t _getReferenceCount() const override { return referenceCount_; }
  void addReference() override;
  uint32_t _dereference() override;
  void addScope(const std::shared_ptr<debScopeInfo>& scope) override { scope_db_.push_back(scope); }
  void deleteScope(const std::shared_ptr<debScopeInfo>& scope) override;
  std::vector<std::shared_ptr<debScopeInfo>> _getScope_nd() const override { return scope_db_; }
  std::shared_ptr<browseFileInfo> _getDebFile() const override { return debFile_; }
  void addScopeDependency(std::u16string_view name, browseCommonTypes::scopeKind kind) override {
    scopeDependency_nd_.push_back({std::u16string(name), kind});
  }
  std::vector<debScopeInfo::scopeDependency> getScopeDependency_nd() const override { return scopeDependency_nd_; }

  debFileInfoImpl(std::u16string fileName, browseCommonTypes::fingerprint fingerprint, uint32_t compilerFingerprint,
                  uint32_t referenceCount, std::shared_ptr<browseFileInfo> debFile);

 private:
  std::u16string fileName_;
  browseCommonTypes::fingerprint fingerprint_;
  uint32_t compilerFingerprint_;
  uint32_t referenceCount_;
  std::shared_ptr<browseFileInfo> debFile_;
  std::vector<std::shared_ptr<debScopeInfo>> scope_db_;
  std::vector<debScopeInfo::scopeDependency> scopeDependency_nd_;
};

}  // namespace zrk
