// Domains sections.
#include "compiler/y2eTranslator/Types/y2eTypes.h"

namespace zrk::compiler::y2eTranslator {

void translateDomainsSection(y2eRun&, const yTree::ySection::domainsSection*, eScope&) {}

}  // namespace zrk::compiler::y2eTranslator
