// The class state of the compiler driver, shared by its files
// (compilerDriver.cpp: the step and phase loop; driverPhases.cpp: the phase
// entries; driverListing.cpp: listing, statistics, log, timing and the link
// to the development environment). Not for other modules: they use
// compilerDriver.h.
#pragma once
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "commonTools/textOutput.h"
#include "compiler/Support/message.h"
#include "compiler/compiler/compilerDriver.h"
#include "compiler/compiler/timeProfile.h"
#include "compiler/eTree/eCompilationUnitPlaceholder.h"
#include "compiler/parser/zrkParser.h"
#include "platform/ideWindowLink.h"

namespace zrk::compiler::driver {

enum class continueOrRestart { continue_, restart };

struct DriverState {
  // Listing and diagnostics.
  std::unique_ptr<TextOutput> listing;
  TimeProfile timeProfile;
  std::map<std::u16string, std::chrono::steady_clock::time_point> runningTimers;
  std::optional<std::chrono::steady_clock::time_point> startTime0, startTime;
  uint32_t totalLines = 0;
  // The last main file compiled: the first field of the statistics lines
  // (the state's main source name is empty again once a file is done).
  std::u16string lastMainSourceName;
  platform::WindowHandle comunicationWindow = 0;

  // The file the phases work on.
  std::u16string currentSourceName;
  std::u16string currentSourceNameOrigin;
  std::optional<SyntaxTree> syntaxTree;
  std::unique_ptr<eCompilationUnit> semanticTree;
  bool y2eTranslationStarted_fv = false;
  continueOrRestart phasesRestartFlag = continueOrRestart::continue_;
  uint32_t includeFile_savedErrorCount = 0;

  // Recycling.
  uint32_t semanticTree_savedErrorCount = 0;
  Severity savedMaximalSeverity_fv = Severity::information;
  bool prevDeclarationsCompiledWithErrors_fv = false;
  bool currDeclartionsCompiledWithoutErrors_fv = false;
  uint32_t implementations_frontEndErrorCount = 0;
  std::unique_ptr<zrkParser> parser = zrkParserDll::_getZrkParser();
};

DriverState& state();

// driverPhases.cpp
struct PhaseRow {
  int no;
  std::u16string_view name;
  PhaseEntry entry;
};
// The sixteen phases of the steps, in order; phase 17 runs apart. Tests
// may swap an entry (compilerDriver.h, replacePhaseEntry).
extern PhaseRow phaseTable[16];
extern const PhaseRow browsePhase;
void parserError(uint32_t code, const syntax::cursor* at, std::u16string_view text, std::u16string_view extra);
bool isSymbolAtlasRequired();
// The message term for a parser error code.
Message parserMessage(uint32_t code, std::u16string_view text, std::u16string_view extra);

// driverListing.cpp
void statisticsStart();
void statisticsEnd();
void logOn();
void logOff();
void profileTimeStart(std::u16string_view name);
void profileTimeStop(std::u16string_view name);
void writeCompilingFile(std::u16string_view fileName);
void ide_compilingFile(bool isBegin, std::u16string_view fileName);
void sendData2IDE(bool isBegin, std::u16string_view text);

}  // namespace zrk::compiler::driver
