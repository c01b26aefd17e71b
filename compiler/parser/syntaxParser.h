// zrkcompilerC's one entry: parse one source text into a syntax tree.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "compiler/parser/yTreeBuilderInterface.h"

namespace zrk::compilerC {

// The error callback: code, cursor made by the builder, message text, extra
// text. It must return normally.
using ErrorCallback =
    std::function<void(uint32_t code, yTree::cursor* at, std::u16string_view message, std::u16string_view extra)>;

}  // namespace zrk::compilerC

namespace ZRK::Compiler::Syntax {

// Parses text (the whole of it: a NUL inside is an unexpected character,
// reported as 117 like any other; text.data()[text.size()] is readable) of
// source,
// making every node through builder and reporting every problem through
// callback; nothing is raised for bad input. lineCount receives the line the
// lexer reached. The result is the tree of the accepted text; after an
// abandoned parse, the tree of an empty unit list.
const zrk::yTree::ySyntaxTree* Parser(const zrk::syntax::inputSourceFile* source, std::u16string_view text,
                                      zrk::yTree::yTreeBuilder_interface* builder,
                                      const zrk::compilerC::ErrorCallback& callback, uint32_t* lineCount);

}  // namespace ZRK::Compiler::Syntax
