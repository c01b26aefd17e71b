#include "compiler/parser/symbolTable.h"

#include <mutex>
#include <unordered_set>

namespace zrk {

Symbol intern(std::u16string_view text) {
  // Node-based set: element addresses stay put as the table grows, and the
  // elements live until the process ends.
  static std::mutex lock;
  static std::unordered_set<std::u16string> table;
  std::lock_guard guard(lock);
  auto it = table.find(std::u16string(text));
  if (it == table.end()) it = table.emplace(text).first;
  return Symbol(&*it);
}

}  // namespace zrk
