// The padding of formatted output ("%" directives): numbers and other
// short forms are padded as number strings, texts and whole terms as text.
#pragma once

#include <string_view>

#include "runtime/support/streams/formatDirective.h"
#include "runtime/support/streams/outputStream.h"

namespace ZRK::RunTime::text {

// The digits, with "-" in front when negative. For a decimal kind a
// precision larger than the digit count first pads the digits with "0" to
// that count (the "-" goes in front afterwards); then, below the width,
// the string is filled with "0" (zero fill) or spaces, in front when
// right-aligned and behind otherwise: -5 under "%05d" is "000-5".
void writePaddedNumber(ROutputStreamImpl* stream, std::u16string_view digits, bool negative,
                       const FormatDirective& directive, bool decimalKind);
// The text filled to the width as above; then, when a precision is given
// and is smaller, only that many characters from the start: "abcdef" under
// "%8.3s" is two spaces and "a".
void writePaddedText(ROutputStreamImpl* stream, std::u16string_view text, const FormatDirective& directive);

}  // namespace ZRK::RunTime::text
