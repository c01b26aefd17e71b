#include "commonTools/optionTable.h"

#include <array>
#include <vector>

#include "commonTools/warningTable.h"
#include "platform/charClass.h"

namespace zrk::compiler {
namespace {

using G = GroupKind;
using K = ParamKind;
using H = KindHandler;
using O = CompilerOptions;

// Tried in this order; the first match takes the parameter, so a longer
// keyword that begins with a shorter one still comes after it.
constexpr std::array<OptionRow, 31> optionRows = {{
    {u"CHECK", 1, G::manyParameters, u',', K::checkKind, H::onOffOptionKindHander},
    {u"NOCHECK", 3, G::noParameters, 0, K::nocheckKind, H::noParamKindHander},
    {u"INCLUDE", 1, G::manyParameters, u';', K::includeKind, H::addParamKindHander},
    {u"WARNINGS", 1, G::manyParameters, u',', K::warningKind, H::warningOptionKindHander},
    {u"DEBUG", 3, G::only1Parameter, 0, K::debugKind, H::onOffOptionKindHander},
    {u"NODEBUG", 5, G::noParameters, 0, K::nodebugKind, H::noParamKindHander},
    {u"LISTING", 1, G::manyParameters, u',', K::listingKind, H::onOffOptionKindHander},
    {u"NOLISTING", 3, G::noParameters, 0, K::nolistingKind, H::noParamKindHander},
    {u"GOAL", 4, G::only1Parameter, 0, K::goalKind, H::onOffOptionKindHander},
    {u"HELP", 1, G::noParameters, 0, K::helpKind, H::noParamKindHander},
    {u"?", 1, G::noParameters, 0, K::helpKind, H::noParamKindHander},
    {u"OPTIMIZE", 1, G::only1Parameter, 0, K::optimizeKind, H::onOffOptionKindHander},
    {u"OBJECTFILE", 10, G::only1Parameter, 0, K::objectFileKind, H::addParamKindHander},
    {u"OBJECTDIR", 2, G::only1Parameter, 0, K::objectDirKind, H::addParamKindHander},
    {u"LISTINGFILE", 8, G::only1Parameter, 0, K::listingFileKind, H::addParamKindHander},
    {u"DEBUGFILE", 9, G::only1Parameter, 0, K::debugFileKind, H::addParamKindHander},
    {u"DEBUGDIR", 6, G::only1Parameter, 0, K::debugDirKind, H::addParamKindHander},
    {u"MAXERRORS", 4, G::only1Parameter, 0, K::maxErrorsKind, H::addParamKindHander},
    {u"MAXWARNINGS", 4, G::only1Parameter, 0, K::maxWarnigsKind, H::addParamKindHander},
    {u"VERSION", 3, G::only1Parameter, 0, K::versionKind, H::onOffOptionKindHander},
    {u"SYNTAXONLY", 6, G::only1Parameter, 0, K::syntaxonlyKind, H::onOffOptionKindHander},
    {u"READONLYTERM", 6, G::only1Parameter, 0, K::readOnlyTermKind, H::onOffOptionKindHander},
    {u"ZAR2C", 5, G::only1Parameter, 0, K::zar2cKind, H::onOffAdvancedKindHandler},
    {u"PROFILE", 7, G::only1Parameter, 0, K::profileKind, H::onOffAdvancedKindHandler},
    {u"DIAGNOSTIC", 4, G::only1Parameter, 0, K::diagnosticKind, H::onOffOptionKindHander},
    {u"HXWLISTING", 10, G::manyParameters, u';', K::hxwListingKind, H::addParamKindHander},
    {u"COFFEXTENSION", 7, G::only1Parameter, 0, K::coffExtensionKind, H::onOffOptionKindHander},
    {u"WEAKTYPECHECK", 5, G::only1Parameter, 0, K::weakTypeCheckKind, H::onOffOptionKindHander},
    {u"REDIRECT", 8, G::manyParameters, u';', K::redirectKind, H::addParamKindHander},
    {u"MACHINE", 4, G::only1Parameter, 0, K::targetMachineKind, H::addParamKindHander},
    {u"IDEVARIABLES", 6, G::manyParameters, u';', K::ideVariableKind, H::addParamKindHander},
}};

const ValueRow warningGeneralValues[] = {
    {3, u"ASERROR", O::warnAsErrorAssigner}, {3, u"ASWARNING", O::warnAsWarningAssigner},
    {2, u"NOTHING", O::warnNoAssigner}, {2, u"NOWARNING", O::warnNoAssigner}};
const ValueRow checkValues[] = {
    {3, u"ALL", O::checkAllAssigner}, {2, u"ON", O::checkAllAssigner}, {3, u"RANGE", O::checkRangeAssigner},
    {3, u"VARIABLES", O::checkCCCCAssigner}, {3, u"FACTS", O::checkFactsAssigner},
    {3, u"STACK", O::checkStackAssigner}, {3, u"INTEGRALOVERFLOW", O::checkOverflowAssigner},
    {2, u"NONE", O::checkNoneAssigner}, {3, u"OFF", O::checkNoneAssigner}};
const ValueRow nocheckValues[] = {{0, u"", O::checkNoneAssigner}};
const ValueRow includeValues[] = {{0, u"", O::includeAssigner}};
const ValueRow debugValues[] = {
    {3, u"OFF", O::debugNoneAssigner}, {2, u"NONE", O::debugNoneAssigner},
    {6, u"LINENO", O::debugLineNoAssigner}, {4, u"FULL", O::debugFullAssigner}};
const ValueRow nodebugValues[] = {{0, u"", O::debugNoneAssigner}};
const ValueRow listingValues[] = {
    {3, u"ALL", O::listingAllAssigner}, {2, u"NONE", O::listingNoAssigner}, {3, u"OFF", O::listingNoAssigner},
    {3, u"MIN", O::listingMinAssigner}, {1, u"INCLUDE", O::listingIncludeAssigner},
    {4, u"UNICODE", O::listingUnicodeAssigner}, {4, u"STATISTICS", O::listingStatisticsAssigner},
    {2, u"MESSAGE", O::listingMessageAssigner}, {1, u"REQUIRES", O::listingRequiresAssigner},
    {9, u"ERRORTEXT", O::listingTextWithErrorAssigner}};
const ValueRow nolistingValues[] = {{0, u"", O::listingNoAssigner}};
const ValueRow goalValues[] = {{3, u"DETERM", O::goalDetermAssigner}, {4, u"PROC", O::goalProcAssigner}};
const ValueRow helpValues[] = {{0, u"", O::helpAssigner}};
const ValueRow optimizeValues[] = {
    {3, u"ALL", O::optimizeAllAssigner}, {1, u"NONE", O::optimizeNoneAssigner},
    {3, u"OFF", O::optimizeNoneAssigner}, {3, u"FINAL", O::optimizeFinalAssigner},
    {2, u"TERMS", O::optimizeTermsAssigner}, {3, u"STACK", O::optimizeStackAssigner},
    {3, u"SIZE", O::optimizeSizeAssigner}, {3, u"BACKTRACKING", O::optimizeBackTrackingAssigner},
    {3, u"STRINGS", O::optimizeStringsAssigner}};
const ValueRow objectDirValues[] = {{0, u"", O::objectDirAssigner}};
const ValueRow objectFileValues[] = {{0, u"", O::objectFileAssigner}};
const ValueRow listingFileValues[] = {{0, u"", O::listingFileAssigner}};
const ValueRow debugDirValues[] = {{0, u"", O::debugDirAssigner}};
const ValueRow debugFileValues[] = {{0, u"", O::debugFileAssigner}};
const ValueRow maxErrorsValues[] = {{0, u"", O::maxErrorsAssigner}};
const ValueRow maxWarningsValues[] = {{0, u"", O::maxWarningsAssigner}};
const ValueRow versionValues[] = {
    {0, u"", O::versionOnAssigner}, {2, u"ON", O::versionOnAssigner}, {3, u"OFF", O::versionOffAssigner}};
const ValueRow syntaxonlyValues[] = {
    {0, u"", O::syntaxOnAssigner}, {2, u"ON", O::syntaxOnAssigner}, {3, u"OFF", O::syntaxOffAssigner}};
const ValueRow readOnlyTermValues[] = {
    {0, u"", O::readOnlyTermOnAssigner}, {2, u"ON", O::readOnlyTermOnAssigner},
    {3, u"OFF", O::readOnlyTermOffAssigner}};
const ValueRow zar2cValues[] = {
    {0, u"", O::zar2cOnAssigner}, {2, u"ON", O::zar2cOnAssigner}, {3, u"OFF", O::zar2cOffAssigner}};
const ValueRow profileValues[] = {
    {0, u"", O::profileOnAssigner}, {2, u"ON", O::profileOnAssigner}, {3, u"OFF", O::profileOffAssigner}};
const ValueRow diagnosticValues[] = {
    {2, u"TIME", O::diagnosticTimeOnAssigner}, {3, u"CSVTIME", O::diagnosticTimeCSVOnAssigner},
    {2, u"LOG", O::diagnosticLogOnAssigner}, {3, u"MEMORY", O::diagnosticMemoryOnAssigner},
    {5, u"NEWFEATURE", O::diagnosticNewFeatureOnAssigner}, {4, u"TYPE", O::diagnosticTypeOnAssigner},
    {2, u"PE", O::diagnosticPeAssigner}};
const ValueRow hxwListingValues[] = {{0, u"", O::hxwlistingAssigner}};
const ValueRow coffExtensionValues[] = {
    {0, u"", O::coffExtensionOnAssigner}, {2, u"ON", O::coffExtensionOnAssigner},
    {3, u"OFF", O::coffExtensionOffAssigner}};
const ValueRow weakTypeCheckValues[] = {
    {0, u"", O::weakTypeCheckOnAssigner}, {2, u"ON", O::weakTypeCheckOnAssigner},
    {3, u"OFF", O::weakTypeCheckOffAssigner}};
const ValueRow redirectValues[] = {{0, u"", O::redirectAssigner}};
const ValueRow targetMachineValues[] = {
    {3, u"X86", O::targetMachineAssigner}, {3, u"X64", O::targetMachineAssigner}};
const ValueRow ideVariableValues[] = {{0, u"", O::ideVariableAssigner}};

const std::vector<ValueRow>& warningNameValues() {
  static const std::vector<ValueRow> rows = [] {
    std::vector<ValueRow> r;
    for (const WarningRow& w : warningTable())
      if (!w.name.empty()) r.push_back({w.minimum, w.name, O::warnValueAssigner});
    return r;
  }();
  return rows;
}

// Indexed by ParamKind.
const std::array<std::span<const ValueRow>, paramKindCount> valueRowsByKind = {
    warningGeneralValues, {}, checkValues, nocheckValues, includeValues, debugValues, nodebugValues,
    listingValues, nolistingValues, goalValues, helpValues, optimizeValues, objectDirValues,
    objectFileValues, listingFileValues, debugDirValues, debugFileValues, maxErrorsValues,
    maxWarningsValues, versionValues, syntaxonlyValues, readOnlyTermValues, zar2cValues, profileValues,
    diagnosticValues, hxwListingValues, coffExtensionValues, weakTypeCheckValues, redirectValues,
    targetMachineValues, ideVariableValues,
};

}  // namespace

std::span<const OptionRow> optionDescriptions() { return optionRows; }

std::span<const ValueRow> optionValues(ParamKind kind) {
  if (kind == ParamKind::warningKind) return warningNameValues();
  return valueRowsByKind[static_cast<unsigned>(kind)];
}

std::optional<std::u16string_view> tryCompareOption(std::u16string_view word, unsigned minimum,
                                                    std::u16string_view keyword) {
  size_t n = 0;
  for (;; ++n) {
    if (n < minimum) {
      if (n >= word.size() || n >= keyword.size() || platform::toUpper(word[n]) != keyword[n])
        return std::nullopt;
      continue;
    }
    if (n >= word.size() || word[n] == u':') return word.substr(n);
    if (n >= keyword.size() || platform::toUpper(word[n]) != keyword[n]) return std::nullopt;
  }
}

}  // namespace zrk::compiler
