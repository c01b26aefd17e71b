// Constants sections.
#include "compiler/y2eTranslator/Types/y2eTypes.h"

namespace zrk::compiler::y2eTranslator {

void translateConstantsSection(y2eRun&, const yTree::ySection::constantsSection*, eScope&) {}

}  // namespace zrk::compiler::y2eTranslator
