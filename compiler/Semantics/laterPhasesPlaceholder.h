// PLACEHOLDER for the phases after translation until they are built:
// box declaration, bind analysis, type analysis, the
// normalizations, mode analysis, optimization, tail calls, the checks,
// code generation and C++ header generation. Each entry has the signature
// the compiler driver calls (the compilation, whose state, messages and
// log every phase uses, then the unit) and does nothing, so that the whole
// phase table runs. Each later phase replaces its namespace here with its
// own folder's code (compiler/Semantics, compiler/BindAnalysis, ...).
#pragma once
#include "compiler/Semantics/Driver/semanticAnalysis.h"
#include "compiler/eTree/eCompilationUnitPlaceholder.h"

namespace zrk::compiler {

class Compilation;

// Semantic analysis (Driver/semanticAnalysis.h) takes the real unit: this
// bridge goes when the driver hands the real unit instead of this one.
namespace semanticsAnalysis {
inline void semanticAnalyser(Compilation&, eCompilationUnit&, bool /*implementationsStep*/) {}
}
namespace boxDeclaration {
inline void boxDeclaration(Compilation&, eCompilationUnit&, bool /*implementationsStep*/) {}
}
namespace bindAnalysis {
inline void bindAnalyze(Compilation&, eCompilationUnit&, bool /*implementationsStep*/) {}
}
namespace typeAnalysis {
inline void typeAnalyze(Compilation&, eCompilationUnit&, bool /*implementationsStep*/) {}
}
namespace normalize {
inline void normalize(Compilation&, eCompilationUnit&, bool /*implementationsStep*/) {}
}
namespace modeAnalysis {
inline void modeAnalyze(Compilation&, eCompilationUnit&) {}
}
namespace bindAnalysis2 {
inline void bindAnalyze2(Compilation&, eCompilationUnit&) {}
}
namespace normalize2 {
inline void normalize2(Compilation&, eCompilationUnit&, bool /*implementationsStep*/) {}
}
namespace optimization1 {
inline void optimize(Compilation&, eCompilationUnit&) {}
}
namespace tailCallAnalysis {
inline void tailCallAnalyze(Compilation&, eCompilationUnit&) {}
}
namespace internalCheck {
inline void check(Compilation&, eCompilationUnit&, bool /*implementationsStep*/) {}
}
namespace preGenerationCheck {
inline void check(Compilation&, eCompilationUnit&, bool /*implementationsStep*/) {}
}
namespace generation {
inline void generate(Compilation&, eCompilationUnit&, bool /*implementationsStep*/) {}
inline void cleanup(Compilation&) {}
}
namespace zar2c {
inline void generateHeaders(Compilation&, eCompilationUnit&) {}
}
}  // namespace zrk::compiler
