// Single facts whose value type compiled code knows only at run time: the
// initialisation check, reading a determ or erroneous fact of arity one,
// storing such a fact's value, and the error of a fact without a value.
//
// A single fact's storage is one word. Whether it holds the value itself or
// the address of an atomic heap copy of the value's bytes is decided by the
// value type's isDirectFactValue for the fact's representation kind; a data
// fact (representation kind 1) always holds the value itself.
#pragma once

#include <cstdint>
#include <optional>

#include "foundation/callingConvention.h"
#include "runtime/support/descriptors/functorDescriptor.h"
#include "runtime/support/descriptors/typeLibrary.h"

namespace ZRK::RunTime {

// Raises run-time error 329 "Single fact '%s' from internal database '%s'
// has no value" with the name of fact number factNumber (from 1) of the
// database and the database's qualified type name, at the caller's return
// address. An internal error when the number is not one of the database's.
[[noreturn]] void Error_SingleFactHasNoValue(const typeLibrary* database, unsigned factNumber);

// Raises 329 when value is 0 and the value type holds values of the fact's
// representation kind directly (0 is then no value at all); returns
// otherwise.
void ZRK_STDCALL checkNotInitializedSingleFact(const typeLibrary* database, unsigned factNumber,
                                               const typeLibrary* valueType, void* value);

// The value of a determ or erroneous fact of arity one: the stored word
// when it holds the value itself, else the first word of the copy it points
// to. When the stored word equals noValue: a noValue other than 0 raises
// 329; 0 (a determ fact without a value) fails, which is the empty result.
std::optional<void*> getSemiSingleOrDetermArityOneFactValue(const typeLibrary* database, unsigned factNumber,
                                                            const typeLibrary* valueType, void** storedWord,
                                                            void* noValue);

#if defined(ZRK_X86)
// The same as compiled code calls it (stdcall): a failure backtracks to the
// newest backtrack point (the kernel's Run_Fail) instead of returning.
void* ZRK_STDCALL getSemiSingleOrDetermArityOneFactValueOrFail(const typeLibrary* database, unsigned factNumber,
                                                              const typeLibrary* valueType, void** storedWord,
                                                              void* noValue)
    asm("zrkRun_getSemiSingleOrDetermArityOneFactValue");
#endif

// Stores value as the fact's value: the value itself for a data fact or a
// type held directly; otherwise a new pointer-free block (memory-profile
// context 3) of the value's size as a field of an aligned structure, at
// least one word and zero-filled up to it, holding the value's bytes (those
// of the value word itself when the size fits in a word, else those at the
// address the value word holds), and its address.
void ZRK_STDCALL setFactArity1Value(const factFunctorDescriptor* fact, const typeLibrary* valueType, void* value,
                                    void** storedWord);

}  // namespace ZRK::RunTime
