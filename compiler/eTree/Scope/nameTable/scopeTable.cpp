#include "compiler/eTree/Scope/nameTable/scopeTable.h"

#include "compiler/eTree/Scope/eScopeSupport/eScopeSupport.h"

namespace zrk::compiler {

std::vector<eScopeSupport*> scopeTable::find_nd(Symbol name) const {
  std::vector<eScopeSupport*> found;
  auto [first, last] = tree_.equal_range(name);
  for (auto it = first; it != last; ++it) found.push_back(it->second);
  return found;
}

void scopeTable::insert(eScopeSupport& scope) { tree_.emplace(scope.name(), &scope); }

void scopeTable::delete_(eScopeSupport& scope) {
  auto [first, last] = tree_.equal_range(scope.name());
  for (auto it = first; it != last;) it = it->second == &scope ? tree_.erase(it) : std::next(it);
}

}  // namespace zrk::compiler
