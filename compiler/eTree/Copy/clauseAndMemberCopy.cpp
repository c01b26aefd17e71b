#include "compiler/eTree/Copy/clauseAndMemberCopy.h"

#include "compiler/eTree/ClauseInfo/eClauseInfo.h"
#include "compiler/eTree/Copy/termCopy.h"
#include "compiler/eTree/Copy/typeCopy.h"
#include "compiler/eTree/DeclInfo/ePredicateInfo.h"
#include "compiler/eTree/Texts/memberTexts.h"
#include "compiler/eTree/sourceCursors.h"

namespace zrk::compiler::eTools {

namespace {

// The copy of a predicate declaration with the new information object.
const eMemberDeclaration* copyPredicate(eTreeContext& ctx, const eMemberDeclaration::predicate* member,
                                        ePredicateInfo* info) {
  info->type(copyTypeExpression(ctx, member->info->type()));
  return eTree::make<eMemberDeclaration::predicate>(ctx, info);
}

[[noreturn]] void unexpectedMember(eTreeContext& ctx, const eMemberDeclaration* member, const syntax::cursor& at) {
  if (member->as<eMemberDeclaration::property>())
    ctx.internalError(at.where, u"Not implemented: property copies: %s", {member2Message(member)});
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
  auto* predicate = member->as<eMemberDeclaration::predicate>();
  if (!predicate) unexpectedMember(ctx, member, getCursor_eMemberDeclaration(member));
  return copyPredicate(ctx, predicate, ePredicateInfo::_new_copy(ctx, *predicate->info));
}

const eMemberDeclaration* copyMember_withCursor(eTreeContext& ctx, const eMemberDeclaration* member,
                                                const syntax::cursor& at) {
  auto* predicate = member->as<eMemberDeclaration::predicate>();
  if (!predicate) unexpectedMember(ctx, member, at);
  return copyPredicate(ctx, predicate, ePredicateInfo::_new_copyWithCursor(ctx, *predicate->info, at));
}

}  // namespace zrk::compiler::eTools
