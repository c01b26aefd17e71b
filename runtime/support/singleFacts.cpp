#include "runtime/support/singleFacts.h"

#include <algorithm>
#include <cstring>

#include "runtime/kernel/collectedHeap.h"
#include "runtime/kernel/memoryProfile.h"
#include "runtime/kernel/runTimeError.h"
#include "runtime/support/descriptors/typeNames.h"
#include "runtime/support/facts/factStorage.h"
#include "runtime/support/runStrings.h"

#if defined(ZRK_X86)
#include "runtime/kernel/x86/executionModel.h"
#endif

namespace ZRK::RunTime {
namespace {

using namespace descriptors;

constexpr unsigned singleFactHasNoValueError = 329;

uint16_t representationOf(const typeLibrary* database, unsigned factNumber) {
  return factOf(database, factNumber)->representation();
}

// Whether the fact word holds the value itself rather than a copy's address.
bool storedDirectly(uint16_t representation, const typeLibrary* valueType) {
  return representation == static_cast<uint16_t>(FactRepresentation::representFactAs_data) ||
         valueType->descriptor()->isDirectFactValue(representation);
}

}  // namespace

__attribute__((noinline)) void Error_SingleFactHasNoValue(const typeLibrary* database, unsigned factNumber) {
  auto position = reinterpret_cast<uintptr_t>(__builtin_return_address(0));
  const factFunctorDescriptor* fact = factOf(database, factNumber);
  ZRK::Kernel::RunTimeErrorFromModule7(runModule(), singleFactHasNoValueError, position,
                                       {fact->functorName(), qualifiedTypeName(database->descriptor())});
}

void checkNotInitializedSingleFact(const typeLibrary* database, unsigned factNumber, const typeLibrary* valueType,
                                   void* value) {
  if (value != nullptr) return;
  if (valueType->descriptor()->isDirectFactValue(representationOf(database, factNumber)))
    Error_SingleFactHasNoValue(database, factNumber);
}

std::optional<void*> getSemiSingleOrDetermArityOneFactValue(const typeLibrary* database, unsigned factNumber,
                                                            const typeLibrary* valueType, void** storedWord,
                                                            void* noValue) {
  void* word = *storedWord;
  if (word == noValue) {
    if (noValue != nullptr) Error_SingleFactHasNoValue(database, factNumber);
    return std::nullopt;
  }
  if (storedDirectly(representationOf(database, factNumber), valueType)) return word;
  return *static_cast<void**>(word);
}

#if defined(ZRK_X86)
void* getSemiSingleOrDetermArityOneFactValueOrFail(const typeLibrary* database, unsigned factNumber,
                                                   const typeLibrary* valueType, void** storedWord, void* noValue) {
  std::optional<void*> value =
      getSemiSingleOrDetermArityOneFactValue(database, factNumber, valueType, storedWord, noValue);
  if (!value) {
    ZRK::Kernel::Run_Fail();  // never returns: resumes the newest backtrack point
    __builtin_unreachable();
  }
  return *value;
}
#endif

void setFactArity1Value(const factFunctorDescriptor* fact, const typeLibrary* valueType, void* value,
                        void** storedWord) {
  if (storedDirectly(fact->representation(), valueType)) {
    *storedWord = value;
    return;
  }
  size_t size = valueType->descriptor()->alignedStructureArgumentSize(valueType);
  size_t blockSize = std::max(size, wordSize);
  auto* copy = static_cast<uint8_t*>(ZRK::Kernel::AllocAtomicHeapWithContext(
      blockSize, ZRK::Kernel::context::term, reinterpret_cast<uintptr_t>(fact)));
  std::memset(copy, 0, blockSize);
  std::memcpy(copy, size <= wordSize ? static_cast<const void*>(&value) : value, size);
  *storedWord = copy;
}

}  // namespace ZRK::RunTime
