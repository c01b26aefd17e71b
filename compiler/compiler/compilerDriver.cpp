// One main source file through the phase table: the two steps, the
// restarts for included files and the stop rules between phases.
#include "compiler/compiler/compilerDriver.h"

#include <algorithm>

#include "compiler/Semantics/laterPhasesPlaceholder.h"
#include "compiler/api/basicTypes.h"
#include "compiler/compiler/compilation.h"
#include "compiler/y2eTranslator/Conditional/conditionalBlocksStorage.h"
#include "compiler/y2eTranslator/y2eTranslator.h"
#include "foundation/exception.h"
#include "foundation/format.h"
#include "foundation/ustring.h"

namespace zrk::compiler::driver {
namespace {

constexpr int MAXINT = 2147483647;

// Seen from the stop rules: the messages allow going on, or every error so
// far comes from emptied implementation-only syntax trees.
bool toBeContinue2(const Compilation& c) {
  uint32_t errors = c.messages.errorCount();
  return c.messages.toBeContinue() || errors == 0 || errors == c.driver.implementations_frontEndErrorCount;
}

bool toBeContinue(const Compilation& c, bool implementationsStep) {
  if (!implementationsStep) return toBeContinue2(c);
  return c.messages.toBeContinue_ifNoExtraErrors(c.driver.semanticTree_savedErrorCount);
}

void mayBeResetRestartFlag(Compilation& c, int no) {
  if (no <= 3 && c.driver.y2eTranslationStarted_fv && c.fileList.isNotEmpty() && isSymbolAtlasRequired(c))
    c.driver.phasesRestartFlag = continueOrRestart::restart;
}

bool stopOrContinue_prePhase(const Compilation& c, int no, int last) {
  if (c.state.options().isSyntaxOnly()) return no <= 2;
  if (c.driver.includeFile_savedErrorCount > 0) return no <= last;
  return true;
}

// True when the loop stops after phase no.
bool stopOrContinue_postPhase(Compilation& c, int no, int last, bool implementationsStep) {
  DriverState& s = c.driver;
  if (!toBeContinue(c, implementationsStep)) {
    mayBeResetRestartFlag(c, no);
    bool goOn = s.includeFile_savedErrorCount > 0 && no <= last &&
                s.includeFile_savedErrorCount == c.messages.errorCount();
    return !goOn;
  }
  return no == last || s.phasesRestartFlag == continueOrRestart::restart;
}

std::u16string phaseLabel(int no, std::u16string_view name) {
  return zrk::format(u"P%02d: %s", no, name);
}

void runPhase(Compilation& c, const PhaseRow& row, bool implementationsStep) {
  std::u16string label = phaseLabel(row.no, row.name);
  profileTimeStart(c, label);
  memProfilePhase(c, label);
  if (c.log.isOn()) c.log.write(u"==========   Started: " + label + u"\n");
  try {
    row.entry(c, implementationsStep);
  } catch (...) {
    // The exception goes on, naming the command line and the phase.
    std::u16string arguments = c.state.options().commandLine() + u"\nException in phase: " + label;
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
  if (c.log.isOn()) c.log.write(u"==========   Ended:   " + label + u"\n\n");
  collectGarbage_IfNeed(c);
  profileTimeStop(c, label);
}

int _runPhases(Compilation& c, int first, int last, bool implementationsStep) {
  for (const PhaseRow& row : c.driver.phaseTable) {
    if (row.no < first || !stopOrContinue_prePhase(c, row.no, last)) continue;
    runPhase(c, row, implementationsStep);
    if (stopOrContinue_postPhase(c, row.no, last, implementationsStep)) return row.no;
  }
  return last;
}

int _runPhasesWithRestarts4(Compilation& c, int first, int last, bool implementationsStep, int reached) {
  DriverState& s = c.driver;
  int m = std::max(_runPhases(c, first, last, implementationsStep), reached);
  if (s.phasesRestartFlag != continueOrRestart::restart) return m;
  std::optional<compiledFileList::NextFile> next = c.fileList.tryGetNextFile();
  if (!next) return m;
  uint32_t kept = s.includeFile_savedErrorCount;
  s.currentSourceName = next->searchName;
  s.currentSourceNameOrigin = next->originalName;
  s.phasesRestartFlag = continueOrRestart::continue_;
  int newLast = last;
  uint32_t errors = c.messages.errorCount();
  if (errors > 0 && errors > s.implementations_frontEndErrorCount) {
    s.includeFile_savedErrorCount = errors;
    newLast = 3;
  }
  int result = _runPhasesWithRestarts4(c, first, newLast, implementationsStep, m);
  s.includeFile_savedErrorCount = kept;
  return result;
}

int _runPhasesWithRestarts(Compilation& c, int first, int last, bool implementationsStep) {
  return _runPhasesWithRestarts4(c, first, last, implementationsStep, 0);
}

bool allVisibleDeclarationScopesAreOK(const Compilation& c) {
  if (!c.driver.semanticTree) return false;
  const auto scopes = c.driver.semanticTree->_getScopeDeclaration_nd();
  return std::none_of(scopes.begin(), scopes.end(), [](const eScopeSupport* scope) {
    return scope->recyclingState() == recyclingState::rs_processedMayBeWithErrors;
  });
}

int _runAllPhasesWithRestarts_recyclingStep1(Compilation& c) {
  DriverState& s = c.driver;
  int last;
  if (s.prevDeclarationsCompiledWithErrors_fv) {
    int l1 = _runPhasesWithRestarts(c, 1, 3, false);
    if (l1 == 3 && c.messages.toBeContinue() && s.semanticTree && allVisibleDeclarationScopesAreOK(c))
      last = _runPhasesWithRestarts(c, 4, MAXINT, false);
    else
      last = l1;
  } else {
    last = _runPhasesWithRestarts(c, 1, MAXINT, false);
  }
  if (last > 3 && toBeContinue2(c)) {
    s.currDeclartionsCompiledWithoutErrors_fv = true;
  } else {
    s.currDeclartionsCompiledWithoutErrors_fv = false;
    s.prevDeclarationsCompiledWithErrors_fv = true;
  }
  return last;
}

void runAllPhasesWithRestarts_recyclingStep2(Compilation& c, int last) {
  DriverState& s = c.driver;
  if (!s.semanticTree || last < 4 || !c.messages.failIfFatalError() || s.implementations_frontEndErrorCount != 0)
    return;
  s.semanticTree->actualizeImplementationsTable();
  s.semanticTree_savedErrorCount = c.messages.errorCount();
  _runPhasesWithRestarts(c, 4, s.semanticTree_savedErrorCount == 0 ? MAXINT : last, true);
}

void runAllPhasesWithRestarts(Compilation& c) {
  runAllPhasesWithRestarts_recyclingStep2(c, _runAllPhasesWithRestarts_recyclingStep1(c));
  runPhase(c, browsePhase, false);
}

bool checkExistSourceFile(Compilation& c, const std::u16string& name) {
  if (c.driver.y2eTranslationStarted_fv || fileRoutines::existExactFile(name)) return true;
  c.messages.errorAndContinue(basicTypes::predefinedShortCursor, message(MessageKind::fileNotFound, {name}));
  return false;
}

void runAllPhases_trapped(Compilation& c) {
  DriverState& s = c.driver;
  s.currentSourceName = s.currentSourceNameOrigin;
  if (!checkExistSourceFile(c, s.currentSourceNameOrigin)) return;
  try {
    runAllPhasesWithRestarts(c);
  } catch (...) {
    c.messages.exceptionHandler(std::current_exception());
  }
}

void start_compile1Source(Compilation& c) {
  DriverState& s = c.driver;
  if (s.semanticTree) {
    c.fileList.storeRecycleData(*s.semanticTree, s.currDeclartionsCompiledWithoutErrors_fv);
    s.semanticTree->finish_compile1Source();
  }
  s.savedMaximalSeverity_fv = c.messages.setMaximalSeverity(Severity::information);
  s.semanticTree_savedErrorCount = 0;
  s.implementations_frontEndErrorCount = 0;
  s.y2eTranslationStarted_fv = false;
  s.includeFile_savedErrorCount = 0;
  s.phasesRestartFlag = continueOrRestart::continue_;
  s.syntaxTree.reset();
  s.translatedFiles.clear();
  c.files.reset();
  c.fileList.refresh();
  y2eTranslator::close(c);
}

void stop_compile1Source(Compilation& c) {
  if (!c.messages.toBeContinue()) generation::cleanup(c);
  c.messages.displayMessagesAndClear(listing(c), c.state.options());
  // Options changed by directives of the file do not carry over.
  c.state.options().restore();
  c.messages.updateMaximalSeverity(c.driver.savedMaximalSeverity_fv);
  conditionalBlocksStorage::cleanup(c);
}

}  // namespace

void compile1Source(Compilation& c, std::u16string_view sourceName) {
  std::u16string source(sourceName);
  profileTimeStart(c, u"compile1Source");
  statisticsStart(c);
  c.messages.fatalErrorHandler([&c](const std::exception_ptr& e) { return fatalErrorHandler(c, e); });
  start_compile1Source(c);
  writeCompilingFile(c, source);
  ide_compilingFile(c, true, source);
  c.state.mainSourceName(source);
  c.driver.currentSourceNameOrigin = source;
  c.driver.lastMainSourceName = source;
  logOn(c);
  runAllPhases_trapped(c);
  ide_compilingFile(c, false, source);
  statisticsEnd(c);
  logOff(c);
  stop_compile1Source(c);
  c.state.mainSourceName(u"");
  profileTimeStop(c, u"compile1Source");
}

PhaseEntry replacePhaseEntry(Compilation& c, int phaseNo, PhaseEntry entry) {
  for (PhaseRow& row : c.driver.phaseTable)
    if (row.no == phaseNo) return std::exchange(row.entry, entry);
  return nullptr;
}

}  // namespace zrk::compiler::driver
