#include "compiler/y2eTranslator/Conditional/conditionalBlocksStorage.h"

#include <algorithm>

#include "compiler/api/basicTypes.h"
#include "compiler/compiler/compilation.h"
#include "compiler/eTree/Calculate/specialPredicates.h"
#include "compiler/eTree/flowAndNameEquality.h"
#include "compiler/eTree/sourceCursors.h"
#include "compiler/eTree/Scope/eScopeSupport/eScopeSupport.h"
#include "compiler/eTree/Unit/unitConditionScopes.h"

namespace zrk::compiler::conditionalBlocksStorage {
namespace {

conditionalBlocksDb& db(Compilation& c) { return c.translator.cbs_db; }

void store(Compilation& c, conditionalBlock block) {
  conditionalBlocksDb& blocks = db(c);
  if (c.driver.syntaxTree && c.driver.syntaxTree->arena) blocks.syntaxTrees.push_back(std::move(c.driver.syntaxTree->arena));
  blocks.temp_conditionalBlocks.push_back(std::move(block));
}

// The blocks stored since the last move go to the front of the waiting
// list, in the order they were stored.
void moveBlocks(conditionalBlocksDb& blocks) {
  blocks.conditionalBlocks.insert(blocks.conditionalBlocks.begin(), blocks.temp_conditionalBlocks.begin(),
                                  blocks.temp_conditionalBlocks.end());
  blocks.temp_conditionalBlocks.clear();
}

// The branch's includes go to the driver's file list, which compiles them
// before the next block is tried.
IncludeDirectiveHandler includesOf(Compilation& c) {
  return [&c](const syntax::cursor* at, std::u16string_view fileName, unit::eCompilationUnit& into) {
    c.fileList.addIncludeFile(basicTypes::_getShortCursor(at), fileName, into);
  };
}

// The scope objects the condition used, with where it used them.
dependencyScopes dependenciesOf(const primitiveCalculateResult& result) {
  dependencyScopes scopes;
  for (const auto& [scope, at] : result.dependencies)
    if (eScopeSupport* object = eScopeSupport::scopeObject(scope)) scopes.emplace_back(object, at);
  return scopes;
}

// The chosen branch: the units in the namespace in force where the
// conditional unit stood, or the sections into the holding scope after
// those it already has.
void y2eTranslateOneBlock(Compilation& c, unit::eCompilationUnit& unit, const conditionalBlock& block, bool condition,
                          const dependencyScopes& dependencies) {
  IncludeDirectiveHandler onInclude = includesOf(c);
  y2eTranslator::y2eRun r{{c, c.treeContext}, c.translator, unit, onInclude};
  if (auto* units = std::get_if<external>(&block)) {
    y2eTranslator::y2e_AddUnitList(r, units->namespace_, condition ? units->thenUnits : units->elseUnits,
                                   y2eTranslator::nextSignificantUnit{units->next}, dependencies);
    return;
  }
  const internal& sections = std::get<internal>(block);
  y2eTranslator::y2e_AddScopeBody(r, *sections.scope, condition ? sections.thenSections : sections.elseSections);
}

}  // namespace

void addConditionalUnit(Compilation& c, external block) { store(c, std::move(block)); }

void addConditionalBlock(Compilation& c, internal block) { store(c, std::move(block)); }

bool ifAllClassesAreExported(unit::eCompilationUnit& unit, List<const eScopeExpr*> scopes) {
  const std::vector<const eScopeExpr*>& exported = unit._getExportClasses_nd();
  return std::all_of(scopes.begin(), scopes.end(), [&](const eScopeExpr* scope) {
    return std::any_of(exported.begin(), exported.end(),
                       [&](const eScopeExpr* e) { return eTools::isEqual_eScopeExpr_byName(e, scope); });
  });
}

primitiveCalculateResult primitiveCalculate(::zrk::compiler::primitiveCalculate& evaluator, unit::eCompilationUnit& unit,
                                            const conditionalBlock& block) {
  if (auto* sections = std::get_if<internal>(&block))
    return evaluator._calculateTermInDoor(*sections->scope, sections->condition);
  const eConditionalUnitExpression& condition = std::get<external>(block).condition;
  if (auto* formula = std::get_if<const eTerm*>(&condition)) return evaluator._calculateTermOutDoor(*formula);
  bool exported = ifAllClassesAreExported(unit, std::get<directiveExport>(condition).scopes);
  return {exported ? termValue::succeedValue() : termValue::failureValue(), {}};
}

syntax::cursor getCursor_conditionalBlock(const conditionalBlock& block) {
  if (auto* sections = std::get_if<internal>(&block)) return eTools::getCursor_eTerm(sections->condition);
  const eConditionalUnitExpression& condition = std::get<external>(block).condition;
  if (auto* formula = std::get_if<const eTerm*>(&condition)) return eTools::getCursor_eTerm(*formula);
  return std::get<directiveExport>(condition).cursor;
}

bool y2eTranslateOneBlock_det(Compilation& c, unit::eCompilationUnit& unit) {
  conditionalBlocksDb& blocks = db(c);
  moveBlocks(blocks);
  if (blocks.conditionalBlocks.empty()) return false;
  unit::unitConditionScopes scopes{unit};
  specialPredicates special{c.treeContext};
  primitiveLookUp lookUp{c.treeContext, scopes};
  ::zrk::compiler::primitiveCalculate evaluator{lookUp, special};
  for (auto it = blocks.conditionalBlocks.begin(); it != blocks.conditionalBlocks.end();) {
    primitiveCalculateResult result = primitiveCalculate(evaluator, unit, *it);
    switch (result.value.kind()) {
      case termValue::Kind::succeedValue:
      case termValue::Kind::failureValue: {
        conditionalBlock block = std::move(*it);
        blocks.conditionalBlocks.erase(it);
        y2eTranslateOneBlock(c, unit, block, result.value.is(termValue::Kind::succeedValue),
                             dependenciesOf(result));
        return true;
      }
      case termValue::Kind::value: {
        syntax::cursor at = getCursor_conditionalBlock(*it);
        c.messages.errorAndContinue(basicTypes::_getShortCursor(&at), message(MessageKind::exprInsteadOfFormula));
        it = blocks.conditionalBlocks.erase(it);
        break;
      }
      case termValue::Kind::fatalError:
        it = blocks.conditionalBlocks.erase(it);
        break;
      case termValue::Kind::noCalculate:
        ++it;
        break;
    }
  }
  if (!blocks.conditionalBlocks.empty()) lookUp.flushErrorsDB();
  return false;
}

void cleanup(Compilation& c) {
  conditionalBlocksDb& blocks = db(c);
  blocks.temp_conditionalBlocks.clear();
  blocks.conditionalBlocks.clear();
  blocks.syntaxTrees.clear();
}

}  // namespace zrk::compiler::conditionalBlocksStorage
