// The parser library's entry: the parser object the compiler keeps for the
// whole run and calls once per source file.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "compiler/parser/yTree.h"

namespace zrk {

// A parsed source file: the root and the arena every node lives in. Dropping
// the tree frees its nodes; source-file objects and symbols stay.
struct SyntaxTree {
  std::unique_ptr<Arena> arena;
  const yTree::ySyntaxTree* root = nullptr;
};

// The caller's error callback: code, cursor, message text, extra text.
using ParseErrorCallback =
    std::function<void(uint32_t code, yTree::cursor* at, std::u16string_view message, std::u16string_view extra)>;

class zrkParser {
 public:
  virtual ~zrkParser() = default;
  // Parses text (the whole file, NUL-terminated) of the file fileName
  // (normalized: "/" to "\", doubled backslashes after the first character
  // reduced) listed as originalFileName. Every problem goes to errorCallback
  // and the parse goes on; lineCount receives the lines the lexer reached.
  // One parse at a time per process.
  virtual SyntaxTree _parse(std::u16string_view fileName, std::u16string_view originalFileName,
                            const char16_t* text, ParseErrorCallback errorCallback, bool commentsOn,
                            uint32_t& lineCount) = 0;
};

namespace zrkParserDll {
// A new parser object.
std::unique_ptr<zrkParser> _getZrkParser();
}  // namespace zrkParserDll

}  // namespace zrk
