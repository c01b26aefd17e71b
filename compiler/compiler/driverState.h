// The driver's state in one compilation (Compilation::driver): what the
// driver's files share (compilerDriver.cpp: the step and phase loop;
// driverPhases.cpp: the phase entries; driverListing.cpp: listing,
// statistics, log, timing and the link to the development environment)
// and what the phases read (the current file, the unit, the listing).
#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "commonTools/textOutput.h"
#include "compiler/Support/message.h"
#include "compiler/compiler/compilerDriver.h"
#include "compiler/compiler/listingOutput.h"
#include "compiler/compiler/timeProfile.h"
#include "compiler/eTree/Unit/eCompilationUnit.h"
#include "compiler/parser/zrkParser.h"
#include "platform/ideWindowLink.h"
#include "platform/pageChunks.h"

namespace zrk::compiler::driver {

enum class continueOrRestart { continue_, restart };

struct PhaseRow {
  int no;
  std::u16string_view name;
  PhaseEntry entry;
};
// The sixteen phases of the steps, in order; phase 17 runs apart.
using PhaseTable = std::array<PhaseRow, 16>;
extern const PhaseTable defaultPhaseTable;
extern const PhaseRow browsePhase;

struct DriverState {
  // The arena chunks of this compilation's syntax trees: each file's tree
  // reuses what the last one gave back; a large file's chunks come in huge
  // pages. Declared first, so that it goes after the trees and the parser
  // object.
  ArenaPool arenaPool{platform::pageArenaChunks};

  // Listing and diagnostics.
  std::unique_ptr<TextOutput> listing = std::make_unique<ConsoleOutput>();
  TimeProfile timeProfile;
  std::map<std::u16string, std::chrono::steady_clock::time_point> runningTimers;
  std::optional<std::chrono::steady_clock::time_point> startTime0, startTime;
  uint32_t totalLines = 0;
  // The last main file compiled: the first field of the statistics lines
  // (the state's main source name is empty again once a file is done).
  std::u16string lastMainSourceName;
  platform::WindowHandle comunicationWindow = 0;

  // The file the phases work on (the main file or an included file, under
  // its search name) and its tree; the unit, kept for the whole compilation
  // (it lives in the compilation's tree context); the files phase 3
  // translated for the current main file, in order (recycled files are not
  // read again, so they are not among them).
  std::u16string currentSourceName;
  std::u16string currentSourceNameOrigin;
  std::optional<SyntaxTree> syntaxTree;
  unit::eCompilationUnit* semanticTree = nullptr;
  std::vector<std::u16string> translatedFiles;
  bool y2eTranslationStarted_fv = false;
  continueOrRestart phasesRestartFlag = continueOrRestart::continue_;
  uint32_t includeFile_savedErrorCount = 0;

  // Fingerprints for the browse information.
  std::map<std::u16string, uint64_t> fileFingerprintMap;
  std::optional<uint32_t> compactFingerprint_fact;

  // Recycling.
  uint32_t semanticTree_savedErrorCount = 0;
  Severity savedMaximalSeverity_fv = Severity::information;
  bool prevDeclarationsCompiledWithErrors_fv = false;
  bool currDeclartionsCompiledWithoutErrors_fv = false;
  uint32_t implementations_frontEndErrorCount = 0;
  // The parser object for every file; the source-file objects it makes live
  // as long as it does.
  std::unique_ptr<zrkParser> parser = zrkParserDll::_getZrkParser(&arenaPool);

  // The phase table of this compilation (tests swap entries).
  PhaseTable phaseTable = defaultPhaseTable;
};

// driverPhases.cpp
void parserError(Compilation& c, uint32_t code, const syntax::cursor* at, std::u16string_view text,
                 std::u16string_view extra);
bool isSymbolAtlasRequired(const Compilation& c);
// The message term for a parser error code.
Message parserMessage(uint32_t code, std::u16string_view text, std::u16string_view extra);

// driverListing.cpp
void statisticsStart(Compilation& c);
void statisticsEnd(Compilation& c);
void logOn(Compilation& c);
void logOff(Compilation& c);
// With the log on: the tree printed as source text, then two line ends.
void logSyntaxTree(Compilation& c, const yTree::ySyntaxTree* tree);
// With the log on: the unit printed as source text by the full printer.
void logSemanticTree(Compilation& c, const unit::eCompilationUnit& unit);
// With the memory diagnostic on: a bookmark with the label in the memory
// profile / a full collection.
void memProfilePhase(Compilation& c, std::u16string_view label);
void collectGarbage_IfNeed(Compilation& c);
void profileTimeStart(Compilation& c, std::u16string_view name);
void profileTimeStop(Compilation& c, std::u16string_view name);
void writeCompilingFile(Compilation& c, std::u16string_view fileName);
void ide_compilingFile(Compilation& c, bool isBegin, std::u16string_view fileName);
void sendData2IDE(Compilation& c, bool isBegin, std::u16string_view text);

}  // namespace zrk::compiler::driver
