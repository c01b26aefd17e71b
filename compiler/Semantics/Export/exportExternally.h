// The #export and #externally directives of a package: classes declared
// exported or external (optionally from a component), checked and
// recorded on their class declarations in the ordinary pass; a class
// taken from a component gets a generated implementation in which every
// predicate is resolved externally from that component.
#pragma once

#include <string>

#include "compiler/Semantics/Linker/scopeLinker.h"

namespace zrk::compiler {

namespace semanticsAnalysis {

// c321 for a class in both lists, c320 for a listed class that constructs
// objects, c322 for a class from a component that the unit implements.
void processExportAndExternallyDirectives(eTreeContext& ctx, unit::eCompilationUnit& unit);

}  // namespace semanticsAnalysis

namespace semanticCalculate {

// The component name a from-component term gives: a string literal, or a
// name linked to exactly one constant whose value is a string (the
// constant becomes used). Anything else gets c200 and the empty name.
std::u16string _getFromComponentName(eTreeContext& ctx, const eTerm* term);

}  // namespace semanticCalculate

}  // namespace zrk::compiler
