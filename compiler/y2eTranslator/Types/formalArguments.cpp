// Formal argument lists, return values, predicate types written as type
// expressions, and the builder of predicate types.
#include "compiler/eTree/TypeInfo/eArrowTypeInfo.h"
#include "compiler/eTree/eBaseInfo.h"
#include "compiler/eTree/eTypeExpressionList.h"
#include "compiler/y2eTranslator/Attributes/y2eAttributes.h"
#include "compiler/y2eTranslator/Members/y2eMembers.h"
#include "compiler/y2eTranslator/Types/typesSupport.h"

namespace zrk::compiler::y2eTranslator {

using namespace eTree;
namespace Y = yTree;

formalArguments translateFormalArguments(translation& t, List<const Y::yFormalArgument*> arguments) {
  ListBuilder types(t.ctx.arena());
  const eEllipsisType* ellipsis = &constantOf<eEllipsisType::noEllipsis>;
  int32_t arity = 0;
  for (List<const Y::yFormalArgument*> rest = arguments; !rest.empty(); rest = rest.tail()) {
    auto* last = rest.tail().empty() ? rest.front()->as<Y::yFormalArgument::ellipsisArg>() : nullptr;
    if (last) {
      ellipsis = make<eEllipsisType::ellipsis>(t.ctx, eBaseInfo::_new(t.ctx, *last->cursor));
      break;
    }
    types.append(translateFormalArgument(t, rest.front()));
    ++arity;
  }
  return {types.list<const eTypeExpression*>(), ellipsis, arity};
}

const eTypeExpression* translateFormalArgument(translation& t, const Y::yFormalArgument* argument) {
  auto* written = argument->as<Y::yFormalArgument::argument>();
  if (!written) {
    error_IllegalUseOfEllipsis(t, argument->as<Y::yFormalArgument::ellipsisArg>()->cursor);
    return noTypeExpression();
  }
  const eTypeExpression* type = translateTypeExpression(t, written->type);
  if (auto* name = written->parameterName->as<Y::yParameterName::parameterName>())
    return make<eTypeExpression::formallyNamedType>(t.ctx, type, name->text);
  return type;
}

const eTypeExpression* translateReturnValue(translation& t, const Y::yReturnValue* value) {
  if (auto* written = value->as<Y::yReturnValue::returnValue>()) return translateFormalArgument(t, written->argument);
  return noTypeExpression();
}

// With a flow pattern written, mode and calling convention come first (so
// their messages precede those of the arguments) and only the first item
// counts; without one, the flows come from the argument attributes and the
// calling convention after the arguments.
const eTypeExpression* translateArrowType(translation& t, const Y::yTypeExpression::arrowType* arrow) {
  const Y::yPredicateProperty* property = arrow->properties;
  const syntax::cursor& at = *arrow->cursor;
  if (!property->flowPatterns.empty()) {
    predicateMode mode = translatePredicateMode(property->mode);
    callingConventionAndApi convention = translateCallingConvention(t, property->callingConvention);
    formalArguments arguments = translateFormalArguments(t, arrow->arguments);
    List<argumentAttribute*> attributes = y2e_argumentAttributesAll_withCheck(t, 1, arrow->arguments);
    const eFlowPattern* flows = translateFlowPatternItem(t, property->flowPatterns.front(), arguments.arity,
                                                         arguments.ellipsis, false);
    checkArgumentFlowAttributes(t, flows, attributes);
    const eTypeExpression* result = translateReturnValue(t, arrow->returnValue);
    return mk_ArrowType(t, at, arguments.types, arguments.ellipsis, result, mode, flows, convention.convention,
                        attributes, convention.apicall);
  }
  formalArguments arguments = translateFormalArguments(t, arrow->arguments);
  List<argumentAttribute*> attributes = y2e_argumentAttributesAll_withCheck(t, 1, arrow->arguments);
  List<const eFlow*> defaultFlows = flowPatternFromArgumentAttributes(t, at, arguments.arity, attributes);
  callingConventionAndApi convention = translateCallingConvention(t, property->callingConvention);
  const eTypeExpression* result = translateReturnValue(t, arrow->returnValue);
  predicateMode mode = translatePredicateMode(property->mode);
  const eFlowPattern* flows = mk_FlowPattern(t, defaultFlows, arguments.ellipsis);
  return mk_ArrowType(t, at, arguments.types, arguments.ellipsis, result, mode, flows, convention.convention,
                      attributes, convention.apicall);
}

const eTypeExpression* mk_ArrowType(translation& t, const syntax::cursor& at, List<const eTypeExpression*> types,
                                    const eEllipsisType* ellipsis, const eTypeExpression* result, predicateMode mode,
                                    const eFlowPattern* flows, CallingConvention convention,
                                    List<argumentAttribute*> attributes, bool apicall) {
  auto count = static_cast<int32_t>(types.size());
  eArrowTypeInfo* info = eArrowTypeInfo::_new(t.ctx, at, mode, convention, count, apicall, attributes);
  return make<eTypeExpression::arrowType>(t.ctx, info, eTypeExpressionList::_fixed(t.ctx, types), ellipsis, result,
                                          flows);
}

}  // namespace zrk::compiler::y2eTranslator
