#include "compiler/eTree/Calculate/rangeReports.h"

#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/Builtin/embeddedScopesBuilder.h"
#include "compiler/eTree/DeclInfo/eConstantInfo.h"
#include "compiler/eTree/Texts/termTexts.h"
#include "compiler/eTree/Texts/typeFormat.h"
#include "compiler/eTree/Tools/constantValues.h"
#include "compiler/eTree/Tools/literalAndFlowTests.h"
#include "compiler/eTree/Tools/memberAccessors.h"
#include "compiler/eTree/TypeTools/literalRanges.h"
#include "compiler/eTree/TypeTools/typeClassification.h"
#include "compiler/eTree/TypeTools/typeToolsSupport.h"
#include "compiler/eTree/eTreeInfo.h"
#include "compiler/eTree/sourceCursors.h"
#include "compiler/eTree/typeEquality.h"
#include "foundation/format.h"

namespace zrk::compiler::eTypeTools {

std::u16string _getRangeImage(const eDomainInfo::numericProperties& properties) {
  std::u16string low, high;
  if (auto* integral = std::get_if<eDomainInfo::integralProperties>(&properties)) {
    low = eTools::compileTimeInt2Message(integral->lowest);
    high = eTools::compileTimeInt2Message(integral->highest);
  } else {
    auto& floating = std::get<eDomainInfo::floatProperties>(properties);
    low = eTools::compileTimeFloat2Message(floating.lower);
    high = eTools::compileTimeFloat2Message(floating.upper);
  }
  return u"[ " + low + u" .. " + high + u" ]";
}

void error_ValueIsOutOfRange(eTreeContext& ctx, const syntax::cursor& at, const eTypeExpression* type,
                             std::u16string_view valueText) {
  numericTypeProperties numeric = getNumericTypeProperties(ctx, type);
  ctx.messages().errorAndContinue(at.where, message(MessageKind::literalRange,
                                                    {std::u16string(valueText), _getRangeImage(*numeric.properties),
                                                     _format(type)}));
  seeAlsoTypeDeclaration_IfNeed(ctx, type);
}

void error_ValueIsOutOfRange_ByProperties(eTreeContext& ctx, const syntax::cursor& at,
                                          const eDomainInfo::numericProperties& properties,
                                          std::u16string_view typeText, std::u16string_view valueText) {
  ctx.messages().errorAndContinue(at.where, message(MessageKind::literalRange,
                                                    {std::u16string(valueText), _getRangeImage(properties),
                                                     std::u16string(typeText)}));
}

void seeAlsoTypeDeclaration_IfNeed(eTreeContext& ctx, const eTypeExpression* type) {
  const eMemberDeclaration* member = eTools::_tryGetMemberDeclaration_eTypeExpression(type);
  auto* domain = member ? member->as<eMemberDeclaration::domain>() : nullptr;
  if (!domain) return;
  embeddedScopesBuilder* builtIn = ctx.embeddedScopes();
  if (builtIn && builtIn->isBuiltInClassDeclaration(domain->info->ownScope())) return;
  ctx.messages().seeAlso(domain->info->getCursor().where);
}

void check_eLiteral_IsInRange(eTreeContext& ctx, const syntax::cursor& at, const eTypeExpression* type,
                              const eLiteral* literal) {
  if (literal->as<eLiteral::integral>()) {
    check_NumericLiteral_IsInRange(ctx, at, type, literal);
  } else if (auto* floating = literal->as<eLiteral::float_>()) {
    if (!eTools::isSpecialFloatingPointValue(floating->value)) check_NumericLiteral_IsInRange(ctx, at, type, literal);
  } else if (auto* binary = literal->as<eLiteral::binary>()) {
    checkBinaryElementAll(ctx, _mk_ByteProperties(ctx), binary->elements);
  }
}

void check_NumericLiteral_IsInRange(eTreeContext& ctx, const syntax::cursor& at, const eTypeExpression* type,
                                    const eLiteral* literal) {
  auto numeric = tryGetNumericTypeProperties(type);
  if (!numeric) return;
  if (numeric->isIntegral() && literal->as<eLiteral::float_>()) {
    ctx.messages().errorAndContinue(at.where, message(MessageKind::typeMismatch,
                                                      {std::u16string(u"real"), std::u16string(u"integer")}));
    return;
  }
  if (isInRange_NumericProperties(numeric->unification, *numeric->properties, literal)) return;
  error_ValueIsOutOfRange(ctx, at, type, eTools::literal2Message(literal));
}

byteProperties _mk_ByteProperties(eTreeContext& ctx) {
  eDomainInfo* byte = eTools::getBaseDomainInfo(ctx, embeddedScopesBuilder::of(ctx).byteDeclaration());
  return {&byte->_getNumericProperties(), std::u16string(byte->originalName())};
}

void checkBinaryElementAll(eTreeContext& ctx, const byteProperties& bytes, List<const eTerm*> elements) {
  for (const eTerm* element : elements) checkBinaryElement(ctx, bytes, element, eTools::getCursor_eTerm(element));
}

void checkBinaryElement(eTreeContext& ctx, const byteProperties& bytes, const eTerm* element, const syntax::cursor& at) {
  // A constant defined by another constant is followed, at most 64 names
  // deep: constants may name each other in a circle until semantic
  // analysis reports it.
  for (int depth = 0; depth < support::maximalNameDepth; ++depth) {
    if (auto* constant = element->as<eTerm::constant>()) {
      if (!isInRange_NumericProperties(basicTypes::unifyOperationKind::unifyAs_Unsigned, *bytes.properties,
                                       constant->literal))
        error_ValueIsOutOfRange_ByProperties(ctx, at, *bytes.properties, bytes.name,
                                             eTools::literal2Message(constant->literal));
      return;
    }
    auto* name = element->as<eTerm::namedTerm>();
    if (!name) return;
    const eMemberDeclaration* member = name->selector->info->_getMemberDeclaration();
    auto* constant = member->as<eMemberDeclaration::constant>();
    if (!constant) {
      ctx.messages().errorAndContinue(at.where, message(MessageKind::noConstantExpression));
      return;
    }
    element = eTools::getActualConstantValue(*constant->info);
  }
}

}  // namespace zrk::compiler::eTypeTools
