#include "runtime/support/facts/factRetracts.h"

#include "runtime/support/descriptors/typeLibrary.h"
#include "runtime/support/facts/factDatabases.h"
#include "runtime/support/facts/factStorage.h"

namespace ZRK::RunTime {
namespace {

using descriptors::erroneousFactValue;
using descriptors::Term;
using descriptors::Word;
using enum FactRepresentation;

unsigned factNumberOf(Term fullTerm) { return static_cast<unsigned>(*reinterpret_cast<const Word*>(fullTerm)); }

rFactList* chainOf(const factFunctorDescriptor* fact, const void* object) {
  return reinterpret_cast<rFactList*>(factStorage(fact, object));
}

rFactItem** linkIn(Word cursor) { return reinterpret_cast<rFactItem**>(cursor); }

RetractStep chainSolution(RetractWalk* walk, rFactList* chain, rFactItem** link) {
  walk->item = *link;
  walk->link = link;
  unlinkAt(chain, link);
  return RetractStep::chainSolution;
}

}  // namespace

RetractStep beginRetractFullTerm(RetractWalk* walk, const typeLibrary* database, Term fullTerm, const void* object) {
  *walk = {};
  walk->database = database;
  walk->fullTerm = fullTerm;
  walk->object = object;
  walk->factNumber = factNumberOf(fullTerm);
  const factFunctorDescriptor* fact = factOf(database, walk->factNumber);
  Word* storage = factStorage(fact, object);
  switch (representationOf(fact)) {
    case representFactAs_data: singleFactRetracted(fact, database);
    case representFactAs_erroneous: *storage = erroneousFactValue; return RetractStep::done;
    case representFactAs_determ:
      if (*storage == 0 || !factMatches(fact, database, *storage, fullTerm)) return RetractStep::fail;
      *storage = 0;
      return RetractStep::done;
    case representFactAs_nondeterm:
      walk->cursor = reinterpret_cast<Word>(&chainOf(fact, object)->first);
      return nextRetractFullTerm(walk);
  }
  unknownRepresentation(u"RetractFullTerm");
}

RetractStep nextRetractFullTerm(RetractWalk* walk) {
  const factFunctorDescriptor* fact = factOf(walk->database, walk->factNumber);
  rFactList* chain = chainOf(fact, walk->object);
  for (;;) {
    rFactItem** link = linkIn(walk->cursor);
    rFactItem* item = *link;
    if (item == nullptr) return RetractStep::fail;
    walk->cursor = reinterpret_cast<Word>(&item->next);
    if (factMatches(fact, walk->database, item->value, walk->fullTerm)) return chainSolution(walk, chain, link);
  }
}

RetractStep beginRetractWithAssignment(RetractWalk* walk, const typeLibrary* database, const void* object,
                                       Word* variable) {
  *walk = {};
  walk->database = database;
  walk->object = object;
  walk->variable = variable;
  walk->factNumber = 1;
  return nextRetractWithAssignment(walk);
}

RetractStep nextRetractWithAssignment(RetractWalk* walk) {
  const typeLibrary* database = walk->database;
  for (uint32_t count = database->descriptor()->functorCount(); walk->factNumber <= count;) {
    const factFunctorDescriptor* fact = factOf(database, walk->factNumber);
    Word* storage = factStorage(fact, walk->object);
    switch (representationOf(fact)) {
      case representFactAs_data:
      case representFactAs_erroneous: singleFactRetracted(fact, database);
      case representFactAs_determ:
        ++walk->factNumber;
        if (*storage == 0) continue;
        *walk->variable = fullTermOf(fact, database, *storage);
        *storage = 0;
        return RetractStep::solution;
      case representFactAs_nondeterm: {
        rFactList* chain = chainOf(fact, walk->object);
        if (chain->first == nullptr) {
          ++walk->factNumber;
          continue;
        }
        // The cursor stays on the chain's first field: each solution takes
        // the item there.
        walk->cursor = reinterpret_cast<Word>(&chain->first);
        *walk->variable = fullTermOf(fact, database, chain->first->value);
        return chainSolution(walk, chain, &chain->first);
      }
    }
    unknownRepresentation(u"retractFactWithAssignment");
  }
  return RetractStep::fail;
}

namespace {

void retractAll(const typeLibrary* database, Term fullTerm, const void* object) {
  const factFunctorDescriptor* fact = factOf(database, factNumberOf(fullTerm));
  Word* storage = factStorage(fact, object);
  switch (representationOf(fact)) {
    case representFactAs_data: singleFactRetracted(fact, database);
    case representFactAs_erroneous: *storage = erroneousFactValue; return;
    case representFactAs_determ:
      if (*storage != 0 && factMatches(fact, database, *storage, fullTerm)) *storage = 0;
      return;
    case representFactAs_nondeterm: {
      rFactList* chain = chainOf(fact, object);
      rFactItem** link = &chain->first;
      while (rFactItem* item = *link) {
        if (factMatches(fact, database, item->value, fullTerm))
          unlinkAt(chain, link);
        else
          link = &item->next;
      }
      return;
    }
  }
  unknownRepresentation(u"RetractAllFullTerm");
}

}  // namespace

void RetractAllFullTermClassWCTS(const typeLibrary* database, Term fullTerm) { retractAll(database, fullTerm, nullptr); }

void RetractAllFullTermObjectWCTS(const typeLibrary* database, Term fullTerm, const RObject* object) {
  retractAll(database, fullTerm, object);
}

void RetractFactDataBaseWCTS(const factDbValue* value) {
  const typeLibrary* database = value->type;
  for (uint32_t number = 1, count = database->descriptor()->functorCount(); number <= count; ++number) {
    const factFunctorDescriptor* fact = factOf(database, number);
    Word* storage = factStorage(fact, value->object);
    switch (representationOf(fact)) {
      case representFactAs_data: continue;
      case representFactAs_erroneous: *storage = erroneousFactValue; continue;
      case representFactAs_determ: *storage = 0; continue;
      case representFactAs_nondeterm: {
        rFactList* chain = chainOf(fact, value->object);
        for (rFactItem* item = chain->first; item != nullptr; item = item->next) FinishRetractWCTS(item, &chain->first);
        *chain = {nullptr, nullptr};
        continue;
      }
    }
    unknownRepresentation(u"retractFactDB_internal");
  }
}

#if !defined(ZRK_X86)
namespace {

// Each solution as the x86 build's backtrack points offer it; a chain's
// cursor stands while the caller looks at the solution.
bool drive(RetractWalk* walk, RetractStep step, RetractStep (*next)(RetractWalk*), FactSolution onSolution,
           void* context) {
  if (step == RetractStep::fail) return false;
  for (;;) {
    bool more;
    if (step == RetractStep::chainSolution) {
      StandingFactCursor cursor(&walk->cursor);
      FinishRetractWCTS(walk->item, walk->link);
      more = onSolution(context);
    } else {
      more = onSolution(context);
    }
    if (!more || step == RetractStep::done) return true;
    step = next(walk);
    if (step == RetractStep::fail) return true;
  }
}

}  // namespace

bool retractFullTerm(const typeLibrary* database, Term fullTerm, const void* object, FactSolution onSolution,
                     void* context) {
  RetractWalk walk;
  RetractStep first = beginRetractFullTerm(&walk, database, fullTerm, object);
  return drive(&walk, first, nextRetractFullTerm, onSolution, context);
}

bool retractFactWithAssignment(const typeLibrary* database, const void* object, Word* variable,
                               FactSolution onSolution, void* context) {
  RetractWalk walk;
  RetractStep first = beginRetractWithAssignment(&walk, database, object, variable);
  return drive(&walk, first, nextRetractWithAssignment, onSolution, context);
}
#endif

}  // namespace ZRK::RunTime
