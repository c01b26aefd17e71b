// The parser's cursors as the message manager's cursors. Each source-file
// object of the parser gets one shared file record, so that two cursors of
// the same file compare equal in the message manager as they do in the tree.
#pragma once
#include "commonTools/sourceCursor.h"
#include "compiler/api/syntaxCursor.h"

namespace zrk::compiler {

// A cursor without a source file (the predefined cursor) becomes the
// predefined SourceCursor.
SourceCursor sourceCursor(const syntax::cursor* at);

}  // namespace zrk::compiler
