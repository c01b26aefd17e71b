// The C++ halves of the nondeterministic fact exports of the x86 build
// (exportedFactRetracts.S): the steps over the walk in the export's frame,
// with the arguments read where the caller pushed them.
#include "runtime/support/facts/factChains.h"
#include "runtime/support/facts/factRetracts.h"

namespace ZRK::RunTime {
namespace {

using descriptors::Word;

const typeLibrary* libraryIn(Word word) { return reinterpret_cast<const typeLibrary*>(word); }
const void* objectIn(Word word) { return reinterpret_cast<const void*>(word); }
Word* variableIn(Word word) { return reinterpret_cast<Word*>(word); }
uint32_t stepCode(RetractStep step) { return static_cast<uint32_t>(step); }

}  // namespace

#define ZRK_HIDDEN extern "C" __attribute__((visibility("hidden")))

// (database, full term)
ZRK_HIDDEN uint32_t zrkRun_beginRetractClass(RetractWalk* walk, const Word* arguments) {
  return stepCode(beginRetractFullTerm(walk, libraryIn(arguments[0]), arguments[1], nullptr));
}
// (database, full term, object)
ZRK_HIDDEN uint32_t zrkRun_beginRetractObject(RetractWalk* walk, const Word* arguments) {
  return stepCode(beginRetractFullTerm(walk, libraryIn(arguments[0]), arguments[1], objectIn(arguments[2])));
}
// (database, variable)
ZRK_HIDDEN uint32_t zrkRun_beginRetractClassWithAssignment(RetractWalk* walk, const Word* arguments) {
  return stepCode(beginRetractWithAssignment(walk, libraryIn(arguments[0]), nullptr, variableIn(arguments[1])));
}
// (database, object, variable)
ZRK_HIDDEN uint32_t zrkRun_beginRetractObjectWithAssignment(RetractWalk* walk, const Word* arguments) {
  return stepCode(
      beginRetractWithAssignment(walk, libraryIn(arguments[0]), objectIn(arguments[1]), variableIn(arguments[2])));
}
ZRK_HIDDEN uint32_t zrkRun_nextRetractFullTerm(RetractWalk* walk) { return stepCode(nextRetractFullTerm(walk)); }
ZRK_HIDDEN uint32_t zrkRun_nextRetractWithAssignment(RetractWalk* walk) {
  return stepCode(nextRetractWithAssignment(walk));
}
ZRK_HIDDEN void zrkRun_finishRetractOfWalk(RetractWalk* walk) { FinishRetractWCTS(walk->item, walk->link); }

#undef ZRK_HIDDEN

}  // namespace ZRK::RunTime
