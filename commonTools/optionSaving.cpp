// The saved form of the option values and the options of source
// directives: save, save_IfNeed, restore, expand and the parsing of
// directive option text.
//
// The saved set is a fact database of the run time, one nondeterm fact per
// field of OptionValues in declared order (a list field one fact per
// entry), written and read in the run time's fact text form:
//   checkRANge(true). ... includeDir_fact("c:\\inc"). ...
//   warnings_fact(231,skipMessage). ... goalMode(pm_procedure). ...
//   targetMachine(machine_X86). ideVariable_nd("lower","Name","value").
// The same values always give the same text, which the development
// environment relies on when it compares option files.
#include <array>

#include "commonTools/compilerOptions.h"
#include "commonTools/factDatabaseText.h"
#include "commonTools/optionTable.h"
#include "commonTools/optionTokens.h"

namespace zrk::compiler {

namespace {

using ZRK::RunTime::builder::ArgumentType;
using ZRK::RunTime::builder::staticType;
using Term = FactDatabaseText::Term;
using Word = FactDatabaseText::Word;

enum class FieldType {
  boolean, text, number, goalMode, profile, machine, includes, warnings, redirections, ideVariables
};

struct Field {
  std::u16string_view name;
  FieldType type;
  bool OptionValues::*flag = nullptr;
  std::u16string OptionValues::*string = nullptr;
  uint32_t OptionValues::*number = nullptr;
};

constexpr Field flag(std::u16string_view name, bool OptionValues::*member) {
  return {name, FieldType::boolean, member};
}
constexpr Field text(std::u16string_view name, std::u16string OptionValues::*member) {
  return {name, FieldType::text, nullptr, member};
}
constexpr Field number(std::u16string_view name, uint32_t OptionValues::*member) {
  return {name, FieldType::number, nullptr, nullptr, member};
}
constexpr Field other(std::u16string_view name, FieldType type) { return {name, type}; }

using V = OptionValues;
constexpr std::array<Field, 47> savedFields = {{
    flag(u"checkRANge", &V::checkRANge),
    flag(u"checkINTegraloverflow", &V::checkINTegraloverflow),
    flag(u"checkStack", &V::checkStack),
    flag(u"checkFacts", &V::checkFacts),
    flag(u"checkCCCC", &V::checkCCCC),
    other(u"includeDir_fact", FieldType::includes),
    other(u"warnings_fact", FieldType::warnings),
    flag(u"warningAsErrors", &V::warningAsErrors),
    flag(u"warningsOff", &V::warningsOff),
    flag(u"debugFull", &V::debugFull),
    flag(u"debugLineNo", &V::debugLineNo),
    flag(u"listingAny", &V::listingAny),
    flag(u"listingInclude", &V::listingInclude),
    flag(u"listingStatistics", &V::listingStatistics),
    flag(u"listingMessage", &V::listingMessage),
    flag(u"listingRequires", &V::listingRequires),
    flag(u"listingUnicode", &V::listingUnicode),
    flag(u"listingTextWithError", &V::listingTextWithError),
    other(u"goalMode", FieldType::goalMode),
    flag(u"optimizeFinal", &V::optimizeFinal),
    flag(u"optimizeTerms", &V::optimizeTerms),
    flag(u"optimizeStack", &V::optimizeStack),
    flag(u"optimizeSize", &V::optimizeSize),
    flag(u"optimizeBackTracking", &V::optimizeBackTracking),
    flag(u"optimizeStrings", &V::optimizeStrings),
    text(u"objectDirectory", &V::objectDirectory),
    text(u"debugDir", &V::debugDir),
    number(u"maxErrors", &V::maxErrors),
    number(u"maxWarnings", &V::maxWarnings),
    flag(u"syntaxonly", &V::syntaxonly),
    flag(u"readOnlyTerm", &V::readOnlyTerm),
    flag(u"zar2c", &V::zar2c),
    text(u"zar2cDir", &V::zar2cDir),
    other(u"profile", FieldType::profile),
    flag(u"diagnosticTime", &V::diagnosticTime),
    flag(u"diagnosticTimeCSV", &V::diagnosticTimeCSV),
    flag(u"isDiagnosticLog", &V::isDiagnosticLog),
    flag(u"isDiagnosticMemory", &V::isDiagnosticMemory),
    flag(u"isDiagnosticNewFeature", &V::isDiagnosticNewFeature),
    flag(u"isDiagnosticType", &V::isDiagnosticType),
    flag(u"isDiagnosticPE", &V::isDiagnosticPE),
    flag(u"genBrowse", &V::genBrowse),
    flag(u"coffExtension", &V::coffExtension),
    flag(u"weakTypeCheck", &V::weakTypeCheck),
    other(u"redirect_nd", FieldType::redirections),
    other(u"targetMachine", FieldType::machine),
    other(u"ideVariable_nd", FieldType::ideVariables),
}};

Term word(uint32_t n) { return static_cast<Term>(n); }
Term boolean(bool b) { return word(b ? 2 : 1); }
std::u16string textOf(Word w) { return std::u16string(reinterpret_cast<const char16_t*>(w)); }

// The saved set as a database of the run time.
class savedSet {
 public:
  savedSet() {
    auto& t = db_.types();
    ArgumentType b = staticType(db_.booleanLibrary()), s = staticType(t.stringLibrary()),
                 n = staticType(t.unsignedLibrary()),
                 mode = staticType(t.library(t.enumerationType(
                     u"predicateMode", nullptr,
                     {u"pm_erroneous", u"pm_failure", u"pm_procedure", u"pm_determ", u"pm_multi", u"pm_nondeterm"}))),
                 profile = staticType(
                     t.library(t.enumerationType(u"profileState", nullptr, {u"prof_OFF", u"prof_ON", u"prof_MIN"}))),
                 machine = staticType(
                     t.library(t.enumerationType(u"machineType", nullptr, {u"machine_X86", u"machine_X64"}))),
                 severity = staticType(t.library(t.enumerationType(
                     u"severity", nullptr, {u"skipMessage", u"information", u"warning", u"error", u"fatalError"})));
    std::array<ZRK::RunTime::builder::Fact, savedFields.size()> facts;
    for (size_t i = 0; i < savedFields.size(); ++i) {
      std::vector<ArgumentType> arguments;
      switch (savedFields[i].type) {
        case FieldType::boolean: arguments = {b}; break;
        case FieldType::text: case FieldType::includes: arguments = {s}; break;
        case FieldType::number: arguments = {n}; break;
        case FieldType::goalMode: arguments = {mode}; break;
        case FieldType::profile: arguments = {profile}; break;
        case FieldType::machine: arguments = {machine}; break;
        case FieldType::warnings: arguments = {n, severity}; break;
        case FieldType::redirections: arguments = {s, s}; break;
        case FieldType::ideVariables: arguments = {s, s, s}; break;
      }
      facts[i] = FactDatabaseText::fact(savedFields[i].name, std::move(arguments));
    }
    db_.declare(u"compilerOptions", u"optionValues_db", facts);
  }

