#include "compiler/eTree/Copy/clauseAndMemberCopy.h"

#include <type_traits>

#include "compiler/eTree/ClauseInfo/eClauseInfo.h"
#include "compiler/eTree/Copy/termCopy.h"
#include "compiler/eTree/Copy/typeCopy.h"
#include "compiler/eTree/DeclInfo/ePropertyInfo.h"
#include "compiler/eTree/Texts/memberTexts.h"
#include "compiler/eTree/sourceCursors.h"

namespace zrk::compiler::eTools {

namespace {

// The copy of a predicate or property declaration: the information made
// by `copyInfo` (given the source's information) with a copy of the
// source's type; any other member is the internal error "Unexpected
// member: %s" at `at`.
template <class CopyInfo>
const eMemberDeclaration* copyDeclaration(eTreeContext& ctx, const eMemberDeclaration* member,
                                          const syntax::cursor& at, CopyInfo copyInfo) {
  if (auto* predicate = member->as<eMemberDeclaration::predicate>()) {
    ePredicateInfo* info = copyInfo(*predicate->info);
    info->type(copyTypeExpression(ctx, predicate->info->type()));
    return eTree::make<eMemberDeclaration::predicate>(ctx, info);
  }
  if (auto* property = member->as<eMemberDeclaration::property>()) {
    ePropertyInfo* info = copyInfo(*property->info);
    info->type(copyTypeExpression(ctx, property->info->type()));
    return eTree::make<eMemberDeclaration::property>(ctx, info);
  }
  ctx.internalError(at.where, u"Unexpected member: %s", {member2Message(member)});
}

}  // namespace

const eClause* copyClause(eTreeContext& ctx, const eClause* clause) {
  const eClauseName* name = clause->name;
  name = eTree::make<eClauseName>(ctx, eBaseInfo::_new_info(ctx, *name->info), name->symbol, name->string);
  List<const eTerm*> head = copyTerm_list(ctx, clause->head);
  const eTerm* result = copyTerm(ctx, clause->result);
  const eTerm* body = copyTerm(ctx, clause->body);
  return eTree::make<eClause>(ctx, eClauseInfo::_new_clone(ctx, *clause->info), name, head, result, body);
}

List<const eClause*> copyClauseFamily(eTreeContext& ctx, List<const eClause*> clauses) {
  ListBuilder out(ctx.arena());
  for (const eClause* clause : clauses) out.append(copyClause(ctx, clause));
  return out.list<const eClause*>();
}

const eMemberDeclaration* copyMember(eTreeContext& ctx, const eMemberDeclaration* member) {
  return copyDeclaration(ctx, member, getCursor_eMemberDeclaration(member), [&](const auto& info) {
    return std::remove_cvref_t<decltype(info)>::_new_copy(ctx, info);
  });
}

const eMemberDeclaration* copyMember_withCursor(eTreeContext& ctx, const eMemberDeclaration* member,
                                                const syntax::cursor& at) {
  return copyDeclaration(ctx, member, at, [&](const auto& info) {
    return std::remove_cvref_t<decltype(info)>::_new_copyWithCursor(ctx, info, at);
  });
}

}  // namespace zrk::compiler::eTools
