// The compiler option model: every setting of one compiler run, the
// assigners the option parser calls, and the queries every phase reads.
//
// One object per compiler run (the development environment makes one per
// project's option text as well). The parser (optionParser.cpp,
// optionDispatch.cpp) turns the command line, option files and option texts
// into assigner calls, strictly from left to right; it never writes output
// and never stops at a bad parameter: problems go to the two callbacks fixed
// when the object is made, and parsing goes on.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "commonTools/compilerSeverity.h"
#include "commonTools/paramValue.h"
#include "commonTools/targetTypes.h"
#include "commonTools/textOutput.h"
#include "foundation/syntaxCursor.h"

namespace zrk::compiler {

enum class ParamKind;

enum class PredicateMode { pm_erroneous, pm_failure, pm_procedure, pm_determ, pm_multi, pm_nondeterm };
enum class ProfileState { prof_OFF, prof_ON, prof_MIN };

struct WarningSetting {
  uint32_t number;
  Severity severity;
  friend bool operator==(const WarningSetting&, const WarningSetting&) = default;
};

struct Redirection {
  std::u16string from;
  std::u16string to;
  friend bool operator==(const Redirection&, const Redirection&) = default;
};

struct IdeVariable {
  std::u16string lowerName;
  std::u16string name;
  std::u16string value;
  friend bool operator==(const IdeVariable&, const IdeVariable&) = default;
};

// The settings that are saved and restored as a whole, with their defaults.
struct OptionValues {
  bool checkRANge = true;
  bool checkINTegraloverflow = true;
  bool checkStack = false;
  bool checkFacts = true;
  bool checkCCCC = false;
  std::vector<std::u16string> includeDir_fact;
  std::vector<WarningSetting> warnings_fact;  // loadSettings appends the defaults
  bool warningAsErrors = false;
  bool warningsOff = false;
  bool debugFull = false;
  bool debugLineNo = true;
  bool listingAny = true;
  bool listingInclude = false;
  bool listingStatistics = true;
  bool listingMessage = true;
  bool listingRequires = false;
  bool listingUnicode = false;
  bool listingTextWithError = false;
  PredicateMode goalMode = PredicateMode::pm_procedure;
  bool optimizeFinal = true;
  bool optimizeTerms = true;
  bool optimizeStack = false;
  bool optimizeSize = true;
  bool optimizeBackTracking = false;
  bool optimizeStrings = false;
  std::u16string objectDirectory;
  std::u16string debugDir;
  uint32_t maxErrors = 200;
  uint32_t maxWarnings = 1000;
  bool syntaxonly = false;
  bool readOnlyTerm = false;
  bool zar2c = false;
  std::u16string zar2cDir;
  ProfileState profile = ProfileState::prof_OFF;
  bool diagnosticTime = false;
  bool diagnosticTimeCSV = false;
  bool isDiagnosticLog = false;
  bool isDiagnosticMemory = false;
  bool isDiagnosticNewFeature = false;
  bool isDiagnosticType = false;
  bool isDiagnosticPE = false;
  bool genBrowse = false;  // no option sets it
  bool coffExtension = true;
  bool weakTypeCheck = false;
  std::vector<Redirection> redirect_nd;
  targetTypes::MachineType targetMachine = targetTypes::MachineType::machine_X86;
  std::vector<IdeVariable> ideVariable_nd;

  friend bool operator==(const OptionValues&, const OptionValues&) = default;
};

// Message numbers suppressed until an option names them, in this order.
inline constexpr uint32_t defaultSuppressedWarnings[] = {231, 527, 668, 657, 667, 669, 312};

class CompilerOptions {
 public:
  using OptionErrorCallback = std::function<void(const std::optional<syntax::shortCursor>&, std::u16string_view text)>;
  // (cursor, value as text, option keyword, true when the value matched no
  // keyword / false when the assigner refused it)
  using OptionValueErrorCallback =
      std::function<void(const std::optional<syntax::shortCursor>&, std::u16string_view value,
                         std::u16string_view keyword, bool unexpected)>;
  using MiniHelpFunction = std::function<std::u16string()>;
  using Assigner = bool (*)(CompilerOptions&, const ParamValue&);

