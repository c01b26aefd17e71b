// One compiler run as the semantic tree's tests and benchmarks need it:
// the options of a command line (the target above all), the compiler
// state made from them, its message manager and the tree context, made in
// that order and kept together. Test support only (library
// zrkETreeTestSupport).
#pragma once

#include <string_view>

#include "compiler/Support/messageMgr.h"
#include "compiler/compiler/compilerState.h"
#include "compiler/eTree/eTreeContext.h"

namespace zrk::compiler::testing {

// The option that chooses the target: "/MACH:x64" or "/MACH:x86".
std::u16string_view targetOption(bool x64);

class compilerRun {
 public:
  // The default options; the command line's on top when one is given.
  explicit compilerRun(std::u16string_view commandLine = {});
  compilerRun(const compilerRun&) = delete;
  compilerRun& operator=(const compilerRun&) = delete;

  // New default options with the command line parsed, made the state's.
  void useOptions(std::u16string_view commandLine);
  void useTarget(bool x64) { useOptions(targetOption(x64)); }

  compilerState state;
  MessageManager messages{state};
  eTreeContext ctx{state, messages};
};

}  // namespace zrk::compiler::testing
