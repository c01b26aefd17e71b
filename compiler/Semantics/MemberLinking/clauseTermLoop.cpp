// The linking of every clause of every class implementation: per clause
// the clause context is set in the linker, the head arguments and the
// return value are visited as expressions, the body as a formula, and the
// formulas the visits take out are conjoined around the body. The context
// is reset after each clause family, on every way out.
#include "compiler/Semantics/ClauseTerms/visitState.h"
#include "compiler/Semantics/MemberLinking/memberLinking.h"
#include "compiler/Semantics/NamedTerms/namedTerms.h"
#include "compiler/eTree/ClauseInfo/eClauseInfo.h"
#include "compiler/eTree/ClauseInfo/eTermInfo.h"
#include "compiler/eTree/sourceCursors.h"
#include "compiler/eTree/treeAccessors.h"

namespace zrk::compiler::semantics {

namespace {

// The clause context of one family, reset when the family is done or left
// by an exception.
class clauseFamilyContext {
 public:
  explicit clauseFamilyContext(scopeLinker& linker) : linker_(linker) {}
  clauseFamilyContext(const clauseFamilyContext&) = delete;
  clauseFamilyContext& operator=(const clauseFamilyContext&) = delete;
  ~clauseFamilyContext() {
    linker_.setCurrentScope(nullptr);
    linker_.setClauseInfo(nullptr);
    linker_.ignoredClauseAttributes_forOnUseCheck.clear();
    linker_.currentClauseNameOpt.reset();
    linker_.factTerm_nd.clear();
  }

 private:
  scopeLinker& linker_;
};

}  // namespace

void linkAllClauseTerms(scopeLinker& linker) {
  linker.unit().rewriteClauseFamily(
      [&linker](eClassImplementation& implementation, const eClassImplementation::clauseFamily& clauses) {
        return _link_clauseTerms(linker, implementation, clauses);
      });
}

eClassImplementation::clauseFamily _link_clauseTerms(scopeLinker& linker, eClassImplementation& implementation,
                                                     const eClassImplementation::clauseFamily& clauses) {
  clauseFamilyContext context(linker);
  eClassImplementation::clauseFamily linked;
  for (const eClause* clause : clauses) {
    linker.setCurrentScope(&implementation);
    linker.setClauseInfo(clause->info);
    linker.ignoredClauseAttributes_forOnUseCheck = _mk_ignoredAttributesForOnUseCheck(linker);
    linker.currentClauseNameOpt = clause->name;
    linker.iteClauseVariableCount = 0;
    const bool disabled = _getIsDisabled_teTerm_clauseArguments(*clause->info);
    auto [afterHead, head] = linker._visit_expression_list(clause->head, disabled, emptyOutState());
    auto [afterReturn, result] = linker._visit_expression(clause->result, disabled, afterHead);
    linker.currentIsExpression = false;
    auto [afterBody, body] = linker._visit_eTerm(clause->body, emptyInState());
    const eTerm* wrapped = _combineTermAndState(linker, _combineTermAndState(linker, body, afterBody), afterReturn);
    linked.push_back(eTree::make<eClause>(linker.treeContext(), clause->info, clause->name, head, result, wrapped));
  }
  return linked;
}

bool _getIsDisabled_teTerm_clauseArguments(const eClauseInfo& clause) {
  const eMemberDeclaration* member = clause._tryGetMemberDeclaration();
  return !member || !eTools::getMemberInfo(member)->isInternal();
}

const eTerm* _combineTermAndState(scopeLinker& linker, const eTerm* term, const state& state) {
  eTreeContext& ctx = linker.treeContext();
  return _termSimpleAND(ctx, _termSimpleAND(ctx, state.prefixTerm, term), state.suffixTerm);
}

}  // namespace zrk::compiler::semantics
