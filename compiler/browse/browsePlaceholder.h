// PLACEHOLDER for browse-information generation until it is built: the
// entries the compiler driver calls in phases 1, 2 and 17. They write
// nothing.
#pragma once
#include "compiler/eTree/eCompilationUnitPlaceholder.h"
#include "compiler/parser/yTree.h"

namespace zrk::compiler::browse {
inline void register_YTree(const yTree::ySyntaxTree*) {}
inline void flush_eTree(eCompilationUnit&) {}
inline void flush_yTree(const yTree::ySyntaxTree*) {}
inline void clear() {}
}  // namespace zrk::compiler::browse
