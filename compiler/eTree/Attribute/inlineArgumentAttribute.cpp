#include "compiler/eTree/Attribute/inlineArgumentAttribute.h"

#include <limits>

#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/DeclInfo/eDomainInfo.h"
#include "compiler/eTree/DeclInfo/eFunctorInfo.h"
#include "compiler/eTree/Texts/termTexts.h"
#include "compiler/eTree/Texts/typeTexts.h"
#include "compiler/eTree/Tools/constantValues.h"
#include "compiler/eTree/TypeTools/inlineTypes.h"
#include "compiler/eTree/compileTimeIntSupport.h"
#include "compiler/eTree/sourceCursors.h"
#include "foundation/ustring.h"

namespace zrk::compiler {

namespace {

// The byte offsets a term layout stores are signed 32-bit numbers: an
// inline block must stay within them.
constexpr uint64_t largestInlineBytes = uint64_t(std::numeric_limits<int32_t>::max());

std::u16string decimal(uint64_t value) { return fromUtf8(std::to_string(value)); }

}  // namespace

std::optional<std::optional<uint32_t>> inlineArgumentAttribute::_tryGetInlineSizeOpt() const {
  if (errorFlag()) return std::nullopt;
  return sizeValueOpt_;
}

bool inlineArgumentAttribute::isLegalMemberAttribute(const eMemberDeclaration* member) const {
  auto* functor = member->as<eMemberDeclaration::functor>();
  if (!functor || functor->info->_tryGet_FactInfo()) return false;
  eDomainInfo* domain = functor->info->_tryGetDomain();
  return domain && domain->isFunctorlessOrUnion() && domain->arity() == 0;
}

void inlineArgumentAttribute::sem_linkAttributeArguments(const linkProcedure& link, eScope& scope) {
  if (errorFlag() || !sizeTermOpt_) return;
  if (const eTerm* linked = link(sizeTermOpt_, scope)) sizeTermOpt_ = linked;
}

void inlineArgumentAttribute::onCalculate(const eMemberDeclaration* member) {
  if (!tryStartCalculation()) return;
  attribute::onCalculate(member);
  const eTypeExpression* type = _tryGetArgumentType_byMember(member);
  calculateSizeTerm_ifAny(type);
  if (!errorFlag()) checkInlinedArgumentType(type);
  stopCalculation();
}

// The size term's value as the compile-time evaluation gives it for
// constant terms: a literal, a named constant's literal or constant
// arithmetic; anything else is not constant.
void inlineArgumentAttribute::calculateSizeTerm_ifAny(const eTypeExpression* type) {
  if (errorFlag() || !sizeTermOpt_) return;
  if (!eTools::tryGetConstantValue_eTerm(sizeTermOpt_)) {
    errorFlag(true);
    context().messages().errorAndContinue(eTools::getCursor_eTerm(sizeTermOpt_).where,
                                          message(MessageKind::noConstantExpression));
    return;
  }
  validateSizeValue(sizeTermOpt_, type);
}

void inlineArgumentAttribute::validateSizeValue(const eTerm* value, const eTypeExpression* type) {
  const eLiteral* literal = eTools::tryGetConstantValue_eTerm(value);
  auto* integral = literal ? literal->as<eLiteral::integral>() : nullptr;
  if (!integral) {
    errorAndContinue(eTools::getCursor_eTerm(value), message(MessageKind::notIntegralExpression));
    return;
  }
  const basicTypes::compileTimeInt_ex& x = integral->value;
  bool negative = x.isSigned && int64_t(x.value) < 0;
  std::u16string text = compileTimeIntSupport::_compilerInt2String_ex(x);
  bool explicitSize = type && eTypeTools::typeCanBeInlined(type) && eTypeTools::inlineTypeMustHaveExplicitSize(type);
  if (!negative && x.value <= std::numeric_limits<uint32_t>::max()) {
    // The block of so many elements must fit the layout's offsets.
    if (explicitSize &&
        x.value * eTypeTools::_getSizeOfTypeElement(context(), type) > largestInlineBytes) {
      unexpectedOrIllegalSizeValue(text, type, true);
      return;
    }
    sizeValueOpt_ = static_cast<uint32_t>(x.value);
    return;
  }
  if (type && eTypeTools::typeCanBeInlined(type)) {
    unexpectedOrIllegalSizeValue(text, type, explicitSize);
    return;
  }
  context().messages().warning(
      eTools::getCursor_eTerm(value).where,
      message(MessageKind::unexpectedStatementIsIgnored, {u"unexpected integral value " + text}));
  errorFlag(true);
}

void inlineArgumentAttribute::checkInlinedArgumentType(const eTypeExpression* type) {
  if (!type) return;
  if (eTypeTools::typeCanBeInlined(type))
    checkSizeOpt(type);
  else
    reportUnsupportedAttribute();
}

void inlineArgumentAttribute::checkSizeOpt(const eTypeExpression* type) {
  bool explicitSize = eTypeTools::inlineTypeMustHaveExplicitSize(type);
  if (sizeValueOpt_) {
    if (!explicitSize)
      unexpectedOrIllegalSizeValue(decimal(*sizeValueOpt_), type, false);
    else if (!isLegalSize_forType(*sizeValueOpt_, type))
      unexpectedOrIllegalSizeValue(decimal(*sizeValueOpt_), type, true);
    return;
  }
  if (!explicitSize) return;
  errorAndContinue(eTools::getCursor_eTypeExpression(type),
                   message(MessageKind::inlineTypeSizeExpected, {eTools::typeExpression2Message(type)}));
  context().messages().seeAlso(getCursor().where);
}

bool inlineArgumentAttribute::isLegalSize_forType(uint32_t size, const eTypeExpression* type) const {
  return size >= eTypeTools::_getSizeOfTypeElement(context(), type);
}

void inlineArgumentAttribute::unexpectedOrIllegalSizeValue(const std::u16string& size, const eTypeExpression* type,
                                                           bool asError) {
  Message m = message(MessageKind::unexpectedStatementIsIgnored,
                      {u"unexpected size value " + size + u" for the inline type '" +
                       eTools::typeExpression2Message(type) + u"'"});
  if (asError) {
    errorAndContinue(getCursor(), m);
  } else {
    context().messages().warning(getCursor().where, m);
    errorFlag(true);
  }
  context().messages().seeAlso(eTools::getCursor_eTypeExpression(type).where);
}

std::u16string inlineArgumentAttribute::_toMessage() const {
  if (sizeValueOpt_) return name() + u"(" + decimal(*sizeValueOpt_) + u")";
  if (sizeTermOpt_) return name() + u"(" + eTools::term2Message(sizeTermOpt_) + u")";
  return attribute::_toMessage();
}

}  // namespace zrk::compiler
