#include "compiler/y2eTranslator/Attributes/y2eAttributes.h"

namespace zrk::compiler::y2eTranslator {

List<attribute*> y2e_attributesAll_withCheck(translation&, List<const yTree::yTerm*>, attribute::attributeContext,
                                             uint32_t) {
  return {};
}
List<attribute*> y2e_memberAttributesAll_withCheck(translation&, List<const yTree::yTerm*>) { return {}; }
List<argumentAttribute*> y2e_argumentAttributesAll_withCheck(translation&, uint32_t,
                                                             List<const yTree::yFormalArgument*>) {
  return {};
}
void illegalAttributeTerm(translation&, const eTerm*) {}
List<const eFlow*> flowPatternFromArgumentAttributes(translation&, const syntax::cursor&, int32_t,
                                                     List<argumentAttribute*>) {
  return {};
}
void checkArgumentFlowAttributes(translation&, const eFlowPattern*, List<argumentAttribute*>) {}
bool isConflictingFlows(const eFlow*, const eFlow*) { return false; }

}  // namespace zrk::compiler::y2eTranslator
