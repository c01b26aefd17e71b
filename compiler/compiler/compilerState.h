// The run's global compiler state: the option object, the target
// description, the main source file being compiled, the program tree's
// cursor and the start time. Every phase reads its settings here.
//
// Process-wide and used by the compiling thread only.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "commonTools/compilerOptions.h"
#include "compiler/Support/target.h"
#include "foundation/syntaxCursor.h"

namespace zrk::compiler::compilerState {

// The parsed options become the run's options; the target of their machine
// replaces the default x86 description. Before it, a default option object
// and the x86 target answer.
void initiate(std::shared_ptr<CompilerOptions> options);

const Target& target();
CompilerOptions& options();
const std::u16string& mainSourceName();
void mainSourceName(std::u16string name);
const syntax::shortCursor& programTreeCursor();
void programTreeCursor(syntax::shortCursor cursor);
// GMT file time (100 ns since 1601) taken when the state was first used.
uint64_t startTime();

bool isDebugFull();
bool isAnyDebugOn();
bool isReadOnlyTerm();
bool isOptimizeFinal();
bool isOptimizeStack();
bool isOptimizeSize();
bool isOptimizeBackTracking();
bool isCheckCCCC();
bool isCheckFacts();
bool isCheckRange();
bool isProfile();
bool isMinProfile();
bool isDiagnosticMemory();
bool isDiagnosticNewFeature();
bool isDiagnosticType();
bool isDiagnosticPE();
bool weakTypeCheck();
bool isTargetMachine_X64();
bool isTargetMachine_X86();
uint32_t addressMemoryPtr();
// On x64 a leading '_' is removed from a link name; else the name stays.
std::u16string checkExternalName_ifX64(std::u16string_view name);

}  // namespace zrk::compiler::compilerState
