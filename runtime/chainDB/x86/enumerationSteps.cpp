// The C++ halves of the enumerating exports (enumerations.S): one step
// per solution over the walk in the export's frame, the arguments read
// where the caller pushed them. A step answers 0 when there is no solution
// (the export fails), 1 for the last one (it returns for good), 2 for one
// after which more may follow (it returns leaving a backtrack point).
//
// The walk holds only numbers, so a caller that cuts the backtrack point
// away leaves nothing to free, and every step looks the database up again:
// one closed between two solutions is 1304, never followed.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/chainDB/btreeCatalog.h"
#include "runtime/chainDB/chains.h"
#include "runtime/chainDB/termOperations.h"
#include "runtime/chainDB/x86/exportedLibrary.h"
#include "runtime/chainDB/x86/exportedResults.h"
#include "runtime/chainDB/x86/exports.h"

namespace chainDB::exported {
namespace {

using Word = uintptr_t;

// Zeroed by the export before its first step.
struct Walk {
  uint32_t started;
  uint32_t index;  // names: the next one's index
  Ref next;        // terms: the next one's reference, 0 after the last
  uint32_t unused;
};
static_assert(sizeof(Walk) == 16, "enumerations.S reserves 16 bytes");

enum Step : uint32_t { none = 0, last = 1, more = 2 };

template <typename T>
T in(Word word) {
  return reinterpret_cast<T>(word);
}

FILEDESCR& wideDatabase(Word handle) { return wide().database(in<Handle>(handle)); }
FILEDESCR& narrowDatabase(Word id) { return narrow().database(static_cast<uint32_t>(id)); }

// The name at the walk's index among names(), converted by text() for the
// caller and stored in *out.
template <typename Names, typename Text>
uint32_t nameStep(Walk* walk, char16_t** out, Names&& names, Text&& text) {
  std::optional<std::u16string> name;
  size_t count = 0;
  {
    std::vector<std::u16string> all = names();
    count = all.size();
    if (walk->index < count) name = text(all[walk->index]);
  }
  if (!name) return none;
  *out = heapText(*name);
  ++walk->index;
  return walk->index < count ? more : last;
}

// The term at the walk's next reference (the chain's first on the first
// step) in *term and *ref.
uint32_t termStep(Walk* walk, FILEDESCR& db, TypeLibrary type, std::u16string_view chain, void** term, Ref* ref) {
  if (walk->started == 0) {
    walk->started = 1;
    walk->next = ChainFirst(db, chain).value_or(0);
  }
  if (walk->next == 0) return none;
  Ref r = walk->next;
  *term = RefTerm(termCodec(), type, db, r);
  *ref = r;
  walk->next = ChainNext(db, r).value_or(0);
  return walk->next != 0 ? more : last;
}

std::u16string same(std::u16string_view text) { return std::u16string(text); }
std::u16string fromNarrow(std::u16string_view text) { return narrow().texts().fromDatabase(text); }

}  // namespace

#define ZRK_HIDDEN extern "C" __attribute__((visibility("hidden")))

// (handle, out name)
ZRK_HIDDEN uint32_t zrkChainDB_stepChains(Walk* walk, const Word* arguments) {
  FILEDESCR& db = wideDatabase(arguments[0]);
  return nameStep(walk, in<char16_t**>(arguments[1]), [&] { return Chains(db); }, same);
}
ZRK_HIDDEN uint32_t zrkChainDB_stepBTrees(Walk* walk, const Word* arguments) {
  FILEDESCR& db = wideDatabase(arguments[0]);
  return nameStep(walk, in<char16_t**>(arguments[1]), [&] { return BTrees(db); }, same);
}
// (type library, handle, chain, out term, out ref)
ZRK_HIDDEN uint32_t zrkChainDB_stepChainTerms(Walk* walk, const Word* arguments) {
  return termStep(walk, wideDatabase(arguments[1]), in<TypeLibrary>(arguments[0]), in<const char16_t*>(arguments[2]),
                  in<void**>(arguments[3]), in<Ref*>(arguments[4]));
}

// (id, out name)
ZRK_HIDDEN uint32_t zrkChainDB_stepChains8(Walk* walk, const Word* arguments) {
  FILEDESCR& db = narrowDatabase(arguments[0]);
  return nameStep(walk, in<char16_t**>(arguments[1]), [&] { return Chains(db); }, fromNarrow);
}
ZRK_HIDDEN uint32_t zrkChainDB_stepBtrees8(Walk* walk, const Word* arguments) {
  FILEDESCR& db = narrowDatabase(arguments[0]);
  return nameStep(walk, in<char16_t**>(arguments[1]), [&] { return BTrees(db); }, fromNarrow);
}
// (type library, id, chain, out term, out ref)
ZRK_HIDDEN uint32_t zrkChainDB_stepChainTerms8(Walk* walk, const Word* arguments) {
  FILEDESCR& db = narrowDatabase(arguments[1]);
  uint32_t step = none;
  {
    std::u16string chain = walk->started == 0 ? narrow().texts().toDatabase(in<const char16_t*>(arguments[2])) : u"";
    step = termStep(walk, db, in<TypeLibrary>(arguments[0]), chain, in<void**>(arguments[3]), in<Ref*>(arguments[4]));
  }
  return step;
}

}  // namespace chainDB::exported
