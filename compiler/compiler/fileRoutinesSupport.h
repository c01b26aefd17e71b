// The three small indexes behind the include-file look-up.
//
// fileNameExpansionCache: include name (without case) -> full name found for
// it in the current main file. timeStampWithShortName2FullNameCache:
// (fingerprint, file name without directory, lower-cased) -> the full name
// under which that file was first found, so the same file reached by
// another path is recognised. dirTree: the subdirectories of the include
// directories by name, so that "sub\x.ph" is looked for only in the include
// directories that have a "sub".
//
// Keys are unique: adding a known key replaces its value.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace zrk::compiler::fileRoutinesSupport {

class fileNameExpansionCache {
 public:
  void add(std::u16string_view name, std::u16string_view fullName);
  std::optional<std::u16string> _tryGet(std::u16string_view name) const;

 private:
  std::map<std::u16string, std::u16string> tree_;
};

class timeStampWithShortName2FullNameCache {
 public:
  using Key = std::pair<uint64_t, std::u16string>;
  static Key _mkKey(uint64_t fingerprint, std::u16string_view fullName);
  void add(uint64_t fingerprint, std::u16string_view fullName);
  // The full name first recorded for the same fingerprint and short name.
  std::optional<std::u16string> _tryGetSame(uint64_t fingerprint, std::u16string_view fullName) const;

 private:
  std::map<Key, std::u16string> tree_;
};

class dirTree {
 public:
  // Records originalDirectory (in front of the earlier ones) and indexes the
  // immediate subdirectories of directory, as found on disk (by name order).
  void insert(std::u16string_view originalDirectory, std::u16string_view directory);
  // The directories to try for path, in order (see the class comment).
  void _get_nd(std::u16string_view path, const std::function<void(const std::u16string&)>& produce) const;
  const std::deque<std::u16string>& originalDirectories() const { return originalDirectories_; }

 private:
  struct singleDirectory {
    std::u16string directory;
  };
  struct choiceTree {
    std::unique_ptr<dirTree> subtree;
    std::u16string directory;
  };
  using dirchoice = std::variant<singleDirectory, choiceTree>;

  std::map<std::u16string, dirchoice> t_;
  std::deque<std::u16string> originalDirectories_;
};

}  // namespace zrk::compiler::fileRoutinesSupport
