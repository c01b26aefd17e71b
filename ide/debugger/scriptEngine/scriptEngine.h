// The automation script engine: runs the script file named on the command
// line, statement after statement, on the GUI thread, writing into one
// output file ("%s.%s" of the script file and the platform) that a test
// compares with an expected one.
//
// The rest of a script is a chain of continuations: the statements still to
// run in a list, the iterations still to come of a loop, and the end. A
// statement that completes at once hands back the continuation to go on
// with and the engine goes on in a flat loop, so a long loop takes no stack;
// a statement that waits (a build, a debugger run or step) registers its
// continuation with the signal it waits for and gives control back to the
// message loop, and the run resumes 100 ms after the signal reports false.
//
// One engine per IDE start; it runs at most one script.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ide/debugger/scriptEngine/engineServices.h"
#include "ide/debugger/scriptEngine/scriptInput.h"
#include "ide/script/textOutputFile.h"

namespace zrk::ide::scriptEngine {

class scriptEngine {
 public:
  explicit scriptEngine(engineServices& services);
  ~scriptEngine();
  scriptEngine(const scriptEngine&) = delete;
  scriptEngine& operator=(const scriptEngine&) = delete;

  // Runs the script file for the platform ("Win32" or "x64"). Returns when
  // the script has ended or waits for the first time. Reading or consulting
  // the file raises (the old output file is then already deleted and no
  // new one exists); a statement's exception leaves with "Stmt: " and the
  // statement, and "ScripFile: " and the file, as continued descriptions.
  void executeFile(std::u16string_view scriptFile, std::u16string_view platform);

  bool isTracing();
  void setTracing(bool on) { tracing_ = on; }
  // Writes the texts to the output file while it is open; nothing
  // otherwise.
  void write(std::u16string_view text);
  // Whether a continuation waits for a signal or its delayed resume.
  bool waiting() const { return keeper_ || delayed_; }

 private:
  struct continuation;
  using cont = std::shared_ptr<const continuation>;

  void runFrom(cont next);
  // Runs one statement: the continuation to go on with, or none when the
  // statement waits or has ended the IDE.
  std::optional<cont> executeCommand(Term statement, const cont& next);
  std::optional<cont> scriptStmtExec2(Term statement, const cont& next);
  std::optional<cont> scriptStmtExec(Term statement, const cont& next);
  void setContinueListeners(const cont& next, waitedEvent event);
  void switchSignal(bool value);
  void resumeAfterDelay();
  void executeFileCont();
  void terminate();
  void statisticsWrite();
  void closeOutput();

  engineServices& services_;
  std::unique_ptr<scriptInput> input_;
  std::unique_ptr<script::textOutputFile> output_;
  std::u16string platform_;
  int32_t argValuesOn_ = 0;
  std::optional<bool> tracing_;
  bool scriptWindow_ = false;
  cont keeper_, delayed_;
  uintptr_t buildingListener_ = 0, runningListener_ = 0, debuggerListener_ = 0;
};

}  // namespace zrk::ide::scriptEngine
