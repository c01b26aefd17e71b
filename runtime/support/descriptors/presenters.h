// Presenters: routines that write a readable form of a term through an
// output object of the language, for the debugger's views and the text
// services. A descriptor's presenter field picks one (getPresenter); the
// default presenters are the classes' defaultPresenter routines.
//
// Each default presenter writes "<NULL>" for a null term of a type whose
// values are addresses, and nothing else then.
#pragma once

#include "runtime/support/descriptors/methodTables.h"

namespace ZRK::RunTime::descriptors::presenters {

// The term through the descriptor's writeTermToStream (most kinds).
void ZRK_STDCALL throughWriteTermToStream(const typeLibrary* type, const void* outputObject, Term term);
// "@any(" the type library's address "," the value by its own presenter ")".
void ZRK_STDCALL any(const typeLibrary* type, const void* outputObject, Term term);
// Compound, structure, enumeration and fact database terms: the functor's
// name, then "(" the arguments by their presenters, separated by "," ")";
// a functor without arguments adds nothing in a compound domain and "()"
// in the others.
void ZRK_STDCALL withFunctors(const typeLibrary* type, const void* outputObject, Term term);
// Lists as "[" elements "," "]"; other packed terms as compound ones.
void ZRK_STDCALL packed(const typeLibrary* type, const void* outputObject, Term term);
// An inline block through its element type's presenter, or, for pointer
// elements without a presenter of their own, as two upper-case hexadecimal
// digits per byte.
void ZRK_STDCALL inlineBlock(const typeLibrary* type, const void* outputObject, Term term);
// A presenter field from 1 to 0xFFFF: the term is an object whose method
// table holds the presenting routine at byte offset field >> 4; it is
// called with (object, output object) in the convention field & 0xF (1 the
// language's own, 2 C, 3 standard, 6 this-call). No presenter field, or any
// other convention, is an internal error.
void ZRK_STDCALL virtualPresenter(const typeLibrary* type, const void* outputObject, Term term);

}  // namespace ZRK::RunTime::descriptors::presenters
