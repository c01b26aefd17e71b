#include "commonTools/compilerOptions.h"

#include <algorithm>
#include <filesystem>

#include "commonTools/version/version.h"
#include "commonTools/warningTable.h"
#include "foundation/format.h"
#include "foundation/path.h"
#include "platform/charClass.h"

namespace zrk::compiler {
namespace {

// The negation a switching-off assigner applies: the opposite of a boolean,
// false for every other value.
bool reverseBoolean(const ParamValue& value) {
  if (const bool* b = std::get_if<bool>(&value)) return !*b;
  return false;
}

const bool* asBoolean(const ParamValue& value) { return std::get_if<bool>(&value); }
const std::u16string* asString(const ParamValue& value) { return std::get_if<std::u16string>(&value); }

// An assigner that requires a boolean and stores it in one field.
template <bool OptionValues::*Field>
bool setFlag(const ParamValue& v, OptionValues& values) {
  const bool* b = asBoolean(v);
  if (!b) return false;
  values.*Field = *b;
  return true;
}

bool isNameStart(char16_t c) { return c == u'_' || platform::isAlpha(c); }
bool isNameChar(char16_t c) { return isNameStart(c) || platform::isDigit(c); }

// "Name = Value": a leading name, an equals sign somewhere after it, and a
// non-empty value (enclosing quotes removed). Characters between the name
// and the equals sign are ignored.
std::optional<std::pair<std::u16string, std::u16string>> tryParseIdeVariableDefinition(std::u16string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\n' || text[i] == u'\r')) ++i;
  if (i == text.size() || !isNameStart(text[i])) return std::nullopt;
  size_t nameStart = i;
  while (i < text.size() && isNameChar(text[i])) ++i;
  std::u16string name(text.substr(nameStart, i - nameStart));
  size_t eq = text.find(u'=', i);
  if (eq == std::u16string_view::npos) return std::nullopt;
  std::u16string value = removeQuotesIfAny(text.substr(eq + 1));
  if (value.empty()) return std::nullopt;
  return std::make_pair(std::move(name), std::move(value));
}

}  // namespace

std::u16string removeQuotesIfAny(std::u16string_view text) {
  if (text.size() >= 3 && text.front() == u'"' && text.back() == u'"') return std::u16string(text.substr(1, text.size() - 2));
  return std::u16string(text);
}

std::optional<uint32_t> tryParseUnsigned(std::u16string_view text) {
  if (text.empty()) return std::nullopt;
  uint64_t n = 0;
  for (char16_t c : text) {
    if (c < u'0' || c > u'9') return std::nullopt;
    n = n * 10 + (c - u'0');
    if (n > 0xFFFFFFFFull) return std::nullopt;
  }
  return static_cast<uint32_t>(n);
}

CompilerOptions CompilerOptions::newDefault(MiniHelpFunction miniHelp) {
  CompilerOptions o;
  o.miniHelpFunctionOpt_ = std::move(miniHelp);
  o.loadSettings();
  return o;
}

CompilerOptions CompilerOptions::initCallBack(MiniHelpFunction miniHelp, OptionErrorCallback optionError,
                                              OptionValueErrorCallback valueError) {
  CompilerOptions o;
  o.miniHelpFunctionOpt_ = std::move(miniHelp);
  o.optionErrorCallback_ = std::move(optionError);
  o.optionValueErrorCallback_ = std::move(valueError);
  o.loadSettings();
  return o;
}

void CompilerOptions::loadSettings() {
  // Single-valued fields to their defaults; list fields keep what they hold.
  OptionValues defaults;
  defaults.includeDir_fact = std::move(values_.includeDir_fact);
  defaults.warnings_fact = std::move(values_.warnings_fact);
  defaults.redirect_nd = std::move(values_.redirect_nd);
  defaults.ideVariable_nd = std::move(values_.ideVariable_nd);
  values_ = std::move(defaults);
  listingFile_.clear();
  hxwlisting_.clear();
  ideCommunication_.clear();
  showHelp_ = false;
  showVersion_ = false;
  for (uint32_t number : defaultSuppressedWarnings) values_.warnings_fact.push_back({number, Severity::skipMessage});
  compilerBuildDateAndTime_ = support::version(support::compilerBuildTime)._getBuildDateAndTimeStamp();
}

Severity CompilerOptions::getWarningKind(uint32_t messageNumber) const {
  for (const WarningSetting& w : values_.warnings_fact)
    if (w.number == messageNumber) return w.severity;
  if (values_.warningAsErrors) return Severity::error;
  if (values_.warningsOff) return Severity::skipMessage;
  return Severity::warning;
}

bool CompilerOptions::isHelp() const {
  std::u16string_view line = commandLine_;
  bool blank = std::all_of(line.begin(), line.end(), [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; });
  return blank || showHelp_;
}

void CompilerOptions::helpAndVer(TextOutput& stream) const {
  stream.setCodePage(values_.listingUnicode ? codePageUtf8 : codePageAnsi);
  if (isHelp()) {
    if (miniHelpFunctionOpt_) stream.write(miniHelpFunctionOpt_());
  } else if (showVersion_) {
    printCompilerVersion(stream);
  } else if (filesCount_ == 0 && miniHelpFunctionOpt_) {
    stream.write(miniHelpFunctionOpt_());
  }
}

void CompilerOptions::printCompilerVersion(TextOutput& stream) const {
  support::version texts(support::compilerBuildTime);
  stream.write(zrk::format(u"%s %s; Build Time: %s\n", texts._getDisplayZrkVersion(), texts._getBuildZrkVersion(),
                           compilerBuildDateAndTime_));
  stream.write(zrk::format(u"%s\n", texts.copyRight()));
}

bool CompilerOptions::isGoodObjectDirectory() const { return platform::toLower(values_.objectDirectory) != u"nul"; }
bool CompilerOptions::isGoodDebugDirectory() const { return platform::toLower(values_.debugDir) != u"nul"; }

std::u16string CompilerOptions::redirect(std::u16string_view fileName) const {
  for (const Redirection& r : values_.redirect_nd)
    if (r.from == fileName) return r.to;
  return std::u16string(fileName);
}

void CompilerOptions::warnListValueAssigner(const std::vector<uint32_t>& numbers, Severity severity) {
  for (uint32_t number : numbers) {
    std::erase_if(values_.warnings_fact, [number](const WarningSetting& w) { return w.number == number; });
    values_.warnings_fact.push_back({number, severity});
  }
}

// ---- Assigners ----

#define ZRK_FLAG_ASSIGNER(name, field)                                \
  bool CompilerOptions::name(CompilerOptions& o, const ParamValue& v) { \
    return setFlag<&OptionValues::field>(v, o.values_);            \
  }
ZRK_FLAG_ASSIGNER(checkRangeAssigner, checkRANge)
ZRK_FLAG_ASSIGNER(checkOverflowAssigner, checkINTegraloverflow)
ZRK_FLAG_ASSIGNER(checkStackAssigner, checkStack)
ZRK_FLAG_ASSIGNER(checkFactsAssigner, checkFacts)
ZRK_FLAG_ASSIGNER(checkCCCCAssigner, checkCCCC)
ZRK_FLAG_ASSIGNER(warnAsErrorAssigner, warningAsErrors)
ZRK_FLAG_ASSIGNER(warnNoAssigner, warningsOff)
ZRK_FLAG_ASSIGNER(debugLineNoAssigner, debugLineNo)
ZRK_FLAG_ASSIGNER(optimizeFinalAssigner, optimizeFinal)
ZRK_FLAG_ASSIGNER(optimizeTermsAssigner, optimizeTerms)
ZRK_FLAG_ASSIGNER(optimizeStackAssigner, optimizeStack)
ZRK_FLAG_ASSIGNER(optimizeSizeAssigner, optimizeSize)
ZRK_FLAG_ASSIGNER(optimizeBackTrackingAssigner, optimizeBackTracking)
ZRK_FLAG_ASSIGNER(optimizeStringsAssigner, optimizeStrings)
ZRK_FLAG_ASSIGNER(syntaxOnAssigner, syntaxonly)
ZRK_FLAG_ASSIGNER(readOnlyTermOnAssigner, readOnlyTerm)
ZRK_FLAG_ASSIGNER(diagnosticTimeOnAssigner, diagnosticTime)
ZRK_FLAG_ASSIGNER(diagnosticTimeCSVOnAssigner, diagnosticTimeCSV)
ZRK_FLAG_ASSIGNER(diagnosticLogOnAssigner, isDiagnosticLog)
ZRK_FLAG_ASSIGNER(diagnosticMemoryOnAssigner, isDiagnosticMemory)
ZRK_FLAG_ASSIGNER(diagnosticNewFeatureOnAssigner, isDiagnosticNewFeature)
ZRK_FLAG_ASSIGNER(diagnosticTypeOnAssigner, isDiagnosticType)
ZRK_FLAG_ASSIGNER(diagnosticPeAssigner, isDiagnosticPE)
ZRK_FLAG_ASSIGNER(coffExtensionOnAssigner, coffExtension)
ZRK_FLAG_ASSIGNER(weakTypeCheckOnAssigner, weakTypeCheck)
#undef ZRK_FLAG_ASSIGNER

// A switching-off assigner: accepts any value and stores its negation.
#define ZRK_NEGATING_ASSIGNER(name, field)                            \
  bool CompilerOptions::name(CompilerOptions& o, const ParamValue& v) { \
    o.values_.field = reverseBoolean(v);                              \
    return true;                                                      \
  }
ZRK_NEGATING_ASSIGNER(warnAsWarningAssigner, warningAsErrors)
ZRK_NEGATING_ASSIGNER(syntaxOffAssigner, syntaxonly)
ZRK_NEGATING_ASSIGNER(readOnlyTermOffAssigner, readOnlyTerm)
ZRK_NEGATING_ASSIGNER(zar2cOffAssigner, zar2c)
ZRK_NEGATING_ASSIGNER(coffExtensionOffAssigner, coffExtension)
ZRK_NEGATING_ASSIGNER(weakTypeCheckOffAssigner, weakTypeCheck)
#undef ZRK_NEGATING_ASSIGNER

namespace {
void setAllChecks(OptionValues& v, bool on) {
  v.checkRANge = v.checkINTegraloverflow = v.checkCCCC = v.checkFacts = v.checkStack = on;
}
void setListingGroup(OptionValues& v, bool on) {
  v.listingInclude = v.listingStatistics = v.listingMessage = v.listingRequires = v.listingAny = on;
}
void setOptimizeGroup(OptionValues& v, bool on) { v.optimizeFinal = v.optimizeSize = v.optimizeTerms = on; }
}  // namespace

bool CompilerOptions::checkAllAssigner(CompilerOptions& o, const ParamValue& v) {
  const bool* b = asBoolean(v);
  if (!b) return false;
  setAllChecks(o.values_, *b);
  return true;
}

bool CompilerOptions::checkNoneAssigner(CompilerOptions& o, const ParamValue& v) {
  setAllChecks(o.values_, reverseBoolean(v));
  return true;
}

bool CompilerOptions::helpAssigner(CompilerOptions& o, const ParamValue& v) {
  if (!std::holds_alternative<NoParamValue>(v)) return false;
  o.showHelp_ = true;
  return true;
}

bool CompilerOptions::includeAssigner(CompilerOptions& o, const ParamValue& v) {
  const std::u16string* s = asString(v);
  if (!s || o.ideCheckMode_) return false;
  std::u16string dir = removeQuotesIfAny(*s);
  if (dir == u".") dir = path::fromHostPath(std::filesystem::current_path().string());
  o.values_.includeDir_fact.push_back(std::move(dir));
  return true;
}

bool CompilerOptions::redirectAssigner(CompilerOptions& o, const ParamValue& v) {
  const std::u16string* s = asString(v);
  if (!s) return false;
  std::u16string name = removeQuotesIfAny(*s);
  if (o.oddRedirect_.empty()) {
    o.oddRedirect_ = std::move(name);
  } else {
    o.values_.redirect_nd.push_back({std::move(o.oddRedirect_), std::move(name)});
    o.oddRedirect_.clear();
  }
  return true;
}

bool CompilerOptions::warnValueAssigner(CompilerOptions& o, const ParamValue& v) {
  const WarningValue* w = std::get_if<WarningValue>(&v);
  if (!w) return false;
  if (w->number != 0) {
    o.warnListValueAssigner({w->number}, w->severity);
    return true;
  }
  auto numbers = warningNumbers(w->name);
  if (!numbers) return false;
  o.warnListValueAssigner(std::vector<uint32_t>(numbers->begin(), numbers->end()), w->severity);
  return true;
}

bool CompilerOptions::debugNoneAssigner(CompilerOptions& o, const ParamValue& v) {
  o.values_.debugFull = o.values_.debugLineNo = reverseBoolean(v);
  return true;
}

bool CompilerOptions::debugFullAssigner(CompilerOptions& o, const ParamValue& v) {
  const bool* b = asBoolean(v);
  if (!b) return false;
  if (*b) o.values_.debugLineNo = true;
  o.values_.debugFull = *b;
  return true;
}

bool CompilerOptions::listingAllAssigner(CompilerOptions& o, const ParamValue& v) {
  const bool* b = asBoolean(v);
  if (!b) return false;
  setListingGroup(o.values_, *b);
  return true;
}

bool CompilerOptions::listingNoAssigner(CompilerOptions& o, const ParamValue& v) {
  setListingGroup(o.values_, reverseBoolean(v));
  return true;
}

bool CompilerOptions::listingMinAssigner(CompilerOptions& o, const ParamValue& v) {
  const bool* b = asBoolean(v);
  if (!b) return false;
  if (*b) o.values_.listingAny = true;
  return true;
}

// A listing flag: switching it on switches the listing on as well.
#define ZRK_LISTING_ASSIGNER(name, field)                             \
  bool CompilerOptions::name(CompilerOptions& o, const ParamValue& v) { \
    const bool* b = asBoolean(v);                                     \
    if (!b) return false;                                             \
    o.values_.field = *b;                                             \
    if (*b) o.values_.listingAny = true;                              \
    return true;                                                      \
  }
ZRK_LISTING_ASSIGNER(listingIncludeAssigner, listingInclude)
ZRK_LISTING_ASSIGNER(listingStatisticsAssigner, listingStatistics)
ZRK_LISTING_ASSIGNER(listingMessageAssigner, listingMessage)
ZRK_LISTING_ASSIGNER(listingRequiresAssigner, listingRequires)
ZRK_LISTING_ASSIGNER(listingUnicodeAssigner, listingUnicode)
ZRK_LISTING_ASSIGNER(listingTextWithErrorAssigner, listingTextWithError)
#undef ZRK_LISTING_ASSIGNER

bool CompilerOptions::goalDetermAssigner(CompilerOptions& o, const ParamValue&) {
  o.values_.goalMode = PredicateMode::pm_determ;
  return true;
}

bool CompilerOptions::goalProcAssigner(CompilerOptions& o, const ParamValue&) {
  o.values_.goalMode = PredicateMode::pm_procedure;
  return true;
}

bool CompilerOptions::optimizeAllAssigner(CompilerOptions& o, const ParamValue& v) {
  const bool* b = asBoolean(v);
  if (!b) return false;
  setOptimizeGroup(o.values_, *b);
  return true;
}

bool CompilerOptions::optimizeNoneAssigner(CompilerOptions& o, const ParamValue& v) {
  setOptimizeGroup(o.values_, reverseBoolean(v));
  return true;
}

namespace {
// A free-text directory option, refused in check mode; directoryPart keeps
// only the directory of a file name.
bool assignDirectory(std::u16string& field, const ParamValue& v, bool ideCheckMode, bool directoryPart) {
  const std::u16string* s = asString(v);
  if (!s || ideCheckMode) return false;
  std::u16string text = removeQuotesIfAny(*s);
  field = directoryPart ? std::u16string(path::directory(text)) : std::move(text);
  return true;
}
}  // namespace

bool CompilerOptions::objectDirAssigner(CompilerOptions& o, const ParamValue& v) {
  return assignDirectory(o.values_.objectDirectory, v, o.ideCheckMode_, false);
}
bool CompilerOptions::objectFileAssigner(CompilerOptions& o, const ParamValue& v) {
  return assignDirectory(o.values_.objectDirectory, v, o.ideCheckMode_, true);
}
bool CompilerOptions::debugDirAssigner(CompilerOptions& o, const ParamValue& v) {
  return assignDirectory(o.values_.debugDir, v, o.ideCheckMode_, false);
}
bool CompilerOptions::debugFileAssigner(CompilerOptions& o, const ParamValue& v) {
  return assignDirectory(o.values_.debugDir, v, o.ideCheckMode_, true);
}

bool CompilerOptions::listingFileAssigner(CompilerOptions& o, const ParamValue& v) {
  const std::u16string* s = asString(v);
  if (!s) return false;
  o.listingFile_ = removeQuotesIfAny(*s);
  return true;
}

bool CompilerOptions::maxErrorsAssigner(CompilerOptions& o, const ParamValue& v) {
  const std::u16string* s = asString(v);
  auto n = s ? tryParseUnsigned(*s) : std::nullopt;
  if (!n) return false;
  o.values_.maxErrors = *n;
  return true;
}

bool CompilerOptions::maxWarningsAssigner(CompilerOptions& o, const ParamValue& v) {
  const std::u16string* s = asString(v);
  auto n = s ? tryParseUnsigned(*s) : std::nullopt;
  if (!n) return false;
  o.values_.maxWarnings = *n;
  return true;
}

bool CompilerOptions::versionOnAssigner(CompilerOptions& o, const ParamValue& v) {
  const bool* b = asBoolean(v);
  if (!b) return false;
  o.showVersion_ = *b;
  return true;
}

bool CompilerOptions::versionOffAssigner(CompilerOptions& o, const ParamValue& v) {
  o.showVersion_ = reverseBoolean(v);
  return true;
}

bool CompilerOptions::zar2cOnAssigner(CompilerOptions& o, const ParamValue& v) {
  if (const bool* b = asBoolean(v)) {
    o.values_.zar2c = *b;
    return true;
  }
  if (const std::u16string* s = asString(v)) {
    o.values_.zar2c = true;
    o.values_.zar2cDir = *s;
    return true;
  }
  return false;
}

bool CompilerOptions::profileOnAssigner(CompilerOptions& o, const ParamValue& v) {
  if (const bool* b = asBoolean(v)) {
    o.values_.profile = *b ? ProfileState::prof_ON : ProfileState::prof_OFF;
    return true;
  }
  const std::u16string* s = asString(v);
  if (!s || platform::toLower(*s) != u"min") return false;
  o.values_.profile = ProfileState::prof_MIN;
  return true;
}

bool CompilerOptions::profileOffAssigner(CompilerOptions& o, const ParamValue& v) {
  o.values_.profile = reverseBoolean(v) ? ProfileState::prof_ON : ProfileState::prof_OFF;
  return true;
}

bool CompilerOptions::hxwlistingAssigner(CompilerOptions& o, const ParamValue& v) {
  const std::u16string* s = asString(v);
  if (!s) return false;
  std::u16string text = removeQuotesIfAny(*s);
  if (o.hxwlisting_.empty())
    o.hxwlisting_ = std::move(text);
  else
    o.ideCommunication_ = std::move(text);
  return true;
}

bool CompilerOptions::targetMachineAssigner(CompilerOptions& o, const ParamValue& v) {
  const std::u16string* s = asString(v);
  if (!s || o.ideCheckMode_) return false;
  std::u16string lower = platform::toLower(*s);
  if (lower == u"x86")
    o.values_.targetMachine = targetTypes::MachineType::machine_X86;
  else if (lower == u"x64")
    o.values_.targetMachine = targetTypes::MachineType::machine_X64;
  else
    return false;
  return true;
}

bool CompilerOptions::ideVariableAssigner(CompilerOptions& o, const ParamValue& v) {
  const std::u16string* s = asString(v);
  if (!s) return false;
  auto definition = tryParseIdeVariableDefinition(*s);
  if (!definition) return false;
  std::u16string lower = platform::toLower(definition->first);
  std::erase_if(o.values_.ideVariable_nd, [&](const IdeVariable& e) { return e.lowerName == lower; });
  o.values_.ideVariable_nd.push_back({std::move(lower), std::move(definition->first), std::move(definition->second)});
  return true;
}

}  // namespace zrk::compiler