  // Callbacks stay the do-nothing ones: every report of the parser is dropped.
  static CompilerOptions newDefault(MiniHelpFunction miniHelp);
  static CompilerOptions initCallBack(MiniHelpFunction miniHelp, OptionErrorCallback optionError,
                                      OptionValueErrorCallback valueError);
  virtual ~CompilerOptions() = default;
  CompilerOptions(const CompilerOptions&) = default;
  CompilerOptions(CompilerOptions&&) = default;
  CompilerOptions& operator=(const CompilerOptions&) = default;
  CompilerOptions& operator=(CompilerOptions&&) = default;

  // --- Parsing (optionParser.cpp, optionDispatch.cpp) ---
  // Keeps CommandLine unchanged as commandLine(), then parses it trimmed.
  void parse(std::u16string_view commandLine);
  void parseText(std::u16string_view text);  // one character stream of parameters
  void processOptionParameter(std::u16string_view text);
  void processRedirectParameter(std::u16string_view name);

  // --- Saved values and source directives (optionSaving.cpp) ---
  // Writes the saved set (the fields of OptionValues) in the run time's
  // fact text form; include directories, object and debug directory are
  // first replaced in the object by converter's result for them.
  void save(TextOutput& stream, const std::function<std::u16string(std::u16string_view)>& converter);
  // Keeps the current saved set unless one is kept already.
  void save_IfNeed();
  // Puts the kept saved set back and forgets it; without one nothing.
  void restore();
  // Applies option text of a source directive at cursor: blank text does
  // nothing; otherwise the values are kept first (save_IfNeed) and every
  // problem is reported at the cursor.
  void expand(const syntax::shortCursor& cursor, std::u16string_view text);
  // Applies every option of a directive's text; plain arguments and
  // option-file references are reported, never used.
  void parseExtraOption_all(std::u16string_view text);
  // Applies one option of a directive's text when its kind is allowed
  // there; otherwise reports it.
  void parseExtraOptionParameter(std::u16string_view text);
  // WARNINGS, CHECK, NOCHECK, DEBUG, NODEBUG, GOAL, OPTIMIZE, MAXERRORS,
  // MAXWARNINGS and PROFILE may stand in a directive.
  static bool isValidExtraOptionKind(ParamKind kind);

