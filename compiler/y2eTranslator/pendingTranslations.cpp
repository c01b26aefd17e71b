#include "compiler/y2eTranslator/pendingTranslations.h"

#include "compiler/eTree/Tools/termConstructors.h"
#include "compiler/compiler/compilation.h"
#include "compiler/eTree/eBaseInfo.h"
#include "compiler/eTree/eTreeContext.h"
#include "compiler/eTree/Builtin/embeddedScopesBuilder.h"
#include "compiler/eTree/Scope/ClassImplementation/eClassImplementation.h"
#include "compiler/eTree/Scope/eScopeInfo.h"
#include "compiler/eTree/Scope/eScopeSupport/eScopeSupport.h"
#include "compiler/eTree/flowAndNameEquality.h"

namespace zrk::compiler::y2eTranslator::pending {

using namespace eTree;

void translateDeclarationSectionContents(y2eRun&, const yTree::ySection*, eScope&) {}

void translateScopeQualifier(y2eRun&, const yTree::yScopeQualifier*, eScope&) {}

List<const eTypeExpression*> translateTypeExpressionList(translation&, List<const yTree::yTypeExpression*>) {
  return {};
}

List<attribute*> translateAttributeList(y2eRun&, List<const yTree::yTerm*>) { return {}; }

void addConditionalBlock(y2eRun&, const yTree::ySection::conditionalBlock*, eScope&) {}

void translateConditionalUnit(y2eRun&, const yTree::yUnit::conditionalUnit*, List<const yTree::yUnit*>) {}

}  // namespace zrk::compiler::y2eTranslator::pending
