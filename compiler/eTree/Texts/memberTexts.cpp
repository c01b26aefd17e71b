#include "compiler/eTree/Texts/memberTexts.h"

#include <array>

#include "compiler/eTree/ClauseInfo/eClauseInfo.h"
#include "compiler/eTree/DeclInfo/ePredicateInfo.h"
#include "compiler/eTree/Texts/flowTexts.h"
#include "compiler/eTree/Texts/typeTexts.h"
#include "compiler/eTree/eCompilationUnitPlaceholder.h"
#include "compiler/eTree/eTypeExpressionList.h"
#include "compiler/eTree/effectiveTypes.h"
#include "compiler/eTree/treeAccessors.h"
#include "foundation/format.h"

namespace zrk::compiler::eTools {

namespace {

using basicTypes::predicateOrFunction;

// Operators print as their bare names.
constexpr std::array<std::u16string_view, 15> operatorNames{u"<", u"<=", u">",   u">=",   u"<>",  u"><",  u"+",  u"-",
                                                           u"*", u"^",  u"/", u"div", u"quot", u"mod", u"rem"};

const eTypeExpression::arrowType* effectiveArrow(const eMemberInfo& info) {
  return getEffectiveType(info.context(), info.type())->as<eTypeExpression::arrowType>();
}

const eEllipsisType* noEllipsis() { return &eTree::constantOf<eEllipsisType::noEllipsis>; }

}  // namespace

std::u16string arity2String(int32_t arity) { return arity == -1 ? u"/" : format(u"/%d", arity); }

std::u16string_view ellipsis2Message(eEllipsis ellipsis) { return ellipsis == eEllipsis::ellipsis ? u"..." : u""; }

std::u16string_view ellipsisType2Message(const eEllipsisType* ellipsis) {
  return ellipsis->as<eEllipsisType::ellipsis>() ? u"..." : u"";
}

std::u16string_view predicateOrFunction2String(predicateOrFunction kind) {
  return kind == predicateOrFunction::functionKind ? u"->" : u"";
}

predicateOrFunction returnType2PredicateOrFunction(const eTypeExpression* type) {
  return type->as<eTypeExpression::noTypeExpression>() ? predicateOrFunction::predicateKind
                                                       : predicateOrFunction::functionKind;
}

const eTypeExpression* getReturnTypeFromTE(const eTypeExpression* type) {
  if (auto* arrow = type->as<eTypeExpression::arrowType>()) return arrow->result;
  return eTree::noTypeExpression();
}

std::u16string calledMember2String(const eMemberInfo& info, predicateOrFunction kind, const eEllipsisType* ellipsis) {
  return std::u16string(info.originalName()) + arity2String(info.arity()) + std::u16string(ellipsisType2Message(ellipsis)) +
         std::u16string(predicateOrFunction2String(kind));
}

std::u16string maybeAddFlow(bool withFlow, std::u16string text, const eTypeExpression* effectiveType) {
  auto* arrow = effectiveType->as<eTypeExpression::arrowType>();
  if (!withFlow || !arrow) return text;
  if (auto* plain = arrow->flows->as<eFlowPattern::flowPattern>(); plain && plain->flows.empty()) return text;
  return text + u" " + flowPattern2Message(arrow->flows);
}

std::u16string predicate2string(const ePredicateInfo& info, bool withFlow) {
  std::u16string name(info.originalName());
  for (std::u16string_view op : operatorNames)
    if (name == op) return name;
  const eTypeExpression* type = getEffectiveType(info.context(), info.type());
  auto* arrow = type->as<eTypeExpression::arrowType>();
  if (!arrow) return name;
  predicateOrFunction kind = returnType2PredicateOrFunction(arrow->result);
  std::u16string text;
  if (info.isAnonymous()) {
    text = name + std::u16string(ellipsisType2Message(arrow->ellipsis)) + std::u16string(predicateOrFunction2String(kind));
    withFlow = true;
  } else {
    text = calledMember2String(info, kind, arrow->ellipsis);
  }
  return maybeAddFlow(withFlow, std::move(text), type);
}

std::u16string reservedTerm2String(const eReservedTermInfo& info) {
  auto* arrow = effectiveArrow(info);
  if (!arrow) return std::u16string(info.originalName());
  return std::u16string(info.originalName()) + arity2String(info.arity()) +
         std::u16string(predicateOrFunction2String(returnType2PredicateOrFunction(arrow->result)));
}

std::u16string_view getPropertyFlowImage(const ePropertyInfo& info) { return info.isReadOnly() ? u" (o)" : u" (i)"; }

std::u16string property2String(const ePropertyInfo& info, bool withFlow) {
  std::u16string name(info.originalName());
  return withFlow ? name + std::u16string(getPropertyFlowImage(info)) : name;
}

std::u16string member2Message_withoutScope(const eMemberDeclaration* member, bool withFlow) {
  return eTree::visit(member, [&]<class A>(const A* m) -> std::u16string {
    using M = eMemberDeclaration;
    if constexpr (std::is_same_v<A, M::constant> || std::is_same_v<A, M::domain>)
      return std::u16string(m->info->originalName());
    else if constexpr (std::is_same_v<A, M::predicate> || std::is_same_v<A, M::constructor>)
      return predicate2string(*m->info, withFlow);
    else if constexpr (std::is_same_v<A, M::fact>)
      return calledMember2String(*m->info, predicateOrFunction::predicateKind, noEllipsis());
    else if constexpr (std::is_same_v<A, M::factVariable>)
      return std::u16string(m->info->originalName()) + arity2String(0);
    else if constexpr (std::is_same_v<A, M::functor>)
      return calledMember2String(*m->info, predicateOrFunction::functionKind, noEllipsis());
    else if constexpr (std::is_same_v<A, M::reservedTerm>)
      return reservedTerm2String(*m->info);
    else {
      static_assert(std::is_same_v<A, M::property>);
      return property2String(*m->info, withFlow);
    }
  });
}

std::u16string addScope(const eMemberInfo& info, std::u16string_view text) { return qualifyName(info.ownScope(), text); }

std::u16string addScope(const eMemberInfo& info, std::u16string_view text, typeSubstitution& substitution) {
  return qualifyName(info.ownScope(), text, substitution);
}

std::u16string member2Message(const eMemberDeclaration* member) {
  return addScope(*getMemberInfo(member), member2Message_withoutScope(member, false));
}

std::u16string member2Message(const eMemberDeclaration* member, typeSubstitution& substitution) {
  return addScope(*getMemberInfo(member), member2Message_withoutScope(member, false), substitution);
}

std::u16string memberWithFlow2Message(const eMemberDeclaration* member) {
  return addScope(*getMemberInfo(member), member2Message_withoutScope(member, true));
}

std::u16string localMember2Message(const eMemberDeclaration* member) { return member2Message_withoutScope(member, false); }

std::u16string memberOnlyName2Message(const eMemberDeclaration* member) {
  return std::u16string(getMemberInfo(member)->originalName());
}

std::u16string member2Message_NameAndArity(const eMemberDeclaration* member) {
  const eMemberInfo* info = getMemberInfo(member);
  return std::u16string(info->originalName()) + arity2String(info->arity());
}

std::u16string predicate2Message(const ePredicateInfo& info) { return addScope(info, predicate2string(info, false)); }

std::u16string predicateWithFlow2Message(const ePredicateInfo& info) {
  return addScope(info, predicate2string(info, true));
}

std::u16string predicate2ProfileName(const ePredicateInfo& info, const eScope& implementation) {
  std::u16string name(info.originalName());
  std::u16string arity = arity2String(info.arity());
  std::u16string part;
  if (auto* arrow = effectiveArrow(info)) {
    if (info.isAnonymous()) arity = arity2String(static_cast<int32_t>(arrow->arguments->_getArity()));
    part = name + arity + std::u16string(ellipsisType2Message(arrow->ellipsis)) +
           std::u16string(predicateOrFunction2String(returnType2PredicateOrFunction(arrow->result)));
  } else {
    part = name + arity;
  }
  return std::u16string(implementation._message()) + u"::" + part;
}

std::u16string property2Message(const ePropertyInfo& info) { return addScope(info, property2String(info, true)); }

std::u16string property2Message_withOptionalScope(const eScope* scope, const ePropertyInfo& info) {
  return qualifyName(scope ? *scope : info.ownScope(), info.originalName());
}

std::u16string domain2Message(const eDomainInfo& info) { return qualifyName(info.ownScope(), info.originalName()); }

std::u16string domainWithPossibleTypeParameters2Message(const eMemberDeclaration::domain* domain) {
  std::u16string text = domain2Message(*domain->info);
  if (domain->parameters.empty()) return text;
  text += u"{";
  bool first = true;
  for (const eTypeVariable* parameter : domain->parameters) {
    if (!first) text += u",";
    first = false;
    text += typeVariable2Message(parameter);
  }
  return text + u"}";
}

std::u16string fact2Message(const eFactInfo& info) {
  if (info.isFactVariable()) return addScope(info, std::u16string(info.originalName()) + u"/0");
  return addScope(info, calledMember2String(info, predicateOrFunction::predicateKind, noEllipsis()));
}

std::u16string functor2Message(const eFunctorInfo& info) {
  return addScope(info, calledMember2String(info, predicateOrFunction::functionKind, noEllipsis()));
}

std::u16string predicateResolution2Message(const ePredicateResolution* resolution) {
  std::u16string name(resolution->string);
  auto* properties = resolution->properties->as<ePredicateResolutionProperties::predicateResolutionProperties>();
  if (!properties) return name;
  return name + arity2String(properties->arity) + std::u16string(predicateOrFunction2String(properties->predicateOrFunction)) +
         std::u16string(ellipsis2Message(properties->ellipsis));
}

std::u16string clause2Message(const eClause* clause) {
  if (const eMemberDeclaration* member = clause->info->_tryGetMemberDeclaration()) return memberWithFlow2Message(member);
  std::u16string text = format(u"%s/%u", clause->name->string, static_cast<uint32_t>(clause->head.size()));
  if (!clause->result->as<eTerm::noTerm>()) text += u"->";
  return text;
}

std::u16string clauseFamily2Message(List<const eClause*> clauses) {
  if (clauses.empty()) return u"!!! empty clause family";
  return clause2Message(clauses.front());
}

std::u16string_view memberVariant2message(const eMemberDeclaration* member) {
  static constexpr std::u16string_view names[] = {u"constant", u"predicate",     u"constructor", u"fact",    u"fact variable",
                                                  u"functor",  u"domain", u"reserved term", u"property"};
  return names[static_cast<std::size_t>(member->kind)];
}

std::u16string memberInfo2message(const eMemberInfo& info) {
  if (auto* property = dynamic_cast<const ePropertyInfo*>(&info)) return property2Message(*property);
  if (auto* fact = dynamic_cast<const eFactInfo*>(&info)) return fact2Message(*fact);
  if (auto* predicate = dynamic_cast<const ePredicateInfo*>(&info)) return predicate2Message(*predicate);
  if (auto* domain = dynamic_cast<const eDomainInfo*>(&info)) return domain2Message(*domain);
  if (auto* functor = dynamic_cast<const eFunctorInfo*>(&info)) return functor2Message(*functor);
  return format(u"%s::%s/%d", info.ownScope()._message(), info.originalName(), info.arity());
}

bool isFact(const eMemberDeclaration* member) {
  if (member->as<eMemberDeclaration::fact>() || member->as<eMemberDeclaration::factVariable>()) return true;
  auto* functor = member->as<eMemberDeclaration::functor>();
  return functor && functor->info->_tryGet_FactInfo();
}

Message getNotObjectSelectableMesssage(const eMemberDeclaration* member, std::u16string_view name) {
  if (isFact(member)) return message(MessageKind::illegalObjectQualificationOfFact, {std::u16string(name)});
  if (auto* property = member->as<eMemberDeclaration::property>();
      property && property->info->memberKind() == eMemberKind::objectMember)
    return getPropertyIllegalFlowMesssage(*property->info);
  return message(MessageKind::objectPredicateOrPropertyExpected, {std::u16string(name)});
}

Message getPropertyIllegalFlowMesssage(const ePropertyInfo& info) {
  std::u16string text = property2Message_withOptionalScope(nullptr, info);
  return message(info.isReadOnly() ? MessageKind::undeclaredWritableProperty : MessageKind::undeclaredReadableProperty,
                 {text});
}

}  // namespace zrk::compiler::eTools