  // --- Queries ---
  bool isCheckRange() const { return values_.checkRANge; }
  bool isCheckIntegralOverflow() const { return values_.checkINTegraloverflow; }
  bool isCheckStack() const { return values_.checkStack; }
  bool isCheckFacts() const { return values_.checkFacts; }
  bool isCheckCCCC() const { return values_.checkCCCC; }
  const std::vector<std::u16string>& getIncludeDirectories() const { return values_.includeDir_fact; }
  const std::vector<std::u16string>& getSourceFileNames() const { return files_; }
  // First explicit entry, else error under ASERROR, else skip under
  // NOTHING, else warning.
  Severity getWarningKind(uint32_t messageNumber) const;
  void helpAndVer(TextOutput& stream) const;
  bool isHelp() const;
  bool debugFull() const { return values_.debugFull; }
  bool isDebugLineNo() const { return values_.debugLineNo; }
  bool isListingNone() const { return !values_.listingAny; }
  bool isListingInclude() const { return values_.listingInclude; }
  bool isListingStatistics() const { return values_.listingStatistics; }
  bool isListingMessage() const { return values_.listingMessage; }
  bool isListingTextWithError() const { return values_.listingTextWithError; }
  bool isListingRequires() const { return values_.listingRequires; }
  bool isListingUnicode() const { return values_.listingUnicode; }
  bool isHxwlisting() const { return !hxwlisting_.empty(); }
  PredicateMode getGoalMode() const { return values_.goalMode; }
  bool isOptimizeFinal() const { return values_.optimizeFinal; }
  bool isOptimizeTerms() const { return values_.optimizeTerms; }
  bool isOptimizeStack() const { return values_.optimizeStack; }
  bool isOptimizeSize() const { return values_.optimizeSize; }
  bool isOptimizeBackTracking() const { return values_.optimizeBackTracking; }
  bool optimizeStrings() const { return values_.optimizeStrings; }
  const std::u16string& objectDirectory() const { return values_.objectDirectory; }
  bool isGoodObjectDirectory() const;
  const std::u16string& getDebugDirectory() const { return values_.debugDir; }
  bool isGoodDebugDirectory() const;
  const std::u16string& getListingFile() const { return listingFile_; }
  uint32_t maxErrors() const { return values_.maxErrors; }
  uint32_t maxWarnings() const { return values_.maxWarnings; }
  bool isShowVersion() const { return showVersion_; }
  bool isSyntaxOnly() const { return values_.syntaxonly; }
  bool isReadOnlyTerm() const { return values_.readOnlyTerm; }
  bool isZar2c() const { return values_.zar2c || !values_.zar2cDir.empty(); }
  const std::u16string& getZar2cDirectory() const { return values_.zar2cDir; }
  bool isGoodZar2cDirectory() const { return !values_.zar2cDir.empty(); }
  bool isProfile() const { return values_.profile == ProfileState::prof_ON; }
  bool isMinProfile() const { return values_.profile == ProfileState::prof_MIN; }
  bool isDiagnosticTime() const { return values_.diagnosticTime; }
  bool isDiagnosticTimeCSV() const { return values_.diagnosticTimeCSV; }
  bool isDiagnosticLog() const { return values_.isDiagnosticLog; }
  bool isDiagnosticMemory() const { return values_.isDiagnosticMemory; }
  bool isDiagnosticNewFeature() const { return values_.isDiagnosticNewFeature; }
  bool isDiagnosticType() const { return values_.isDiagnosticType; }
  bool isDiagnosticPE() const { return values_.isDiagnosticPE; }
  // The development environment's listing: the compiler's derived options
  // record modules and statistics and save the listing at the end of the
  // run; here they do nothing (the development environment writes none).
  virtual void hxwListing_save() {}
  virtual void hxwListing_setModule(std::u16string_view /*fileName*/) {}
  virtual void hxwListing_setInclude(const syntax::shortCursor& /*at*/, std::u16string_view /*fileName*/,
                                     bool /*isBinary*/) {}
  virtual void setStatistics(uint32_t /*totalLines*/, uint32_t /*elapsedMilliseconds*/) {}
  bool coffExtension() const { return values_.coffExtension; }
  bool weakTypeCheck() const { return values_.weakTypeCheck; }
  // The name to read instead of fileName: the first pair whose first name
  // equals it exactly; fileName itself without one.
  std::u16string redirect(std::u16string_view fileName) const;
  void hxwlisting(std::u16string value) { hxwlisting_ = std::move(value); }
  const std::u16string& hxwlisting() const { return hxwlisting_; }
  void ideCommunication(std::u16string value) { ideCommunication_ = std::move(value); }
  const std::u16string& ideCommunication() const { return ideCommunication_; }
  targetTypes::MachineType targetMachine() const { return values_.targetMachine; }
  const std::u16string& commandLine() const { return commandLine_; }
  const std::u16string& compilerBuildDateAndTime() const { return compilerBuildDateAndTime_; }
  void ideCheckMode(bool on) { ideCheckMode_ = on; }

  const OptionValues& values() const { return values_; }
  uint32_t filesCount() const { return filesCount_; }
  void cursorOpt(std::optional<syntax::shortCursor> cursor) { cursorOpt_ = std::move(cursor); }

  // Writes the version line and the notice line.
  void printCompilerVersion(TextOutput& stream) const;

