// A program point: the place in the code that did something worth
// recording (a history event, a listener's registration). It names the
// class (its namespace path and name joined by backslashes, as in
// ide\debug\debugCommander), the predicate (the function) and the source
// position.
//
// Callers never write one: operations that record the caller take a
// std::source_location parameter defaulted to the call site, and turn it
// into a program point with `programPoint::of`.
#pragma once

#include <source_location>
#include <string>
#include <string_view>

namespace zrk {

struct programPoint {
  std::u16string className;
  std::u16string predicateName;
  std::string file;
  unsigned line = 0;
  unsigned column = 0;

  // The point of a source location: class and predicate read from the
  // function's qualified name (the outermost function for a lambda; the
  // program's own top namespace "zrk" left out).
  static programPoint of(const std::source_location& where);
  bool operator==(const programPoint&) const = default;
};

// Splits a function's name as the compiler spells it (return type,
// qualified name, parameters) into class path and predicate name.
void splitFunctionName(std::string_view functionName, std::u16string& className, std::u16string& predicateName);

}  // namespace zrk
