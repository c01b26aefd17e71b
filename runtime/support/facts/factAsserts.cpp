// Asserting whole fact terms.
#include "runtime/kernel/memoryProfile.h"
#include "runtime/support/descriptors/typeLibrary.h"
#include "runtime/support/facts/factChains.h"
#include "runtime/support/facts/factDatabases.h"
#include "runtime/support/facts/factStorage.h"

namespace ZRK::RunTime {
namespace {

using descriptors::Term;
using descriptors::Word;
using enum FactRepresentation;

constexpr uintptr_t scannedItem = 3;
constexpr uintptr_t nextWordOnly = 2;

// The pointer map of a chain item: arity 0 keeps the full term only as an
// identity, arity 1 a pointer when the argument is one.
uintptr_t itemMap(const factFunctorDescriptor* fact, const typeLibrary* database, Term fullTerm) {
  switch (fact->arity()) {
    case 0: return nextWordOnly;
    case 1:
      return fact->getArgumentTypeLibrary(database, 0)->descriptor()->isPointerValueArg(
                 fact->getNthArgument(fullTerm, database, 0))
                 ? scannedItem
                 : nextWordOnly;
    default: return scannedItem;
  }
}

void assertFullTerm(const typeLibrary* database, Term fullTerm, const void* object, bool atEnd, uintptr_t position) {
  const factFunctorDescriptor* fact = factOf(database, static_cast<unsigned>(*reinterpret_cast<const Word*>(fullTerm)));
  Word* storage = factStorage(fact, object);
  switch (representationOf(fact)) {
    case representFactAs_nondeterm: {
      uintptr_t context = object ? ZRK::Kernel::context::objectFact : ZRK::Kernel::context::classFact;
      rFactItem* item = newFactItem(itemMap(fact, database, fullTerm), storedValueOf(fact, database, fullTerm),
                                    context, reinterpret_cast<uintptr_t>(fact));
      auto* chain = reinterpret_cast<rFactList*>(storage);
      if (atEnd)
        linkLast(chain, item);
      else
        linkFirst(chain, item);
      return;
    }
    case representFactAs_data:
      for (uint32_t i = 0, n = fact->arity(); i < n; ++i) storage[i] = fact->getNthArgument(fullTerm, database, i);
      return;
    case representFactAs_erroneous: *storage = storedValueOf(fact, database, fullTerm); return;
    case representFactAs_determ:
      if (*storage != 0) determFactAlreadyAsserted(fact, database, position);
      *storage = storedValueOf(fact, database, fullTerm);
      return;
  }
  unknownRepresentation(u"assertFullTerm_NotND");
}

uintptr_t callerPosition(void* returnAddress) { return reinterpret_cast<uintptr_t>(returnAddress); }

}  // namespace

// Each export is its own frame, so that 311 names the place of the assert
// in the program.
__attribute__((noinline)) void AssertAFullTermClassWCTS(const typeLibrary* database, Term fullTerm) {
  assertFullTerm(database, fullTerm, nullptr, false, callerPosition(__builtin_return_address(0)));
}

__attribute__((noinline)) void AssertZFullTermClassWCTS(const typeLibrary* database, Term fullTerm) {
  assertFullTerm(database, fullTerm, nullptr, true, callerPosition(__builtin_return_address(0)));
}

__attribute__((noinline)) void AssertAFullTermObjectWCTS(const typeLibrary* database, Term fullTerm,
                                                         const RObject* object) {
  assertFullTerm(database, fullTerm, object, false, callerPosition(__builtin_return_address(0)));
}

__attribute__((noinline)) void AssertZFullTermObjectWCTS(const typeLibrary* database, Term fullTerm,
                                                         const RObject* object) {
  assertFullTerm(database, fullTerm, object, true, callerPosition(__builtin_return_address(0)));
}

}  // namespace ZRK::RunTime
