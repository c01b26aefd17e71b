// The scan of a format string against the values passed for it: every
// "%" starts a directive that takes one value, "%%" is an escaped percent
// sign, and a directive's format letter must suit the value's run-time
// type kind. Pure text work: the attribute maps the call's values to
// their format descriptions and turns the findings into warnings.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/support/descriptors/typeKinds.h"

namespace zrk::compiler::formatStrings {

// The run time's kinds of type descriptors (eTree::typeKind).
using typeKind = ZRK::RunTime::descriptors::TypeKind;

// The format letters a value of a type may use, and the number of
// hexadecimal digits of a full value (0: widths are not checked).
struct formatDescription {
  std::u16string_view validLetters;
  uint32_t defaultWidth = 0;
  bool operator==(const formatDescription&) const = default;
};

// By the run-time type descriptor kind (none: a type without one); the
// pointer-sized kinds take their width from the target's address size.
formatDescription _getValidFormatDescr(std::optional<typeKind> kind, uint32_t addressSizeInBytes);

// The directives of the text: "%%" removed left to right, then the pieces
// after each "%" (the text before the first is dropped).
std::vector<std::u16string> directives(std::u16string_view text);

// The width written before the directive's last character, when that is
// a letter and the type's widths are checked; a width that is no integer
// of 0 ... 2147483647 is none.
std::optional<uint32_t> _getOptionalValueLength(std::u16string_view directive, const formatDescription& description);

enum class findingKind : uint8_t { mismatchFormatType = 1, possibleLostOfData, mismatchNumberOfArguments };
struct finding {
  findingKind kind;
  // The value concerned (mismatchNumberOfArguments: none).
  std::size_t valueIndex = 0;
  // possibleLostOfData: the width and the letter, as "4X".
  std::u16string widthAndLetter;
  bool operator==(const finding&) const = default;
};

// The findings of one directive against its value's description: a letter
// the type may not use, or a width narrower than a full value. The scan
// stops at a second point, a point without a digit after it, a letter or
// any other character; flags and digits are passed over.
std::optional<finding> checkFormat(std::u16string_view directive, const formatDescription& description,
                                   std::optional<uint32_t> width, std::size_t valueIndex);

// Every directive against the value in its place, in order; then, when
// the numbers of directives and values differ (a trailing term without a
// value counts as a value too many), one mismatchNumberOfArguments, after
// the directives that had values.
std::vector<finding> checkAll(std::u16string_view text, std::span<const formatDescription> values,
                              bool unpairedTerm = false);

}  // namespace zrk::compiler::formatStrings
