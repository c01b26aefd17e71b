// The reports of the clause linking: clauses that no declaration accepts,
// clauses of members that can never have clauses, and clauses of members
// that a resolution implements externally. Each report sets the error flag
// of the information it goes through; the family is linked all the same
// (except a family without declaration, which stays unlinked).
#include "compiler/Semantics/Clauses/clausesSemantics.h"
#include "compiler/Semantics/Lookup/memberResolution.h"
#include "compiler/Support/message.h"
#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/ClauseInfo/eClauseInfo.h"
#include "compiler/eTree/DeclInfo/eFactInfo.h"
#include "compiler/eTree/DeclInfo/ePredicateInfo.h"
#include "compiler/eTree/Texts/memberTexts.h"
#include "compiler/eTree/Tools/arrowTypeParts.h"
#include "compiler/eTree/Tools/memberAccessors.h"
#include "compiler/eTree/Tools/termQueries.h"
#include "compiler/eTree/TypeInfo/eArrowTypeInfo.h"
#include "compiler/eTree/sourceCursors.h"

namespace zrk::compiler::clausesSemantics {

namespace {

// The form of "undeclared" that fits what the clause could have been: a
// predicate clause of one argument could be a property's setter, a
// function clause without arguments its getter.
MessageKind undeclaredKind(const eClause* clause) {
  const size_t arity = clause->head.size();
  if (clause->result->kind == eTerm::Kind::noTerm)
    return arity == 1 ? MessageKind::undeclaredPredicateOrPropertyOrFact : MessageKind::undeclaredPredicateOrFact;
  return arity == 0 ? MessageKind::undeclaredPredicateOrProperty : MessageKind::undeclaredPredicate;
}

// apicall, a variadic convention other than zarnik, or a program-point
// support predicate; a type not known as an arrow type with a convention
// is not judged.
bool predicateCannotHaveClauses(const ePredicateInfo& predicate) {
  const auto* arrow = predicate._getMayBeNormalizedType()->as<eTypeExpression::arrowType>();
  if (!arrow) return false;
  std::optional<CallingConvention> convention = arrow->info->_tryGetCallingConvention();
  if (!convention) return false;
  const bool apicall = *convention == CallingConvention::cc_stdcall && arrow->info->isAPI();
  const bool variadic =
      arrow->ellipsis->as<eEllipsisType::ellipsis>() != nullptr && *convention != CallingConvention::cc_zarnik;
  return apicall || variadic || predicate.ppSupportPredicateOpt() != nullptr;
}

}  // namespace

void error_NoDeclarationForClause(eTreeContext& ctx, const eClause* clause, eClassImplementation& implementation) {
  const std::u16string image = eTools::clause2Message(clause);
  const syntax::cursor& at = clause->name->info->getCursor();
  if (eFactInfo* factVariable = implementation.tryGetFactVariableByName(clause->name->symbol)) {
    clause->info->errorAndContinue(at, message(MessageKind::clauseForFactVariable, {image}));
    ctx.messages().seeAlso(factVariable->getCursor().where);
    return;
  }
  clause->info->errorAndContinue(at, message(undeclaredKind(clause), {image}));
}

void check_IfPredicateCannotHaveClause(eTreeContext& ctx, const eMemberDeclaration* member,
                                       const clauseFamily& family) {
  ePredicateInfo* predicate = eTools::tryGetPredicateInfo(member);
  if (!predicate || !predicateCannotHaveClauses(*predicate)) return;
  predicate->errorAndContinue(predicate->getCursor(), message(MessageKind::predicateOrConstructorCannotHaveClauses,
                                                              {eTools::member2Message(member)}));
  clauseFamilySeeAlso(ctx, family);
}

void checkForPredicateResolvedExternally(eTreeContext& ctx, const clauseFamily& family,
                                         const eMemberDeclaration* member, eClassImplementation& implementation) {
  const eResolution* resolution = predicateChecks::_tryGetResolutionForPredicateOrProperty(member, implementation);
  if (!resolution) return;
  if (eTools::isDefaultConstructor(member)) {
    // A resolution that applies names a predicate: interface resolutions
    // never apply to one member.
    ctx.messages().errorAndContinue(
        eTools::getCursor_ePredicateResolution(eTools::tryGetPredicateResolution(resolution)).where,
        message(MessageKind::illegalPredicateResolution, {eTools::member2Message(member)}));
    return;
  }
  // Properties have no predicate information here: their external
  // resolution is judged by the property checks.
  ePredicateInfo* predicate = eTools::tryGetPredicateInfo(member);
  if (!eTools::isExternalPredicateResolution(resolution) || !predicate || predicate->nativeConstructorOpt()) return;
  const eArrowTypeInfo* arrow = eTools::tryGetArrowTypeInfo(predicate->_getMayBeNormalizedType());
  if (arrow && arrow->isAPI()) {
    // An apicall predicate may come from a library named with "from".
    if (resolution->as<eResolution::externalPredicateResolution>()) {
      predicate->errorAndContinue(eTools::getCursor_eResolution(resolution),
                                  message(MessageKind::illegalPredicateResolution, {eTools::member2Message(member)}));
      ctx.messages().seeAlso(predicate->getCursor().where);
    }
    return;
  }
  predicate->errorAndContinue(predicate->getCursor(), message(MessageKind::externallyResolvedPredicateHasClause,
                                                              {eTools::member2Message(member), implementation.message()}));
  clauseFamilySeeAlso(ctx, family);
}

void clauseFamilySeeAlso(eTreeContext& ctx, const clauseFamily& family) {
  if (!family.empty()) ctx.messages().seeAlso(family.front()->info->getCursor().where);
}

}  // namespace zrk::compiler::clausesSemantics
