#include "compiler/y2eTranslator/Conditional/conditionalUnits.h"

#include "compiler/api/basicTypes.h"
#include "compiler/compiler/compilation.h"
#include "compiler/eTree/Tools/termConstructors.h"
#include "compiler/parser/yTools.h"
#include "compiler/y2eTranslator/Conditional/conditionalBlocksStorage.h"

namespace zrk::compiler::y2eTranslator {

void translateConditionalUnit(y2eRun& r, const yTree::yUnit::conditionalUnit* unit,
                              List<const yTree::yUnit*> following) {
  conditionalBlocksStorage::eConditionalUnitExpression condition =
      translateConditionalUnitExpression(r, unit->condition);
  conditionalBlocksStorage::addConditionalUnit(
      r.c, {r.state.currentNamespace, r.ctx.keepCursor(*unit->cursor), condition, unit->thenUnits, unit->elseUnits,
            getNextSignificantUnit(following).unit});
}

conditionalBlocksStorage::eConditionalUnitExpression translateConditionalUnitExpression(
    y2eRun& r, const yTree::yConditionalUnitExpression* condition) {
  if (auto* formula = condition->as<yTree::yConditionalUnitExpression::ifFormula>())
    return translateTerm(r, formula->condition);
  const yTree::yCompilerDirective* directive =
      condition->as<yTree::yConditionalUnitExpression::ifDirective>()->directive;
  if (auto* exported = directive->as<yTree::yCompilerDirective::directiveExport>())
    return conditionalBlocksStorage::directiveExport{r.ctx.keepCursor(*exported->cursor),
                                                     translateScopeExprList(r, exported->scopes)};
  const syntax::cursor* at = yTree::yTools::_getCursor_yCompilerDirective(directive);
  r.c.messages.errorAndContinue(basicTypes::_getShortCursor(at),
                                message(MessageKind::tokenExpected, {std::u16string(u"directive #export")}));
  return eTools::mk_failTerm_cursor(r.ctx, *at);
}

nextSignificantUnit getNextSignificantUnit(List<const yTree::yUnit*> units) {
  for (const yTree::yUnit* unit : units) {
    auto* directive = unit->as<yTree::yUnit::directiveOutsideScope>();
    if (!directive || directive->directive->as<yTree::yCompilerDirective::directiveInclude>()) return {unit};
  }
  return {};
}

void addConditionalBlock(y2eRun& r, const yTree::ySection::conditionalBlock* block, eScopeSupport& scope) {
  conditionalBlocksStorage::addConditionalBlock(r.c, {r.ctx.keepCursor(*block->cursor), translateTerm(r, block->condition),
                                                      block->thenSections, block->elseSections, &scope});
}

}  // namespace zrk::compiler::y2eTranslator
