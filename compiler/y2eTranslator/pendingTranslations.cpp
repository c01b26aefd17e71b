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


void addConditionalBlock(y2eRun&, const yTree::ySection::conditionalBlock*, eScope&) {}

void translateConditionalUnit(y2eRun&, const yTree::yUnit::conditionalUnit*, List<const yTree::yUnit*>) {}

}  // namespace zrk::compiler::y2eTranslator::pending