  std::u16string text(const OptionValues& v) {
    for (uint32_t i = 0; i < savedFields.size(); ++i) put(i, savedFields[i], v);
    return db_.text();
  }

  // The values of a saved text; fields it does not hold keep those of base.
  OptionValues read(std::u16string_view text, const OptionValues& base) {
    db_.consult(text);
    OptionValues v = base;
    for (uint32_t i = 0; i < savedFields.size(); ++i) get(i, savedFields[i], v);
    return v;
  }

 private:
  void put(uint32_t i, const Field& f, const OptionValues& v) {
    using ZRK::RunTime::builder::stringTerm;
    switch (f.type) {
      case FieldType::boolean: db_.assertZ(i, {boolean(v.*f.flag)}); break;
      case FieldType::text: db_.assertZ(i, {stringTerm(v.*f.string)}); break;
      case FieldType::number: db_.assertZ(i, {word(v.*f.number)}); break;
      case FieldType::goalMode: db_.assertZ(i, {word(uint32_t(v.goalMode) + 1)}); break;
      case FieldType::profile: db_.assertZ(i, {word(uint32_t(v.profile) + 1)}); break;
      case FieldType::machine: db_.assertZ(i, {word(uint32_t(v.targetMachine) + 1)}); break;
      case FieldType::includes:
        for (const std::u16string& d : v.includeDir_fact) db_.assertZ(i, {stringTerm(d)});
        break;
      case FieldType::warnings:
        for (const WarningSetting& w : v.warnings_fact) db_.assertZ(i, {word(w.number), word(uint32_t(w.severity) + 1)});
        break;
      case FieldType::redirections:
        for (const Redirection& r : v.redirect_nd) db_.assertZ(i, {stringTerm(r.from), stringTerm(r.to)});
        break;
      case FieldType::ideVariables:
        for (const IdeVariable& x : v.ideVariable_nd)
          db_.assertZ(i, {stringTerm(x.lowerName), stringTerm(x.name), stringTerm(x.value)});
        break;
    }
  }

