#include "compiler/eTree/Calculate/semanticReports.h"

#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/ClauseInfo/eConversionInfo.h"
#include "compiler/eTree/DeclInfo/eConstantInfo.h"
#include "compiler/eTree/DeclInfo/ePropertyInfo.h"
#include "compiler/eTree/Texts/memberTexts.h"
#include "compiler/eTree/Texts/typeFormat.h"
#include "compiler/eTree/sourceCursors.h"

namespace zrk::compiler::eTools {

using K = eTypeTools::typeKind;

void reportSuperfluousConversion(eTreeContext& ctx, eConversionInfo& info, const eTypeExpression* target,
                                 const eTypeExpression* source, eConstantInfo* constant) {
  if (!info.isExplicitConversion() || info.isSuperfluousConversion()) return;
  info.isSuperfluousConversion(true);
  if (!isSuperfluousWarningNeeded(ctx, target, source)) return;
  ctx.messages().warning(info.getCursor().where,
                         message(MessageKind::superfluousConversion, {eTypeTools::_format(target)}));
  if (constant) ctx.messages().seeAlso(getCursor_eTerm(constant->_getValueTerm()).where);
}

bool isSuperfluousWarningNeeded(eTreeContext& ctx, const eTypeExpression* target, const eTypeExpression* source) {
  if (!source) return true;
  auto targetKind = eTypeTools::_isBasicType(ctx, target);
  auto sourceKind = eTypeTools::_isBasicType(ctx, source);
  if (!targetKind || !sourceKind) return true;
  return isSuperfluousWarningNeeded_basicTypes(*targetKind, *sourceKind);
}

bool isSuperfluousWarningNeeded_basicTypes(K target, K source) {
  switch (target) {
    case K::integerKind:
    case K::integer64Kind:
      return source != K::integerNativeKind;
    case K::unsignedKind:
    case K::unsigned64Kind:
      return source != K::unsignedNativeKind;
    case K::integerNativeKind:
      return source != K::integerKind && source != K::integer64Kind;
    case K::unsignedNativeKind:
      return source != K::unsignedKind && source != K::unsigned64Kind;
    default:
      return true;
  }
}

void reportUndeclaredPropertyByFlow(eTreeContext& ctx, const syntax::cursor& at, const eScope* scope,
                                    const ePropertyInfo& property) {
  std::u16string text = property2Message_withOptionalScope(scope, property);
  auto kind = property.isReadOnly() ? MessageKind::undeclaredWritableProperty : MessageKind::undeclaredReadableProperty;
  ctx.messages().errorAndContinue(at.where, message(kind, {text}));
}

void reportNotConstantExpression_eTerm(eTreeContext& ctx, const eTerm* term) {
  ctx.messages().errorAndContinue(getCursor_eTerm(term).where, message(MessageKind::noConstantExpression));
}

}  // namespace zrk::compiler::eTools
