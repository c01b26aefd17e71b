// The clause warnings held back until every clone of a clause has been
// analysed: per clone root, per clause of its family (the root or a
// clone), the warnings that analysis produced, one per start position of
// the warning's cursor (the first kept). eClauseInfo's
// produceOrStoreWarningForClause fills the store; its
// checkPostponedWarningsOnAnalysisEnd shows the warnings every variant
// produced and empties it. One store per run, in the run's context.
#pragma once

#include <cstdint>
#include <map>
#include <utility>

#include "compiler/Support/message.h"
#include "foundation/syntaxCursor.h"

namespace zrk::compiler {

class eClauseInfo;

class postponedWarningStore {
 public:
  struct warning {
    syntax::cursor cursor;
    Message message;
  };
  // By the start position of the cursor.
  using warningSet = std::map<syntax::packedCursor, warning>;
  // The family's clauses by creation serial.
  using clauseMap = std::map<uint64_t, std::pair<eClauseInfo*, warningSet>>;

  // Adds the warning to the clause's set, unless one is there at the same
  // start position.
  void store(eClauseInfo& root, eClauseInfo& clause, warning w);
  // The roots by creation serial.
  std::map<uint64_t, std::pair<eClauseInfo*, clauseMap>>& roots() { return roots_; }

 private:
  std::map<uint64_t, std::pair<eClauseInfo*, clauseMap>> roots_;
};

}  // namespace zrk::compiler
