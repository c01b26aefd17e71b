// A module's string table: the texts of its numbered run-time errors.
//
// Each library that raises numbered errors keeps one table; its address
// stands for the module handle that the raise routines take, and the null
// handle names the program's own executable, which has none.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace ZRK::Kernel {

struct ModuleString {
  unsigned number;
  std::u16string_view text;
};

class ModuleStrings {
 public:
  constexpr explicit ModuleStrings(std::span<const ModuleString> entries) : entries_(entries) {}

  // Fails when the module has no string of that number.
  std::optional<std::u16string_view> find(unsigned number) const;
  std::span<const ModuleString> entries() const { return entries_; }

 private:
  std::span<const ModuleString> entries_;
};

using ModuleHandle = const ModuleStrings*;

// The kernel's own table.
extern const ModuleStrings kernelStrings;

}  // namespace ZRK::Kernel
