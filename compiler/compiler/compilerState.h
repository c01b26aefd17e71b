// The compiler state of one compilation: the option object, the target
// description, the main source file being compiled, the program tree's
// cursor and the start time. Every phase reads its settings here, through
// the short queries below rather than the option object itself.
//
// One per compilation (Compilation::state); read and changed by the
// compiling thread only.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "commonTools/compilerOptions.h"
#include "compiler/compiler/target.h"
#include "foundation/syntaxCursor.h"

namespace zrk::compiler {

class compilerState {
 public:
  // Until initiate, defaultOptions and the x86 target answer. The start
  // time is taken now.
  explicit compilerState(CompilerOptions defaultOptions);

  // The parsed options become the compilation's options; the target of
  // their machine replaces the description.
  void initiate(std::shared_ptr<CompilerOptions> options);

  const Target& target() const { return target_; }
  CompilerOptions& options() { return *options_; }
  const CompilerOptions& options() const { return *options_; }
  const std::u16string& mainSourceName() const { return mainSourceName_; }
  void mainSourceName(std::u16string name) { mainSourceName_ = std::move(name); }
  const syntax::shortCursor& programTreeCursor() const { return programTreeCursor_; }
  void programTreeCursor(syntax::shortCursor cursor) { programTreeCursor_ = cursor; }
  // GMT file time (100 ns since 1601) taken when the state was made.
  uint64_t startTime() const { return startTime_; }

  bool isDebugFull() const;
  bool isAnyDebugOn() const;
  bool isReadOnlyTerm() const;
  bool isOptimizeFinal() const;
  bool isOptimizeStack() const;
  bool isOptimizeSize() const;
  bool isOptimizeBackTracking() const;
  bool isCheckCCCC() const;
  bool isCheckFacts() const;
  bool isCheckRange() const;
  bool isProfile() const;
  bool isMinProfile() const;
  bool isDiagnosticMemory() const;
  bool isDiagnosticNewFeature() const;
  bool isDiagnosticType() const;
  bool isDiagnosticPE() const;
  bool weakTypeCheck() const;
  bool isTargetMachine_X64() const;
  bool isTargetMachine_X86() const;
  uint32_t addressMemoryPtr() const;
  // On x64 a leading '_' is removed from a link name; else the name stays.
  std::u16string checkExternalName_ifX64(std::u16string_view name) const;

 private:
  std::shared_ptr<CompilerOptions> options_;
  Target target_ = Target::newDefault();
  std::u16string mainSourceName_;
  syntax::shortCursor programTreeCursor_;
  uint64_t startTime_;
};

}  // namespace zrk::compiler
