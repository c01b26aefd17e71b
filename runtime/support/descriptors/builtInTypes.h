// The run time's own descriptors of built-in types: the string, character
// and pointer types of the pseudo scope `_builtIn` with their type
// libraries, which the run time uses when it writes texts, characters and
// addresses through an output object of the language. Constant records in
// zrkRun's data, laid out like a module's.
#pragma once

namespace ZRK::RunTime {
class typeLibrary;
}  // namespace ZRK::RunTime

namespace ZRK::RunTime::descriptors {

const typeLibrary* builtInString();
const typeLibrary* builtInCharacter();
const typeLibrary* builtInPointer();

}  // namespace ZRK::RunTime::descriptors
