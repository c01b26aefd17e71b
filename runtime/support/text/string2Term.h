// Terms from their text form: `string2Term`, `tryString2Term` and the
// verbatim-delimiter tests the source lexer shares.
//
// The C++ entry points are what other C++ modules use (the compiler's
// readers of arities and integers, project storage, the chained
// database); the exports are the same with the conventions compiled code
// uses.
#pragma once

#include <optional>
#include <string_view>

#include "foundation/callingConvention.h"
#include "runtime/support/descriptors/methodTables.h"

namespace ZRK::RunTime {

// One term of the type read from the whole text (white space may follow
// it); raise set: bad text raises its numbered error, 322 for a character
// left over; clear: false. Errors of other kinds still raise.
bool string2Term_internal(const typeLibrary* type, std::u16string_view text, bool raise, descriptors::Term* out);
// Raising.
descriptors::Term termFromString(const typeLibrary* type, std::u16string_view text);
// Never raising: every error becomes an empty result.
std::optional<descriptors::Term> tryTermFromString(const typeLibrary* type, std::u16string_view text);

// The exports (standard platform convention). While memory profiling is
// on, the reading runs in context 6 ("FromString"). In the x86 build
// tryString2Term fails to the newest backtrack point; in the host build
// it answers false.
void ZRK_STDCALL string2Term(const typeLibrary* type, const char16_t* text, void** out);
#if defined(ZRK_X86)
void ZRK_STDCALL tryString2Term(const typeLibrary* type, const char16_t* text, void** out);
#else
bool ZRK_STDCALL tryString2Term(const typeLibrary* type, const char16_t* text, void** out);
#endif

// The end character of a verbatim literal that starts with "@" and c:
// brackets ( ) < > [ ] { } map to their partners, every other character
// to itself.
char16_t ZRK_STDCALL getSharpSequenceEndBound(char16_t c);
// Whether c cannot start a verbatim literal: tab, line feed, carriage
// return, space, ",", ".", ";", "_", the no-break space, letters and
// digits.
bool ZRK_STDCALL isDisabledAsSharpSequenceBegin(char16_t c);

}  // namespace ZRK::RunTime
