// Unification of two terms of one type: an equality test by the type's
// comparison; nothing is bound. A failed match fails the goal, or, where
// the match must succeed, raises run-time error 333 "The term '%s' cannot
// be matched with the term '%s'" with both terms' text forms. Only the
// error path allocates (the texts).
#pragma once

#include "foundation/callingConvention.h"
#include "runtime/support/descriptors/methodTables.h"

namespace ZRK::RunTime {

// Whether the terms compare equal.
bool unify(const typeLibrary* type, descriptors::Term a, descriptors::Term b);

// Raises 333 unless the terms compare equal.
void ZRK_STDCALL MustUnify(const typeLibrary* type, void* a, void* b);
// Raise 333 with the two terms' text forms, or with the first term's and
// the given text; the error position is the caller's return address.
[[noreturn]] void ZRK_STDCALL Error_TermsCannotBeMatched(const typeLibrary* type, void* a, void* b);
[[noreturn]] void ZRK_STDCALL Error_TermsCannotBeMatched2(const typeLibrary* type, void* a, const char16_t* text);

#if defined(ZRK_X86)
// The export compiled code calls: returns when the terms compare equal,
// fails to the newest backtrack point (no C++ object alive) otherwise.
void ZRK_STDCALL Unify(const typeLibrary* type, void* a, void* b) asm("zrkRun_Unify");
#endif

}  // namespace ZRK::RunTime
