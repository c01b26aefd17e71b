#include "runtime/support/descriptors/knownTypeLibraries.h"

#include "runtime/kernel/collectedHeap.h"
#include "runtime/kernel/systemHelpers.h"
#include "runtime/support/descriptors/builtInTypes.h"
#include "runtime/support/descriptors/descriptorClasses.h"
#include "runtime/support/descriptors/typeLibrary.h"
#include "runtime/support/moduleRecords.h"

namespace ZRK::RunTime::descriptors {
namespace {

// Type arguments nest this deep at most in a library built at run time.
constexpr int maximalArgumentNesting = 16;

bool listedIn(const dicofdic* pair, Word address) {
  if (pair == nullptr) return false;
  bool found = false;
  forEachTableEntry(pair->address, [&](uintptr_t entry) { found = found || entry == address; });
  return found;
}

bool listedByModule(Word address, const dicofdic* moduleRecord::*pair) {
  for (const moduleRecord* record = firstModuleRecord(); record; record = record->next)
    if (listedIn(record->*pair, address)) return true;
  return false;
}

bool isOwnDescriptor(Word address) {
  for (const typeLibrary* own : {builtInString(), builtInCharacter(), builtInPointer()})
    if (reinterpret_cast<Word>(own->descriptor()) == address) return true;
  return false;
}

bool isKnown(Word address, int nesting) {
  if (address == 0 || address % sizeof(Word) != 0) return false;
  if (listedByModule(address, &moduleRecord::typeLibraries)) return true;
  for (const typeLibrary* own : {builtInString(), builtInCharacter(), builtInPointer()})
    if (reinterpret_cast<Word>(own) == address) return true;
  if (nesting >= maximalArgumentNesting) return false;
  // Built at run time: a whole heap block of at least the two header words.
  const void* block = reinterpret_cast<const void*>(address);
  if (ZRK::Kernel::GetAllocatedMemoryBaseAddress(block) != block) return false;
  if (ZRK::Kernel::OSIsBadReadPtr(block, typeLibraryBytes(0))) return false;
  const auto* library = static_cast<const typeLibrary*>(block);
  if (!isTypeLibraryMethodTable(library->methods())) return false;
  auto descriptor = reinterpret_cast<Word>(library->descriptor());
  if (!isOwnDescriptor(descriptor) && !listedByModule(descriptor, &moduleRecord::typeDescriptors)) return false;
  uint32_t arguments = library->descriptor()->typeLibraryArgumentCount();
  if (ZRK::Kernel::OSIsBadReadPtr(block, typeLibraryBytes(arguments))) return false;
  for (uint32_t i = 0; i < arguments; ++i)
    if (!isKnown(reinterpret_cast<Word>(library->argument(i)), nesting + 1)) return false;
  return true;
}

}  // namespace

const typeLibrary* knownTypeLibrary(Word address) {
  return isKnown(address, 0) ? reinterpret_cast<const typeLibrary*>(address) : nullptr;
}

}  // namespace ZRK::RunTime::descriptors
