// Forced into every file of the fuzz build only (-include, see
// zrkBuild.cmake): clang 14 lacks the builtin that libstdc++'s
// std::source_location needs, so the header defines nothing there. This
// stand-in gives the raise position of exceptions as clang's own builtins
// give it; other builds never see it.
#pragma once

#if defined(__clang__) && !__has_builtin(__builtin_source_location)
#include <source_location>
namespace std {
struct source_location {
  static constexpr source_location current(const char* file = __builtin_FILE(),
                                           const char* function = __builtin_FUNCTION(),
                                           unsigned line = __builtin_LINE()) noexcept {
    source_location l;
    l.file_ = file;
    l.function_ = function;
    l.line_ = line;
    return l;
  }
  constexpr const char* file_name() const noexcept { return file_; }
  constexpr const char* function_name() const noexcept { return function_; }
  constexpr unsigned line() const noexcept { return line_; }
  const char* file_ = "";
  const char* function_ = "";
  unsigned line_ = 0;
};
}  // namespace std
#endif
