// Type expressions and type names.
#include "compiler/compiler/compilation.h"
#include "compiler/eTree/TypeInfo/eTypeNameInfo.h"
#include "compiler/eTree/TypeInfo/numericTypeInfo.h"
#include "compiler/eTree/TypeInfo/typeVariableInfo.h"
#include "compiler/eTree/Texts/callingConventions.h"
#include "compiler/eTree/effectiveTypes.h"
#include "compiler/parser/yTools.h"
#include "compiler/y2eTranslator/Types/typesSupport.h"

namespace zrk::compiler::y2eTranslator {

using namespace eTree;
namespace Y = yTree;

namespace {

// The range of a numeric type written without one; shared by all of them.
const eRange noneRange{noTerm(), noTerm()};

[[noreturn]] void fatalSyntaxError(translation& t, const syntax::cursor* at) {
  t.c.messages.systemErrorWithCursor(basicTypes::_getShortCursor(at), message(MessageKind::syntaxError));
}

const eRange* translateRange(translation& t, const Y::yRange* range) {
  auto* written = range->as<Y::yRange::range>();
  if (!written) return &noneRange;
  const eTerm* low = translateTerm(t, written->low);
  const eTerm* high = translateTerm(t, written->high);
  return make<eRange>(t.ctx, low, high);
}

std::optional<const eTypeName*> translateTypeNameOpt(translation& t, const Y::yTypeName* name) {
  if (!name) return std::nullopt;
  return translateTypeName(t, name);
}

// The parts of an integral or real type in source order: base, range, size.
template <class Alternative, class Info>
const eTypeExpression* translateNumericType(translation& t, const syntax::cursor* at, const Y::yTypeName* base,
                                            const Y::yNumericProperty* property) {
  Info* info = Info::_new(t.ctx, *at);
  std::optional<const eTypeName*> baseName = translateTypeNameOpt(t, base);
  const eRange* range = translateRange(t, property->range);
  const eTerm* size = translateTerm(t, property->size);
  return make<Alternative>(t.ctx, info, baseName, range, size);
}

const eTypeExpression* translateTypeApplication(translation& t, const Y::yTypeExpression::typeApplication* application) {
  const eTypeName* name = translateTypeNameExpr(t, application->base);
  ListBuilder arguments(t.ctx.arena());
  for (const Y::yFormalArgument* argument : application->arguments)
    arguments.append(translateFormalArgument(t, argument));
  return make<eTypeExpression::typeApplication>(t.ctx, name, arguments.list<const eTypeExpression*>());
}

}  // namespace

const eTypeExpression* translateTypeExpression(translation& t, const Y::yTypeExpression* type) {
  using T = Y::yTypeExpression;
  switch (type->kind) {
    case T::Kind::noneTypeExpression:
      return noTypeExpression();
    case T::Kind::typeName:
      return make<eTypeExpression::typeName>(t.ctx, translateTypeName(t, type->as<T::typeName>()->name));
    case T::Kind::typeVariableExpression: {
      auto* variable = type->as<T::typeVariableExpression>();
      return make<eTypeExpression::typeVariable>(t.ctx,
                                                 translateTypeVariableName(t, variable->name, variable->global));
    }
    case T::Kind::typeApplication:
      return translateTypeApplication(t, type->as<T::typeApplication>());
    case T::Kind::arrowType:
      return translateArrowType(t, type->as<T::arrowType>());
    case T::Kind::integralType: {
      auto* integral = type->as<T::integralType>();
      return translateNumericType<eTypeExpression::integralType, eIntegralTypeInfo>(t, integral->cursor,
                                                                                    integral->base,
                                                                                    integral->property);
    }
    case T::Kind::floatType: {
      auto* real = type->as<T::floatType>();
      return translateNumericType<eTypeExpression::floatType, eFloatTypeInfo>(t, real->cursor, real->base,
                                                                             real->property);
    }
  }
  __builtin_unreachable();
}

List<const eTypeExpression*> translateTypeExpression_list(translation& t, List<const Y::yTypeExpression*> types) {
  ListBuilder out(t.ctx.arena());
  for (const Y::yTypeExpression* type : types) out.append(translateTypeExpression(t, type));
  return out.list<const eTypeExpression*>();
}

const eTypeExpression* translateTypeExpression_placeHolder(translation& t, const Y::yTypeExpression* type) {
  if (type->as<Y::yTypeExpression::noneTypeExpression>()) return eTools::mk_DefaultConstantType(t.ctx);
  return translateTypeExpression(t, type);
}

const eTypeName* translateTypeName(translation& t, const Y::yTypeName* name) {
  const eScopeExprOpt* scope = &constantOf<eScopeExprOpt::noScope>;
  const Y::yTypeName* inner = name;
  eTypeNameInfo* info = nullptr;
  if (auto* qualified = name->as<Y::yTypeName::qualifiedTypeName>()) {
    inner = qualified->name;
    if (!inner->as<Y::yTypeName::simpleTypeName>()) fatalSyntaxError(t, Y::yTools::_getCursor_yTypeName(name));
    info = eTypeNameInfo::_new(t.ctx, *inner->as<Y::yTypeName::simpleTypeName>()->name->cursor);
    scope = make<eScopeExprOpt::scope>(t.ctx, translateScopeExpr(t, qualified->scope));
  }
  auto* simple = inner->as<Y::yTypeName::simpleTypeName>();
  if (!info) info = eTypeNameInfo::_new(t.ctx, *simple->name->cursor);
  return make<eTypeName>(t.ctx, info, scope, mk_TypeName(t.ctx, simple->namespacePath, simple->name->identity),
                         std::u16string_view(simple->name->text));
}

const eTypeName* translateTypeNameExpr(translation& t, const Y::yTypeExpression* type) {
  auto* name = type->as<Y::yTypeExpression::typeName>();
  if (!name) fatalSyntaxError(t, Y::yTools::_getCursor_yTypeExpression(type));
  return translateTypeName(t, name->name);
}

Symbol mk_TypeName(eTreeContext& ctx, List<const Y::yName*> path, Symbol name) {
  if (path.empty()) return name;
  return intern(eTools::namespace2DeclarationName(translateNamespace(ctx, path)) + std::u16string(name.text()));
}

const eTypeVariable* translateTypeVariableName(translation& t, const Y::yName* name, bool scopeParameter) {
  if (name->identity != intern(u"_"))
    return make<eTypeVariable::name>(t.ctx, eTypeVariableInfo::_new(t.ctx, *name->cursor), name->identity,
                                     std::u16string_view(name->text), scopeParameter);
  if (scopeParameter)
    t.c.messages.errorAndContinue(basicTypes::_getShortCursor(name->cursor), message(MessageKind::syntaxError));
  return make<eTypeVariable::anonymous>(t.ctx, eAnonymousTypeVariableInfo::_new(t.ctx, *name->cursor));
}

}  // namespace zrk::compiler::y2eTranslator
