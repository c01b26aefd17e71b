// zrkRun's module records: one per registered module, in registration
// order, with the module's class list (its scope descriptors, chained
// through their word 1, the last registered first) and its dictionary pairs
// of kind 3 (its table of type descriptors), which the fact statistics and
// the memory profiler's contexts read, and of kind 4 (its type libraries),
// which tell the readers which type-library addresses are real.
//
// The records live on the collected heap (memory-profile context 50); the
// list's head and tail lie in zrkRun's root section. The list is not
// locked: it changes only during module start-up and termination.
#pragma once

#include <cstdint>

#include "runtime/support/descriptors/descriptorLayout.h"
#include "runtime/support/descriptors/scopeDescriptor.h"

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

inline constexpr int32_t dictionaryOfClasses = 1;
inline constexpr int32_t dictionaryOfSymbols = 2;
inline constexpr int32_t dictionaryOfTypeDescriptors = 3;
inline constexpr int32_t dictionaryOfTypeLibraries = 4;
// The word that ends a dictionary table.
inline constexpr uintptr_t tableEnd = static_cast<uintptr_t>(-2);
// The class-list head of a module without classes, and the link word of
// the last descriptor of a list.
inline const scopeDescriptor* const noClass = reinterpret_cast<const scopeDescriptor*>(static_cast<uintptr_t>(-1));

struct moduleRecord {
  moduleRecord* next;
  moduleRecord* previous;
  const void* moduleHandle;
  const scopeDescriptor* classListHead;  // noClass while the module lists no class
  uint8_t dynamic;
  const dicofdic* typeDescriptors;  // the pair of kind 3, or null
  const dicofdic* typeLibraries;    // the pair of kind 4, or null
};

// The first record, or null.
moduleRecord* firstModuleRecord();
// A new record {handle, no class, dynamic} at the end of the list.
moduleRecord* appendModuleRecord(const void* moduleHandle, bool dynamic);
// The first record of the handle, or null.
moduleRecord* findModuleRecord(const void* moduleHandle);

// The registration of a dictionary (moduleRegistration.h) for a module:
// answers the module's new record, or null when the dictionary has no pair
// of kind 1. Raises what the registration raises.
moduleRecord* recordModuleDictionary(const void* moduleHandle, bool dynamic, const dicofdic* dictionary);

// Module termination's part in the list: the first record of the handle
// leaves the list when it was registered as dynamic; every descriptor of
// another module whose canonical descriptor (word 2) is one of its own is
// re-pointed to the first such descriptor found, so that nothing refers
// into the unloaded image. A record without the dynamic flag stays for the
// life of the process. Answers false when the handle has no record.
bool unloadModuleRecord(const void* moduleHandle);

// The first interface of the name, searching the records from the first
// and each class list from its head; null when none.
const scopeDescriptor* registeredInterface(const char16_t* name);

// The next descriptor of a class list (its word 1).
inline const scopeDescriptor* nextInClassList(const scopeDescriptor* scope) {
  return descriptors::readPointer<scopeDescriptor>(scope, descriptors::scopeFields::next);
}
// Calls visit(scope) for each descriptor of the record's class list, from
// its head.
template <typename Visit>
void forEachClass(const moduleRecord& record, Visit visit) {
  for (const scopeDescriptor* s = record.classListHead; s != noClass; s = nextInClassList(s)) visit(s);
}

// Calls visit(entry) for each entry of a dictionary table (from word 1 to
// the end word, zero words skipped).
template <typename Visit>
void forEachTableEntry(const uintptr_t* table, Visit visit) {
  for (const uintptr_t* word = table + 1; *word != tableEnd; ++word)
    if (*word != 0) visit(*word);
}

}  // namespace ZRK::RunTime
