#include "compiler/eTree/Unit/constantData.h"

#include "compiler/eTree/ClauseInfo/eConversionInfo.h"
#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/ClauseInfo/eTermInfo.h"
#include "compiler/eTree/ClauseInfo/eTermReferenceInfo.h"
#include "compiler/eTree/DeclInfo/eConstantInfo.h"
#include "compiler/eTree/DeclInfo/eDomainInfo.h"
#include "compiler/eTree/DeclInfo/ePredicateInfo.h"
#include "compiler/eTree/Scope/eScopeInfo.h"
#include "compiler/eTree/Tools/constantValues.h"
#include "compiler/eTree/Tools/memberAccessors.h"
#include "compiler/eTree/Tools/termAccessors.h"
#include "compiler/eTree/Tools/termQueries.h"
#include "compiler/eTree/TypeInfo/eTypeNameInfo.h"
#include "compiler/eTree/eTypeToolsBoxing.h"
#include "compiler/eTree/typeEquality.h"

namespace zrk::compiler::eTools {

using eTree::make;
using M = eMemberDeclaration;

namespace {

bool isClassPredicate(const eMemberDeclaration* member) {
  auto* predicate = member->as<M::predicate>();
  return predicate && predicate->info->memberKind() == eMemberKind::classMember;
}

bool isConstantData_Literal(eTreeContext& ctx, eTermInfo& info, const eLiteral* literal) {
  if (auto* p = literal->as<eLiteral::predicate>())
    return p->object->as<eTerm::noTerm>() != nullptr && isClassPredicate(p->selector->info->_getMemberDeclaration());
  if (literal->as<eLiteral::string>() != nullptr) return !isSymbolByType(info);
  if (auto* binary = literal->as<eLiteral::binary>()) return isConstantData_eTerm_list(ctx, binary->elements);
  return true;
}

bool isConstantData_DomainInfo(eDomainInfo& domain) {
  eDomainInfo* base = domain._getInfoOfBaseDomain();
  return !(base->isFactDB() && !base->isClassFactDB());
}

bool isConstantData_memberApplication(const eMemberDeclaration* member) {
  if (member->as<M::functor>() != nullptr) return true;
  auto* predicate = member->as<M::predicate>();
  return predicate && predicate->info->speciallyHandledPredicateOpt() == basicTypes::specialPredicates::toAnyPredicate;
}

bool isConstantData_NamedTerm(eTreeContext& ctx, const eMemberDeclaration* member) {
  if (auto* constant = member->as<M::constant>())
    return isConstantData_eTerm(ctx, getActualConstantValue(*constant->info));
  if (member->as<M::predicate>() != nullptr) return isClassPredicate(member);
  return member->as<M::functor>() != nullptr || member->as<M::domain>() != nullptr;
}

bool isConstantData_convertedValue(const eTerm* term);

bool isConstantData_conversionOperation(const eConversionInfo& info, const eTypeExpression* type, const eTerm* value) {
  return info.conversionKind() == conversionKind::ck_Unchecked && !eTypeTools::is_FloatingPointType(type) &&
         !eTypeTools::is_BoxedType(type) && isConstantData_convertedValue(value);
}

bool isConstantData_convertedValue(const eTerm* term) {
  if (auto* constant = term->as<eTerm::constant>()) return constant->literal->as<eLiteral::integral>() != nullptr;
  auto* conversion = term->as<eTerm::conversionOperation>();
  return conversion && isConstantData_conversionOperation(*conversion->info, conversion->type, conversion->term);
}

bool isConstantData_TermListElement(eTreeContext& ctx, const eTerm* term) {
  if (auto* named = term->as<eTerm::namedTerm>())
    if (const eMemberDeclaration* member = named->selector->info->_tryGetMemberDeclaration())
      if (auto* constant = member->as<M::constant>())
        return !eTypeTools::is_TypeRepresentedByValue(getActualConstantType(ctx, *constant->info));
  return isConstantData_eTerm(ctx, term);
}

}  // namespace

bool isConstantData_eTerm(eTreeContext& ctx, const eTerm* term) {
  using E = eTerm;
  if (auto* constant = term->as<E::constant>()) return isConstantData_Literal(ctx, *constant->info, constant->literal);
  if (auto* typeTerm = term->as<E::typeExpressionTerm>()) {
    auto* domain = _tryGetMemberDeclaration_eTypeExpression(typeTerm->type);
    auto* declared = domain ? domain->as<M::domain>() : nullptr;
    return declared && isConstantData_DomainInfo(*declared->info);
  }
  if (auto* application = term->as<E::termApplication>()) {
    auto* function = application->function->as<E::namedTerm>();
    const eMemberDeclaration* member = function ? tryGetMemberFromSelector(function->selector) : nullptr;
    return member && isConstantData_memberApplication(member) && isConstantData_eTerm_list(ctx, application->arguments);
  }
  if (auto* named = term->as<E::namedTerm>()) {
    const eMemberDeclaration* member = tryGetMemberFromSelector(named->selector);
    return member && isConstantData_NamedTerm(ctx, member);
  }
  if (auto* box = term->as<E::box>()) return isConstantData_eTerm(ctx, box->value);
  if (auto* conversion = term->as<E::conversionOperation>())
    return isConstantData_conversionOperation(*conversion->info, conversion->type, conversion->term);
  if (term->as<E::erroneousValue>() != nullptr) return true;
  if (auto* reference = term->as<E::termReference>())
    return !reference->info->isLocalSubroutine() && isConstantData_eTerm(ctx, reference->info->term());
  return false;
}

bool isConstantData_eTerm_list(eTreeContext& ctx, List<const eTerm*> terms) {
  for (const eTerm* term : terms)
    if (!isConstantData_TermListElement(ctx, term)) return false;
  return true;
}

bool isSymbolByType(const eTermInfo& info) {
  if (const eTypeExpression* context = info._tryGetContextType(); context && eTypeTools::is_SymbolType(context))
    return true;
  if (const eTypeExpression* type = info._tryGetType(); type && eTypeTools::is_SymbolType(type)) return true;
  eConstantInfo* substituted = info.constantSubstitutionOpt();
  return substituted && substituted->isTypeDefinedExplicitly() &&
         eTypeTools::is_SymbolType(substituted->_getMayBeNormalizedType());
}

eTypeNameInfo* isFactDbConstant(const eMemberDeclaration* member) {
  auto* constant = member->as<M::constant>();
  auto* value = constant ? constant->info->_getValueTerm()->as<eTerm::typeExpressionTerm>() : nullptr;
  auto* typeName = value ? value->type->as<eTypeExpression::typeName>() : nullptr;
  if (!typeName || !typeName->name->scope->as<eScopeExprOpt::noScope>()) return nullptr;
  return typeName->name->info;
}

const eMemberDeclaration* createNamedFactDatabaseConstant(eTreeContext& ctx, const syntax::cursor& at, Symbol name,
                                                          std::u16string_view originalName, eScopeSupport& scope) {
  auto* builtIn = make<eScopeExprOpt::scope>(
      ctx, make<eScopeExpr>(ctx, eScopeInfo::_new(ctx, at), List<const eNamespaceName*>{}, intern(u"_builtin"),
                            u"_builtIn", List<const eTypeExpression*>{}));
  auto* type = make<eTypeExpression::typeName>(
      ctx, make<eTypeName>(ctx, eTypeNameInfo::_new(ctx, at), builtIn, intern(u"factdb"), u"factdb"));
  auto* database = make<eTypeExpression::typeName>(
      ctx, make<eTypeName>(ctx, eTypeNameInfo::_new(ctx, at), make<eScopeExprOpt::noScope>(ctx), name,
                           ctx.keepText(originalName)));
  auto* value = make<eTerm::typeExpressionTerm>(ctx, eBaseInfo::_new(ctx, at), database);
  auto* info = eConstantInfo::_new(ctx, at, name, ctx.keepText(originalName), scope, type, value);
  info->setUsed(eMemberInfo::isUsedState::usedState);
  info->isInternal(true);
  const eMemberDeclaration* constant = make<M::constant>(ctx, info);
  scope.addMember_withCheck(constant);
  return constant;
}

const eTypeExpression* isUncheckedConvertedValue(const eTermInfo& info) {
  std::optional<convertedValueInfo> converted = info.convertedValueInfoOpt();
  return converted && converted->kind == conversionKind::ck_Unchecked ? converted->type : nullptr;
}

bool isCalculatedConversion2real32(const eTypeExpression* first, const eTypeExpression* second, const eTerm* term) {
  auto* constant = getDereferencedTerm(term)->as<eTerm::constant>();
  if (!constant || !constant->literal->as<eLiteral::float_>()) return false;
  if (!eTypeTools::isFloat4Type(first) || !eTypeTools::isFloat4Type(second)) return false;
  std::optional<convertedValueInfo> converted = constant->info->convertedValueInfoOpt();
  return converted && eTypeTools::isFloat4Type(converted->type);
}

std::optional<eTypeTools::numericTypeProperties> isCalculatedNumericConversion(const eTerm* term) {
  auto* constant = getDereferencedTerm(term)->as<eTerm::constant>();
  if (!constant || !(constant->literal->as<eLiteral::integral>() != nullptr || constant->literal->as<eLiteral::float_>() != nullptr))
    return std::nullopt;
  std::optional<convertedValueInfo> converted = constant->info->convertedValueInfoOpt();
  if (!converted) return std::nullopt;
  return eTypeTools::tryGetNumericTypeProperties(converted->type);
}

std::optional<eFunctorInfo::functorValue> tryGetEnumericOrEnumerantTermValue(const eTerm* term) {
  auto* named = term->as<eTerm::namedTerm>();
  if (auto* application = term->as<eTerm::termApplication>(); application && application->arguments.empty())
    named = application->function->as<eTerm::namedTerm>();
  const eMemberDeclaration* member = named ? named->selector->info->_tryGetMemberDeclaration() : nullptr;
  eFunctorInfo* functor = member ? tryGetFunctorInfoFromFactOrFunctor(member) : nullptr;
  if (!functor) return std::nullopt;
  return functor->_tryGetEnumericOrEnumerantTermValue();
}

}  // namespace zrk::compiler::eTools
