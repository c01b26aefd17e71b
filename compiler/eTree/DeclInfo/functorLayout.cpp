#include "compiler/eTree/DeclInfo/functorLayout.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "compiler/compiler/compilerState.h"
#include "compiler/eTree/DeclInfo/domainRepresentation.h"
#include "compiler/eTree/Texts/memberTexts.h"
#include "compiler/eTree/Texts/typeTexts.h"
#include "compiler/eTree/Tools/termAccessors.h"
#include "compiler/eTree/TypeTools/inlineTypes.h"
#include "compiler/eTree/TypeTools/parameterSizes.h"
#include "compiler/eTree/TypeTools/pointerArguments.h"
#include "compiler/eTree/TypeTools/typeClassification.h"
#include "compiler/eTree/TypeTools/typeToolsSupport.h"
#include "compiler/eTree/typeEquality.h"

namespace zrk::compiler::functorLayout {

namespace {

using T = eTypeExpression;
using eTypeTools::support::sizeSum;

const Target& targetOf(const eFunctorInfo& functor) { return functor.context().state().target(); }

int32_t asOffset(uint32_t offset) {
  if (offset > uint32_t(std::numeric_limits<int32_t>::max())) runTimeErrors::raiseIntegralOverflow();
  return static_cast<int32_t>(offset);
}

// The functors of the compound type a domain's base domain is declared
// as; any other type is the match error naming that form.
List<const eMemberDeclaration*> baseDomainFunctors(eTreeContext& ctx, eDomainInfo& domain) {
  eDomainInfo* base = domain._getInfoOfBaseDomain();
  auto* compound = base->_getMayBeNormalizedType()->as<T::compoundType>();
  if (!compound) ctx.internalError(domain.getCursor().where, u"Match failed: %", {u"compoundType(FunctorList, _)"});
  return compound->functors;
}

eFunctorInfo* functorOf(const eMemberDeclaration* member) {
  auto* functor = member->as<eMemberDeclaration::functor>();
  return functor ? functor->info : nullptr;
}

// The domain an inlined type names, following synonyms until it is a
// structure or union; null when it names none.
eDomainInfo* structureOrUnionNamed(const eTypeExpression* type) {
  for (int depth = 0; depth < eTypeTools::support::maximalNameDepth; ++depth) {
    eDomainInfo* domain = eTypeTools::support::domainOf(eTools::_tryGetMemberDeclaration_eTypeExpression(type));
    if (!domain) return nullptr;
    if (domain->isFunctorlessOrUnion()) return domain;
    type = domain->_tryGetSynonymType();
    if (!type) return nullptr;
  }
  return nullptr;
}

// Natural alignment for a plain argument; an inline structure or union
// takes the largest alignment of its functors; other inline data the size
// of one element.
uint32_t _getStructureArgumentAlignment(eTreeContext& ctx, const eTypeExpression* type, uint32_t size) {
  auto inlined = eTypeTools::tryGetInlinedTypeInfo(type);
  if (!inlined) return size;
  if (eDomainInfo* domain = structureOrUnionNamed(inlined->element)) {
    uint32_t largest = 0;
    for (const eMemberDeclaration* member : baseDomainFunctors(ctx, *domain))
      if (eFunctorInfo* functor = functorOf(member)) largest = std::max(largest, functor->argumentMaxAlignment());
    return largest;
  }
  return eTypeTools::_getSizeOfTypeElement(ctx, inlined->element);
}

void structureLayout(eFunctorInfo& functor, eDomainInfo& domain, List<const eTypeExpression*> types) {
  eTreeContext& ctx = functor.context();
  std::vector<int32_t> offsets;
  uint32_t next = 0;
  uint32_t maxAlign = 0;
  for (const eTypeExpression* type : types) {
    uint32_t size = eTypeTools::_getTypeSize_InCompoundTerm(ctx, functor, type);
    uint32_t alignment = _getStructureArgumentAlignment(ctx, type, size);
    uint32_t offset = _alignOffset(next, alignment);
    offsets.push_back(asOffset(offset));
    next = sizeSum(offset, size);
    maxAlign = std::max(maxAlign, alignment);
  }
  functor.argumentMaxAlignment(maxAlign);
  uint32_t alignment =
      domain.isUserDefinedAlignment() ? std::max(domain.effectiveAlignment(), maxAlign) : maxAlign;
  maybeUpdateEffectiveAlignment(domain, alignment);
  uint32_t size = _alignOffset(next, alignment);
  asOffset(size);
  functor.gapSizeInBytes(size - next);
  functor.sizeInBytes(size);
  functor.argumentOffsets(std::move(offsets));
}

// The room an argument of size S takes before the next one in the
// ordinary layout: S padded up to the next multiple of the alignment A
// (an argument smaller than A takes A). Padding to a multiple keeps every
// later argument, and so every pointer in it, on a word the allocation
// descriptor can describe.
uint32_t paddedSize(uint32_t size, uint32_t alignment) {
  if (alignment > size) return alignment;
  if (alignment == 0 || size % alignment == 0) return size;
  return sizeSum(size, alignment - size % alignment);
}

void ordinaryLayout(eFunctorInfo& functor, eDomainInfo& domain, List<const eTypeExpression*> types) {
  eTreeContext& ctx = functor.context();
  uint32_t first = functor._termContainsFunctor() ? targetOf(functor).functorSizeInBytes() : 0;
  uint32_t alignment = domain.effectiveAlignment();
  std::vector<int32_t> offsets;
  uint32_t next = first;
  for (const eTypeExpression* type : types) {
    offsets.push_back(asOffset(next));
    next = sizeSum(next, paddedSize(eTypeTools::_getTypeSize_InCompoundTerm(ctx, functor, type), alignment));
  }
  asOffset(next);
  if (next == 0) {
    if (!functor.isEnumerant())
      ctx.internalError(functor.getCursor().where, u"No size for functor '%s' of domain '%s'",
                        {std::u16string(functor.originalName()), eTools::domain2Message(domain)});
    next = targetOf(functor).functorSizeInBytes();
  }
  functor.argumentOffsets(std::move(offsets));
  functor.sizeInBytes(next);
}

bool isSmallValueType(const eTypeExpression* type) {
  if (eTypeTools::is_EnumericType(type) || eTypeTools::is_CharType(type)) return true;
  auto numeric = eTypeTools::tryGetNumericTypeProperties(type);
  if (!numeric || !numeric->integral()) return false;
  return numeric->integral()->bitSize <= 16 && numeric->unification != basicTypes::unifyOperationKind::unifyAs_Real;
}

bool isPointerOrAlignedSmallValue(eTreeContext& ctx, const eTypeExpression* type, int32_t offset, bool boxing);

// Every argument of the functor, at its own offsets and with its own
// boxing, is a pointer or an aligned small value.
bool allPointersOrAlignedSmallValues(eTreeContext& ctx, const eFunctorInfo& functor) {
  List<const eTypeExpression*> types = functor._getArgumentTypes();
  const std::vector<int32_t>& offsets = functor.argumentOffsets();
  size_t i = 0;
  for (const eTypeExpression* type : types) {
    if (i >= offsets.size() || !isPointerOrAlignedSmallValue(ctx, type, offsets[i], functor.isBoxingRequired()))
      return false;
    ++i;
  }
  return true;
}

bool isPointerOrAlignedSmallValue(eTreeContext& ctx, const eTypeExpression* type, int32_t offset, bool boxing) {
  if (eTypeTools::isFunctorArgumentTreatedAsPointer(ctx, type, boxing)) return true;
  if (isSmallValueType(type)) return offset % 4 == 0;
  auto inlined = eTypeTools::tryGetInlinedTypeInfo(type);
  if (!inlined) return false;
  const eTypeExpression* element = inlined->element;
  if (eTypeTools::inlineTypeMustHaveExplicitSize(element)) return false;
  eDomainInfo* base = eTypeTools::_tryGetTypeBaseDomainInfo(element);
  if (base && base->errorFlag()) return false;
  if (auto functors = eTypeTools::_tryGetCompoundTypeFunctors(element); functors && functors->size() == 1) {
    eFunctorInfo* functor = functorOf(*functors->begin());
    return functor && allPointersOrAlignedSmallValues(ctx, *functor);
  }
  eDomainInfo* domain = eTypeTools::support::domainOf(eTools::_tryGetMemberDeclaration_eTypeExpression(element));
  if (!domain || !domain->isFunctorlessUnion()) return false;
  for (eDomainInfo* component : domain->unionComponents()) {
    eFunctorInfo* functor = component->_tryGetStructureFunctorInfo();
    if (!functor || !allPointersOrAlignedSmallValues(ctx, *functor)) return false;
  }
  return true;
}

// The mask of one argument's pointers at its word, or 0xFFFF; nothing to
// add is 0.
uint32_t argumentMask(eTreeContext& ctx, const eFunctorInfo& functor, const eTypeExpression* type) {
  if (eTypeTools::isFunctorArgumentTreatedAsPointer(ctx, type, functor.isBoxingRequired())) return 1;
  if (eTypeTools::_getTypeSize_InCompoundTerm(ctx, functor, type) < targetOf(functor).addressSizeInBytes()) return 0;
  auto inlined = eTypeTools::tryGetInlinedTypeInfo(type);
  if (!inlined) return 0;
  const eTypeExpression* element = inlined->element;
  if (auto functors = eTypeTools::_tryGetCompoundTypeFunctors(element)) {
    if (functors->size() != 1) return 0;
    eFunctorInfo* inner = functorOf(*functors->begin());
    return inner ? _gen_GetAllocationDescriptor(*inner) : 0;
  }
  if (eTypeTools::inlineTypeMustHaveExplicitSize(element)) return 0;
  eDomainInfo* domain = eTypeTools::support::domainOf(eTools::_tryGetMemberDeclaration_eTypeExpression(element));
  if (domain && domain->isFunctorlessUnion()) {
    for (eDomainInfo* component : domain->unionComponents())
      if (eFunctorInfo* structure = component->_tryGetStructureFunctorInfo())
        if (_gen_GetAllocationDescriptor(*structure) != 0) return scanEveryWord;
    return 0;
  }
  return scanEveryWord;
}

// The offsets as a list in messages: "[4,8]".
std::u16string offsetsText(const std::vector<int32_t>& offsets) {
  std::u16string text = u"[";
  for (size_t i = 0; i < offsets.size(); ++i) {
    if (i > 0) text += u",";
    for (char c : std::to_string(offsets[i])) text += char16_t(c);
  }
  return text + u"]";
}

}  // namespace

uint32_t _alignOffset(uint32_t offset, uint32_t alignment) {
  if (offset == 0) return 0;
  if (alignment == 0) alignment = 1;
  if (offset <= alignment) return alignment;
  uint32_t rest = offset % alignment;
  return rest == 0 ? offset : sizeSum(offset, alignment - rest);
}

void calculateFunctor(eFunctorInfo& functor, eDomainInfo& domain) {
  if (domain.isFunctorlessUnion()) return;
  List<const eTypeExpression*> types = functor._getArgumentTypes();
  if (domain.arity() > 0 &&
      std::any_of(types.begin(), types.end(), [](const eTypeExpression* t) { return t->as<T::typeVariable>(); }))
    functor.hasTypeVariables(true);
  if (domain.isFunctorlessOrUnion() && (!functor.isBoxingRequired() || domain.isUserDefinedAlignment()))
    structureLayout(functor, domain, types);
  else
    ordinaryLayout(functor, domain, types);
  functor.functorAllocationDescriptor(_calculateAllocationDescriptor(functor, types));
}

uint16_t _calculateAllocationDescriptor(eFunctorInfo& functor, List<const eTypeExpression*> types) {
  eTreeContext& ctx = functor.context();
  const std::vector<int32_t>& offsets = functor.argumentOffsets();
  if (offsets.size() != types.size())
    ctx.internalError(functor.getCursor().where, u"%s: Not synchronized input lists: % and %",
                      {u"eFunctorInfo::calculateFAD_all", eTools::typeExpressionList2Message(types),
                       offsetsText(offsets)});
  size_t i = 0;
  bool allScanned = true;
  for (const eTypeExpression* type : types)
    if (!isPointerOrAlignedSmallValue(ctx, type, offsets[i++], functor.isBoxingRequired())) allScanned = false;
  if (allScanned) return scanEveryWord;
  uint32_t addressSize = targetOf(functor).addressSizeInBytes();
  uint32_t mask = 0;
  i = 0;
  for (const eTypeExpression* type : types) {
    uint32_t bits = argumentMask(ctx, functor, type);
    uint32_t word = uint32_t(offsets[i++]) / addressSize;
    if (bits == scanEveryWord) return scanEveryWord;
    if (bits == 0) continue;
    if (word >= 10) return scanEveryWord;
    mask += bits << word;
  }
  return mask <= 0x3FF ? static_cast<uint16_t>(mask) : scanEveryWord;
}

int32_t _gen_GetArgumentOffset(const eFunctorInfo& functor, uint32_t n) {
  const std::vector<int32_t>& offsets = functor.argumentOffsets();
  if (n == 0 || n > offsets.size())
    functor.context().internalError(functor.getCursor().where, u"Argument % of functor '%' is out of range",
                                    {n, std::u16string(functor.originalName())});
  return offsets[n - 1];
}

int32_t _gen_GetActualArgumentOffset(const eFunctorInfo& functor, uint32_t n) {
  int32_t offset = _gen_GetArgumentOffset(functor, n);
  if (auto tag = functor._isMaskedTermAddress()) return offset - static_cast<int32_t>(*tag);
  return offset;
}

uint32_t _gen_GetSizeInBytesForMemoryAllocation(const eFunctorInfo& functor) {
  return functor.sizeInBytes() > 0 ? functor.sizeInBytes() : targetOf(functor).functorSizeInBytes();
}

uint16_t _gen_GetAllocationDescriptor(const eFunctorInfo& functor, bool) { return functor.functorAllocationDescriptor(); }

uint16_t _gen_maybeUpdateAllocationDescriptorForPolymorphicContext(eFunctorInfo& functor,
                                                                  List<const eTerm*> arguments) {
  if (!functor.hasTypeVariables() || functor.functorAllocationDescriptor() == 0) return functor.functorAllocationDescriptor();
  ListBuilder types(functor.context().arena());
  for (const eTerm* argument : arguments) {
    const eTypeExpression* type = eTools::tryGetContextTypeIffExists(functor.context(), argument);
    if (!type || type == eTree::noTypeExpression() || type->as<T::typeVariable>())
      return functor.functorAllocationDescriptor();
    types.append(type);
  }
  return _calculateAllocationDescriptor(functor, types.list<const eTypeExpression*>());
}

bool allArgumentsFitInFieldAndAligned(const eFunctorInfo& functor, uint32_t fieldSize) {
  uint32_t size = functor.sizeInBytes() - (functor.isUnionComponent() ? functor.gapSizeInBytes() : 0);
  const std::vector<int32_t>& offsets = functor.argumentOffsets();
  if (functor.arity() == 1) return size == fieldSize;
  for (size_t i = 0; i < offsets.size(); ++i)
    if (uint64_t(uint32_t(offsets[i])) != uint64_t(i) * fieldSize) return false;
  return uint64_t(size) <= uint64_t(offsets.size()) * fieldSize;
}

eTree::typeKind _gen_GetRunTimeTypeDescriptorKind_functorless(const eFunctorInfo& functor) {
  eDomainInfo* domain = functor._tryGetDomain();
  if (functor.hasInlineArguments() || functor.isUnionComponent() || (domain && domain->isUserDefinedAlignment()))
    return eTree::typeKind::alignedFunctorlessType;
  if (functor.isBoxingRequired() || allArgumentsFitInFieldAndAligned(functor, targetOf(functor).addressSizeInBytes()))
    return eTree::typeKind::functorlessType;
  return eTree::typeKind::alignedFunctorlessType;
}

}  // namespace zrk::compiler::functorLayout
