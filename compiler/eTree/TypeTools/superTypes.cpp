#include "compiler/eTree/TypeTools/superTypes.h"

#include "compiler/eTree/Builtin/embeddedScopesBuilder.h"
#include "compiler/eTree/TypeTools/inlineTypes.h"
#include "compiler/eTree/TypeTools/typeClassification.h"
#include "compiler/eTree/TypeTools/typeKinds.h"
#include "compiler/eTree/TypeTools/typeToolsSupport.h"
#include "compiler/eTree/sourceCursors.h"
#include "compiler/eTree/typeConstruction.h"

namespace zrk::compiler::eTypeTools {

using namespace support;

const eTypeExpression* _tryGetUniqueImmediateSuperType1(eTreeContext& ctx, const eTypeExpression* super) {
  if (super->kind == T::Kind::typeName) return super;
  std::optional<const eTypeName*> base;
  if (auto* integral = super->as<T::integralType>()) base = integral->base;
  if (auto* floating = super->as<T::floatType>()) base = floating->base;
  return base ? eTree::make<T::typeName>(ctx, *base) : nullptr;
}

const eTypeExpression* _tryGetUniqueImmediateSuperType(eTreeContext& ctx, const eTypeExpression* type) {
  for (;;) {
    if (auto* name = type->as<T::typeName>()) {
      eDomainInfo* domain = domainOf(name->name);
      const eTypeExpression* super = domain ? domain->_tryGetSuperType() : nullptr;
      return super ? _tryGetUniqueImmediateSuperType1(ctx, super) : nullptr;
    }
    if (auto* box = type->as<T::boxType>()) {
      type = box->type;
      continue;
    }
    auto* application = type->as<T::typeApplication>();
    if (!application || application->arguments.size() != 1 || !_tryGetInlinedTypeSize_eTypeName(application->name))
      return nullptr;
    type = application->arguments.front();
  }
}

void _getImmediateSuperType_nd(eTreeContext& ctx, const eTypeExpression* type,
                               const std::function<void(const eTypeExpression*)>& produce) {
  if (auto* unique = _tryGetUniqueImmediateSuperType(ctx, type)) produce(unique);
  if (auto* name = type->as<T::typeName>()) {
    eDomainInfo* domain = domainOf(name->name);
    if (domain && domain->type()->kind == T::Kind::objectType) _getImmediateSuperType_nd(ctx, domain->type(), produce);
  } else if (auto* box = type->as<T::boxType>()) {
    _getImmediateSuperType_nd(ctx, box->type, produce);
  }
  const syntax::cursor at = eTools::getCursor_eTypeExpression(type);
  auto basic = [&](const eMemberDeclaration* declaration) { produce(eTools::mk_typeName(ctx, at, declaration)); };
  subtype_table(ctx, _getTypeKind(ctx, type), [&](typeKind super) { basic(_tryGetBasicType(ctx, super)); });
  const embeddedScopesBuilder& builtIn = embeddedScopesBuilder::of(ctx);
  if (is_IntegerUnsignedLiteral(ctx, type)) basic(builtIn.integerDeclaration());
  if (is_IntegerUnsigned64Literal(ctx, type)) basic(builtIn.integer64Declaration());
  if (is_SymbolStringLiteral(ctx, type)) {
    basic(builtIn.stringDeclaration());
    basic(builtIn.symbolDeclaration());
  }
}

}  // namespace zrk::compiler::eTypeTools
