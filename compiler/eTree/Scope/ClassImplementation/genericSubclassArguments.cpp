// The type libraries an implementation hands to the code of the generic
// classes it inherits: per type argument of an inherits entry, a static
// type library, the one the implementation received for its own type
// parameter, or the result of a creator function generated here.
#include <algorithm>

#include "compiler/compiler/compilerState.h"
#include "compiler/eTree/ClauseInfo/eClauseInfo.h"
#include "compiler/eTree/DeclInfo/eDomainInfo.h"
#include "compiler/eTree/DeclInfo/ePredicateInfo.h"
#include "compiler/eTree/Scope/ClassImplementation/eClassImplementation.h"
#include "compiler/eTree/TypeInfo/eArrowTypeInfo.h"
#include "compiler/eTree/TypeInfo/eTypeNameInfo.h"
#include "compiler/eTree/TypeTools/genericClassParameters.h"
#include "compiler/eTree/eTypeExpressionList.h"
#include "compiler/eTree/typeEquality.h"
#include "foundation/format.h"

namespace zrk::compiler {

namespace {

constexpr uint32_t noParameterIndex = 2147483647;

// A named synonym of arity 0: its definition and its domain.
std::optional<std::pair<const eTypeExpression*, eDomainInfo*>> tryGetArrowTypeSynonymInfo(const eTypeExpression* type) {
  const eTypeName* name = eTypeTools::_tryGetTypeName_eTypeExpression(type);
  if (!name) return std::nullopt;
  eTypeNameInfo* info = name->info;
  if (!info->isDeclared()) return std::nullopt;
  eDomainInfo* domain = info->domainInfo();
  const eTypeExpression* synonym = domain->arity() == 0 ? domain->_tryGetSynonymType() : nullptr;
  if (!synonym) return std::nullopt;
  return std::pair{synonym, domain};
}

// A predicate type declared through a named predicate domain: that domain's
// (normalized) type when it is a type name or application.
const eTypeExpression* tryGetActualArrowTypeFromSynonym(const eTypeExpression* synonym, const eDomainInfo& domain) {
  auto* arrow = synonym->as<eTypeExpression::arrowType>();
  if (!arrow || !arrow->info->originalPredicateDomainOpt()) return nullptr;
  const eTypeExpression* named = domain._getMayBeNormalizedType();
  if (named->as<eTypeExpression::typeName>() || named->as<eTypeExpression::typeApplication>()) return named;
  return nullptr;
}

const eTypeExpression* getActualTypeATL_static(const eTypeExpression* type) {
  if (auto synonym = tryGetArrowTypeSynonymInfo(type))
    if (const eTypeExpression* actual = tryGetActualArrowTypeFromSynonym(synonym->first, *synonym->second))
      return actual;
  return type;
}

const eTypeExpression* getActualTypeATL_general(eTreeContext& ctx, const eTypeExpression* type) {
  if (auto synonym = tryGetArrowTypeSynonymInfo(type);
      synonym && eTypeTools::typeDependsFromGenericClassParameter(ctx, synonym->first)) {
    const eTypeExpression* actual = tryGetActualArrowTypeFromSynonym(synonym->first, *synonym->second);
    return actual ? actual : synonym->first;
  }
  return type;
}

// A declared type parameter (a flagged named type variable); null otherwise.
const eTypeVariable::name* ownParameter(const eTypeExpression* type) {
  auto* variable = type->as<eTypeExpression::typeVariable>();
  if (!variable) return nullptr;
  auto* named = variable->variable->as<eTypeVariable::name>();
  return named && named->prefixed ? named : nullptr;
}

}  // namespace

void eClassImplementation::addGenericSubclassArgumentsAll() {
  for (const eScopeExpr* inherited : inheritedClass_db_) {
    if (inherited->arguments.empty()) continue;
    eScopeSupport* scope = inherited->info->tryGetScope();
    auto* declaration = scope ? static_cast<eClassDeclaration*>(scope->isClassDeclaration()) : nullptr;
    if (!declaration || declaration->errorFlag() || declaration->arity() == 0) continue;
    std::vector<const eTypeExpression*> reversed(inherited->arguments.begin(), inherited->arguments.end());
    std::reverse(reversed.begin(), reversed.end());
    std::vector<genericSubclassArgument> arguments;
    for (uint32_t number = 0; number < reversed.size(); ++number)
      arguments.push_back(
          {number, reversed[number], mk_GenericSubclassATL(number, reversed[number], *declaration, arguments)});
    genericSubclass_nd_.emplace_back(declaration, std::move(arguments));
  }
}

eClassImplementation::argumentTypeLibrary eClassImplementation::mk_GenericSubclassATL(
    uint32_t number, const eTypeExpression* type, eClassDeclaration& inherited,
    const std::vector<genericSubclassArgument>& earlier) {
  const eTypeExpression* general = getActualTypeATL_general(ctx(), type);
  for (const genericSubclassArgument& argument : earlier)
    if (eTypeTools::isEqual_eTypeExpression(general, argument.type)) return argument.library;
  if (const eTypeVariable::name* parameter = ownParameter(type))
    return {argumentTypeLibrary::kind::atl_Self, nullptr, parameter, getClassParameterIndex(*parameter)};
  if (!eTypeTools::typeDependsFromGenericClassParameter(ctx(), type) && !ctx().state().isReadOnlyTerm())
    return {argumentTypeLibrary::kind::atl_Static, nullptr, nullptr, 0, getActualTypeATL_static(type)};
  Symbol name = intern(format(u"_mk_tl_%d_%s$imp$", number, inherited.message()));
  return {argumentTypeLibrary::kind::atl_Function, mk_GenericSubclassTypelibArgCreator(general, name)};
}

uint32_t eClassImplementation::getClassParameterIndex(const eTypeVariable::name& parameter) const {
  uint32_t index = 0;
  for (const eTypeVariable* own : parameterList()) {
    if (auto* named = own->as<eTypeVariable::name>();
        named && named->symbol == parameter.symbol && named->prefixed == parameter.prefixed)
      return index;
    ++index;
  }
  return noParameterIndex;
}

ePredicateInfo* eClassImplementation::mk_GenericSubclassTypelibArgCreator(const eTypeExpression* type, Symbol name) {
  const syntax::cursor& at = getCursor();
  const eTypeExpression* typeLibrary = eTree::make<eTypeExpression::typeLibType>(ctx(), type);
  auto* arrowInfo = eArrowTypeInfo::_new(ctx(), at, predicateMode::pm_procedure, CallingConvention::cc_stdcall, 0);
  const eTypeExpression* function = eTree::make<eTypeExpression::arrowType>(
      ctx(), arrowInfo, eTypeExpressionList::_fixed(ctx(), {}), eTree::make<eEllipsisType::noEllipsis>(ctx()),
      typeLibrary, eTree::make<eFlowPattern::flowPattern>(ctx(), List<const eFlow*>{}));
  ePredicateInfo* creator =
      ePredicateInfo::_new(ctx(), at, 0, name, name.text(), *this, function, eMemberKind::objectMember);
  creator->isStackCheckOnCallRequired(false);
  creator->isInternal(true);
  creator->setUsed(eMemberInfo::isUsedState::usedState);
  const eMemberDeclaration* declaration = eTree::make<eMemberDeclaration::predicate>(ctx(), creator);
  namesTable::addMember(declaration);
  eClauseInfo* clauseInfo = eClauseInfo::_new(ctx(), at);
  clauseInfo->setMemberDeclaration(declaration);
  const eClause* clause = eTree::make<eClause>(
      ctx(), clauseInfo, eTree::make<eClauseName>(ctx(), eBaseInfo::_new(ctx(), at), name, name.text()),
      List<const eTerm*>{}, eTree::make<eTerm::typeExpressionTerm>(ctx(), eBaseInfo::_new(ctx(), at), typeLibrary),
      eTree::noTerm());
  addClauseFamily({clause});
  creator->localMemberFirstClauseOpt(clauseInfo);
  return creator;
}

const std::vector<eClassImplementation::genericSubclassArgument>& eClassImplementation::getGenericSubclassArguments(
    const eClassDeclaration& inherited) const {
  for (const auto& [declaration, arguments] : genericSubclass_nd_)
    if (declaration == &inherited) return arguments;
  ctx().internalError(getCursor().where, u"%s: Cannot find arguments info for inherited generic class '%s' in class '%s'",
                      {u"eClassImplementation::getGenericSubclassArguments",
                       const_cast<eClassDeclaration&>(inherited).message(),
                       const_cast<eClassImplementation*>(this)->message()});
}

}  // namespace zrk::compiler