  void get(uint32_t i, const Field& f, OptionValues& v) {
    switch (f.type) {
      case FieldType::includes: v.includeDir_fact.clear(); break;
      case FieldType::warnings: v.warnings_fact.clear(); break;
      case FieldType::redirections: v.redirect_nd.clear(); break;
      case FieldType::ideVariables: v.ideVariable_nd.clear(); break;
      default: break;
    }
    db_.forEach(i, [&](std::span<const Word> a) {
      switch (f.type) {
        case FieldType::boolean: v.*f.flag = a[0] == 2; break;
        case FieldType::text: v.*f.string = textOf(a[0]); break;
        case FieldType::number: v.*f.number = uint32_t(a[0]); break;
        case FieldType::goalMode: v.goalMode = PredicateMode(a[0] - 1); break;
        case FieldType::profile: v.profile = ProfileState(a[0] - 1); break;
        case FieldType::machine: v.targetMachine = targetTypes::MachineType(a[0] - 1); break;
        case FieldType::includes: v.includeDir_fact.push_back(textOf(a[0])); break;
        case FieldType::warnings: v.warnings_fact.push_back({uint32_t(a[0]), Severity(a[1] - 1)}); break;
        case FieldType::redirections: v.redirect_nd.push_back({textOf(a[0]), textOf(a[1])}); break;
        case FieldType::ideVariables: v.ideVariable_nd.push_back({textOf(a[0]), textOf(a[1]), textOf(a[2])}); break;
      }
    });
  }

  FactDatabaseText db_;
};

bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

}  // namespace

void CompilerOptions::save(TextOutput& stream, const std::function<std::u16string(std::u16string_view)>& converter) {
  for (std::u16string& directory : values_.includeDir_fact) directory = converter(directory);
  values_.objectDirectory = converter(values_.objectDirectory);
  values_.debugDir = converter(values_.debugDir);
  stream.write(savedSet().text(values_));
}

void CompilerOptions::save_IfNeed() {
  if (!savedOptionValues_fv) savedOptionValues_fv = savedSet().text(values_);
}

void CompilerOptions::restore() {
  if (!savedOptionValues_fv) return;
  values_ = savedSet().read(*savedOptionValues_fv, values_);
  savedOptionValues_fv.reset();
}

void CompilerOptions::expand(const syntax::shortCursor& cursor, std::u16string_view text) {
  size_t first = 0, last = text.size();
  while (first < last && isBlank(text[first])) ++first;
  while (last > first && isBlank(text[last - 1])) --last;
  if (first == last) return;
  save_IfNeed();
  std::optional<syntax::shortCursor> remembered = cursorOpt_;
  cursorOpt_ = cursor;
  parseExtraOption_all(text.substr(first, last - first));
  cursorOpt_ = remembered;
}

void CompilerOptions::parseExtraOption_all(std::u16string_view text) {
  OptionTokens tokens(text);
  while (auto parameter = tokens.next()) {
    if (parameter->kind != FirstSymbolKind::options) {
      reportOptionError(parameter->text);
      continue;
    }
    try {
      parseExtraOptionParameter(parameter->text);
    } catch (...) {
      reportOptionError(parameter->text);
    }
  }
}

bool CompilerOptions::isValidExtraOptionKind(ParamKind kind) {
  switch (kind) {
    case ParamKind::warningGeneral:
    case ParamKind::warningKind:
    case ParamKind::checkKind:
    case ParamKind::nocheckKind:
    case ParamKind::debugKind:
    case ParamKind::nodebugKind:
    case ParamKind::goalKind:
    case ParamKind::optimizeKind:
    case ParamKind::maxErrorsKind:
    case ParamKind::maxWarnigsKind:
    case ParamKind::profileKind:
      return true;
    default:
      return false;
  }
}

}  // namespace zrk::compiler
