// The parser library's entry: the parser object a compilation keeps for its
// whole run and calls once per source file.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "compiler/parser/syntaxParser.h"
#include "compiler/parser/yTree.h"

namespace zrk {

// A parsed source file: the root and the arena every node lives in. Dropping
// the tree frees its nodes; source-file objects and symbols stay.
struct SyntaxTree {
  std::unique_ptr<Arena> arena;
  const yTree::ySyntaxTree* root = nullptr;
};

// The caller's error callback: code, cursor, message text, extra text.
using ParseErrorCallback = compilerC::ErrorCallback;

class zrkParser {
 public:
  virtual ~zrkParser() = default;
  // Parses text (the whole file; a NUL inside it is reported as an
  // unexpected character; text.data()[text.size()] is readable, as in a
  // std::u16string) of the file fileName
  // (normalized: "/" to "\", doubled backslashes after the first character
  // reduced) listed as originalFileName. Every problem goes to errorCallback
  // and the parse goes on; lineCount receives the lines the lexer reached.
  // The source-file object the tree's cursors name lives as long as the
  // parser object. One parse at a time per parser object; parser objects
  // on several threads share nothing but the kernel's symbol table, so each
  // such thread is known to the collector (symbol.h).
  virtual SyntaxTree _parse(std::u16string_view fileName, std::u16string_view originalFileName,
                            std::u16string_view text, ParseErrorCallback errorCallback, bool commentsOn,
                            uint32_t& lineCount) = 0;
};

namespace zrkParserDll {
// A new parser object. With a pool, the arenas of the trees it makes take
// their chunks from the pool and give them back when the trees go, so the
// files of one compilation reuse memory; the pool must then outlive the
// parser object and every tree it made. Without, each tree's arena takes
// whole pages from the system (platform's pageArenaChunks) and returns them
// when the tree goes.
std::unique_ptr<zrkParser> _getZrkParser(ArenaPool* pool = nullptr);
}  // namespace zrkParserDll

}  // namespace zrk
