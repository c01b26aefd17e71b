// The vocabulary of compiler options: the option table (keyword, minimum
// abbreviation, how the value splits, kind, handler) and the value table
// (per kind: value keyword, minimum, assigner), with the one matching rule
// for keywords.
#pragma once
#include <optional>
#include <span>
#include <string_view>

#include "commonTools/compilerOptions.h"

namespace zrk::compiler {

enum class GroupKind { manyParameters, noParameters, only1Parameter };

// The option kinds. warningGeneral is the kind "warningKind (false)": it
// only holds the four general warning values; warningKind is the kind of the
// "WARNINGS" option itself.
enum class ParamKind {
  warningGeneral, warningKind,
  checkKind, nocheckKind, includeKind, debugKind, nodebugKind, listingKind, nolistingKind, goalKind,
  helpKind, optimizeKind, objectDirKind, objectFileKind, listingFileKind, debugDirKind, debugFileKind,
  maxErrorsKind, maxWarnigsKind, versionKind, syntaxonlyKind, readOnlyTermKind, zar2cKind, profileKind,
  diagnosticKind, hxwListingKind, coffExtensionKind, weakTypeCheckKind, redirectKind, targetMachineKind,
  ideVariableKind,
};
inline constexpr unsigned paramKindCount = 31;

enum class KindHandler {
  onOffOptionKindHander, onOffAdvancedKindHandler, addParamKindHander, noParamKindHander, warningOptionKindHander,
};

struct OptionRow {
  std::u16string_view keyword;  // upper case
  unsigned minimum;
  GroupKind group;
  char16_t separator;  // for manyParameters
  ParamKind kind;
  KindHandler handler;
};

struct ValueRow {
  unsigned minimum;
  std::u16string_view keyword;  // upper case; empty with minimum 0
  CompilerOptions::Assigner assigner;
};

// The option table rows, in order.
std::span<const OptionRow> optionDescriptions();
// The value rows of one kind, in order (warningKind: the warning table's
// named rows with warnValueAssigner).
std::span<const ValueRow> optionValues(ParamKind kind);

// Succeeds when word names keyword: letter case ignored, at least minimum
// characters written, the word ending there or at ':'. Returns the rest of
// the word after the matched characters (empty or starting with ':').
std::optional<std::u16string_view> tryCompareOption(std::u16string_view word, unsigned minimum,
                                                    std::u16string_view keyword);

}  // namespace zrk::compiler
