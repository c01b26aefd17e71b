// The type parameters of declared names.
#include "compiler/compiler/compilation.h"
#include "compiler/eTree/TypeInfo/typeVariableInfo.h"
#include "compiler/parser/yTools.h"
#include "compiler/y2eTranslator/Types/typesSupport.h"

namespace zrk::compiler::y2eTranslator {

using namespace eTree;
namespace Y = yTree;
namespace {

// One type parameter: a type variable; any other type expression is c150
// at its cursor and an anonymous type variable there.
const eTypeVariable* translateTypeVariable(translation& t, const Y::yTypeExpression* parameter) {
  if (auto* variable = parameter->as<Y::yTypeExpression::typeVariableExpression>())
    return translateTypeVariableName(t, variable->name, variable->global);
  const syntax::cursor* at = Y::yTools::_getCursor_yTypeExpression(parameter);
  t.c.messages.errorAndContinue(basicTypes::_getShortCursor(at), message(MessageKind::syntaxError));
  return make<eTypeVariable::anonymous>(t.ctx, eAnonymousTypeVariableInfo::_new(t.ctx, *at));
}

}  // namespace

typeVariables translateTypeVariableList(translation& t, List<const Y::yTypeExpression*> parameters) {
  ListBuilder variables(t.ctx.arena());
  ListBuilder types(t.ctx.arena());
  uint32_t count = 0;
  for (const Y::yTypeExpression* parameter : parameters) {
    const eTypeVariable* variable = translateTypeVariable(t, parameter);
    variables.append(variable);
    types.append(make<eTypeExpression::typeVariable>(t.ctx, variable));
    ++count;
  }
  return {variables.list<const eTypeVariable*>(), types.list<const eTypeExpression*>(), count};
}

}  // namespace zrk::compiler::y2eTranslator
