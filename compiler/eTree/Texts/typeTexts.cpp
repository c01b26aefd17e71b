#include "compiler/eTree/Texts/typeTexts.h"

#include "compiler/eTree/Scope/eScopeSupport/eScopeSupport.h"
#include "compiler/eTree/TypeInfo/eArrowTypeInfo.h"
#include "compiler/eTree/Texts/callingConventions.h"
#include "compiler/eTree/Texts/typeFormat.h"
#include "compiler/eTree/eCompilationUnitPlaceholder.h"
#include "compiler/eTree/typeSubstitution.h"
#include "foundation/format.h"

namespace zrk::compiler::eTools {

namespace {

const std::u16string_view backslash = u"\\";

template <class T, class Text>
std::u16string joined(List<T> list, std::u16string_view separator, Text text) {
  std::u16string out;
  bool first = true;
  for (T x : list) {
    if (!first) out += separator;
    first = false;
    out += text(x);
  }
  return out;
}

// A placeholder record of a scope: its name.
std::u16string qualifyPlaceholder(const eScope& scope, std::u16string_view name) {
  if (scope.name == u"_global" || scope.name == u"_builtin") return std::u16string(name);
  return std::u16string(scope._message()) + u"::" + std::u16string(name);
}

}  // namespace

std::u16string namespace2Message(List<const eNamespaceName*> path) {
  std::u16string text;
  for (const eNamespaceName* name : path) {
    if (name->symbol == intern(backslash)) continue;
    text += name->string;
    text += backslash;
  }
  return text;
}

std::u16string namespace2Message2(List<const eNamespaceName*> path) {
  return joined(path, backslash, [](const eNamespaceName* name) { return std::u16string(name->string); });
}

std::u16string scopeExpr2Message(const eScopeExpr* scope) {
  return namespace2Message(scope->namespace_) + std::u16string(scope->string) +
         typeExpressionList2Message(scope->arguments);
}

std::u16string scopeExprOpt2Message(const eScopeExprOpt* scope) {
  if (auto* written = scope->as<eScopeExprOpt::scope>()) return scopeExpr2Message(written->value) + u"::";
  return {};
}

std::u16string scopeExpr2NameArity(const eScopeExpr* scope) {
  return scope2NameArity2(scope->namespace_, scope->string, static_cast<uint32_t>(scope->arguments.size()));
}

std::u16string scope2NameArity(const eScope& scope) {
  if (eScopeSupport* object = eScopeSupport::scopeObject(&scope))
    return scope2NameArity2(object->eNamespace(), object->originalName(), object->arity());
  return scope2NameArity2({}, scope._message(), 0);
}

std::u16string scope2NameArity2(List<const eNamespaceName*> path, std::u16string_view name, uint32_t arity) {
  std::u16string text = namespace2Message(path) + std::u16string(name);
  if (arity != 0) text += format(u"/%u", arity);
  return text;
}

std::u16string typeName2Message(const eTypeName* name) {
  if (auto* written = name->scope->as<eScopeExprOpt::scope>())
    return scopeExpr2Message(written->value) + u"::" + std::u16string(name->string);
  return std::u16string(name->string);
}

std::u16string typeExpression2Message(const eTypeExpression* type) { return eTypeTools::_format(type); }

std::u16string typeExpressionList2Message_inner(List<const eTypeExpression*> types) {
  return joined(types, u",", typeExpression2Message);
}

std::u16string typeExpressionList2Message(List<const eTypeExpression*> types) {
  if (types.empty()) return {};
  return u"{" + typeExpressionList2Message_inner(types) + u"}";
}

std::u16string typeVariable2Message(const eTypeVariable* variable) {
  const eTypeExpression::typeVariable wrapped{{eTypeExpression::Kind::typeVariable}, variable};
  return typeExpression2Message(&wrapped);
}

std::u16string typeVariableList2Message(List<const eTypeVariable*> variables) {
  if (variables.empty()) return {};
  return u"{" + joined(variables, u",", typeVariable2Message) + u"}";
}

std::u16string qualifyName(const eScope& scope, std::u16string_view name) {
  eScopeSupport* object = eScopeSupport::scopeObject(&scope);
  if (!object) return qualifyPlaceholder(scope, name);
  return qualifyName(scope, name, *typeSubstitution::null(object->eValidityInfo::context()));
}

std::u16string qualifyName(const eScope& scope, std::u16string_view name, typeSubstitution& substitution) {
  eScopeSupport* object = eScopeSupport::scopeObject(&scope);
  if (!object) return qualifyPlaceholder(scope, name);
  if (object->name() == intern(u"_global") || object->name() == intern(u"_builtin")) return std::u16string(name);
  return object->message(substitution) + u"::" + std::u16string(name);
}

std::u16string callingConvention2Message(const eArrowTypeInfo& info) {
  if (auto convention = info._tryGetCallingConvention())
    return std::u16string(callingConvention2string(*convention, info.isAPI()));
  return u"UNKNOWN";
}

}  // namespace zrk::compiler::eTools
