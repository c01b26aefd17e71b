// The writers of variable arguments: plain and quoted writes of each
// argument, and formatted output under a format string's "%" directives,
// into an output stream or into a new string (a string target).
#pragma once

#include "foundation/callingConvention.h"
#include "runtime/support/streams/ellipsis.h"
#include "runtime/support/streams/outputStream.h"

namespace ZRK::RunTime {

// Writes each argument in order, without separators: with text clear by
// its type's binary writer; otherwise quoted by its toTextStream, unquoted
// by its toTextStreamUnquoted (texts without quotes, a character as
// itself).
void ZRK_STDCALL write2Stream(ROutputStreamImpl* stream, bool text, bool quoted, const rEllipsisArguments* arguments);
const char16_t* ZRK_STDCALL write2String(bool text, bool quoted, const rEllipsisArguments* arguments);

// Formatted output: the format's text as it is, "%%" as "%", and each
// other "%" directive (parseDirective) replaced by the next argument,
// written by its toTextStreamUnquoted when the directive is plain and by
// its format_toTextStream otherwise; the characters after a directive that
// it did not take stay text. Too few arguments for the directives, or
// arguments left at the end, raise 314 "Wrong number of arguments in the
// format string"; what was written before stays written.
void ZRK_STDCALL format2Stream(ROutputStreamImpl* stream, const char16_t* format, const rEllipsisArguments* arguments);
const char16_t* ZRK_STDCALL format2String(const char16_t* format, const rEllipsisArguments* arguments);

}  // namespace ZRK::RunTime
