#include "compiler/compiler/compilerState.h"

#include <chrono>

#include "compiler/api/basicTypes.h"

namespace zrk::compiler {
namespace {

uint64_t currentFileTime() {
  // 100-ns intervals between 1601-01-01 and 1970-01-01.
  constexpr uint64_t epochDifference = 116444736000000000ull;
  auto since1970 = std::chrono::system_clock::now().time_since_epoch();
  return epochDifference + uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(since1970).count() / 100);
}

}  // namespace

compilerState::compilerState(CompilerOptions defaultOptions)
    : options_(std::make_shared<CompilerOptions>(std::move(defaultOptions))),
      programTreeCursor_(basicTypes::predefinedShortCursor),
      startTime_(currentFileTime()) {}

void compilerState::initiate(std::shared_ptr<CompilerOptions> options) {
  target_ = Target(*options);
  options_ = std::move(options);
}

bool compilerState::isDebugFull() const { return options().debugFull(); }
bool compilerState::isAnyDebugOn() const { return options().isDebugLineNo() || options().debugFull(); }
bool compilerState::isReadOnlyTerm() const { return options().isReadOnlyTerm(); }
bool compilerState::isOptimizeFinal() const { return options().isOptimizeFinal(); }
bool compilerState::isOptimizeStack() const { return options().isOptimizeStack(); }
bool compilerState::isOptimizeSize() const { return options().isOptimizeSize(); }
bool compilerState::isOptimizeBackTracking() const { return options().isOptimizeBackTracking(); }
bool compilerState::isCheckCCCC() const { return options().isCheckCCCC(); }
bool compilerState::isCheckFacts() const { return options().isCheckFacts(); }
bool compilerState::isCheckRange() const { return options().isCheckRange(); }
bool compilerState::isProfile() const { return options().isProfile(); }
bool compilerState::isMinProfile() const { return options().isMinProfile(); }
bool compilerState::isDiagnosticMemory() const { return options().isDiagnosticMemory(); }
bool compilerState::isDiagnosticNewFeature() const { return options().isDiagnosticNewFeature(); }
bool compilerState::isDiagnosticType() const { return options().isDiagnosticType(); }
bool compilerState::isDiagnosticPE() const { return options().isDiagnosticPE(); }
bool compilerState::weakTypeCheck() const { return options().weakTypeCheck(); }
bool compilerState::isTargetMachine_X64() const {
  return options().targetMachine() == targetTypes::MachineType::machine_X64;
}
bool compilerState::isTargetMachine_X86() const {
  return options().targetMachine() == targetTypes::MachineType::machine_X86;
}
uint32_t compilerState::addressMemoryPtr() const { return target().addressMemoryPtr(); }

std::u16string compilerState::checkExternalName_ifX64(std::u16string_view name) const {
  if (isTargetMachine_X64() && !name.empty() && name.front() == u'_') return std::u16string(name.substr(1));
  return std::u16string(name);
}

}  // namespace zrk::compiler
