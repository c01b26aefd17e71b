// A one-line text of a syntax tree or of a part of it, for tests and for the
// developer tool: every node prints as alternative(field, ...), lists in
// brackets, names as #symbol, texts quoted, cursors as @line:column-line:column
// followed by their comments (only when asked for).
#pragma once

#include <string>

#include "compiler/parser/yTree.h"

namespace zrk::yTree {

struct DumpOptions {
  bool cursors = false;
};

std::string dump(const ySyntaxTree* tree, const DumpOptions& options = {});
std::string dump(const yUnit* node, const DumpOptions& options = {});
std::string dump(const yTerm* node, const DumpOptions& options = {});
std::string dump(const yTypeExpression* node, const DumpOptions& options = {});
std::string dump(const ySection* node, const DumpOptions& options = {});
std::string dump(const yClause* node, const DumpOptions& options = {});
std::string dump(const yFormalArgument* node, const DumpOptions& options = {});
std::string dump(const yDeclarationExprOpt* node, const DumpOptions& options = {});

}  // namespace zrk::yTree
