// The source files of the tree, for the tests that check the tree's rules:
// every file below the source root except the build trees (a folder with
// a CMakeCache.txt), hidden folders and the example inputs.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace zrk::tree {

inline const std::set<std::string> sourceExtensions = {".c", ".cpp", ".h", ".hpp", ".inc", ".py", ".S", ".y"};

// Paths relative to the source root, with '/', in name order.
inline std::vector<std::string> sourceFiles(const std::filesystem::path& root) {
  std::vector<std::string> files;
  for (auto it = std::filesystem::recursive_directory_iterator(root); it != decltype(it)(); ++it) {
    const std::filesystem::path& p = it->path();
    std::string name = p.filename().string();
    if (it->is_directory()) {
      bool skipped = name.starts_with(".") || std::filesystem::exists(p / "CMakeCache.txt") ||
                     (it.depth() == 0 && (name == "examples" || name == "build"));
      if (skipped) it.disable_recursion_pending();
      continue;
    }
    if (sourceExtensions.count(p.extension().string()))
      files.push_back(std::filesystem::relative(p, root).generic_string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

inline std::string folderOf(const std::string& file) {
  size_t slash = file.rfind('/');
  return slash == std::string::npos ? std::string() : file.substr(0, slash);
}

inline std::string readText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace zrk::tree
