#include "compiler/eTree/Tools/termQueries.h"

#include <vector>

#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/ClauseInfo/eTermReferenceInfo.h"
#include "compiler/eTree/ClauseInfo/eVariableInfo.h"
#include "compiler/eTree/DeclInfo/eDomainInfo.h"
#include "compiler/eTree/DeclInfo/eFactInfo.h"
#include "compiler/eTree/DeclInfo/eFunctorInfo.h"
#include "compiler/eTree/DeclInfo/ePredicateInfo.h"
#include "compiler/eTree/DeclInfo/functorLayout.h"
#include "compiler/eTree/Scope/ClassImplementation/eClassImplementation.h"
#include "compiler/compiler/compilerState.h"
#include "compiler/eTree/runTimeErrors.h"
#include "compiler/eTree/Tools/memberAccessors.h"
#include "compiler/eTree/Tools/memberKinds.h"
#include "compiler/eTree/Tools/termAccessors.h"
#include "compiler/eTree/TypeTools/inlineTypes.h"
#include "compiler/eTree/TypeTools/typeClassification.h"
#include "compiler/eTree/Tools/arrowTypeParts.h"
#include "compiler/eTree/memberTypeTools.h"
#include "compiler/eTree/messageTexts.h"
#include "compiler/eTree/sourceCursors.h"
#include "compiler/eTree/typeEquality.h"

