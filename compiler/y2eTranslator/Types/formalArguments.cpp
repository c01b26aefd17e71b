// Formal argument lists, return values and the builder of predicate types.
#include "compiler/eTree/TypeInfo/eArrowTypeInfo.h"
#include "compiler/eTree/eTypeExpressionList.h"
#include "compiler/y2eTranslator/Types/y2eTypes.h"

namespace zrk::compiler::y2eTranslator {

using namespace eTree;

formalArguments translateFormalArguments(translation&, List<const yTree::yFormalArgument*>) {
  return {{}, &constantOf<eEllipsisType::noEllipsis>, 0};
}

const eTypeExpression* translateFormalArgument(translation&, const yTree::yFormalArgument*) {
  return noTypeExpression();
}

const eTypeExpression* translateReturnValue(translation&, const yTree::yReturnValue*) { return noTypeExpression(); }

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
