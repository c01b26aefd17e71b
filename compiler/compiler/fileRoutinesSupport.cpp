#include "compiler/compiler/fileRoutinesSupport.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "foundation/path.h"

namespace zrk::compiler::fileRoutinesSupport {

void fileNameExpansionCache::add(std::u16string_view name, std::u16string_view fullName) {
  tree_[path::lowerName(name)] = std::u16string(fullName);
}

std::optional<std::u16string> fileNameExpansionCache::_tryGet(std::u16string_view name) const {
  auto it = tree_.find(path::lowerName(name));
  if (it == tree_.end()) return std::nullopt;
  return it->second;
}

timeStampWithShortName2FullNameCache::Key timeStampWithShortName2FullNameCache::_mkKey(uint64_t fingerprint,
                                                                                        std::u16string_view fullName) {
  return {fingerprint, path::lowerName(path::fileName(fullName))};
}

void timeStampWithShortName2FullNameCache::add(uint64_t fingerprint, std::u16string_view fullName) {
  tree_[_mkKey(fingerprint, fullName)] = std::u16string(fullName);
}

std::optional<std::u16string> timeStampWithShortName2FullNameCache::_tryGetSame(uint64_t fingerprint,
                                                                                std::u16string_view fullName) const {
  auto it = tree_.find(_mkKey(fingerprint, fullName));
  if (it == tree_.end()) return std::nullopt;
  return it->second;
}

namespace {

// The immediate subdirectories of directory as text names, in name order
// (a directory that cannot be read has none).
std::vector<std::u16string> subdirectories(std::u16string_view directory) {
  std::vector<std::u16string> names;
  std::error_code error;
  for (std::filesystem::directory_iterator it(path::hostPath(directory), error), end; !error && it != end;
       it.increment(error)) {
    std::error_code kindError;
    if (it->is_directory(kindError))
      names.push_back(path::combine(directory, path::fromHostPath(it->path().filename().string())));
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

void dirTree::insert(std::u16string_view originalDirectory, std::u16string_view directory) {
  originalDirectories_.emplace_front(originalDirectory);
  for (const std::u16string& sub : subdirectories(directory)) {
    size_t last = sub.rfind(path::separator);
    if (last == std::u16string::npos) continue;
    std::u16string name = path::lowerName(std::u16string_view(sub).substr(last + 1));
    auto it = t_.find(name);
    if (it == t_.end()) {
      t_.emplace(name, singleDirectory{std::u16string(originalDirectory)});
      continue;
    }
    if (auto* single = std::get_if<singleDirectory>(&it->second)) {
      choiceTree choice{std::make_unique<dirTree>(), single->directory};
      it->second = std::move(choice);
    }
    std::get<choiceTree>(it->second).subtree->insert(originalDirectory, sub);
  }
}

void dirTree::_get_nd(std::u16string_view path, const std::function<void(const std::u16string&)>& produce) const {
  size_t first = path.find(path::separator);
  if (first != std::u16string_view::npos) {
    auto it = t_.find(path::lowerName(path.substr(0, first)));
    if (it != t_.end()) {
      if (auto* single = std::get_if<singleDirectory>(&it->second)) {
        produce(single->directory);
      } else {
        const auto& choice = std::get<choiceTree>(it->second);
        choice.subtree->_get_nd(path.substr(first + 1), produce);
        produce(choice.directory);
      }
      return;
    }
  }
  for (const std::u16string& directory : originalDirectories_) produce(directory);
}

}  // namespace zrk::compiler::fileRoutinesSupport