  // --- Assigners: store the value and succeed, or fail (refuse it) ---
  static bool checkAllAssigner(CompilerOptions&, const ParamValue&);
  static bool checkNoneAssigner(CompilerOptions&, const ParamValue&);
  static bool checkRangeAssigner(CompilerOptions&, const ParamValue&);
  static bool checkOverflowAssigner(CompilerOptions&, const ParamValue&);
  static bool checkStackAssigner(CompilerOptions&, const ParamValue&);
  static bool checkFactsAssigner(CompilerOptions&, const ParamValue&);
  static bool checkCCCCAssigner(CompilerOptions&, const ParamValue&);
  static bool helpAssigner(CompilerOptions&, const ParamValue&);
  static bool includeAssigner(CompilerOptions&, const ParamValue&);
  static bool redirectAssigner(CompilerOptions&, const ParamValue&);
  static bool warnAsErrorAssigner(CompilerOptions&, const ParamValue&);
  static bool warnAsWarningAssigner(CompilerOptions&, const ParamValue&);
  static bool warnNoAssigner(CompilerOptions&, const ParamValue&);
  static bool warnValueAssigner(CompilerOptions&, const ParamValue&);
  static bool debugNoneAssigner(CompilerOptions&, const ParamValue&);
  static bool debugLineNoAssigner(CompilerOptions&, const ParamValue&);
  static bool debugFullAssigner(CompilerOptions&, const ParamValue&);
  static bool listingAllAssigner(CompilerOptions&, const ParamValue&);
  static bool listingNoAssigner(CompilerOptions&, const ParamValue&);
  static bool listingMinAssigner(CompilerOptions&, const ParamValue&);
  static bool listingIncludeAssigner(CompilerOptions&, const ParamValue&);
  static bool listingStatisticsAssigner(CompilerOptions&, const ParamValue&);
  static bool listingMessageAssigner(CompilerOptions&, const ParamValue&);
  static bool listingRequiresAssigner(CompilerOptions&, const ParamValue&);
  static bool listingUnicodeAssigner(CompilerOptions&, const ParamValue&);
  static bool listingTextWithErrorAssigner(CompilerOptions&, const ParamValue&);
  static bool goalDetermAssigner(CompilerOptions&, const ParamValue&);
  static bool goalProcAssigner(CompilerOptions&, const ParamValue&);
  static bool optimizeAllAssigner(CompilerOptions&, const ParamValue&);
  static bool optimizeNoneAssigner(CompilerOptions&, const ParamValue&);
  static bool optimizeFinalAssigner(CompilerOptions&, const ParamValue&);
  static bool optimizeTermsAssigner(CompilerOptions&, const ParamValue&);
  static bool optimizeStackAssigner(CompilerOptions&, const ParamValue&);
  static bool optimizeSizeAssigner(CompilerOptions&, const ParamValue&);
  static bool optimizeBackTrackingAssigner(CompilerOptions&, const ParamValue&);
  static bool optimizeStringsAssigner(CompilerOptions&, const ParamValue&);
  static bool objectDirAssigner(CompilerOptions&, const ParamValue&);
  static bool objectFileAssigner(CompilerOptions&, const ParamValue&);
  static bool listingFileAssigner(CompilerOptions&, const ParamValue&);
  static bool debugDirAssigner(CompilerOptions&, const ParamValue&);
  static bool debugFileAssigner(CompilerOptions&, const ParamValue&);
  static bool maxErrorsAssigner(CompilerOptions&, const ParamValue&);
  static bool maxWarningsAssigner(CompilerOptions&, const ParamValue&);
  static bool versionOnAssigner(CompilerOptions&, const ParamValue&);
  static bool versionOffAssigner(CompilerOptions&, const ParamValue&);
  static bool syntaxOnAssigner(CompilerOptions&, const ParamValue&);
  static bool syntaxOffAssigner(CompilerOptions&, const ParamValue&);
  static bool readOnlyTermOnAssigner(CompilerOptions&, const ParamValue&);
  static bool readOnlyTermOffAssigner(CompilerOptions&, const ParamValue&);
  static bool zar2cOnAssigner(CompilerOptions&, const ParamValue&);
  static bool zar2cOffAssigner(CompilerOptions&, const ParamValue&);
  static bool profileOnAssigner(CompilerOptions&, const ParamValue&);
  static bool profileOffAssigner(CompilerOptions&, const ParamValue&);
  static bool diagnosticTimeOnAssigner(CompilerOptions&, const ParamValue&);
  static bool diagnosticTimeCSVOnAssigner(CompilerOptions&, const ParamValue&);
  static bool diagnosticLogOnAssigner(CompilerOptions&, const ParamValue&);
  static bool diagnosticMemoryOnAssigner(CompilerOptions&, const ParamValue&);
  static bool diagnosticNewFeatureOnAssigner(CompilerOptions&, const ParamValue&);
  static bool diagnosticTypeOnAssigner(CompilerOptions&, const ParamValue&);
  static bool diagnosticPeAssigner(CompilerOptions&, const ParamValue&);
  static bool hxwlistingAssigner(CompilerOptions&, const ParamValue&);
  static bool coffExtensionOnAssigner(CompilerOptions&, const ParamValue&);
  static bool coffExtensionOffAssigner(CompilerOptions&, const ParamValue&);
  static bool weakTypeCheckOnAssigner(CompilerOptions&, const ParamValue&);
  static bool weakTypeCheckOffAssigner(CompilerOptions&, const ParamValue&);
  static bool targetMachineAssigner(CompilerOptions&, const ParamValue&);
  static bool ideVariableAssigner(CompilerOptions&, const ParamValue&);

