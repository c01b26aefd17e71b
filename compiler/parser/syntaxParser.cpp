#include "compiler/parser/syntaxParser.h"

#include "compiler/parser/grammarActions.h"

using namespace zrk::compilerC;

// The engine's syntax error report: once per position; 173 at the end of the
// text, 161 "." where the point of a clause, guard or goal is expected, else
// 150; the position is remembered and the token is marked for re-delivery.
// (Stack exhaustion is reported where the stacks grow.)
void yyerror(Location*, ParseContext& c, const char*) {
  packedCursor at = c.current ? c.current->start : 0;
  bool hintDot = c.expectDot;
  c.expectDot = false;
  if (c.hasLastError && c.lastErrorPosition == at) {
    ++c.errorRepeats;
    return;
  }
  ++c.errorCount;
  int kind = c.current ? c.current->kind : raw::endOfText;
  if (kind == raw::endOfText)
    c.report(173, c.pointCursor(at), u"Unexpected end of file", u"");
  else if (hintDot && kind != 36 && kind != 37 && kind != 38)  // ".", "..", "..."
    c.report(161, c.pointCursor(at), u"Syntax error: token is expected", u".");
  else
    c.report(150, c.pointCursor(at), u"Syntax error", u"");
  c.hasLastError = true;
  c.lastErrorPosition = at;
  c.redeliver = true;
}

namespace ZRK::Compiler::Syntax {

const zrk::yTree::ySyntaxTree* Parser(const zrk::syntax::inputSourceFile* source, std::u16string_view text,
                                      zrk::yTree::yTreeBuilder_interface* builder, const ErrorCallback& callback,
                                      uint32_t* lineCount) {
  ParseContext c;
  c.source = source;
  c.text = text.data();
  c.end = text.data() + text.size();
  c.pos = c.lineStart = text.data();
  c.builder = builder;
  c.callback = callback;
  prepareLexer(c);
  c.collectingComments = builder->isCommentsOn();
  c.lastTokenLocation = c.location(0, 0);

  runEngine(c);

  // An abandoned parse gives the tree of an empty unit list.
  const zrk::yTree::ySyntaxTree* result = c.result;
  if (!result) result = builder->mk_SyntaxTree(builder->mk_Cursor_noComments(source, 0, 0), {});
  if (lineCount) *lineCount = c.line;
  return result;
}

}  // namespace ZRK::Compiler::Syntax
