// One main source file through the phase table: the two steps, the
// restarts for included files and the stop rules between phases.
#include "compiler/compiler/compilerDriver.h"

#include <algorithm>

#include "compiler/Semantics/laterPhasesPlaceholder.h"
#include "compiler/Support/compilerLog.h"
#include "compiler/Support/compilerState.h"
#include "compiler/Support/messageMgr.h"
#include "compiler/api/basicTypes.h"
#include "compiler/compiler/compiledFileList.h"
#include "compiler/compiler/driverState.h"
#include "compiler/compiler/fileRoutines.h"
#include "compiler/y2eTranslator/y2eTranslatorPlaceholder.h"
#include "foundation/exception.h"
#include "foundation/format.h"
#include "foundation/ustring.h"

namespace zrk::compiler::driver {

DriverState& state() {
  static DriverState s;
  return s;
}

namespace {

constexpr int MAXINT = 2147483647;

// Seen from the stop rules: the messages allow going on, or every error so
// far comes from emptied implementation-only syntax trees.
bool toBeContinue2() {
  uint32_t errors = messageMgr().errorCount();
  return messageMgr().toBeContinue() || errors == 0 || errors == state().implementations_frontEndErrorCount;
}

bool toBeContinue(bool implementationsStep) {
  if (!implementationsStep) return toBeContinue2();
  return messageMgr().toBeContinue_ifNoExtraErrors(state().semanticTree_savedErrorCount);
}

void mayBeResetRestartFlag(int no) {
  if (no <= 3 && state().y2eTranslationStarted_fv && compiledFileList::isNotEmpty() && isSymbolAtlasRequired())
    state().phasesRestartFlag = continueOrRestart::restart;
}

bool stopOrContinue_prePhase(int no, int last) {
  if (compilerState::options().isSyntaxOnly()) return no <= 2;
  if (state().includeFile_savedErrorCount > 0) return no <= last;
  return true;
}

// True when the loop stops after phase no.
bool stopOrContinue_postPhase(int no, int last, bool implementationsStep) {
  DriverState& s = state();
  if (!toBeContinue(implementationsStep)) {
    mayBeResetRestartFlag(no);
    bool goOn = s.includeFile_savedErrorCount > 0 && no <= last &&
                s.includeFile_savedErrorCount == messageMgr().errorCount();
    return !goOn;
  }
  return no == last || s.phasesRestartFlag == continueOrRestart::restart;
}

std::u16string phaseLabel(int no, std::u16string_view name) {
  return zrk::format(u"P%02d: %s", no, name);
}

void runPhase(const PhaseRow& row, bool implementationsStep) {
  std::u16string label = phaseLabel(row.no, row.name);
  profileTimeStart(label);
  if (compilerLog::isOn()) compilerLog::write(u"==========   Started: " + label + u"\n");
  try {
    row.entry(implementationsStep);
  } catch (...) {
    // The exception goes on, naming the command line and the phase.
    std::u16string arguments = compilerState::options().commandLine() + u"\nException in phase: " + label;
    try {
      throw;
    } catch (Exception& e) {
      Exception named = e;
      named.with(u"Arguments", arguments);
      throw named;
    } catch (const std::exception& e) {
      throw Exception(u"compiler::runPhase_trapped", fromUtf8Lossy(e.what())).with(u"Arguments", arguments);
    } catch (...) {
      throw Exception(u"compiler::runPhase_trapped", u"Unknown exception").with(u"Arguments", arguments);
    }
  }
  if (compilerLog::isOn()) compilerLog::write(u"==========   Ended:   " + label + u"\n\n");
  profileTimeStop(label);
}

int _runPhases(int first, int last, bool implementationsStep) {
  for (const PhaseRow& row : phaseTable) {
    if (row.no < first || !stopOrContinue_prePhase(row.no, last)) continue;
    runPhase(row, implementationsStep);
    if (stopOrContinue_postPhase(row.no, last, implementationsStep)) return row.no;
  }
  return last;
}

int _runPhasesWithRestarts4(int first, int last, bool implementationsStep, int reached) {
  DriverState& s = state();
  int m = std::max(_runPhases(first, last, implementationsStep), reached);
  if (s.phasesRestartFlag != continueOrRestart::restart) return m;
  std::optional<compiledFileList::NextFile> next = compiledFileList::tryGetNextFile();
  if (!next) return m;
  uint32_t kept = s.includeFile_savedErrorCount;
  s.currentSourceName = next->searchName;
  s.currentSourceNameOrigin = next->originalName;
  s.phasesRestartFlag = continueOrRestart::continue_;
  int newLast = last;
  uint32_t errors = messageMgr().errorCount();
  if (errors > 0 && errors > s.implementations_frontEndErrorCount) {
    s.includeFile_savedErrorCount = errors;
    newLast = 3;
  }
  int result = _runPhasesWithRestarts4(first, newLast, implementationsStep, m);
  s.includeFile_savedErrorCount = kept;
  return result;
}

int _runPhasesWithRestarts(int first, int last, bool implementationsStep) {
  return _runPhasesWithRestarts4(first, last, implementationsStep, 0);
}

bool allVisibleDeclarationScopesAreOK() {
  if (!state().semanticTree) return false;
  const auto& scopes = state().semanticTree->_getScope_nd();
  return std::none_of(scopes.begin(), scopes.end(), [](const std::shared_ptr<eScope>& scope) {
    return !scope->isImplement && scope->isVisible && scope->state == recyclingState::rs_processedMayBeWithErrors;
  });
}

int _runAllPhasesWithRestarts_recyclingStep1() {
  DriverState& s = state();
  int last;
  if (s.prevDeclarationsCompiledWithErrors_fv) {
    int l1 = _runPhasesWithRestarts(1, 3, false);
    if (l1 == 3 && messageMgr().toBeContinue() && s.semanticTree && allVisibleDeclarationScopesAreOK())
      last = _runPhasesWithRestarts(4, MAXINT, false);
    else
      last = l1;
  } else {
    last = _runPhasesWithRestarts(1, MAXINT, false);
  }
  if (last > 3 && toBeContinue2()) {
    s.currDeclartionsCompiledWithoutErrors_fv = true;
  } else {
    s.currDeclartionsCompiledWithoutErrors_fv = false;
    s.prevDeclarationsCompiledWithErrors_fv = true;
  }
  return last;
}

void runAllPhasesWithRestarts_recyclingStep2(int last) {
  DriverState& s = state();
  if (!s.semanticTree || last < 4 || !messageMgr().failIfFatalError() || s.implementations_frontEndErrorCount != 0)
    return;
  s.semanticTree->actualizeImplementationsTable();
  s.semanticTree_savedErrorCount = messageMgr().errorCount();
  _runPhasesWithRestarts(4, s.semanticTree_savedErrorCount == 0 ? MAXINT : last, true);
}

void runAllPhasesWithRestarts() {
  runAllPhasesWithRestarts_recyclingStep2(_runAllPhasesWithRestarts_recyclingStep1());
  runPhase(browsePhase, false);
}

bool checkExistSourceFile(const std::u16string& name) {
  if (state().y2eTranslationStarted_fv || fileRoutines::existExactFile(name)) return true;
  messageMgr().errorAndContinue(basicTypes::predefinedShortCursor, message(MessageKind::fileNotFound, {name}));
  return false;
}

void runAllPhases_trapped() {
  DriverState& s = state();
  s.currentSourceName = s.currentSourceNameOrigin;
  if (!checkExistSourceFile(s.currentSourceNameOrigin)) return;
  try {
    runAllPhasesWithRestarts();
  } catch (...) {
    messageMgr().exceptionHandler(std::current_exception());
  }
}

void start_compile1Source() {
  DriverState& s = state();
  if (s.semanticTree) {
    compiledFileList::storeRecycleData(*s.semanticTree, s.currDeclartionsCompiledWithoutErrors_fv);
    s.semanticTree->finish_compile1Source();
  }
  s.savedMaximalSeverity_fv = messageMgr().setMaximalSeverity(Severity::information);
  s.semanticTree_savedErrorCount = 0;
  s.implementations_frontEndErrorCount = 0;
  s.y2eTranslationStarted_fv = false;
  s.includeFile_savedErrorCount = 0;
  s.phasesRestartFlag = continueOrRestart::continue_;
  s.syntaxTree.reset();
  fileRoutines::reset();
  compiledFileList::refresh();
  y2eTranslator::close();
}

void stop_compile1Source(const CompilerOptions& savedOptions) {
  if (!messageMgr().toBeContinue()) generation::cleanup();
  messageMgr().displayMessagesAndClear(listing(), compilerState::options());
  // Options changed by directives of the file do not carry over; the link
  // to the development environment stays as the file left it.
  CompilerOptions& options = compilerState::options();
  std::u16string link = options.ideCommunication();
  options = savedOptions;
  options.ideCommunication(link);
  messageMgr().updateMaximalSeverity(state().savedMaximalSeverity_fv);
  conditionalBlocksStorage::cleanup();
}

}  // namespace

void compile1Source(std::u16string_view sourceName) {
  std::u16string source(sourceName);
  profileTimeStart(u"compile1Source");
  statisticsStart();
  messageMgr().fatalErrorHandler(fatalErrorHandler);
  CompilerOptions savedOptions = compilerState::options();
  start_compile1Source();
  writeCompilingFile(source);
  ide_compilingFile(true, source);
  compilerState::mainSourceName(source);
  state().currentSourceNameOrigin = source;
  state().lastMainSourceName = source;
  logOn();
  runAllPhases_trapped();
  ide_compilingFile(false, source);
  statisticsEnd();
  logOff();
  stop_compile1Source(savedOptions);
  compilerState::mainSourceName(u"");
  profileTimeStop(u"compile1Source");
}

const std::u16string& currentSourceName() { return state().currentSourceName; }
const eCompilationUnit* semanticTree() { return state().semanticTree.get(); }
uint32_t totalLines() { return state().totalLines; }

PhaseEntry replacePhaseEntry(int phaseNo, PhaseEntry entry) {
  for (PhaseRow& row : phaseTable)
    if (row.no == phaseNo) return std::exchange(row.entry, entry);
  return nullptr;
}

}  // namespace zrk::compiler::driver