namespace zrk::compiler::eTools {

namespace {
using D = eMemberDeclaration;

// The application's function name and arguments when the term applies the
// name with that symbol.
const eTerm::termApplication* applicationOf(const eTerm* term, std::u16string_view symbol) {
  auto* application = term->as<eTerm::termApplication>();
  if (!application) return nullptr;
  auto* named = application->function->as<eTerm::namedTerm>();
  return named && named->selector->symbol == intern(symbol) ? application : nullptr;
}
}  // namespace

std::optional<basicTypes::specialPredicates> tryGetSpeciallyHandledPredicates_eTerm(const eTerm* term) {
  for (;;) {
    if (auto* application = term->as<eTerm::termApplication>())
      term = application->function;
    else if (auto* reference = term->as<eTerm::termReference>())
      term = reference->info->term();
    else
      break;
  }
  auto* named = term->as<eTerm::namedTerm>();
  if (!named) return std::nullopt;
  auto* member = named->selector->info->_tryGetMemberDeclaration();
  auto* predicate = member ? member->as<D::predicate>() : nullptr;
  if (!predicate) return std::nullopt;
  return predicate->info->speciallyHandledPredicateOpt();
}

bool modeWithManySolutions(predicateMode mode) {
  return mode == predicateMode::pm_multi || mode == predicateMode::pm_nondeterm;
}

std::optional<std::pair<const eTerm*, const eTerm*>> isConsCell(const eTerm* term) {
  auto* cell = applicationOf(term, u"|");
  if (!cell || cell->arguments.size() != 2) return std::nullopt;
  return std::pair{cell->arguments.front(), cell->arguments.tail().front()};
}

bool isNilCell(const eTerm* term) {
  auto* nil = applicationOf(term, u"[]");
  return nil && nil->arguments.empty();
}

const eTerm* getDereferencedTerm(const eTerm* term) {
  while (auto* reference = term->as<eTerm::termReference>()) term = reference->info->term();
  return term;
}

List<const eTerm*> splitAndTerm(eTreeContext& ctx, const eTerm* term, List<const eTerm*> tail) {
  std::vector<const eTerm*> pending{term};
  ListBuilder conjuncts(ctx.arena());
  while (!pending.empty()) {
    const eTerm* next = getDereferencedTerm(pending.back());
    pending.pop_back();
    if (auto* conjunction = next->as<eTerm::andTerm>()) {
      pending.push_back(conjunction->second);
      pending.push_back(conjunction->first);
    } else {
      conjuncts.append(next);
    }
  }
  return concat(ctx.arena(), conjuncts.list<const eTerm*>(), tail);
}

bool isInternalPropertyPredicate(const eMemberDeclaration* member) {
  auto* predicate = member->as<D::predicate>();
  return predicate && predicate->info->implementationOfPropertyOpt();
}

bool isInternalFactsInitializer(const eMemberDeclaration* member) {
  auto* predicate = member->as<D::predicate>();
  if (!predicate) return false;
  Symbol name = predicate->info->name();
  return name == intern(u"_class_facts_initializer") || name == intern(u"_object_facts_initializer");
}

bool isAssertionFactOperation(eFactOperationKind kind) {
  return kind == eFactOperationKind::assertionA || kind == eFactOperationKind::assertionZ;
}

bool isAllAnonymousArguments(List<const eTerm*> terms) {
  for (auto* term : terms) {
    auto* location = term->as<eTerm::location>();
    if (!location || !location->value->as<eLocation::anonymous>()) return false;
  }
  return true;
}

bool noCodesForTerm(const eTerm* term) {
  if (term->as<eTerm::noTerm>()) return true;
  auto* succeed = term->as<eTerm::succeedTerm>();
  return succeed && !succeed->info->needsCodesGeneration();
}

const eScopeExpr* getScopeExpr_ePredicatesOrPropertiesFrom(const ePredicatesOrPropertiesFrom* from) {
  return eTree::visit(from, [](auto* f) { return f->interface; });
}

bool isDefaultConstructor(const eMemberDeclaration* member) {
  auto* constructor = member->as<D::constructor>();
  return constructor && constructor->info->isDefaultConstructor();
}

const eLocation* getBaseLocation_functorComponent(eTreeContext& ctx, const eLocation* location) {
  location = getBaseLocationFromFunctorComponent(location);
  if (location->as<eLocation::variableName>() || location->as<eLocation::argument>()) return location;
  ctx.internalError(getCursor_eLocation(location).where, u"Match failed: %",
                    {std::u16string(u"functorComponent(_, FunctorLocation, _, _)")});
}

const eLocation* tryGetFunctorComponentBaseLocation(const eLocation* location) {
  return location->as<eLocation::functorComponent>() ? getBaseLocationFromFunctorComponent(location) : nullptr;
}

const eLocation* getBaseLocationFromFunctorComponent(const eLocation* location) {
  while (auto* component = location->as<eLocation::functorComponent>()) location = component->base;
  return location;
}

eDomainInfo* tryGetDomainInfo_eMemberDeclaration(const eMemberDeclaration* member) {
  if (auto* domain = member->as<D::domain>()) return domain->info;
  if (auto* functor = member->as<D::functor>()) return functor->info->_tryGetDomain();
  if (auto* fact = tryGetFactInfo(member)) return fact->factFunctor()._tryGetDomain();
  auto* named = _tryGetMemberDeclaration_eTypeExpression(getMemberType(member));
  auto* domain = named ? named->as<D::domain>() : nullptr;
  return domain ? domain->info : nullptr;
}

eDomainInfo* tryGetDomainInfo_eTerm(eTreeContext& ctx, const eTerm* term) {
  auto* type = getType(ctx, term);
  if (type->as<eTypeExpression::noTypeExpression>()) {
    if (auto* application = term->as<eTerm::termApplication>()) term = application->function;
    auto* member = tryGetMemberDeclaration_eTerm(term);
    return member ? tryGetDomainInfo_eMemberDeclaration(member) : nullptr;
  }
  auto* named = _tryGetMemberDeclaration_eTypeExpression(type);
  auto* domain = named ? named->as<D::domain>() : nullptr;
  return domain ? domain->info : nullptr;
}

bool isObjectFact_eTerm(eTreeContext& ctx, const eTerm* term) {
  auto* domain = tryGetDomainInfo_eTerm(ctx, term);
  return domain && domain->isObjectFactDB();
}

bool isNotObjectFact(const eMemberDeclaration* member) {
  return !(tryGetFactInfo(member) && is_ObjectMember(member));
}

std::pair<eTermInfo*, const eLocation*> isFreeInlinedPointerNotAnonymousVariable(eTreeContext& ctx,
                                                                                 const eTerm* term) {
  auto* location = term->as<eTerm::location>();
  auto* variable = location ? location->value->as<eLocation::variableName>() : nullptr;
  if (!variable || !variable->info->_getBindingStateBefore()->as<eBindingState::freeBS>()) return {nullptr, nullptr};
  const eTypeExpression* context = tryGetContextTypeIffExists(ctx, term);
  if (!context || !eTypeTools::isInlinedPointerType(context)) return {nullptr, nullptr};
  return {location->info, location->value};
}

eFunctorInfo& getClosureFunctor(eTreeContext& ctx, const eAnonymousPredicateTermInfo& info) {
  const eMemberDeclaration* declaration = info.predicateDeclaration();
  List<const eTypeExpression*> arguments = getArguments_arrowType(ctx, getMemberNormalizedType(declaration));
  if (arguments.empty())
    ctx.internalError(info.getCursor().where, u"Match failed: %", {std::u16string(u"[ClosureType|_]")});
  const eTypeExpression* closureType = arguments.front();
  eDomainInfo* domain = eTypeTools::_getTypeBaseDomainInfo(ctx, closureType);
  if (eFunctorInfo* functor = domain->_tryGetStructureFunctorInfo()) return *functor;
  ctx.internalError(domain->getCursor().where, u"Illegal not-functorless type '%s' for domain '%s'",
                    {typeExpression2Message(domain->_getMayBeNormalizedType()), domain2Message(*domain)});
}

int32_t getFunctorArgumentActualOffset(eTreeContext& ctx, const eFunctor* functor, uint32_t n) {
  const eFunctorInfo& info = *getFunctorInfo_eFunctor(ctx, functor);
  if (!functor->info->isAccessToFactSubTermWithoutFunctor()) return functorLayout::_gen_GetActualArgumentOffset(info, n);
  int64_t offset = int64_t(functorLayout::_gen_GetArgumentOffset(info, n)) - int64_t(ctx.state().target().functorSizeInBytes());
  if (offset < INT32_MIN) runTimeErrors::raiseIntegralOverflow();
  return int32_t(offset);
}

eClauseInfo* tryLookupPredicateFirstClauseInfo(Symbol name, int32_t arity, eEllipsis ellipsis,
                                               const eClassImplementation& implementation) {
  const eClassImplementation::clauseFamily* family = implementation.lookUp_ClauseFamily(
      {name, arity, ellipsis, basicTypes::predicateOrFunction::predicateKind});
  if (!family || family->empty()) return nullptr;
  return family->front()->info;
}

}  // namespace zrk::compiler::eTools
