// What the browse database knows of files: debFileInfo describes one
// source file that the loaded browse information covers (its fingerprints,
// how many loaded browse files mention it, its scopes and its file-level
// scope dependencies); browseFileInfo describes one loaded browse file (its
// short name and the source files it mentions). Neither is an item.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "symbolAtlas/debScopeInfo.h"

namespace zrk {

class browseFileInfo {
 public:
  virtual ~browseFileInfo() = default;

  virtual void addReferencedFile(std::u16string_view fileName) = 0;
  virtual std::vector<std::u16string> _getReferencedFile_nd() const = 0;
  virtual std::u16string _getDebShortFileName() const = 0;
};

class debFileInfo {
 public:
  virtual ~debFileInfo() = default;

  virtual std::u16string _getFileName() const = 0;
  virtual browseCommonTypes::fingerprint _getFingerprint() const = 0;
  virtual uint32_t _getCompilerFingerprint() const = 0;
  virtual uint32_t _getReferenceCount() const = 0;
  // The count changes by one; passing the largest count or going below 0
  // raises the integral overflow error and leaves it unchanged.
  virtual void addReference() = 0;
  // Answers the new count.
  virtual uint32_t _dereference() = 0;
  virtual void addScope(const std::shared_ptr<debScopeInfo>& scope) = 0;
  // Removes the first entry that is this very scope; nothing without one.
  virtual void deleteScope(const std::shared_ptr<debScopeInfo>& scope) = 0;
  virtual std::vector<std::shared_ptr<debScopeInfo>> _getScope_nd() const = 0;
  // The browse file whose loading made this object.
  virtual std::shared_ptr<browseFileInfo> _getDebFile() const = 0;
  virtual void addScopeDependency(std::u16string_view name, browseCommonTypes::scopeKind kind) = 0;
  virtual std::vector<debScopeInfo::scopeDependency> getScopeDependency_nd() const = 0;
};

}  // namespace zrk
