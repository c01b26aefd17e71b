#include "foundation/tix/environment2.h"

namespace zrk::tix {

term environment2::variable(std::u16string_view name) {
  auto found = variables_.find(name);
  if (found == variables_.end()) found = variables_.emplace(std::u16string(name), makeVar(std::u16string(name))).first;
  return found->second;
}

term environment2::lookUpOrCreate(std::u16string_view name) { return derefTerm(variable(name)); }

}  // namespace zrk::tix
