// The texts by which messages name declared members, predicates, clauses
// and clause families: the name as written, an arity suffix, "..." for a
// variable argument list, "->" for a function, optionally the flow
// pattern, and the qualification by the declaring scope (none in the
// global and the built-in class). Also the two messages about members that
// cannot be selected on an object.
#pragma once

#include <string>
#include <string_view>

#include "compiler/Support/message.h"
#include "compiler/api/basicTypes.h"
#include "compiler/eTree/eTree.h"

namespace zrk::compiler {
class typeSubstitution;
}

namespace zrk::compiler::eTools {

// "/" for -1, else "/" and the arity.
std::u16string arity2String(int32_t arity);
std::u16string_view ellipsis2Message(eEllipsis ellipsis);
std::u16string_view ellipsisType2Message(const eEllipsisType* ellipsis);
std::u16string_view predicateOrFunction2String(basicTypes::predicateOrFunction kind);
basicTypes::predicateOrFunction returnType2PredicateOrFunction(const eTypeExpression* type);
// The return type of an arrow type, noTypeExpression for any other type.
const eTypeExpression* getReturnTypeFromTE(const eTypeExpression* type);
// Name, arity suffix, ellipsis mark, function mark.
std::u16string calledMember2String(const eMemberInfo& info, basicTypes::predicateOrFunction kind,
                                   const eEllipsisType* ellipsis);

std::u16string member2Message_withoutScope(const eMemberDeclaration* member, bool withFlow);
std::u16string localMember2Message(const eMemberDeclaration* member);
std::u16string memberOnlyName2Message(const eMemberDeclaration* member);
std::u16string member2Message_NameAndArity(const eMemberDeclaration* member);
std::u16string member2Message(const eMemberDeclaration* member);
// The same with the declaring scope's type parameters put through the
// substitution.
std::u16string member2Message(const eMemberDeclaration* member, typeSubstitution& substitution);
std::u16string memberWithFlow2Message(const eMemberDeclaration* member);
// The text qualified by the member's own scope (qualifyName).
std::u16string addScope(const eMemberInfo& info, std::u16string_view text);
std::u16string addScope(const eMemberInfo& info, std::u16string_view text, typeSubstitution& substitution);
std::u16string predicate2string(const ePredicateInfo& info, bool withFlow);
// The text, a blank and the flow pattern of the effective arrow type, when
// asked for and the pattern is not the empty flowPattern.
std::u16string maybeAddFlow(bool withFlow, std::u16string text, const eTypeExpression* effectiveType);
std::u16string predicate2Message(const ePredicateInfo& info);
std::u16string predicateWithFlow2Message(const ePredicateInfo& info);
// The implementation's text, "::" and the predicate's name, arity and
// marks (an anonymous predicate counts its argument types).
std::u16string predicate2ProfileName(const ePredicateInfo& info, const eScope& implementation);
std::u16string reservedTerm2String(const eReservedTermInfo& info);
std::u16string property2String(const ePropertyInfo& info, bool withFlow);
// " (o)" for a read-only property, " (i)" for any other.
std::u16string_view getPropertyFlowImage(const ePropertyInfo& info);
std::u16string property2Message(const ePropertyInfo& info);
// Qualified by the written scope, else by the property's own; no flow.
std::u16string property2Message_withOptionalScope(const eScope* scope, const ePropertyInfo& info);
std::u16string domain2Message(const eDomainInfo& info);
// The domain's text and, when it has type parameters, "{A,B}".
std::u16string domainWithPossibleTypeParameters2Message(const eMemberDeclaration::domain* domain);
std::u16string fact2Message(const eFactInfo& info);
std::u16string functor2Message(const eFunctorInfo& info);
std::u16string predicateResolution2Message(const ePredicateResolution* resolution);
std::u16string clause2Message(const eClause* clause);
// The first clause's text, "!!! empty clause family" for none.
std::u16string clauseFamily2Message(List<const eClause*> clauses);
std::u16string_view memberVariant2message(const eMemberDeclaration* member);
std::u16string memberInfo2message(const eMemberInfo& info);
bool isFact(const eMemberDeclaration* member);
Message getNotObjectSelectableMesssage(const eMemberDeclaration* member, std::u16string_view name);
Message getPropertyIllegalFlowMesssage(const ePropertyInfo& info);

}  // namespace zrk::compiler::eTools
