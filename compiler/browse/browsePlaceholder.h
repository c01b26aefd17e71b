// PLACEHOLDER for browse-information generation until it is built: the
// entries the compiler driver calls in phases 1, 2 and 17. They write
// nothing.
#pragma once
#include "compiler/eTree/Unit/eCompilationUnit.h"
#include "compiler/parser/yTree.h"

namespace zrk::compiler {
class Compilation;
}

namespace zrk::compiler::browse {
inline void register_YTree(Compilation&, const yTree::ySyntaxTree*) {}
inline void flush_eTree(Compilation&, unit::eCompilationUnit&) {}
inline void flush_yTree(Compilation&, const yTree::ySyntaxTree*) {}
inline void clear(Compilation&) {}
}  // namespace zrk::compiler::browse
