#include "compiler/Semantics/Linker/scopeLinker.h"

#include "compiler/Semantics/ClauseTerms/clauseTermVisitor.h"
#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/runTimeErrors.h"

namespace zrk::compiler::semantics {

state emptyInState() {
  return {stateNormalizeMode::stateNM_in, eTree::noTerm(), eTree::noTerm(), std::nullopt, unifyOrBind::unify};
}

state emptyOutState() {
  return {stateNormalizeMode::stateNM_out, eTree::noTerm(), eTree::noTerm(), std::nullopt, unifyOrBind::bind};
}

scopeLinker::scopeLinker(eTreeContext& ctx) : ctx_(ctx), calculation_(ctx) {}
scopeLinker::~scopeLinker() = default;

void scopeLinker::initiate(eCompilationUnit& unit) {
  unit_ = &unit;
  currentScope_ = nullptr;
  clauseInfo_ = nullptr;
  isDisabled_teTerm = false;
}

void scopeLinker::clear() {
  unit_ = nullptr;
  currentScope_ = nullptr;
  clauseInfo_ = nullptr;
  veryWellDomain = nullptr;
  context = visitorContext::vctx_unimortant;
  currentClauseNameOpt.reset();
  currentConstantOpt.reset();
  typeExprOperators_nd.clear();
  factTerm_nd.clear();
  iteClauseVariableCount = 0;
}

uint32_t scopeLinker::nextInterfaceRecursionSearch() {
  if (interfaceRecursionSearch_ == UINT32_MAX) runTimeErrors::raiseIntegralOverflow();
  return ++interfaceRecursionSearch_;
}

eCompilationUnit& scopeLinker::unit() const {
  if (!unit_) treeContext().internalErrorAtProgramTree(u"scopeLinker: no compilation unit is being linked");
  return *unit_;
}

eScopeSupport& scopeLinker::currentScope() const {
  if (!currentScope_) treeContext().internalErrorAtProgramTree(u"scopeLinker: no current scope");
  return *currentScope_;
}

eClauseInfo& scopeLinker::clauseInfo() const {
  if (!clauseInfo_) treeContext().internalErrorAtProgramTree(u"scopeLinker: no clause is being linked");
  return *clauseInfo_;
}

}  // namespace zrk::compiler::semantics
