// The pieces every text writer puts into an output stream: null
// references, hexadecimal words, escaped texts and 8-bit texts.
#pragma once

#include <cstddef>
#include <string_view>

#include "runtime/support/descriptors/methodTables.h"
#include "runtime/support/streams/outputStream.h"

namespace ZRK::RunTime::text {

using descriptors::Term;
using descriptors::Word;

// For a null reference: writes "<NULL>" and answers true when the stream's
// provider allows null, and raises the kernel's internal error (naming the
// type) when it does not; answers false for every other value.
bool writtenNull(ROutputStreamImpl* stream, Term value, const typeLibrary* type);

// A word as 2 x its size upper-case hexadecimal digits, leading zeros kept
// (eight in the 32-bit build).
void writeHexWord(ROutputStreamImpl* stream, Word value);
// Two upper-case hexadecimal digits per byte, without separators.
void writeHexBytes(ROutputStreamImpl* stream, const uint8_t* bytes, size_t count);

// Line feed, tab, carriage return, double quote and backslash as a
// backslash and n, t, r, the quote, the backslash; U+FFFE and U+FEFF as
// "\u" and four upper-case hexadecimal digits; in a character literal also
// the single quote as backslash and quote, and U+0000 as "\u0000". Runs
// without escapes are copied in one piece.
void writeEscaped(ROutputStreamImpl* stream, std::u16string_view text, bool characterLiteral);

// The reverse of the escapes above for the reader: the character an
// escape letter (n, t, r, double quote, backslash) stands for, else 0.
char16_t escapedCharacter(char16_t letter);

// An 8-bit text of at most maxBytes bytes (ending earlier at a zero byte)
// converted by the system's 8-bit code page; at most maxUnits UTF-16 units
// of it are written. Bytes the code page cannot convert are written one
// unit each.
void writeText8(ROutputStreamImpl* stream, const char* text, size_t maxBytes = SIZE_MAX, size_t maxUnits = SIZE_MAX);

// ASCII text, one unit per byte.
void writeAscii(ROutputStreamImpl* stream, std::string_view text);

}  // namespace ZRK::RunTime::text
