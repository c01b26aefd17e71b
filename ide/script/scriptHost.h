// The script host: the one tix interpreter of the IDE, the registry of IDE
// predicates and functions that scripts may call, the script thread
// "ide/script" on which every script runs, and the IDE event scripts
// ("%s.tix" named after an IDE signal) run when one of six signals changes.
//
// The calling thread (the GUI thread) hands a parsed goal to the script
// thread and waits: 2000 ms, then with a status warning and a progress bar
// up to 20000 ms more; it then returns whether or not the script has ended.
// Each run carries a number that its completion answers with, so a late
// completion of an earlier run never ends the wait of a later one.
//
// One host per IDE process, made at start-up and passed down; it owns the
// interpreter and the thread. The services must outlive it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/exception.h"
#include "foundation/tix/tix.h"
#include "ide/script/scriptServices.h"

namespace zrk::ide::script {

// The IDE signals whose changes run event scripts, by the signals' names,
// which are also the scripts' file names.
inline constexpr std::array<std::u16string_view, 6> eventSignalNames = {
    u"ideState", u"project", u"Debugger", u"DebugSession", u"building", u"loadDebugInfoForModule"};

// The waits of a run, in milliseconds.
struct waitLimits {
  uint32_t firstWait = 2000;    // before the warning and the progress bar
  uint32_t secondWait = 20000;  // then at most this much more
  uint32_t threadStart = 20000;  // for a new script thread to confirm
};

class scriptHost {
 public:
  // Adds a listener of a boolean IDE signal, named as in eventSignalNames.
  using subscribeSignal = std::function<void(std::u16string_view signal, std::function<void(bool)> listener)>;
  // Adds the IDE predicates and functions to a host with a new interpreter.
  using registerPredicates = std::function<void(scriptHost&)>;

  scriptHost(scriptServices& services, registerPredicates makeIDEpredicates, waitLimits limits = {});
  // Stops the script thread (waiting at most 2000 ms for it).
  ~scriptHost();
  scriptHost(const scriptHost&) = delete;
  scriptHost& operator=(const scriptHost&) = delete;

  // The package initialiser: the interpreter and its thread, then a
  // listener on each event signal that runs its event script. An event
  // script that cannot be read or parsed is reported through the services'
  // exceptionAsWarning and never leaves the listener.
  void initializePackage(const subscribeSignal& subscribe);
  // Makes sure the interpreter exists and the script thread is alive.
  // Raises "RC:" and the wait's result when a new thread does not confirm
  // its start in time.
  void initializeTIX();
  // The interpreter; raises the error of a fact without a value when the
  // IDE's off signal has removed it.
  tix::tix& tix();

  // Runs goal on the script thread in environment; returns when it has
  // ended or the time limits have passed.
  void runScript(std::u16string_view label, std::shared_ptr<tix::environment2> environment, tix::term goal);

  void addPredicate(std::u16string_view name, tix::invokePredicate invoker);
  void addFunction(std::u16string_view name, tix::invokeFunction invoker);
  // Registry lookups (exact names); they record the name as the last one a
  // script called.
  std::optional<tix::invokePredicate> _findPred(std::u16string_view name);
  std::optional<tix::invokeFunction> _findFunc(std::u16string_view name);

  // Listener of the IDE's life signal: false stops the thread and drops
  // the interpreter; the next run makes both again.
  void switchIDE(bool on);
  // Runs the event script of one signal change, if there is one. Raises
  // what reading or parsing its file raises. Skipped while no interpreter
  // exists (after the IDE's off signal).
  void callEventScript(bool value, std::u16string_view eventName);
  // The event script file: the main project's directory first, then the
  // installation's "bin" folder; nullopt when neither holds one.
  std::optional<std::u16string> _needRunFileScript(std::u16string_view eventName);
  static std::optional<std::u16string> _needRunFileScript2(std::u16string_view directory,
                                                           std::u16string_view eventName);
  // A fresh environment whose variable IDEenvironment is the string name.
  static std::shared_ptr<tix::environment2> _makeEnv(std::u16string_view name);

  scriptServices& services() { return services_; }
  // Whether the running (or last) script passed the first wait.
  bool longPeriodScript() const;

 private:
  struct shared;
  void restartThread();
  // Waits for the completion of run; 0 when it came, 258 on time-out.
  uint32_t waitForRun(uint32_t run, uint32_t milliseconds);

  scriptServices& services_;
  registerPredicates makeIDEpredicates_;
  waitLimits limits_;
  std::shared_ptr<shared> shared_;
  std::shared_ptr<tix::tix> tix_;
  bool switchListenerAdded_ = false;
  subscribeSignal subscribe_;
};

}  // namespace zrk::ide::script
