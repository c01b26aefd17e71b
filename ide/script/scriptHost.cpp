#include "ide/script/scriptHost.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <variant>

#include "commonTools/textFileReader.h"
#include "foundation/exceptions/continuation.h"
#include "foundation/format.h"
#include "foundation/path.h"
#include "foundation/program/exceptionDump.h"
#include "foundation/threads/monitorQueue.h"
#include "foundation/threads/thread.h"
#include "foundation/threads/waitResult.h"

namespace zrk::ide::script {

namespace {

constexpr size_t scriptThreadStack = 262144;
constexpr uint32_t stopWait = 2000;

// Commands to the script thread, each with the number of its run.
struct beginCommand {};
struct stopCommand {};
struct scriptCommand {
  std::shared_ptr<tix::tix> interpreter;
  std::shared_ptr<tix::environment2> environment;
  tix::term goal;
};
struct toServerCommand {
  uint32_t run;
  std::variant<beginCommand, stopCommand, scriptCommand> command;
};
// The completion of a command: "stoped" and its run number.
struct fromServerCommand {
  uint32_t run;
};

std::u16string trimmed(std::u16string_view text) {
  auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f' || c == u'\v'; };
  size_t first = 0, last = text.size();
  while (first < last && blank(text[first])) ++first;
  while (last > first && blank(text[last - 1])) --last;
  return std::u16string(text.substr(first, last - first));
}

}  // namespace

// What the script thread and the interpreter's responders share with the
// host: the queues, the registries and the facts of the running script.
// The maps and texts are read on the script thread and written on the
// calling thread, so a lock guards them.
struct scriptHost::shared {
  explicit shared(scriptServices& s) : services(s) {}

  scriptServices& services;
  threads::monitorQueue<toServerCommand> toServerQueue;
  threads::monitorQueue<fromServerCommand> fromServerQueue;
  std::optional<threads::thread> runScriptThread;
  uint32_t lastRun = 0;  // the calling thread's counter

  mutable std::mutex mutex;
  std::map<std::u16string, tix::invokePredicate, std::less<>> storePredicates;
  std::map<std::u16string, tix::invokeFunction, std::less<>> storeFunctions;
  bool longPeriodScript = false;
  std::u16string scriptName, lastScriptTrace;

  // The status warning of a long script, naming it and the IDE predicate
  // or function it called last.
  void showScriptName() {
    std::u16string text;
    {
      std::lock_guard lock(mutex);
      if (!longPeriodScript) return;
      text = format(u"Script: %s : %s", scriptName, lastScriptTrace);
    }
    services.sendWarningMessage(text);
  }

  template <class Invoker>
  std::optional<Invoker> find(const std::map<std::u16string, Invoker, std::less<>>& store, std::u16string_view name) {
    std::optional<Invoker> found;
    {
      std::lock_guard lock(mutex);
      auto at = store.find(name);
      if (at == store.end()) return std::nullopt;
      found = at->second;
      lastScriptTrace = name;
    }
    showScriptName();
    return found;
  }

  // The thread body: carries out commands until "stop"; every other
  // command is answered by its completion. An exception of a goal is
  // written to the IDE's output and the thread goes on.
  static void run(std::shared_ptr<shared> self) {
    for (;;) {
      toServerCommand next = *self->toServerQueue.dequeue();
      if (std::holds_alternative<stopCommand>(next.command)) return;
      if (auto* script = std::get_if<scriptCommand>(&next.command)) runGoal(*self, *script);
      self->fromServerQueue.enqueue({next.run});
    }
  }

  static void runGoal(shared& self, scriptCommand& script) {
    auto dump = [&](const Exception& e) {
      program::stringOutputStream text;
      program::dumpException(text, e);
      self.services.messageToMainThread(text.text());
    };
    try {
      script.interpreter->runGoalTerm(script.goal, *script.environment);
    } catch (const Exception& e) {
      dump(e);
    } catch (const std::exception& e) {
      dump(internalOf(e));
    }
    // The goal's terms are dropped on this thread, where they were used.
    script.goal.reset();
  }
};

scriptHost::scriptHost(scriptServices& services, registerPredicates makeIDEpredicates, waitLimits limits)
    : services_(services),
      makeIDEpredicates_(std::move(makeIDEpredicates)),
      limits_(limits),
      shared_(std::make_shared<shared>(services)) {}

scriptHost::~scriptHost() { switchIDE(false); }

void scriptHost::initializePackage(const subscribeSignal& subscribe) {
  subscribe_ = subscribe;
  initializeTIX();
  for (std::u16string_view name : eventSignalNames) {
    subscribe(name, [this, name](bool value) {
      try {
        callEventScript(value, name);
      } catch (const Exception& e) {
        services_.exceptionAsWarning(format(u"Script: '%s'", std::u16string(name)), e);
      } catch (const std::exception& e) {
        services_.exceptionAsWarning(format(u"Script: '%s'", std::u16string(name)), internalOf(e));
      }
    });
  }
}

void scriptHost::initializeTIX() {
  if (!tix_) {
    std::weak_ptr<shared> weak = shared_;
    tix_ = std::make_shared<tix::tix>([weak](std::u16string_view text) {
      if (auto s = weak.lock()) s->services.messageToMainThread(std::u16string(text));
    });
    tix_->setPredicateResponder([weak](tix::tix&, const std::u16string& name) -> std::optional<tix::invokePredicate> {
      auto s = weak.lock();
      return s ? s->find(s->storePredicates, name) : std::nullopt;
    });
    tix_->setFunctionResponder([weak](tix::tix&, const std::u16string& name) -> std::optional<tix::invokeFunction> {
      auto s = weak.lock();
      return s ? s->find(s->storeFunctions, name) : std::nullopt;
    });
    if (makeIDEpredicates_) makeIDEpredicates_(*this);
    restartThread();
    if (subscribe_ && !switchListenerAdded_) {
      switchListenerAdded_ = true;
      subscribe_(eventSignalNames[0], [this](bool on) { switchIDE(on); });
    }
    return;
  }
  if (shared_->runScriptThread && shared_->runScriptThread->isActive()) return;
  restartThread();
}

void scriptHost::restartThread() {
  uint32_t run = ++shared_->lastRun;
  shared_->toServerQueue.enqueue({run, beginCommand{}});
  std::shared_ptr<shared> self = shared_;
  shared_->runScriptThread = threads::thread::start("ide/script", [self] { shared::run(self); }, scriptThreadStack);
  uint32_t result = waitForRun(run, limits_.threadStart);
  if (result != threads::waitObject0) throw Exception(u"exception::internal", format(u"RC:%u", result));
}

uint32_t scriptHost::waitForRun(uint32_t run, uint32_t milliseconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    std::optional<fromServerCommand> done =
        shared_->fromServerQueue.dequeue(static_cast<uint32_t>(std::max<int64_t>(left.count(), 0)));
    if (!done) return threads::waitTimeout;
    if (done->run == run) return threads::waitObject0;
    // A late completion of an earlier run: not this one's.
  }
}

