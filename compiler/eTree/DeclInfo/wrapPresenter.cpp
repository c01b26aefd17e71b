#include "compiler/eTree/DeclInfo/wrapPresenter.h"

#include "compiler/eTree/ClauseInfo/eApplicationInfo.h"
#include "compiler/eTree/ClauseInfo/eClauseInfo.h"
#include "compiler/eTree/ClauseInfo/eConversionInfo.h"
#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/Copy/typeCopy.h"
#include "compiler/eTree/DeclInfo/eDomainInfo.h"
#include "compiler/eTree/DeclInfo/ePredicateInfo.h"
#include "compiler/eTree/Scope/ClassImplementation/eClassImplementation.h"
#include "compiler/eTree/Texts/memberTexts.h"
#include "compiler/eTree/Texts/typeTexts.h"
#include "compiler/eTree/Tools/andOrTerms.h"
#include "compiler/eTree/Tools/termConstructors.h"
#include "compiler/eTree/Tools/termQueries.h"
#include "compiler/eTree/Unit/typeVariableLocalisation.h"
#include "compiler/eTree/eTypeExpressionList.h"
#include "compiler/eTree/sourceCursors.h"
#include "compiler/eTree/typeConstruction.h"
#include "foundation/format.h"

namespace zrk::compiler::eTools {

namespace {

using eTree::make;

// The presenter's two argument types: the stream's and the presented
// value's.
std::pair<const eTypeExpression*, const eTypeExpression*> presenterArguments(eTreeContext& ctx,
                                                                             const ePredicateInfo& presenter) {
  auto* arrow = presenter.type()->as<eTypeExpression::arrowType>();
  std::optional<List<const eTypeExpression*>> arguments;
  if (arrow) arguments = arrow->arguments->_tryGetList();
  if (!arrow || !arguments || arguments->size() != 2 || arrow->ellipsis->kind != eEllipsisType::Kind::noEllipsis ||
      arrow->result->kind != eTypeExpression::Kind::noTypeExpression)
    ctx.internalError(presenter.getCursor().where, u"Unexpected type '%s' for presenter '%s'",
                      {typeExpression2Message(presenter.type()), predicate2Message(presenter)});
  return {arguments->front(), arguments->tail().front()};
}

const eMemberDeclaration* _mk_wrapPresenterDeclaration(eTreeContext& ctx, ePredicateInfo& presenter,
                                                       eDomainInfo& domain, eClassImplementation& implementation) {
  auto [stream, value] = presenterArguments(ctx, presenter);
  const eTypeExpression* presented =
      domain.arity() != 0 ? copyTypeExpression(ctx, value)
                          : make<eTypeExpression::typeVariable>(
                                ctx, makeLocalTypeVariable(ctx, getCursor_eTypeExpression(value), u"A"));
  const syntax::cursor& at = presenter.getCursor();
  const eTypeExpression* type =
      mk_arrowType(ctx, at, eTree::makeList(ctx, {copyTypeExpression(ctx, stream), presented}),
                   eTree::noTypeExpression(), predicateMode::pm_procedure, CallingConvention::cc_stdcall);
  std::u16string name = zrk::format(u"%s%s", u"wrap$", std::u16string(presenter.name().text()));
  std::u16string originalName = zrk::format(u"%s%s", u"wrap$", std::u16string(presenter.originalName()));
  ePredicateInfo* wrap = ePredicateInfo::_new(ctx, at, 2, intern(name), ctx.keepText(originalName), implementation,
                                              type, eMemberKind::classMember);
  wrap->setUsed(eMemberInfo::isUsedState::usedState);
  domain.presenterOpt(wrap);
  return make<eMemberDeclaration::predicate>(ctx, wrap);
}

const eClause* _mk_wrapPresenterClause(eTreeContext& ctx, const eMemberDeclaration* wrap, ePredicateInfo& presenter,
                                       eDomainInfo& domain, eClassImplementation& implementation,
                                       const termLinker& link) {
  eClauseInfo* presenterClause =
      tryLookupPredicateFirstClauseInfo(presenter.name(), 2, eEllipsis::noEllipsis, implementation);
  const syntax::cursor at = presenterClause ? presenterClause->getCursor() : static_cast<eBaseInfo&>(implementation).getCursor();
  auto variable = [&](std::u16string_view name) { return mk_variableLocationTerm(ctx, at, name); };
  const bool generic = domain.arity() != 0;
  auto* call = make<eTerm::termApplication>(
      ctx, eApplicationInfo::_new(ctx, at),
      make<eTerm::namedTerm>(ctx, eTermInfo::_new(ctx, at), make<eScopeExprOpt::noScope>(ctx),
                             make<eSelector>(ctx, eNamedTermInfo::_new(ctx, at), presenter.name(),
                                             presenter.originalName())),
      eTree::makeList(ctx, {variable(u"Stream"), variable(generic ? u"Term" : u"DomainTerm")}));
  const eTerm* body = link(call, false);
  if (!generic) {
    const eTypeExpression* domainType = copyTypeExpression(ctx, presenterArguments(ctx, presenter).second);
    eConversionInfo* conversion = eConversionInfo::_new_UncheckedConvert(ctx, at);
    conversion->isExplicitConversion(true);
    const eTerm* converted = make<eTerm::conversionOperation>(ctx, conversion, domainType, variable(u"Term"));
    const eTerm* bind = make<eTerm::bind>(ctx, eBaseInfo::_new(ctx, at),
                                          variable(u"DomainTerm")->as<eTerm::location>()->value, converted);
    body = mk_andTerm(ctx, bind, body);
  }
  eClauseInfo* info = eClauseInfo::_new(ctx, at);
  info->setMemberDeclaration(wrap);
  ePredicateInfo& wrapInfo = *wrap->as<eMemberDeclaration::predicate>()->info;
  wrapInfo.localMemberFirstClauseOpt(info);
  const eClauseName* name =
      make<eClauseName>(ctx, eBaseInfo::_new(ctx, at), wrapInfo.name(), wrapInfo.originalName());
  return make<eClause>(ctx, info, name, eTree::makeList(ctx, {variable(u"Stream"), variable(u"Term")}),
                       eTree::noTerm(), body);
}

}  // namespace

void createWrapPresenter(eTreeContext& ctx, ePredicateInfo& presenter, eDomainInfo& domain,
                         eClassImplementation& implementation, const termLinker& link) {
  const eMemberDeclaration* wrap = _mk_wrapPresenterDeclaration(ctx, presenter, domain, implementation);
  implementation.addMember(wrap);
  implementation.addClauseFamily({_mk_wrapPresenterClause(ctx, wrap, presenter, domain, implementation, link)});
}

}  // namespace zrk::compiler::eTools
