// PLACEHOLDER for the storage of conditional units and conditional blocks
// until conditional compilation is built: the translation keeps none, so
// none is ever pending and the driver's loop over them ends at once.
#pragma once

namespace zrk::compiler {

class Compilation;
namespace unit {
class eCompilationUnit;
}

namespace conditionalBlocksStorage {
inline bool y2eTranslateOneBlock_det(Compilation&, unit::eCompilationUnit&) { return false; }
inline void cleanup(Compilation&) {}
}  // namespace conditionalBlocksStorage

}  // namespace zrk::compiler
