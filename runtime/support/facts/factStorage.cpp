#include "runtime/support/facts/factStorage.h"

#include "foundation/format.h"
#include "runtime/kernel/collectedHeap.h"
#include "runtime/kernel/memoryProfile.h"
#include "runtime/kernel/runTimeError.h"
#include "runtime/support/descriptors/typeLibrary.h"
#include "runtime/support/descriptors/typeNames.h"
#include "runtime/support/runStrings.h"

namespace ZRK::RunTime {
namespace {

using namespace descriptors;

constexpr unsigned determFactAlreadyAssertedError = 311;
constexpr unsigned singleFactRetractedError = 326;
constexpr unsigned heapExhaustedError = 206;

const Word* wordsAt(Word address) { return reinterpret_cast<const Word*>(address); }

const typeLibrary* firstArgumentType(const factFunctorDescriptor* fact, const typeLibrary* database) {
  return fact->getArgumentTypeLibrary(database, 0);
}

// Arity one, erroneous or determ, and a type not held directly: the
// stored value is the argument's address.
bool keepsArgumentAddress(const factFunctorDescriptor* fact, const typeLibrary* database) {
  FactRepresentation r = representationOf(fact);
  if (fact->arity() != 1) return false;
  if (r != FactRepresentation::representFactAs_erroneous && r != FactRepresentation::representFactAs_determ)
    return false;
  return !firstArgumentType(fact, database)->descriptor()->isDirectFactValue(static_cast<uint32_t>(r));
}

}  // namespace

const factFunctorDescriptor* factOf(const typeLibrary* database, unsigned factNumber) {
  const typeDescriptor* descriptor = database->descriptor();
  const functorDescriptor* functor = nullptr;
  uint32_t kind = descriptor->kindField();
  bool isDatabase = kind == static_cast<uint32_t>(TypeKind::classFactsDatabaseType) ||
                    kind == static_cast<uint32_t>(TypeKind::objectFactsDatabaseType);
  if (isDatabase && factNumber > 0) functor = descriptor->functorAt(factNumber - 1);
  if (functor == nullptr)
    ZRK::Kernel::InternalError(
        zrk::format(u"Fact number %u is not in the database '%s'", factNumber, qualifiedTypeName(descriptor)));
  return static_cast<const factFunctorDescriptor*>(functor);
}

FactRepresentation representationOf(const factFunctorDescriptor* fact) {
  return static_cast<FactRepresentation>(fact->representation());
}

Word* factStorage(const factFunctorDescriptor* fact, const void* object) {
  if (object == nullptr) return reinterpret_cast<Word*>(fact->storage());
  return reinterpret_cast<Word*>(const_cast<uint8_t*>(static_cast<const uint8_t*>(object)) + fact->storage());
}

Word storedValueOf(const factFunctorDescriptor* fact, const typeLibrary* database, Term fullTerm) {
  uint32_t arity = fact->arity();
  if (arity == 0) return fullTerm;
  Word argumentsAddress = fullTerm + fact->argumentOffset(0);
  if (arity > 1 || keepsArgumentAddress(fact, database)) return argumentsAddress;
  return *wordsAt(argumentsAddress);
}

bool factMatches(const factFunctorDescriptor* fact, const typeLibrary* database, Word stored, Term fullTerm) {
  uint32_t arity = fact->arity();
  if (arity == 0) return true;
  if (arity == 1) {
    Word argument = keepsArgumentAddress(fact, database) ? *wordsAt(stored) : stored;
    return firstArgumentType(fact, database)->compare(argument, fact->getNthArgument(fullTerm, database, 0)) ==
           compareResult::equal;
  }
  for (uint32_t i = 0; i < arity; ++i) {
    const typeLibrary* type = fact->getArgumentTypeLibrary(database, i);
    if (type->compare(wordsAt(stored)[i], fact->getNthArgument(fullTerm, database, i)) != compareResult::equal)
      return false;
  }
  return true;
}

Term fullTermOf(const factFunctorDescriptor* fact, const typeLibrary* database, Word stored) {
  uint32_t size = fact->termSize();
  Word map = fact->pointerMapField();
  auto key = reinterpret_cast<uintptr_t>(fact);
  constexpr uintptr_t context = ZRK::Kernel::context::classFact;
  void* block;
  if (map == 0)
    block = ZRK::Kernel::AllocAtomicHeapWithContext(size, context, key);
  else if (map == 0xFFFF)
    block = ZRK::Kernel::AllocHeapWithContext(size, context, key);
  else
    block = ZRK::Kernel::AllocHeapWCTS(map, size, context, key);
  if (block == nullptr) ZRK::Kernel::RunTimeError(heapExhaustedError, {size, size});
  auto* words = static_cast<Word*>(block);
  words[0] = fact->functorNumber();
  uint32_t arity = fact->arity();
  if (arity == 1)
    words[1] = keepsArgumentAddress(fact, database) ? *wordsAt(stored) : stored;
  else
    for (uint32_t i = 0; i < arity; ++i) words[1 + i] = wordsAt(stored)[i];
  return reinterpret_cast<Term>(block);
}

void singleFactRetracted(const factFunctorDescriptor* fact, const typeLibrary* database) {
  ZRK::Kernel::RunTimeErrorFromModule(runModule(), singleFactRetractedError,
                                      {fact->functorName(), qualifiedTypeName(database->descriptor())});
}

void unknownRepresentation(const char16_t* routine) {
  ZRK::Kernel::InternalError(heapText({routine, u" representation"}));
}

void determFactAlreadyAsserted(const factFunctorDescriptor* fact, const typeLibrary* database, uintptr_t position) {
  ZRK::Kernel::RunTimeErrorFromModule7(runModule(), determFactAlreadyAssertedError, position,
                                       {fact->functorName(), typeLibraryText(database)});
}

__attribute__((noinline)) void Error_DetermFactIsAlreadyAsserted(const typeLibrary* database, unsigned factNumber) {
  auto position = reinterpret_cast<uintptr_t>(__builtin_return_address(0));
  determFactAlreadyAsserted(factOf(database, factNumber), database, position);
}

}  // namespace ZRK::RunTime
