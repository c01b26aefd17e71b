#include "compiler/y2eTranslator/Relations/y2eRelations.h"

namespace zrk::compiler::y2eTranslator {

void translateScopeQualifier(y2eRun&, const yTree::yScopeQualifier*, eScope&) {}
void translatePredicatesFromSection(y2eRun&, const yTree::ySection::predicatesFrom*, eScope&) {}
void translatePropertiesFromSection(y2eRun&, const yTree::ySection::propertiesFrom*, eScope&) {}
void translateResolutionsSection(y2eRun&, const yTree::ySection::resolutions*, eScope&) {}
void translateDelegationsSection(y2eRun&, const yTree::ySection::delegations*, eScope&) {}

}  // namespace zrk::compiler::y2eTranslator
