// PLACEHOLDER for the phases after translation until they are built:
// semantic analysis, box declaration, bind analysis, type analysis, the
// normalizations, mode analysis, optimization, tail calls, the checks,
// code generation and C++ header generation. Each entry has the signature
// the compiler driver calls and does nothing, so that the whole phase
// table runs. Each later phase replaces its namespace here with its own
// folder's code (compiler/Semantics, compiler/BindAnalysis, ...).
#pragma once
#include "compiler/eTree/eCompilationUnitPlaceholder.h"

namespace zrk::compiler {
namespace semanticsAnalysis {
inline void semanticAnalyser(eCompilationUnit&, bool /*implementationsStep*/) {}
}
namespace boxDeclaration {
inline void boxDeclaration(eCompilationUnit&, bool /*implementationsStep*/) {}
}
namespace bindAnalysis {
inline void bindAnalyze(eCompilationUnit&, bool /*implementationsStep*/) {}
}
namespace typeAnalysis {
inline void typeAnalyze(eCompilationUnit&, bool /*implementationsStep*/) {}
}
namespace normalize {
inline void normalize(eCompilationUnit&, bool /*implementationsStep*/) {}
}
namespace modeAnalysis {
inline void modeAnalyze(eCompilationUnit&) {}
}
namespace bindAnalysis2 {
inline void bindAnalyze2(eCompilationUnit&) {}
}
namespace normalize2 {
inline void normalize2(eCompilationUnit&, bool /*implementationsStep*/) {}
}
namespace optimization1 {
inline void optimize(eCompilationUnit&) {}
}
namespace tailCallAnalysis {
inline void tailCallAnalyze(eCompilationUnit&) {}
}
namespace internalCheck {
inline void check(eCompilationUnit&, bool /*implementationsStep*/) {}
}
namespace preGenerationCheck {
inline void check(eCompilationUnit&, bool /*implementationsStep*/) {}
}
namespace generation {
inline void generate(eCompilationUnit&, bool /*implementationsStep*/) {}
inline void cleanup() {}
}
namespace zar2c {
inline void generateHeaders(eCompilationUnit&) {}
}
}  // namespace zrk::compiler
