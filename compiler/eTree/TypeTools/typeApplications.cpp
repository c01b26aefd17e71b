#include "compiler/eTree/TypeTools/typeApplications.h"

#include "compiler/eTree/TypeTools/typeToolsSupport.h"
#include "compiler/eTree/eCompilationUnitPlaceholder.h"
#include "compiler/eTree/eTreeDump.h"
#include "compiler/eTree/eTypeExpressionList.h"
#include "compiler/eTree/effectiveTypes.h"
#include "compiler/eTree/typeEquality.h"

namespace zrk::compiler::eTypeTools {

using namespace support;
using eTree::make;

const eTypeExpression* _expandTypeApplications_typeApplication(eTreeContext& ctx, const eTypeName* name,
                                                               List<const eTypeExpression*> arguments) {
  if (eDomainInfo* domain = domainOf(name->info->_tryGetDeclaration()))
    if (auto* object = domain->type()->as<T::objectType>())
      return make<T::objectType>(ctx, object->scope, arguments);
  return make<T::typeApplication>(ctx, name, arguments);
}

List<const eTypeExpression*> _expandTypeApplications_list(eTreeContext& ctx, List<const eTypeExpression*> types) {
  ListBuilder expanded(ctx.arena());
  for (const eTypeExpression* type : types) expanded.append(_expandTypeApplications(ctx, type));
  return expanded.list<const eTypeExpression*>();
}

eTypeExpressionList* _expandTypeApplicationsList(eTreeContext& ctx, const eTypeExpressionList& list) {
  return eTypeExpressionList::_fixed(ctx, _expandTypeApplications_list(ctx, list.list()));
}

const eTypeExpression* _expandTypeApplications(eTreeContext& ctx, const eTypeExpression* type) {
  switch (type->kind) {
    case T::Kind::formallyNamedType:
      return _expandTypeApplications(ctx, type->as<T::formallyNamedType>()->type);
    case T::Kind::typeName:
      return make<T::typeName>(ctx, type->as<T::typeName>()->name);
    case T::Kind::typeVariable:
      return make<T::typeVariable>(ctx, type->as<T::typeVariable>()->variable);
    case T::Kind::typeMetaVariable: {
      auto* meta = type->as<T::typeMetaVariable>();
      return make<T::typeMetaVariable>(ctx, meta->info, meta->name, meta->serial);
    }
    case T::Kind::typeApplication: {
      auto* application = type->as<T::typeApplication>();
      return _expandTypeApplications_typeApplication(ctx, application->name,
                                                     _expandTypeApplications_list(ctx, application->arguments));
    }
    case T::Kind::arrowType: {
      auto* arrow = type->as<T::arrowType>();
      return make<T::arrowType>(ctx, arrow->info, _expandTypeApplicationsList(ctx, *arrow->arguments), arrow->ellipsis,
                                _expandTypeApplications(ctx, arrow->result), arrow->flows);
    }
    case T::Kind::integralType: {
      auto* integral = type->as<T::integralType>();
      return make<T::integralType>(ctx, integral->info, integral->base, integral->range, integral->size);
    }
    case T::Kind::floatType: {
      auto* floating = type->as<T::floatType>();
      return make<T::floatType>(ctx, floating->info, floating->base, floating->range, floating->digits);
    }
    case T::Kind::compoundType: {
      auto* compound = type->as<T::compoundType>();
      return make<T::compoundType>(ctx, compound->functors, compound->alignment);
    }
    case T::Kind::builtInType:
      return make<T::builtInType>(ctx, type->as<T::builtInType>()->attributes);
    case T::Kind::boxType:
      return make<T::boxType>(ctx, _expandTypeApplications(ctx, type->as<T::boxType>()->type));
    case T::Kind::typeLibType:
      return make<T::typeLibType>(ctx, _expandTypeApplications(ctx, type->as<T::typeLibType>()->type));
    case T::Kind::objectType: {
      auto* object = type->as<T::objectType>();
      return make<T::objectType>(ctx, object->scope, _expandTypeApplications_list(ctx, object->arguments));
    }
    case T::Kind::noTypeExpression:
      break;
  }
  return type;
}

bool isParameterizedScopeApplication(eTreeContext& ctx, const eTypeExpression* type) {
  for (;;) {
    if (auto* named = type->as<T::formallyNamedType>())
      type = named->type;
    else if (auto* box = type->as<T::boxType>())
      type = box->type;
    else if (type->kind == T::Kind::typeMetaVariable) {
      type = boundType(type);
      if (!type) return false;
    } else
      break;
  }
  if (type->kind != T::Kind::objectType) type = eTools::unfoldSynonymType(ctx, type);
  auto* object = type->as<T::objectType>();
  return object && !object->arguments.empty();
}

bool isPolymorphicType_inConversion(eTreeContext& ctx, const eTypeExpression* type) {
  return _tryGetTypeVariable(type) || isParameterizedScopeApplication(ctx, type);
}

bool isConversionWithPolymorphicType(eTreeContext& ctx, const eTypeExpression* a, const eTypeExpression* b) {
  return isPolymorphicType_inConversion(ctx, a) || isPolymorphicType_inConversion(ctx, b);
}

bool isSupportConflict_argList(List<const eTypeExpression*> a, List<const eTypeExpression*> b) {
  auto y = b.begin();
  for (const eTypeExpression* x : a) {
    if (y == b.end()) return false;
    if (!isEqual_eTypeExpression(x, *y++)) return true;
  }
  return false;
}

bool isSupportConflict(const eTypeExpression* a, const eTypeExpression* b) {
  auto* x = a->as<T::objectType>();
  auto* y = b->as<T::objectType>();
  return x && y && x->scope == y->scope && isSupportConflict_argList(x->arguments, y->arguments);
}

void argumentsNotImplemented(eTreeContext& ctx, const eScope& scope, List<const eTypeExpression*> arguments) {
  if (arguments.empty()) return;
  std::u16string text = u"[";
  for (const eTypeExpression* argument : arguments) text += (text.size() > 1 ? u"," : u"") + eTree::text(argument);
  ctx.internalError(scope.cursor, u"Type Arguments not expected/handled: %", {text + u"]"});
}

bool isSubtype(const eTypeExpression* sub, const eTypeExpression* super) { return isEqual_eTypeExpression(sub, super); }

}  // namespace zrk::compiler::eTypeTools
