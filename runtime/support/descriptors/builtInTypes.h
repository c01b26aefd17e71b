// The run time's own descriptors of built-in types: the pseudo scope
// `_builtIn` and the string, character and pointer types with their type
// libraries, which the run time uses when it writes texts, characters and
// addresses through an output object of the language. Constant records in
// zrkRun's data, laid out like a module's.
#pragma once

namespace ZRK::RunTime {
class scopeDescriptor;
class typeLibrary;
}  // namespace ZRK::RunTime

namespace ZRK::RunTime::descriptors {

const scopeDescriptor* builtInScope();
const typeLibrary* builtInString();
const typeLibrary* builtInCharacter();
const typeLibrary* builtInPointer();

}  // namespace ZRK::RunTime::descriptors
