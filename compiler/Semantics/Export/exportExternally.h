// The #export and #externally directives of a package: classes declared
// exported or external (optionally from a component), checked and
// recorded on their class declarations in the ordinary pass; a class
// taken from a component gets a generated implementation in which every
// predicate is resolved externally from that component.
#pragma once

#include "compiler/Semantics/Constants/semanticCalculate.h"
#include "compiler/Semantics/Linker/scopeLinker.h"

namespace zrk::compiler {

namespace semanticsAnalysis {

// c321 for a class in both lists, c320 for a listed class that constructs
// objects, c322 for a class from a component that the unit implements.
// The component names come from the calculation (string constants).
void processExportAndExternallyDirectives(eTreeContext& ctx, semanticCalculate& calculation,
                                          unit::eCompilationUnit& unit);

}  // namespace semanticsAnalysis

}  // namespace zrk::compiler
