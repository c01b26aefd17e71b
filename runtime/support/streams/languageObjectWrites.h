// Output through an output object of the language (the foundation
// library's stream objects, as the debugger's views and the presenters
// receive them): each write calls the object's tenth operation, its
// variable-argument write, in the language's own convention with a
// one-argument block and a result cell.
//
// The block (`rEllipsisArguments`) is {type list, value word}, the type list
// {header 4, count 1, the value's type library}; both on the collected
// heap under memory-profile context 50.
#pragma once

#include <cstdint>

namespace ZRK::RunTime {

class typeLibrary;

void writeThroughObject(const void* object, const typeLibrary* type, uintptr_t value);
// The same with the built-in string, character and pointer types.
void writeStringThroughObject(const void* object, const char16_t* text);
void writeCharacterThroughObject(const void* object, char16_t c);
void writePointerThroughObject(const void* object, const void* pointer);

// Calls the same tenth operation with the type library as its argument
// and answers what the operation stores in the result cell.
uintptr_t callObjectWithTypeLibrary(const void* object, const typeLibrary* type);

}  // namespace ZRK::RunTime
