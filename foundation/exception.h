// The one exception type of the system's C++ code.
//
// An exception carries a class-qualified kind ("fileSystem::cannotOpen"), the
// position of the raise (source file and line) and named extra values in the
// order they were added. Well-known names are below; a value added twice under
// one name keeps both, and lookups answer the first.
#pragma once

#include <exception>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zrk {

namespace extraName {
inline constexpr std::u16string_view errorDescription = u"ErrorDescription";
inline constexpr std::u16string_view fileName = u"Filename";
inline constexpr std::u16string_view arguments = u"Arguments";
}  // namespace extraName

struct RaisePosition {
  std::string file;  // as the compiler named it
  unsigned line = 0;
  std::string function;  // the raising function, as the compiler names it
};

class Exception : public std::exception {
 public:
  using ExtraValue = std::pair<std::u16string, std::u16string>;

  // kind: class-qualified kind; description, when not empty, becomes the
  // first extra value under "ErrorDescription".
  explicit Exception(std::u16string kind, std::u16string_view description = {},
                     std::source_location where = std::source_location::current());

  const std::u16string& kind() const noexcept { return kind_; }
  const RaisePosition& position() const noexcept { return position_; }
  const std::vector<ExtraValue>& extras() const noexcept { return extras_; }

  // Adds a named extra value; returns *this so that a raise can chain them.
  Exception& with(std::u16string_view name, std::u16string_view value) &;
  Exception&& with(std::u16string_view name, std::u16string_view value) &&;

  // The first value under name, or nullopt.
  std::optional<std::u16string_view> extra(std::u16string_view name) const;

  // "kind: description" in UTF-8, for C++ callers and crash output.
  const char* what() const noexcept override;

 private:
  void refreshWhat();

  std::u16string kind_;
  RaisePosition position_;
  std::vector<ExtraValue> extras_;
  std::string what_;
};

// The foundation library's general error: kind "exception::internal",
// description "Internal run-time exception occurred", and the raise's own
// text under "Arguments".
Exception internalException(std::u16string_view arguments,
                            std::source_location where = std::source_location::current());

// A text asked for a position beyond its end: kind
// "string_exception::outOfBoundaries", description "The parameter does not
// meet the boundary conditions", with "String position" and "String length"
// in decimal.
Exception outOfBoundaries(size_t position, size_t length,
                          std::source_location where = std::source_location::current());

}  // namespace zrk
