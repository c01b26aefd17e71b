// The builder of one parse: makes every node, cursor and comment in the
// tree's arena, encodes lists, list types, list comprehensions and the
// finally form, moves comments by the comment rules (only when comments are
// on) and reports its three checks (150, 98, 503) through the parse's error
// routine. It keeps no reference to what it makes.
#pragma once

#include "compiler/parser/yTreeBuilderInterface.h"

namespace zrk::yTree {

class yTreeBuilder final : public yTreeBuilder_interface {
 public:
  yTreeBuilder(Arena& arena, ParserErrorRoutine parserError, bool commentsOn);

#define ZRK_X(name, result, params) result name params override;
  ZRK_YTREE_BUILDER_OPERATIONS(ZRK_X)
#undef ZRK_X

 private:
  void syntaxError(cursor* c);
  // The post-comments of from go to the front of to's pre-comments; from's
  // post-comments are emptied.
  void movePostToPre(cursor* from, cursor* to);
  const yName* madeName(cursor* c, std::u16string_view text);
  Arena& arena() { return treeArena(); }

  ParserErrorRoutine parserError_;
  bool commentsOn_;
};

}  // namespace zrk::yTree