  // For each number in order: its older entries go, (number, severity) is appended.
  void warnListValueAssigner(const std::vector<uint32_t>& numbers, Severity severity);

  // Reports through the callbacks (used by the parser and the dispatch).
  void reportOptionError(std::u16string_view text) const { optionErrorCallback_(cursorOpt_, text); }
  void reportValueError(std::u16string_view value, std::u16string_view keyword, bool unexpected) const {
    optionValueErrorCallback_(cursorOpt_, value, keyword, unexpected);
  }

 protected:
  CompilerOptions() = default;

 private:
  void loadSettings();
  void processParameter(char16_t kind, std::u16string_view text);
  void dispatchOption(std::u16string_view text, bool fromDirective);

  OptionValues values_;
  // Never saved.
  std::u16string listingFile_;
  std::u16string hxwlisting_;
  std::u16string ideCommunication_;
  // Callbacks.
  OptionErrorCallback optionErrorCallback_ = [](const std::optional<syntax::shortCursor>&, std::u16string_view) {};
  OptionValueErrorCallback optionValueErrorCallback_ = [](const std::optional<syntax::shortCursor>&,
                                                          std::u16string_view, std::u16string_view, bool) {};
  MiniHelpFunction miniHelpFunctionOpt_;
  // Parser state.
  std::u16string commandLine_;
  std::optional<syntax::shortCursor> cursorOpt_;
  // The saved set before the first directive of a source file, until restore.
  std::optional<std::u16string> savedOptionValues_fv;
  std::vector<std::u16string> files_;
  uint32_t filesCount_ = 0;
  std::u16string compilerBuildDateAndTime_;
  bool ideCheckMode_ = false;
  std::vector<std::u16string> alreadyUsedIndirectFile_;
  bool showHelp_ = false;
  std::u16string oddRedirect_;
  bool showVersion_ = false;
};

// Text without one enclosing pair of double quotes (at least three
// characters, quote first and last); otherwise unchanged.
std::u16string removeQuotesIfAny(std::u16string_view text);

// A message number by the option rules: not empty, decimal digits only, at
// most 4294967295.
std::optional<uint32_t> tryParseUnsigned(std::u16string_view text);

}  // namespace zrk::compiler
