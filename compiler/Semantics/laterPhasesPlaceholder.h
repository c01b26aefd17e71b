// PLACEHOLDER for the phases after translation until they are built:
// semantic analysis, box declaration, bind analysis, type analysis, the
// normalizations, mode analysis, optimization, tail calls, the checks,
// code generation and C++ header generation. Each entry has the signature
// the compiler driver calls (the compilation, whose state, messages and
// log every phase uses, then the unit) and does nothing, so that the whole
// phase table runs. Each later phase replaces its namespace here with its
// own folder's code (compiler/Semantics, compiler/BindAnalysis, ...).
#pragma once
#include "compiler/eTree/Unit/eCompilationUnit.h"

namespace zrk::compiler {

class Compilation;

namespace semanticsAnalysis {
inline void semanticAnalyser(Compilation&, unit::eCompilationUnit&, bool /*implementationsStep*/) {}
}
namespace boxDeclaration {
inline void boxDeclaration(Compilation&, unit::eCompilationUnit&, bool /*implementationsStep*/) {}
}
namespace bindAnalysis {
inline void bindAnalyze(Compilation&, unit::eCompilationUnit&, bool /*implementationsStep*/) {}
}
namespace typeAnalysis {
inline void typeAnalyze(Compilation&, unit::eCompilationUnit&, bool /*implementationsStep*/) {}
}
namespace normalize {
inline void normalize(Compilation&, unit::eCompilationUnit&, bool /*implementationsStep*/) {}
}
namespace modeAnalysis {
inline void modeAnalyze(Compilation&, unit::eCompilationUnit&) {}
}
namespace bindAnalysis2 {
inline void bindAnalyze2(Compilation&, unit::eCompilationUnit&) {}
}
namespace normalize2 {
inline void normalize2(Compilation&, unit::eCompilationUnit&, bool /*implementationsStep*/) {}
}
namespace optimization1 {
inline void optimize(Compilation&, unit::eCompilationUnit&) {}
}
namespace tailCallAnalysis {
inline void tailCallAnalyze(Compilation&, unit::eCompilationUnit&) {}
}
namespace internalCheck {
inline void check(Compilation&, unit::eCompilationUnit&, bool /*implementationsStep*/) {}
}
namespace preGenerationCheck {
inline void check(Compilation&, unit::eCompilationUnit&, bool /*implementationsStep*/) {}
}
namespace generation {
inline void generate(Compilation&, unit::eCompilationUnit&, bool /*implementationsStep*/) {}
inline void cleanup(Compilation&) {}
}
namespace zar2c {
inline void generateHeaders(Compilation&, unit::eCompilationUnit&) {}
}
}  // namespace zrk::compiler
