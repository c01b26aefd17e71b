#include "compiler/eTree/Tools/memberAccessors.h"

#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/DeclInfo/eConstantInfo.h"
#include "compiler/eTree/DeclInfo/eDomainInfo.h"
#include "compiler/eTree/DeclInfo/eFactInfo.h"
#include "compiler/eTree/DeclInfo/eFunctorInfo.h"
#include "compiler/eTree/DeclInfo/ePropertyInfo.h"
#include "compiler/eTree/TypeInfo/eTypeNameInfo.h"
#include "compiler/eTree/messageTexts.h"
#include "compiler/eTree/sourceCursors.h"
#include "compiler/eTree/treeAccessors.h"

namespace zrk::compiler::eTools {

namespace {

using D = eMemberDeclaration;

// The internal error of a get form: the format filled with the given
// leading arguments and the member's text, at the member's cursor.
[[noreturn]] void unexpectedMember(eTreeContext& ctx, const eMemberDeclaration* member, std::u16string_view format,
                                   std::u16string_view operation = {}) {
  auto at = getCursor_eMemberDeclaration(member).where;
  if (operation.empty()) ctx.internalError(at, format, {member2Message(member)});
  ctx.internalError(at, format, {std::u16string(operation), member2Message(member)});
}

}  // namespace

eFunctorInfo* getFunctorInfo(eTreeContext& ctx, const eMemberDeclaration* member) {
  if (auto* functor = member->as<D::functor>()) return functor->info;
  unexpectedMember(ctx, member, u"Functor expected. Arg: %");
}

eFactInfo* tryGetFactInfo(const eMemberDeclaration* member) {
  if (auto* fact = member->as<D::fact>()) return fact->info;
  if (auto* factVariable = member->as<D::factVariable>()) return factVariable->info;
  return nullptr;
}

eFactInfo* getFactInfo(eTreeContext& ctx, const eMemberDeclaration* member) {
  if (auto* fact = tryGetFactInfo(member)) return fact;
  unexpectedMember(ctx, member, u"%s: Fact expected. Arg: %", u"getFactInfo");
}

eFactInfo* tryGetFactInfoFromFactOrFunctor(const eMemberDeclaration* member) {
  if (auto* functor = member->as<D::functor>()) return functor->info->_tryGet_FactInfo();
  return tryGetFactInfo(member);
}

eFunctorInfo* tryGetFunctorInfoFromFactOrFunctor(const eMemberDeclaration* member) {
  if (auto* functor = member->as<D::functor>()) return functor->info;
  if (auto* fact = tryGetFactInfo(member)) return &fact->factFunctor();
  return nullptr;
}

ePredicateInfo* tryGetPredicateInfo(const eMemberDeclaration* member) {
  if (auto* predicate = member->as<D::predicate>()) return predicate->info;
  if (auto* constructor = member->as<D::constructor>()) return constructor->info;
  return nullptr;
}

ePredicateInfo* getPredicateInfo(eTreeContext& ctx, const eMemberDeclaration* member) {
  if (auto* predicate = tryGetPredicateInfo(member)) return predicate;
  unexpectedMember(ctx, member, u"Predicate expected: %s");
}

ePredicateInfo* tryGetPredicateOrPropertyPredicateInfo(const eMemberDeclaration* member) {
  if (auto* property = member->as<D::property>()) return property->info;
  return tryGetPredicateInfo(member);
}

ePredicateInfo* getPredicateOrPropertyPredicateInfo(eTreeContext& ctx, const eMemberDeclaration* member) {
  if (auto* predicate = tryGetPredicateOrPropertyPredicateInfo(member)) return predicate;
  unexpectedMember(ctx, member, u"%s: Predicate or property expected: %s", u"getPredicateOrPropertyPredicateInfo");
}

eDomainInfo* getDomainInfo(eTreeContext& ctx, const eMemberDeclaration* member) {
  if (auto* domain = member->as<D::domain>()) return domain->info;
  unexpectedMember(ctx, member, u"Domain expected: %s");
}

eDomainInfo* getBaseDomainInfo(eTreeContext& ctx, const eMemberDeclaration* member) {
  return getDomainInfo(ctx, member)->_getInfoOfBaseDomain();
}

eReservedTermInfo* getReservedTermInfo(eTreeContext& ctx, const eMemberDeclaration* member) {
  if (auto* reserved = member->as<D::reservedTerm>()) return reserved->info;
  unexpectedMember(ctx, member, u"Reserved term expected: '%s'");
}

ePropertyInfo* getPropertyInfo(eTreeContext& ctx, const eMemberDeclaration* member) {
  if (auto* property = member->as<D::property>()) return property->info;
  unexpectedMember(ctx, member, u"Property declaration expected: '%s'");
}

eConstantInfo* getConstantInfo(eTreeContext& ctx, const eMemberDeclaration* member) {
  if (auto* constant = member->as<D::constant>()) return constant->info;
  unexpectedMember(ctx, member, u"Constant declaration expected: '%s'");
}

Symbol getMemberNameName(const eMemberDeclaration* member) { return getMemberInfo(member)->name(); }

int32_t getArity(const eMemberDeclaration* member) { return getMemberInfo(member)->arity(); }

const eTypeExpression* getMemberType(const eMemberDeclaration* member) { return getMemberInfo(member)->type(); }

const eTypeExpression* getActualMemberType(const eMemberDeclaration* member) {
  if (auto* property = member->as<D::property>()) return property->info->_getPredicateArrowType();
  return getMemberType(member);
}

const eTypeExpression* getMemberType_forInstance(const eNamedTermInfo* use, const eMemberDeclaration* member) {
  auto* property = member->as<D::property>();
  if (!property || property->info->isReadOnly()) return getMemberType(member);
  if (!use->isFactVariableOrPropertyAssign())
    if (auto* native = property->info->_tryGetNativeArrowType()) return native;
  return property->info->_getPredicateArrowType();
}

bool memberCanBeCalled(const eMemberDeclaration* member) {
  switch (member->kind) {
    case D::Kind::predicate:
    case D::Kind::constructor:
    case D::Kind::fact:
    case D::Kind::property: return true;
    default: return false;
  }
}

eFunctorInfo* getFunctorInfo_eFunctor(eTreeContext& ctx, const eFunctor* functor) {
  if (auto* member = functor->info->_tryGetMemberDeclaration())
    if (auto* info = tryGetFunctorInfoFromFactOrFunctor(member)) return info;
  ctx.internalError(functor->info->getCursor().where, u"Declaration is not set for functor '%'",
                    {std::u16string(functor->string)});
}

eDomainInfo* getDomainInfo_eTypeName(const eTypeName* name) { return name->info->domainInfo(); }

bool isExternalPredicateResolution(const eResolution* resolution) {
  return resolution->as<eResolution::externalPredicateResolution>() ||
         resolution->as<eResolution::externalFromPredicateResolution>();
}

const ePredicateResolution* tryGetPredicateResolution(const eResolution* resolution) {
  return eTree::visit(resolution, [](auto* r) -> const ePredicateResolution* {
    if constexpr (requires { r->predicate; })
      return r->predicate;
    else
      return nullptr;
  });
}

const eClause* tryGetFirstClauseFromFamily(List<const eClause*> clauses) {
  return clauses.empty() ? nullptr : clauses.front();
}

}  // namespace zrk::compiler::eTools
