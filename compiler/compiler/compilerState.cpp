#include "compiler/Support/compilerState.h"

#include <chrono>

#include "compiler/Support/messageFormatter.h"
#include "compiler/api/basicTypes.h"

namespace zrk::compiler::compilerState {
namespace {

struct State {
  std::shared_ptr<CompilerOptions> options =
      std::make_shared<CompilerOptions>(CompilerOptions::newDefault(messageFormatter::getMiniHelp));
  Target target = Target::newDefault();
  std::u16string mainSourceName;
  syntax::shortCursor programTreeCursor = basicTypes::predefinedShortCursor;
  uint64_t startTime = [] {
    // 100-ns intervals between 1601-01-01 and 1970-01-01.
    constexpr uint64_t epochDifference = 116444736000000000ull;
    auto since1970 = std::chrono::system_clock::now().time_since_epoch();
    return epochDifference + uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(since1970).count() / 100);
  }();
};

State& state() {
  static State s;
  return s;
}

}  // namespace

void initiate(std::shared_ptr<CompilerOptions> options) {
  state().target = Target(*options);
  state().options = std::move(options);
}

const Target& target() { return state().target; }
CompilerOptions& options() { return *state().options; }
const std::u16string& mainSourceName() { return state().mainSourceName; }
void mainSourceName(std::u16string name) { state().mainSourceName = std::move(name); }
const syntax::shortCursor& programTreeCursor() { return state().programTreeCursor; }
void programTreeCursor(syntax::shortCursor cursor) { state().programTreeCursor = cursor; }
uint64_t startTime() { return state().startTime; }

bool isDebugFull() { return options().debugFull(); }
bool isAnyDebugOn() { return options().isDebugLineNo() || options().debugFull(); }
bool isReadOnlyTerm() { return options().isReadOnlyTerm(); }
bool isOptimizeFinal() { return options().isOptimizeFinal(); }
bool isOptimizeStack() { return options().isOptimizeStack(); }
bool isOptimizeSize() { return options().isOptimizeSize(); }
bool isOptimizeBackTracking() { return options().isOptimizeBackTracking(); }
bool isCheckCCCC() { return options().isCheckCCCC(); }
bool isCheckFacts() { return options().isCheckFacts(); }
bool isCheckRange() { return options().isCheckRange(); }
bool isProfile() { return options().isProfile(); }
bool isMinProfile() { return options().isMinProfile(); }
bool isDiagnosticMemory() { return options().isDiagnosticMemory(); }
bool isDiagnosticNewFeature() { return options().isDiagnosticNewFeature(); }
bool isDiagnosticType() { return options().isDiagnosticType(); }
bool isDiagnosticPE() { return options().isDiagnosticPE(); }
bool weakTypeCheck() { return options().weakTypeCheck(); }
bool isTargetMachine_X64() { return options().targetMachine() == targetTypes::MachineType::machine_X64; }
bool isTargetMachine_X86() { return options().targetMachine() == targetTypes::MachineType::machine_X86; }
uint32_t addressMemoryPtr() { return target().addressMemoryPtr(); }

std::u16string checkExternalName_ifX64(std::u16string_view name) {
  if (isTargetMachine_X64() && !name.empty() && name.front() == u'_') return std::u16string(name.substr(1));
  return std::u16string(name);
}

}  // namespace zrk::compiler::compilerState
