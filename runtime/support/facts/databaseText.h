// The text form of a whole fact database: saving writes every fact that
// has a value as a clause, consulting reads such a text and asserts each
// fact at the end of its database.
//
// Saved form: a line feed, "clauses", a line feed, then one line per fact
// value (in the order of the database's facts, a chain from its first
// item): the name, "(" the arguments in the term text form separated by
// "," ")", "." and a line feed (arity 0: "()"); "%<--noFacts-->%" when no
// fact was written.
//
// Accepted when consulting: white space anywhere between items; "%" line
// comments and nesting "/*" "*/" block comments; at most one "clauses"
// before the first fact; the marker "%<--noFacts-->%" (the rest of its
// line ignored) only before the first fact, followed only by the end or
// "clauses"; facts by name, arguments in "(" ")" (optional "()" without
// arguments), each optionally followed by ".". Errors: 323 an unclosed
// block comment, 324 "clauses" twice or the marker out of place, 327 a
// wrong character in a fact, and those of the term reader and of
// asserting (311). Facts asserted before an error stay asserted.
#pragma once

#include <string_view>

#include "foundation/callingConvention.h"
#include "runtime/support/facts/factDatabases.h"

namespace ZRK::RunTime {

struct ROutputStreamImpl;
struct RInputStreamImpl;

// The exports (standard platform convention), also the C++ entry points.
// While memory profiling is on they run in context 9.
void ZRK_STDCALL saveDatabase(const factDbValue* database, ROutputStreamImpl* stream);
// The saved form as a new string.
const char16_t* ZRK_STDCALL database2String(const factDbValue* database);
void ZRK_STDCALL consultDatabase(const factDbValue* database, RInputStreamImpl* stream);
// consultDatabase over the whole text.
void ZRK_STDCALL string2Database(const factDbValue* database, const char16_t* text);

}  // namespace ZRK::RunTime
