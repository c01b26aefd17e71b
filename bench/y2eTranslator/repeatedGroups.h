// A large generated source for the front end's benchmarks: n copies of a
// group of units, each copy with "$" replaced by its number, so that the
// copies declare different scopes.
#pragma once

#include <string>
#include <string_view>

namespace zrk::bench {

inline std::string repeatedGroups(std::string_view groupTemplate, int n) {
  std::string text;
  for (int i = 0; i < n; ++i)
    for (char ch : groupTemplate) {
      if (ch == '$')
        text += std::to_string(i);
      else
        text += ch;
    }
  return text;
}

}  // namespace zrk::bench
