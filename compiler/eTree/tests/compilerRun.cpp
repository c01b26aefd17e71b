#include "compiler/eTree/tests/compilerRun.h"

#include <memory>

#include "compiler/Support/messageFormatter.h"

namespace zrk::compiler::testing {

std::u16string_view targetOption(bool x64) { return x64 ? u"/MACH:x64" : u"/MACH:x86"; }

compilerRun::compilerRun(std::u16string_view commandLine)
    : state(CompilerOptions::newDefault(messageFormatter::getMiniHelp)) {
  if (!commandLine.empty()) useOptions(commandLine);
}

void compilerRun::useOptions(std::u16string_view commandLine) {
  auto options = std::make_shared<CompilerOptions>(CompilerOptions::newDefault(messageFormatter::getMiniHelp));
  options->parse(commandLine);
  state.initiate(options);
}

}  // namespace zrk::compiler::testing
