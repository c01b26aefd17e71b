#include "runtime/kernel/moduleStrings.h"

#include <algorithm>

namespace ZRK::Kernel {

std::optional<std::u16string_view> ModuleStrings::find(unsigned number) const {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const ModuleString& s) { return s.number == number; });
  if (it == entries_.end()) return std::nullopt;
  return it->text;
}

namespace {
constexpr ModuleString kernelTable[] = {
    {13, u"API call '%S' terminated with error %d (0x%08X)"},
    {17, u"Stack is corrupted"},
    {204, u"Fatal error in Garbage Collector"},
    {205, u"Error in Garbage Collector: '%S'"},
    {206, u"Heap exhausted. Request=%u (0x%08X)"},
    {207, u"Access to non-initialized fact"},
    {300, u"Unreadable memory"},
    {1049, u"Profile contexts recursion"},
};
}  // namespace

const ModuleStrings kernelStrings{kernelTable};

}  // namespace ZRK::Kernel
