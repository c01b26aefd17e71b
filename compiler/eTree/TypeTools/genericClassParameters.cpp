#include "compiler/eTree/TypeTools/genericClassParameters.h"

#include <vector>

#include "compiler/eTree/TypeInfo/eArrowTypeInfo.h"
#include "compiler/eTree/TypeTools/typeToolsSupport.h"
#include "compiler/eTree/eTypeExpressionList.h"
#include "compiler/eTree/flowAndNameEquality.h"
#include "compiler/eTree/memberTypeTools.h"

namespace zrk::compiler::eTypeTools {

using namespace support;

namespace {

// The walk over a type; found variables are appended, duplicates kept.
// Synonym definitions are walked at most 64 deep (domains may name each
// other in a circle until semantic analysis reports it).
struct parameterWalk {
  std::vector<const eTypeVariable*> found;

  void type(const eTypeExpression* t, bool qualifications, int depth) {
    switch (t->kind) {
      case T::Kind::formallyNamedType:
        return type(t->as<T::formallyNamedType>()->type, qualifications, depth);
      case T::Kind::typeName:
        return name(t->as<T::typeName>()->name, qualifications, depth);
      case T::Kind::typeVariable:
        return variable(t->as<T::typeVariable>()->variable);
      case T::Kind::typeMetaVariable:
        if (auto* bound = boundType(t)) type(bound, qualifications, depth);
        return;
      case T::Kind::typeApplication: {
        auto* application = t->as<T::typeApplication>();
        name(application->name, qualifications, depth);
        return list(application->arguments, qualifications, depth);
      }
      case T::Kind::arrowType: {
        auto* arrow = t->as<T::arrowType>();
        type(arrow->result, qualifications, depth);
        if (auto arguments = arrow->arguments->_tryGetList()) list(*arguments, qualifications, depth);
        return;
      }
      case T::Kind::compoundType:
        for (const eMemberDeclaration* functor : t->as<T::compoundType>()->functors)
          type(eTools::getMemberNormalizedType(functor), qualifications, depth);
        return;
      case T::Kind::boxType:
        return type(t->as<T::boxType>()->type, qualifications, depth);
      case T::Kind::typeLibType:
        return type(t->as<T::typeLibType>()->type, qualifications, depth);
      case T::Kind::objectType:
        return list(t->as<T::objectType>()->arguments, qualifications, depth);
      default:
        return;
    }
  }

  void list(List<const eTypeExpression*> types, bool qualifications, int depth) {
    for (const eTypeExpression* t : types) type(t, qualifications, depth);
  }

  void variable(const eTypeVariable* v) {
    auto* named = v->as<eTypeVariable::name>();
    if (named && named->prefixed) found.push_back(v);
  }

  void name(const eTypeName* n, bool qualifications, int depth) {
    eDomainInfo* domain = domainOf(n);
    if (!domain) return;
    if (domain->arity() > 0) {
      for (const eTypeVariable* parameter : n->info->parameters()) variable(parameter);
      if (qualifications)
        if (auto* scope = n->scope->as<eScopeExprOpt::scope>())
          list(scope->value->arguments, true, depth);
      return;
    }
    const eTypeExpression* synonym = domain->_tryGetSynonymType();
    if (!synonym || depth >= maximalNameDepth) return;
    if (domain->_getInfoOfBaseDomain()->arity() > 0) return type(synonym, false, depth + 1);
    auto* arrow = synonym->as<T::arrowType>();
    const eTypeExpression* own = domain->_getMayBeNormalizedType();
    if (arrow && arrow->info->originalPredicateDomainOpt() && own->kind == T::Kind::typeApplication)
      type(own, false, depth + 1);
  }
};

}  // namespace

List<const eTypeVariable*> _extractGenericClassParameterFromType(eTreeContext& ctx, const eTypeExpression* type) {
  parameterWalk walk;
  walk.type(type, true, 0);
  ListBuilder unique(ctx.arena());
  std::vector<const eTypeVariable*> kept;
  for (const eTypeVariable* variable : walk.found) {
    bool seen = false;
    for (const eTypeVariable* earlier : kept) seen = seen || eTools::isEqual_eTypeVariable(earlier, variable);
    if (seen) continue;
    kept.push_back(variable);
    unique.append(variable);
  }
  return unique.list<const eTypeVariable*>();
}

bool typeDependsFromGenericClassParameter(eTreeContext& ctx, const eTypeExpression* type) {
  return !_extractGenericClassParameterFromType(ctx, type).empty();
}

}  // namespace zrk::compiler::eTypeTools
