// A one-line text of a syntax tree or of a part of it, for tests and for the
// developer tool: every node prints as alternative(field, ...), lists in
// brackets, names as #symbol, texts quoted, cursors as @line:column-line:column
// followed by their comments (only when asked for).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "compiler/parser/yTree.h"

namespace zrk::yTree {

struct DumpOptions {
  bool cursors = false;
};

std::string dump(const ySyntaxTree* tree, const DumpOptions& options = {});
// The same text as dump(tree, options), handed to write in pieces of about
// 64 KB as it is made, so that a large tree's text never stands whole.
using DumpWriter = std::function<void(std::string_view)>;
void dump(const ySyntaxTree* tree, const DumpWriter& write, const DumpOptions& options = {});
std::string dump(const yUnit* node, const DumpOptions& options = {});
std::string dump(const yTerm* node, const DumpOptions& options = {});
std::string dump(const yTypeExpression* node, const DumpOptions& options = {});
std::string dump(const ySection* node, const DumpOptions& options = {});
std::string dump(const yClause* node, const DumpOptions& options = {});
std::string dump(const yFormalArgument* node, const DumpOptions& options = {});
std::string dump(const yDeclarationExprOpt* node, const DumpOptions& options = {});

}  // namespace zrk::yTree
