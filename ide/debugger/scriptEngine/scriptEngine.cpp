#include "ide/debugger/scriptEngine/scriptEngine.h"

#include <filesystem>
#include <limits>

#include "commonTools/textFileReader.h"
#include "foundation/exceptions/continuation.h"
#include "foundation/format.h"
#include "foundation/path.h"
#include "runtime/kernel/runTimeError.h"

namespace zrk::ide::scriptEngine {

namespace {

// The menu tag of the debugger's Run command.
constexpr uint32_t runCommandTag = 10827;
// After a waited signal, the run goes on this much later.
constexpr uint32_t resumeDelay = 100;

const std::u16string stars(59, u'*');

// The script's text as the Script window shows it: each line followed by
// a line break.
std::u16string windowText(std::u16string_view text) {
  std::u16string lines;
  while (!text.empty()) {
    size_t end = text.find(u'\n');
    lines.append(text.substr(0, end));
    lines += u'\n';
    text.remove_prefix(end == std::u16string_view::npos ? text.size() : end + 1);
  }
  return lines;
}

}  // namespace

// One point of the script and everything after it: the end of the run, the
// statements still to run of a list, or the iterations still to come of a
// loop (the next one's number, the count and the body). Statement lists are
// terms of the script's database, which outlives every continuation.
struct scriptEngine::continuation {
  enum class kind { end, list, loop };
  kind what;
  Term script = 1;
  int32_t current = 0, maximum = 0;
  cont next;
};

scriptEngine::scriptEngine(engineServices& services) : services_(services) {}

scriptEngine::~scriptEngine() {
  if (buildingListener_) services_.removeListener(ideSignal::building, buildingListener_);
  if (runningListener_) services_.removeListener(ideSignal::running, runningListener_);
  if (debuggerListener_) services_.removeListener(ideSignal::debugger, debuggerListener_);
}

void scriptEngine::executeFile(std::u16string_view scriptFile, std::u16string_view platform) {
  platform_ = platform;
  argValuesOn_ = 0;
  std::u16string outputName = format(u"%s.%s", scriptFile, platform);
  std::error_code ignored;
  std::filesystem::remove(path::hostPath(outputName), ignored);

  input_ = std::make_unique<scriptInput>();
  std::u16string text = compiler::readTextFile(scriptFile);
  std::optional<Term> statements = input_->consult(text);
  if (!statements) return;

  services_.createScriptWindow(windowText(text));
  scriptWindow_ = true;
  output_ = std::make_unique<script::textOutputFile>(outputName);
  auto end = std::make_shared<const continuation>(continuation{continuation::kind::end});
  auto first = std::make_shared<const continuation>(continuation{continuation::kind::list, *statements, 0, 0, end});
  continuing(format(u"ScripFile: %s", scriptFile), {}, [&] { runFrom(first); });
}

void scriptEngine::runFrom(cont next) {
  while (next) {
    const continuation& point = *next;
    switch (point.what) {
      case continuation::kind::end:
        executeFileCont();
        return;
      case continuation::kind::list: {
        if (scriptInput::isEmpty(point.script)) {
          next = point.next;
          break;
        }
        auto rest = std::make_shared<const continuation>(
            continuation{continuation::kind::list, scriptInput::tail(point.script), 0, 0, point.next});
        std::optional<cont> after = executeCommand(scriptInput::head(point.script), rest);
        if (!after) return;
        next = std::move(*after);
        break;
      }
      case continuation::kind::loop: {
        if (point.current > point.maximum) {
          next = point.next;
          break;
        }
        if (point.current == std::numeric_limits<int32_t>::max())
          throw ZRK::Kernel::RunTimeErrorException(1, u"Integral overflow");
        auto following = std::make_shared<const continuation>(
            continuation{continuation::kind::loop, point.script, point.current + 1, point.maximum, point.next});
        next = std::make_shared<const continuation>(
            continuation{continuation::kind::list, point.script, 0, 0, std::move(following)});
        break;
      }
    }
  }
}

std::optional<scriptEngine::cont> scriptEngine::executeCommand(Term statement, const cont& next) {
  if (rowOf(input_->kind(statement)).needsSession && !services_.isSession()) {
    write(format(u"ERROR: '%s' is called out of debug session", input_->text(statement)));
    return scriptStmtExec2(input_->statement(statementKind::terminate), next);
  }
  return scriptStmtExec2(statement, next);
}

std::optional<scriptEngine::cont> scriptEngine::scriptStmtExec2(Term statement, const cont& next) {
  // What a statement wrote reaches the file before the next one runs, also
  // when it raises and the run stops with the file still open.
  auto flushQuietly = [this] {
    try {
      if (output_) output_->flush();
    } catch (const Exception&) {
    }
  };
  try {
    std::optional<cont> after = scriptStmtExec(statement, next);
    if (output_) output_->flush();
    return after;
  } catch (Exception& e) {
    flushQuietly();
    continueException(e, format(u"Stmt: %s", input_->text(statement)));
    throw;
  } catch (const std::exception& other) {
    flushQuietly();
    Exception e = internalOf(other);
    continueException(e, format(u"Stmt: %s", input_->text(statement)));
    throw e;
  }
}

std::optional<scriptEngine::cont> scriptEngine::scriptStmtExec(Term statement, const cont& next) {
  if (isTracing()) services_.askBox(u"Next Script Action", input_->text(statement));
  statementKind kind = input_->kind(statement);
  switch (kind) {
    case statementKind::loop:
      return std::make_shared<const continuation>(continuation{continuation::kind::loop,
                                                               scriptInput::listArgument(statement, 1), 1,
                                                               scriptInput::integerArgument(statement, 0), next});
    case statementKind::write:
      write(scriptInput::stringArgument(statement, 0));
      write(u"\n");
      return next;
    case statementKind::bookmark:
      services_.memoryProfileBookmark(scriptInput::stringArgument(statement, 0));
      return next;
    case statementKind::setTracing:
      setTracing(scriptInput::booleanArgument(statement, 0));
      return next;
    case statementKind::build:
    case statementKind::rebuild:
      setContinueListeners(next, waitedEvent::buildEnd);
      services_.buildMainProject(kind == statementKind::rebuild);
      return std::nullopt;
    case statementKind::debugRun:
      setContinueListeners(next, waitedEvent::runStop);
      services_.processRunCommand(runCommandTag);
      return std::nullopt;
    case statementKind::debugArgumentValuesOn:
      argValuesOn_ = 1;
      return next;
    case statementKind::editorTouch:
      return next;
    case statementKind::statisticsWrite:
      statisticsWrite();
      return next;
    case statementKind::garbagecollect:
      services_.garbageCollect();
      return next;
    case statementKind::terminate:
      terminate();
      return std::nullopt;
    default:
      // Projects, editors and the debugger's views are not there yet.
      throw internalException(format(u"scriptEngine: the statement '%s' is not available", rowOf(kind).name));
  }
}

void scriptEngine::setContinueListeners(const cont& next, waitedEvent event) {
  if (keeper_) throw internalException(u"scriptEngine: a continuation already waits");
  auto listener = [this](bool value) { switchSignal(value); };
  if (event == waitedEvent::buildEnd) {
    buildingListener_ = services_.addListener(ideSignal::building, listener);
  } else {
    runningListener_ = services_.addListener(ideSignal::running, listener);
    debuggerListener_ = services_.addListener(ideSignal::debugger, listener);
  }
  keeper_ = next;
}

void scriptEngine::switchSignal(bool value) {
  if (value) return;
  for (auto [signal, listener] : {std::pair{ideSignal::building, &buildingListener_},
                                  std::pair{ideSignal::running, &runningListener_},
                                  std::pair{ideSignal::debugger, &debuggerListener_}})
    if (*listener) services_.removeListener(signal, std::exchange(*listener, 0));
  if (keeper_) delayed_ = std::exchange(keeper_, nullptr);
  services_.delayCall(resumeDelay, [this] { resumeAfterDelay(); });
}

void scriptEngine::resumeAfterDelay() {
  if (delayed_) runFrom(std::exchange(delayed_, nullptr));
}

void scriptEngine::executeFileCont() {
  closeOutput();
  if (std::exchange(scriptWindow_, false)) services_.destroyScriptWindow();
  if (isTracing()) services_.askBox(u"Script completed", u"Script completed");
}

void scriptEngine::terminate() {
  closeOutput();
  services_.destroyTaskWindow();
}

void scriptEngine::closeOutput() {
  if (std::unique_ptr<script::textOutputFile> output = std::move(output_)) output->close();
}

bool scriptEngine::isTracing() {
  if (!tracing_) tracing_ = services_.hasScriptTraceOption();
  return *tracing_;
}

void scriptEngine::write(std::u16string_view text) {
  if (output_) output_->write(text);
}

void scriptEngine::statisticsWrite() {
  write(u"\n" + stars + u"\n");
  write(u"Statistics\n");
  write(stars + u"\n");
  write(format(u"Time :\t%s\n", services_.currentTimeText()));
  for (const std::u16string& line : services_.profileTimeLines(u"menu_")) write(line + u"\n");
  services_.profileTimeReset();
  constexpr uint64_t megabyte = 1048576;
  write(format(u"Used Heap:\t%I64u MB\n", services_.usedHeapBytes() / megabyte));
  write(format(u"Used VM:\t%I64u MB\n", services_.workingSetBytes() / megabyte));
}

}  // namespace zrk::ide::scriptEngine
