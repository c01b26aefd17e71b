#include "compiler/eTree/TypeTools/inlineTypes.h"

#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/ClauseInfo/eTermInfo.h"
#include "compiler/eTree/TypeTools/typeClassification.h"
#include "compiler/eTree/TypeTools/typeSizes.h"
#include "compiler/eTree/TypeTools/typeToolsSupport.h"
#include "compiler/eTree/messageTexts.h"
#include "compiler/eTree/typeEquality.h"

namespace zrk::compiler::eTypeTools {

using namespace support;

std::optional<uint32_t> _tryGetInlinedTypeSize_eTypeName(const eTypeName* name) {
  eDomainInfo* domain = domainOf(name);
  if (!domain || !domain->isInline()) return std::nullopt;
  return domain->inlinedSizeInTypeElements();
}

std::optional<inlinedTypeInfo> tryGetInlinedTypeInfo(const eTypeExpression* type) {
  while (auto* bound = boundType(type)) type = bound;
  auto* application = type->as<T::typeApplication>();
  if (!application || application->arguments.size() != 1) return std::nullopt;
  auto size = _tryGetInlinedTypeSize_eTypeName(application->name);
  if (!size) return std::nullopt;
  return inlinedTypeInfo{application->arguments.front(), *size};
}

bool isInlineApplicationOfType(const eTypeExpression* inlineType, const eTypeExpression* type) {
  auto info = tryGetInlinedTypeInfo(inlineType);
  return info && equalTypesOrBothStrings(type, info->element);
}

bool isInlinedPointerType(const eTypeExpression* type) {
  auto info = tryGetInlinedTypeInfo(type);
  return info && is_PointerType(info->element);
}

bool isInlineSubtyping(const eTypeExpression* sub, const eTypeExpression* super) {
  auto a = tryGetInlinedTypeInfo(sub);
  auto b = tryGetInlinedTypeInfo(super);
  return a && b && equalTypesOrBothStrings(a->element, b->element) && a->size <= b->size;
}

const eTypeExpression* _removeInline(const eTypeExpression* type) {
  auto info = tryGetInlinedTypeInfo(type);
  return info ? info->element : type;
}

bool inlineTypeMustHaveExplicitSize(const eTypeExpression* type) {
  return is_StringType(type) || is_String8Type(type) || is_PointerType(type);
}

bool typeCanBeInlined(const eTypeExpression* type) {
  for (int depth = 0; depth <= maximalNameDepth; ++depth) {
    if (inlineTypeMustHaveExplicitSize(type)) return true;
    eDomainInfo* domain = domainOf(eTools::_tryGetMemberDeclaration_eTypeExpression(type));
    if (!domain) return false;
    if (domain->isFunctorlessOrUnion() && domain->arity() == 0) return true;
    type = domain->_tryGetSynonymType();
    if (!type) return false;
  }
  return false;
}

uint32_t _getSizeOfTypeElement(eTreeContext& ctx, const eTypeExpression* type) {
  if (is_StringType(type)) return 2;
  if (is_String8Type(type) || is_PointerType(type)) return 1;
  return _getTypeSize_InMemory(ctx, type);
}

void overrunCheck_InlineLiteral(eTreeContext& ctx, eTermInfo& term, const eLiteral* literal, uint32_t size) {
  auto* text = literal->as<eLiteral::string>();
  if (!text) return;
  // A string literal is at most as long as a source file: the count fits.
  uint32_t needed = static_cast<uint32_t>(text->value.size()) + 1;
  if (size >= needed) return;
  auto* constant = eTree::make<eTerm::constant>(ctx, &term, literal);
  ctx.messages().errorAndContinue(term.getCursor().where,
                                  message(MessageKind::inlinedTermIsTooLarge,
                                          {eTools::term2Message(constant), needed, size}));
}

void checkLiteral_ifInlined(eTreeContext& ctx, eTermInfo& term, const eLiteral* literal) {
  for (const eTypeExpression* type : {term._tryGetType(), term._tryGetContextType()}) {
    if (!type) continue;
    if (auto info = tryGetInlinedTypeInfo(type)) {
      overrunCheck_InlineLiteral(ctx, term, literal, info->size);
      return;
    }
  }
}

}  // namespace zrk::compiler::eTypeTools
