#include "compiler/eTree/DeclInfo/apiDecoration.h"

#include <algorithm>

#include "compiler/compiler/compilerState.h"
#include "compiler/eTree/DeclInfo/eFunctorInfo.h"
#include "compiler/eTree/Texts/flowTexts.h"
#include "compiler/eTree/Texts/typeFormat.h"
#include "compiler/eTree/Tools/arrowTypeParts.h"
#include "compiler/eTree/TypeInfo/eArrowTypeInfo.h"
#include "compiler/eTree/TypeTools/inlineTypes.h"
#include "compiler/eTree/TypeTools/parameterSizes.h"
#include "compiler/eTree/TypeTools/typeClassification.h"
#include "compiler/eTree/memberTypeTools.h"
#include "compiler/eTree/sourceCursors.h"
#include "compiler/eTree/typeEquality.h"
#include "foundation/ustring.h"
#include "platform/charClass.h"

namespace zrk::compiler::apiDecoration {

namespace {

using T = eTypeExpression;
using K = decorationKind;

}  // namespace

decorationKind _getDecorationByDescriptorKind(eTree::typeKind kind, bool inlined) {
  switch (kind) {
    case eTree::typeKind::stringType:
    case eTree::typeKind::symbolType:
    case eTree::typeKind::characterType: return K::decorationW;
    case eTree::typeKind::string8Type: return inlined ? K::noDecoration : K::decorationA;
    default: return K::noDecoration;
  }
}

decorationKind _solveDecorationKind(decorationKind a, decorationKind b) {
  if (a == K::noDecoration) return b;
  if (b == K::noDecoration || a == b) return a;
  return K::decorationAW;
}

decorationKind _getDecorationType(eTreeContext& ctx, const eTypeExpression* type, bool inlined,
                                  functorsInProgress& inProgress) {
  if (const eTypeAttributes* attributes = eTypeTools::_tryGet_eTypeAttributes(type))
    return _getDecorationByDescriptorKind(attributes->kind, inlined);
  if (auto inlinedType = eTypeTools::tryGetInlinedTypeInfo(type))
    return _getDecorationType(ctx, inlinedType->element, true, inProgress);
  auto functors = eTypeTools::_tryGetCompoundTypeFunctors(type);
  if (!functors || functors->size() != 1) return K::noDecoration;
  auto* declaration = (*functors->begin())->as<eMemberDeclaration::functor>();
  if (!declaration || declaration->info->_tryGet_FactInfo()) return K::noDecoration;
  const eFunctorInfo* functor = declaration->info;
  auto arguments = eTools::tryGetArguments_arrowType(functor->_getMayBeNormalizedType());
  if (!arguments) return K::noDecoration;
  if (std::find(inProgress.begin(), inProgress.end(), functor) != inProgress.end()) return K::noDecoration;
  inProgress.push_back(functor);
  return _getDecorationType_ByList(ctx, *arguments, inProgress);
}

decorationKind _getDecorationType_ByList(eTreeContext& ctx, List<const eTypeExpression*> types,
                                         functorsInProgress& inProgress) {
  decorationKind kind = K::noDecoration;
  for (const eTypeExpression* type : types)
    kind = _solveDecorationKind(kind, _getDecorationType(ctx, type, false, inProgress));
  return kind;
}

std::u16string _getDecorationSymbolByType(decorationKind kind) {
  if (kind == K::decorationA) return u"A";
  if (kind == K::decorationW) return u"W";
  return u"";
}

std::u16string _getDecorationSymbolByArguments(const ePredicateInfo& predicate) {
  eTreeContext& ctx = predicate.context();
  const eTypeExpression* type = predicate._getMayBeNormalizedType();
  auto* arrow = type->as<T::arrowType>();
  if (!arrow)
    ctx.internalError(predicate.getCursor().where, u"%s: Unexpected predicate type: %s",
                      {u"getDecorationSymbolByArguments", eTypeTools::_format(type)});
  functorsInProgress inProgress;
  decorationKind kind = arrow->result == eTree::noTypeExpression()
                            ? K::noDecoration
                            : _getDecorationType(ctx, arrow->result, false, inProgress);
  if (auto arguments = eTools::tryGetArguments_arrowType(type))
    kind = _solveDecorationKind(kind, _getDecorationType_ByList(ctx, *arguments, inProgress));
  return _getDecorationSymbolByType(kind);
}

std::u16string _decoratedKindSuffix(const ePredicateInfo& predicate, Symbol key) {
  std::u16string_view text = key.text();
  if (text == u"decorated") return u"";
  if (text == u"decorateda") return u"A";
  if (text == u"decoratedw") return u"W";
  predicate.context().internalError(predicate.getCursor().where, u"%s: Unknown decoration",
                                    {u"decoratedKindSuffix"});
}

std::u16string _makeFirstLetterUpperCase(std::u16string_view name) {
  if (name.empty()) return {};
  return platform::toUpper(name.substr(0, 1)) + std::u16string(name.substr(1));
}

std::u16string _gen_CStyleDecoration(const ePredicateInfo& predicate, std::u16string_view letter) {
  return _gen_CStyleDecoration2(predicate, _makeFirstLetterUpperCase(predicate.originalName()), letter);
}

std::u16string _gen_CStyleDecoration2(const ePredicateInfo& predicate, std::u16string_view name,
                                      std::u16string_view letter) {
  const eTypeExpression* type = predicate._getMayBeNormalizedType();
  eArrowTypeInfo* info = eTools::tryGetArrowTypeInfo(type);
  std::u16string result = std::u16string(name) + std::u16string(letter);
  if (info && info->actualCallingConvention() == CallingConvention::cc_fastcall) return result;
  return u"_" + result + u"@" + fromUtf8(std::to_string(_getParametersSize(predicate.context(), type)));
}

uint32_t _getParametersSize(eTreeContext& ctx, const eTypeExpression* type) {
  auto* arrow = type->as<T::arrowType>();
  if (!arrow)
    ctx.internalError(eTools::getCursor_eTypeExpression(type).where, u"Unexpected predicate type %s",
                      {eTypeTools::_format(type)});
  bool foreign = eTools::isForeignLanguage(arrow->info->actualCallingConvention());
  List<const eTypeExpression*> arguments = eTools::getArguments_arrowType(ctx, type);
  if (auto* flows = arrow->flows->as<eFlowPattern::flowPattern>())
    return eTypeTools::_getParametersSize(ctx, arguments, flows->flows, foreign);
  if (auto* flows = arrow->flows->as<eFlowPattern::flowPatternWithEllipsis>())
    return eTypeTools::_getParametersSize(ctx, arguments, flows->flows, foreign) +
           ctx.state().target().addressSizeInBytes();
  ctx.internalError(eTools::getCursor_eFlowPattern(ctx, arrow->flows).where, u"Unexpected flow pattern %s",
                    {eTools::flowPattern2Message(arrow->flows)});
}

}  // namespace zrk::compiler::apiDecoration
