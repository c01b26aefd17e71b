#include "compiler/Semantics/TypeLinking/subAndSynonymChecker.h"

#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/Builtin/embeddedScopesBuilder.h"
#include "compiler/eTree/DeclInfo/eDomainInfo.h"
#include "compiler/eTree/TypeInfo/eTypeNameInfo.h"
#include "compiler/eTree/TypeTools/typeClassification.h"
#include "compiler/eTree/eTreeDump.h"
#include "compiler/eTree/eTypeExpressionList.h"
#include "compiler/eTree/sourceCursors.h"
#include "compiler/eTree/treeAccessors.h"

namespace zrk::compiler::semantics::subAndSynonymChecker {

namespace {

bool isUniqueType(const eDomainInfo& domain, const eTypeExpression* type) {
  return type->as<eTypeExpression::compoundType>() || embeddedScopesBuilder::isBasicBuiltin(domain);
}

// Whether the unfolded type makes a parameterless domain a sub-domain.
bool shouldBeSetAsSuperType(const eTypeExpression* type) {
  if (type->as<eTypeExpression::integralType>() || type->as<eTypeExpression::floatType>() ||
      type->as<eTypeExpression::builtInType>())
    return true;
  if (const auto* box = type->as<eTypeExpression::boxType>()) return shouldBeSetAsSuperType(box->type);
  const auto* named = type->as<eTypeExpression::typeName>();
  if (!named) return false;
  const eMemberDeclaration* declaration = named->name->info->_tryGetDeclaration();
  if (!declaration) return false;
  const eDomainInfo* domain = declaration->as<eMemberDeclaration::domain>()->info;
  if (domain->errorFlag()) return false;
  if (domain->_tryGetSuperType()) return true;
  return shouldBeSetAsSuperType(domain->type());
}

// The unfolded synonym the name (applied to the arguments) stands for;
// null when it names no synonym domain.
const eTypeExpression* _tryGetSynonymAndParameters(scopeLinker& linker, const eTypeName* name,
                                                   List<const eTypeExpression*> arguments) {
  const eMemberDeclaration* declaration = name->info->_tryGetDeclaration();
  const auto* domain = declaration ? declaration->as<eMemberDeclaration::domain>() : nullptr;
  if (!domain) return nullptr;
  resolve_domain(linker, *domain->info);
  return name->info->_tryUnfoldSynonymTypeName(arguments);
}

void unfoldSynonymTypeList(scopeLinker& linker, const eTypeExpressionList& list) {
  if (const auto types = list._tryGetList())
    for (const eTypeExpression* type : *types) _unfoldSynonymType(linker, type);
}

void resolve_domainType(scopeLinker& linker, eDomainInfo& domain, const eTypeExpression* type) {
  if (isUniqueType(domain, type)) {
    domain.setUniqueType(type);
    return;
  }
  const eTypeExpression* unfolded = _unfoldSynonymType(linker, type);
  if (domain.errorFlag()) return;
  domain.setSynonymType(unfolded);
  if (domain.arity() == 0 && shouldBeSetAsSuperType(unfolded)) domain.setSuperType(unfolded);
  const eDomainInfo* base = eTypeTools::_tryGetTypeBaseDomainInfo(type);
  attribute* programPoint = base ? base->_hasImplicitProgramPointArgument() : nullptr;
  if (programPoint && !domain._hasImplicitProgramPointArgument())
    domain.attributeList(zrk::concat(linker.treeContext().arena(),
                                     eTree::makeList(linker.treeContext(), {programPoint}), domain.attributeList()));
}

}  // namespace

void resolveSubAndSynonyms(scopeLinker& linker, const eMemberDeclaration* member) {
  if (const auto* domain = member->as<eMemberDeclaration::domain>()) resolve_domain(linker, *domain->info);
}

void resolve_domain(scopeLinker& linker, eDomainInfo& domain) {
  if (domain.isUnfolded_dt()) return;
  if (domain.setUnfolding_dt()) {
    resolve_domainType(linker, domain, domain.type());
    return;
  }
  domain.errorAndContinue(domain.getCursor(),
                          message(MessageKind::recursiveDeclaration, {std::u16string(domain.originalName())}));
}

const eTypeExpression* _unfoldSynonymType(scopeLinker& linker, const eTypeExpression* type) {
  using T = eTypeExpression;
  eTreeContext& ctx = linker.treeContext();
  return eTree::visit(type, [&](const auto* alternative) -> const eTypeExpression* {
    using A = std::remove_cvref_t<decltype(*alternative)>;
    if constexpr (std::is_same_v<A, T::formallyNamedType>) {
      return eTree::make<T::formallyNamedType>(ctx, _unfoldSynonymType(linker, alternative->type), alternative->name);
    } else if constexpr (std::is_same_v<A, T::typeName>) {
      const eTypeExpression* synonym = _tryGetSynonymAndParameters(linker, alternative->name, {});
      return synonym ? synonym : type;
    } else if constexpr (std::is_same_v<A, T::typeApplication>) {
      const eTypeExpression* synonym = _tryGetSynonymAndParameters(linker, alternative->name, alternative->arguments);
      return synonym ? synonym : type;
    } else if constexpr (std::is_same_v<A, T::arrowType>) {
      unfoldSynonymTypeList(linker, *alternative->arguments);
      return eTree::make<T::arrowType>(ctx, alternative->info, alternative->arguments, alternative->ellipsis,
                                       _unfoldSynonymType(linker, alternative->result), alternative->flows);
    } else if constexpr (std::is_same_v<A, T::boxType>) {
      return eTree::make<T::boxType>(ctx, _unfoldSynonymType(linker, alternative->type));
    } else if constexpr (std::is_same_v<A, T::compoundType> || std::is_same_v<A, T::builtInType>) {
      linker.treeContext().internalError(eTools::getCursor_eTypeExpression(type).where,
                                         u"Cannot unfold %s, It must be handled at declaration level",
                                         {eTree::text(type)});
    } else {
      return type;
    }
  });
}

}  // namespace zrk::compiler::semantics::subAndSynonymChecker
