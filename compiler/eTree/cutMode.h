// The determinism of a term as the mode analysis computes it and the term
// information caches it: five outcomes, each possible (with the source
// position the analysis records for it) or impossible.
#pragma once

#include <optional>

#include "compiler/eTree/eTreeEquality.h"
#include "foundation/syntaxCursor.h"

namespace zrk::compiler::cutMode {

// cursor(C) when the outcome is possible, noCursor (empty) when not.
using cursorOpt = std::optional<syntax::cursor>;

struct mode {
  cursorOpt failPreCut;
  cursorOpt failPostCut;
  cursorOpt succeedPreCut;
  cursorOpt succeedPostCut;
  cursorOpt backtrack;
};

// Field by field, cursors as values (isSameCursor).
inline bool operator==(const mode& a, const mode& b) {
  auto same = [](const cursorOpt& x, const cursorOpt& y) {
    return x.has_value() == y.has_value() && (!x || isSameCursor(*x, *y));
  };
  return same(a.failPreCut, b.failPreCut) && same(a.failPostCut, b.failPostCut) &&
         same(a.succeedPreCut, b.succeedPreCut) && same(a.succeedPostCut, b.succeedPostCut) &&
         same(a.backtrack, b.backtrack);
}

}  // namespace zrk::compiler::cutMode
