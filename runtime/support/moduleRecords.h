// zrkRun's module records: one per registered module, in registration
// order, with the module's dictionary pairs of kind 3 (its table of type
// descriptors), which the fact statistics and the memory profiler's
// contexts read, and of kind 4 (its type libraries), which tell the
// readers which type-library addresses are real.
//
// The records live on the collected heap (memory-profile context 50); the
// list's head and tail lie in zrkRun's root section. The list is not
// locked: it changes only during module start-up and termination.
#pragma once

#include <cstdint>

namespace ZRK::RunTime {

// One pair of a module's dictionary of dictionaries (`dicofdic`): kind 1
// class descriptors, 2 symbols, 3 type descriptors, 4 type libraries; any
// other kind (the end mark -2) ends the dictionary. The table at address
// starts with a mark word, lists one pointer per entry, skips zero words
// and ends with the word -2.
struct dicofdic {
  int32_t kind;
  const uintptr_t* address;
};

inline constexpr int32_t dictionaryOfTypeDescriptors = 3;
inline constexpr int32_t dictionaryOfTypeLibraries = 4;
// The word that ends a dictionary table.
inline constexpr uintptr_t tableEnd = static_cast<uintptr_t>(-2);

struct moduleRecord {
  moduleRecord* next;
  moduleRecord* previous;
  const void* moduleHandle;
  const void* classListHead;  // -1 while the module lists no class
  uint8_t dynamic;
  const dicofdic* typeDescriptors;  // the pair of kind 3, or null
  const dicofdic* typeLibraries;    // the pair of kind 4, or null
};

// The first record, or null.
moduleRecord* firstModuleRecord();

// The registration of a dictionary as far as the module records go: the
// first pair of kind 1 creates the module's record (appended to the list)
// and the pairs of kinds 3 and 4 are stored in it; pairs without a table are passed
// over and the walk ends at a pair of another kind than 1 to 4. Answers the new record, or null when the dictionary has
// no pair of kind 1.
moduleRecord* recordModuleDictionary(const void* moduleHandle, bool dynamic, const dicofdic* dictionary);

// Module termination's part in the list: the first record of the handle
// leaves the list when it was registered as dynamic; a record without the
// dynamic flag stays for the life of the process.
void unloadModuleRecord(const void* moduleHandle);

// Calls visit(entry) for each entry of a dictionary table (from word 1 to
// the end word, zero words skipped).
template <typename Visit>
void forEachTableEntry(const uintptr_t* table, Visit visit) {
  for (const uintptr_t* word = table + 1; *word != tableEnd; ++word)
    if (*word != 0) visit(*word);
}

}  // namespace ZRK::RunTime