tix::tix& scriptHost::tix() {
  if (!tix_) throw Exception(u"exception::internal", u"Single fact 'tix' has no value");
  return *tix_;
}

void scriptHost::runScript(std::u16string_view label, std::shared_ptr<tix::environment2> environment, tix::term goal) {
  initializeTIX();
  {
    std::lock_guard lock(shared_->mutex);
    shared_->longPeriodScript = false;
    shared_->scriptName = label;
  }
  uint32_t run = ++shared_->lastRun;
  shared_->toServerQueue.enqueue({run, scriptCommand{tix_, std::move(environment), std::move(goal)}});
  if (waitForRun(run, limits_.firstWait) == threads::waitObject0) return;
  {
    std::lock_guard lock(shared_->mutex);
    shared_->longPeriodScript = true;
  }
  shared_->showScriptName();
  progressBarId bar = services_.progressBarNew(u"Script running", 0);
  waitForRun(run, limits_.secondWait);
  services_.sendWarningMessage(u"");
  services_.progressBarClose(bar);
}

bool scriptHost::longPeriodScript() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->longPeriodScript;
}

void scriptHost::addPredicate(std::u16string_view name, tix::invokePredicate invoker) {
  std::lock_guard lock(shared_->mutex);
  shared_->storePredicates.insert_or_assign(std::u16string(name), std::move(invoker));
}

void scriptHost::addFunction(std::u16string_view name, tix::invokeFunction invoker) {
  std::lock_guard lock(shared_->mutex);
  shared_->storeFunctions.insert_or_assign(std::u16string(name), std::move(invoker));
}

std::optional<tix::invokePredicate> scriptHost::_findPred(std::u16string_view name) {
  return shared_->find(shared_->storePredicates, name);
}

std::optional<tix::invokeFunction> scriptHost::_findFunc(std::u16string_view name) {
  return shared_->find(shared_->storeFunctions, name);
}

void scriptHost::switchIDE(bool on) {
  if (on || !shared_->runScriptThread) return;
  shared_->toServerQueue.enqueue({++shared_->lastRun, stopCommand{}});
  shared_->runScriptThread->wait(stopWait);
  shared_->runScriptThread.reset();
  tix_.reset();
}

void scriptHost::callEventScript(bool value, std::u16string_view eventName) {
  std::optional<std::u16string> file = _needRunFileScript(eventName);
  if (!file || !tix_) return;
  std::u16string text = trimmed(compiler::readTextFile(*file));
  if (text.empty()) return;
  tix::term goal = tix_->_parse(text);
  std::shared_ptr<tix::environment2> environment = _makeEnv(u"IDEEvent");
  tix::term variable = environment->lookUpOrCreate(u"Switch");
  if (variable->isUnbound()) variable->setTerm(tix::makeStr(value ? u"ON" : u"OFF"));
  runScript(format(u"Script: '%s'", std::u16string(eventName)), std::move(environment), std::move(goal));
}

std::optional<std::u16string> scriptHost::_needRunFileScript(std::u16string_view eventName) {
  if (std::optional<std::u16string> project = services_.tryMainProjectDirectory())
    if (auto file = _needRunFileScript2(*project, eventName)) return file;
  return _needRunFileScript2(format(u"%s\\bin", services_.zarnikDirectory()), eventName);
}

std::optional<std::u16string> scriptHost::_needRunFileScript2(std::u16string_view directory,
                                                              std::u16string_view eventName) {
  std::u16string file = path::combine(directory, format(u"%s.tix", std::u16string(eventName)));
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(path::hostPath(file), ignored)) return std::nullopt;
  return file;
}

std::shared_ptr<tix::environment2> scriptHost::_makeEnv(std::u16string_view name) {
  auto environment = std::make_shared<tix::environment2>();
  tix::term variable = environment->lookUpOrCreate(u"IDEenvironment");
  if (variable->isUnbound()) variable->setTerm(tix::makeStr(std::u16string(name)));
  return environment;
}

}  // namespace zrk::ide::script
