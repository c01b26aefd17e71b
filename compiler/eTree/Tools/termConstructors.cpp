#include "compiler/eTree/Tools/termConstructors.h"

#include <string>

#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/ClauseInfo/eUnifyTermInfo.h"
#include "compiler/eTree/ClauseInfo/eVariableInfo.h"
#include "compiler/eTree/ClauseInfo/variableInfo.h"
#include "compiler/eTree/DeclInfo/eDomainInfo.h"
#include "compiler/eTree/DeclInfo/eFunctorInfo.h"
#include "compiler/eTree/messageTexts.h"
#include "platform/charClass.h"

namespace zrk::compiler::eTools {

namespace {

using eTree::make;

eVariableInfo* occurrence(eTreeContext& ctx, const syntax::cursor& at, variableInfo* record,
                          const eBindingState* before, eVariableInfo::bindingTransition transition) {
  auto* info = eVariableInfo::_new(ctx, at);
  info->setVariableInfo(record);
  info->setBindingStateBefore(before);
  info->setBindingStateAfter(make<eBindingState::boundBS>(ctx));
  info->setBindingTransition(transition);
  record->addUsage(info);
  return info;
}

}  // namespace

const eTerm* mk_ifThenElseTerm(eTreeContext& ctx, const eFormulaInfo& info, const eTerm* condition, const eTerm* then,
                               const eTerm* else_) {
  if (condition->as<eTerm::succeedTerm>()) return then;
  if (condition->as<eTerm::failTerm>()) return else_;
  return make<eTerm::ifThenElseTerm>(ctx, eFormulaInfo::_new_info(ctx, info), condition, then, else_);
}

const eTerm* mk_functorMatch(eTreeContext& ctx, const eUnifyTermInfo& info, const eLocation* location,
                             const eMemberDeclaration* declaration) {
  if (auto* functor = declaration->as<eMemberDeclaration::functor>())
    if (auto* compound = functor->info->_getDomain().type()->as<eTypeExpression::compoundType>())
      if (compound->functors.size() == 1) return mk_succeedTerm(ctx, info);
  auto* match = eUnifyTermInfo::_new_info(ctx, info);
  return make<eTerm::functorMatch>(ctx, match, location, mk_eFunctor(ctx, *match, declaration));
}

const eFunctor* mk_eFunctor(eTreeContext& ctx, const eBaseInfo& info, const eMemberDeclaration* declaration) {
  auto* functor = declaration->as<eMemberDeclaration::functor>();
  if (!functor)
    ctx.internalError(info.getCursor().where, u"Excepted functor, but arg is: %s", {member2Message(declaration)});
  eFunctorInfo* f = functor->info;
  auto* type = f->_tryGetNormalizedType() ? f->_tryGetNormalizedType() : f->type();
  auto* named = eNamedTermInfo::_new(ctx, info.getCursor(), type, type, declaration);
  return make<eFunctor>(ctx, named, f->name(), f->originalName());
}

const eTerm* mk_IntegralConstant(eTreeContext& ctx, const syntax::cursor& at, basicTypes::compileTimeInt_ex value) {
  return make<eTerm::constant>(ctx, eTermInfo::_new(ctx, at), make<eLiteral::integral>(ctx, value));
}

const eTerm* mk_FloatConstant(eTreeContext& ctx, const syntax::cursor& at, double value) {
  return make<eTerm::constant>(ctx, eTermInfo::_new(ctx, at), make<eLiteral::float_>(ctx, value));
}

const eTerm* mk_StringConstant(eTreeContext& ctx, const syntax::cursor& at, std::u16string_view text) {
  return make<eTerm::constant>(ctx, eTermInfo::_new(ctx, at), make<eLiteral::string>(ctx, text));
}

const eTerm* mk_LinkName(eTreeContext& ctx, const syntax::cursor& at, std::u16string_view linkName) {
  return mk_StringConstant(ctx, at, linkName);
}

const eTerm* mk_Constant(eTreeContext& ctx, eTermInfo* info, const eLiteral* literal) {
  return make<eTerm::constant>(ctx, info, literal);
}

const eTerm* mk_variableLocationTerm(eTreeContext& ctx, const syntax::cursor& at, std::u16string_view name) {
  return make<eTerm::location>(ctx, eTermInfo::_new(ctx, at),
                               make<eLocation::variableName>(ctx, eVariableInfo::_new(ctx, at), intern(platform::toLower(name)), name));
}

const eLocation* mk_anonymousVariable(eTreeContext& ctx, const syntax::cursor& at, const eTypeExpression* type,
                                      eClauseInfo& clause) {
  auto* record = variableInfo::_new(ctx, at, intern(u"_"), u"_", clause);
  record->setType(type);
  return make<eLocation::anonymous>(ctx, mk_eVariableInfo_unbound(ctx, at, record));
}

const eLocation* mk_internalVariable(eTreeContext& ctx, const syntax::cursor& at, std::u16string_view prefix) {
  Symbol name = nextVarName(ctx, prefix);
  return make<eLocation::variableName>(ctx, eVariableInfo::_new(ctx, at), name, name.text());
}

newVariable mk_unboundUserVariable(eTreeContext& ctx, const syntax::cursor& at, Symbol name,
                                   std::u16string_view originalName, const eTypeExpression* type, eClauseInfo& clause) {
  auto* record = variableInfo::_newUserVariable(ctx, at, name, originalName, clause);
  return {record, mk_unboundVariable2(ctx, at, name, originalName, type, record)};
}

newVariable mk_unboundVariable(eTreeContext& ctx, const syntax::cursor& at, std::u16string_view prefix,
                               const eTypeExpression* type, eClauseInfo& clause) {
  Symbol name = nextVarName(ctx, prefix);
  auto* record = variableInfo::_new(ctx, at, name, name.text(), clause);
  return {record, mk_unboundVariable2(ctx, at, name, name.text(), type, record)};
}

const eLocation* mk_unboundVariable2(eTreeContext& ctx, const syntax::cursor& at, Symbol name,
                                     std::u16string_view originalName, const eTypeExpression* type,
                                     variableInfo* record) {
  record->setType(type);
  return make<eLocation::variableName>(ctx, mk_eVariableInfo_unbound(ctx, at, record), name, originalName);
}

const eLocation* mk_boundVariable(eTreeContext& ctx, const syntax::cursor& at, variableInfo* record) {
  Symbol name = record->name();
  return make<eLocation::variableName>(ctx, mk_eVariableInfo_bound(ctx, at, record), name, name.text());
}

std::pair<const eLocation*, const eLocation*> mk_newVariablePair(eTreeContext& ctx, std::u16string_view prefix,
                                                                 const syntax::cursor& at,
                                                                 const eTypeExpression* type, eClauseInfo& clause) {
  auto [record, unbound] = mk_unboundVariable(ctx, at, prefix, type, clause);
  return {unbound, mk_boundVariable(ctx, at, record)};
}

eVariableInfo* mk_eVariableInfo_unbound(eTreeContext& ctx, const syntax::cursor& at, variableInfo* record) {
  return occurrence(ctx, at, record, make<eBindingState::freeBS>(ctx), eVariableInfo::bindingTransition::beingBound);
}

eVariableInfo* mk_eVariableInfo_bound(eTreeContext& ctx, const syntax::cursor& at, variableInfo* record) {
  return occurrence(ctx, at, record, make<eBindingState::boundBS>(ctx),
                    eVariableInfo::bindingTransition::boundToBound);
}

Symbol nextVarName(eTreeContext& ctx, std::u16string_view prefix) {
  int32_t number = ctx.nextVariableNameNumber();
  std::u16string name(prefix);
  name += u'#';
  for (char c : std::to_string(number)) name += static_cast<char16_t>(c);
  return intern(name);
}

const eTerm* mk_succeedTerm(eTreeContext& ctx, const eBaseInfo& info) {
  return make<eTerm::succeedTerm>(ctx, eBaseTermInfo::_new_succeed(ctx, info.getCursor(), false));
}

const eTerm* mk_failTerm(eTreeContext& ctx, const eBaseInfo& info) { return mk_failTerm_cursor(ctx, info.getCursor()); }

const eTerm* mk_failTerm_cursor(eTreeContext& ctx, const syntax::cursor& at) {
  return make<eTerm::failTerm>(ctx, eBaseTermInfo::_new(ctx, at));
}

}  // namespace zrk::compiler::eTools
