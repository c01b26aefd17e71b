// A fresh folder per test, removed afterwards.
#pragma once

#include <cstdint>
#include <filesystem>
#include <system_error>
#include <string>

#include <gtest/gtest.h>

namespace zrk::platform::testing {

class ScratchFolder {
 public:
  ScratchFolder() {
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::temp_directory_path() /
            ("zrk-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  // Windows refuses to remove a read-only file: what a test made read-only
  // is made writable again. A folder that still cannot go (a file left
  // open) fails the test instead of ending the program.
  ~ScratchFolder() {
    std::error_code error;
    if (std::filesystem::remove_all(path_, error) != static_cast<std::uintmax_t>(-1) && !error) return;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, error))
      std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_write,
                                   std::filesystem::perm_options::add, error);
    if (std::filesystem::remove_all(path_, error) == static_cast<std::uintmax_t>(-1) || error)
      ADD_FAILURE() << "the scratch folder " << path_.string() << " cannot be removed: " << error.message();
  }
  std::string file(const std::string& name) const { return (path_ / name).string(); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace zrk::platform::testing
