// Inline domains: "$inline_<n>", generic in one element type "A", of one
// functor of the same name from A to the domain applied to A. Size 1 is a
// member of the built-in class; any other size is made on demand in the
// scope that asks, once per scope.
#include <string>

#include "compiler/eTree/Builtin/embeddedScopesBuilder.h"
#include "compiler/eTree/DeclInfo/eDomainInfo.h"
#include "compiler/eTree/DeclInfo/eFunctorInfo.h"
#include "compiler/eTree/TypeInfo/eTypeNameInfo.h"
#include "compiler/eTree/Scope/eScopeSupport/eScopeSupport.h"
#include "foundation/format.h"

namespace zrk::compiler {

namespace {

using eTree::make;
using T = eTypeExpression;

// The one domain of the scope's own members named so with one type
// parameter (a scope object's domains of the name; a bare record's
// members); null when there is none or more than one.
const eMemberDeclaration* tryLookupInlineDomain_inScope(const eScope& scope, Symbol name) {
  const eScopeSupport* object = eScopeSupport::scopeObject(&scope);
  const std::vector<const eMemberDeclaration*> members = object ? object->getDomain_nd(name) : scope.addedMembers;
  const eMemberDeclaration* found = nullptr;
  for (const eMemberDeclaration* member : members) {
    const auto* domain = member->as<eMemberDeclaration::domain>();
    if (!domain || domain->info->name() != name || domain->parameters.size() != 1) continue;
    if (found) return nullptr;
    found = member;
  }
  return found;
}

}  // namespace

const eMemberDeclaration* embeddedScopesBuilder::_findOrCreate_inlineDomain(eScope& scope,
                                                                             std::optional<uint32_t> size) {
  uint32_t n = size.value_or(1);
  if (n == 1) return declaration(slot::inline1);
  std::u16string name = zrk::format(u"%s_%u", u"$inline", n);
  if (const eMemberDeclaration* found = tryLookupInlineDomain_inScope(scope, intern(name))) return found;
  return createInlineDomain(scope, n);
}

const eMemberDeclaration* embeddedScopesBuilder::_findOrCreate_inlineDomain(eTreeContext&,
                                                                             std::optional<uint32_t> size) {
  return _findOrCreate_inlineDomain(*current_.builtInClass, size);
}

const eMemberDeclaration* embeddedScopesBuilder::createInlineDomain(eScope& scope, uint32_t size) {
  std::u16string_view name = ctx_.keepText(zrk::format(u"%s_%u", u"$inline", size));
  Symbol symbol = intern(name);
  const eTypeVariable* variable = mk_localTypeVariable(u"A");
  const eTypeExpression* element = make<T::typeVariable>(ctx_, variable);
  auto* nameInfo = eTypeNameInfo::_new(ctx_, theCursor_);
  auto* ownName = make<eTypeName>(ctx_, nameInfo, make<eScopeExprOpt::noScope>(ctx_), symbol, name);
  const eTypeExpression* self = make<T::typeApplication>(ctx_, ownName, eTree::makeList(ctx_, {element}));
  const eMemberDeclaration* functor = mk_functor(scope, name, eTree::makeList(ctx_, {element}), self);
  eFunctorInfo* functorInfo = functor->as<eMemberDeclaration::functor>()->info;
  functorInfo->browse_isOverloadedOrInternalName(true);
  auto* compound = make<T::compoundType>(ctx_, eTree::makeList(ctx_, {functor}), eTree::noTerm());
  auto* info = eDomainInfo::_new_inline(ctx_, theCursor_, symbol, name, scope, compound, size);
  info->setUniqueType(compound);
  functorInfo->setDomain(*info);
  const eMemberDeclaration* declaration = make<eMemberDeclaration::domain>(ctx_, info, eTree::makeList(ctx_, {variable}));
  nameInfo->setDeclaration(declaration);
  file(scope, declaration);
  return declaration;
}

}  // namespace zrk::compiler
