#include "compiler/eTree/DeclInfo/domainRepresentation.h"

#include <algorithm>
#include <string>

#include "compiler/compiler/compilerState.h"
#include "compiler/eTree/DeclInfo/functorLayout.h"
#include "compiler/eTree/Texts/memberTexts.h"
#include "compiler/eTree/Texts/termTexts.h"
#include "compiler/eTree/Texts/typeTexts.h"
#include "compiler/eTree/Tools/constantValues.h"
#include "compiler/eTree/TypeInfo/eArrowTypeInfo.h"
#include "compiler/eTree/TypeInfo/eFlowInfo.h"
#include "compiler/eTree/effectiveTypes.h"
#include "compiler/eTree/eTypeExpressionList.h"
#include "compiler/eTree/sourceCursors.h"
#include "compiler/eTree/treeAccessors.h"

namespace zrk::compiler {

namespace {

using T = eTypeExpression;
using M = eMemberDeclaration;

constexpr uint32_t largestAlignment = 8;

eFunctorInfo* functorOf(const eMemberDeclaration* member) {
  auto* functor = member->as<M::functor>();
  return functor ? functor->info : nullptr;
}

void plainNumbering(eDomainInfo& domain, List<const eMemberDeclaration*> functors, const functorStep& step) {
  if (functors.size() == 1) {
    if (eFunctorInfo* only = functorOf(*functors.begin())) {
      if (domain.isFactDB()) only->setFunctorValue(1);
      step(*only, domain);
    }
    return;
  }
  eFunctorInfo::functorValue counter = 1;
  for (const eMemberDeclaration* member : functors)
    if (eFunctorInfo* functor = functorOf(member)) {
      functor->setFunctorValue(counter++);
      step(*functor, domain);
    }
}

void packedNumbering(eDomainInfo& domain, List<const eMemberDeclaration*> functors, const functorStep& step) {
  domainLayoutFacts& facts = domain.layoutFacts();
  eFunctorInfo::functorValue counter = 1;
  for (const eMemberDeclaration* member : functors)
    if (eFunctorInfo* functor = functorOf(member)) {
      functor->setFunctorValue(counter++);
      if (!functor->isEnumerant()) continue;
      functor->encodedFunctorValue(++facts.numberOfEnumerants);
      functor->termHasFunctor(false);
      step(*functor, domain);
    }
  facts.numberOfCompounds = static_cast<uint32_t>(domain.functorArity()) - facts.numberOfEnumerants;
  uint32_t largestIndex = domain.context().state().target().maxFunctorlessCompoundIndex();
  uint32_t maxFunctorless = facts.numberOfCompounds <= largestIndex + 1 ? largestIndex : largestIndex - 1;
  uint32_t compound = 0;
  for (const eMemberDeclaration* member : functors)
    if (eFunctorInfo* functor = functorOf(member); functor && !functor->isEnumerant()) {
      uint32_t k = compound++;
      functor->encodedFunctorValue(k);
      functor->termHasFunctor(k > maxFunctorless);
      step(*functor, domain);
    }
}

}  // namespace

bool isSupportedAlign(uint64_t alignment) {
  return alignment == 1 || alignment == 2 || alignment == 4 || alignment == 8;
}

void maybeUpdateEffectiveAlignment(eDomainInfo& domain, uint32_t alignment) {
  uint32_t capped = std::min(alignment, largestAlignment);
  if (domain.isFunctorless() && !domain.isUserDefinedAlignment())
    domain.effectiveAlignment(capped);
  else if (capped > domain.effectiveAlignment())
    domain.effectiveAlignment(capped);
}

void setAlignmentWithCheck(eDomainInfo& domain, const eTerm* alignment) {
  if (alignment == eTree::noTerm()) return;
  const syntax::cursor at = eTools::getCursor_eTerm(alignment);
  const eLiteral* literal = eTools::tryGetConstantValue_eTerm(alignment);
  auto* integral = literal ? literal->as<eLiteral::integral>() : nullptr;
  if (!integral) {
    domain.errorAndContinue(at, message(MessageKind::notIntegralExpression));
    return;
  }
  // The alignment type holds 0 .. 2147483647; a value outside it is no
  // alignment, however large or negative.
  const basicTypes::compileTimeInt_ex& value = integral->value;
  bool inRange = !(value.isSigned && int64_t(value.value) < 0) && value.value <= 2147483647u;
  if (inRange && isSupportedAlign(value.value)) {
    domain.effectiveAlignment(static_cast<uint32_t>(value.value));
    domain.isUserDefinedAlignment(true);
    return;
  }
  domain.errorAndContinue(at, message(MessageKind::invalidAlign, {eTools::literal2Message(literal)}));
}

void sem_initialUpdate(eDomainInfo& domain) {
  auto* compound = domain.type()->as<T::compoundType>();
  if (!compound) return;
  if (domain.isFunctorlessUnion()) {
    const eMemberDeclaration* dummy = _addDummyUnionFunctor(domain);
    eTreeContext& ctx = domain.context();
    domain.type(eTree::make<T::compoundType>(ctx, eTree::makeList(ctx, {dummy}), eTree::noTerm()));
    functorOf(dummy)->setDomain(domain);
    domain.functorArity(1);
    return;
  }
  domain.functorArity(static_cast<int32_t>(compound->functors.size()));
  for (const eMemberDeclaration* member : compound->functors)
    if (eFunctorInfo* functor = functorOf(member)) functor->setDomain(domain);
}

const eMemberDeclaration* _addDummyUnionFunctor(eDomainInfo& domain) {
  eTreeContext& ctx = domain.context();
  const syntax::cursor& at = domain.getCursor();
  std::u16string text = std::u16string(domain.name().text()) + u"_$$$";
  auto* arrowInfo = eArrowTypeInfo::_new(ctx, at, predicateMode::pm_procedure, CallingConvention::cc_c, 0);
  auto* type = eTree::make<T::arrowType>(
      ctx, arrowInfo, eTypeExpressionList::_fixed(ctx, List<const eTypeExpression*>{}),
      eTree::make<eEllipsisType::noEllipsis>(ctx), eTree::noTypeExpression(),
      eTree::make<eFlowPattern::anyFlowPattern>(ctx, eAnyflowInfo::_new(ctx, at)));
  auto* functor = eFunctorInfo::_new(ctx, at, 0, intern(text), ctx.keepText(text), domain.ownScope(), type);
  const eMemberDeclaration* declaration = eTree::make<M::functor>(ctx, functor);
  domain.ownScope().addMember(declaration);
  return declaration;
}

void sem_calculateCompound(eDomainInfo& domain, List<const eMemberDeclaration*> functors, const eTerm* alignment,
                           const functorStep& step) {
  setAlignmentWithCheck(domain, alignment);
  if (domain.isPackedCompoundDomain())
    packedNumbering(domain, functors, step);
  else
    plainNumbering(domain, functors, step);
}

List<const eMemberDeclaration*> packedFunctorTable(eDomainInfo& domain) {
  eTreeContext& ctx = domain.context();
  if (!domain.isPackedCompoundDomain())
    ctx.internalError(domain.getCursor().where, u"Illegal request for packed functor table for domain '%s'",
                      {eTools::domain2Message(domain)});
  domainLayoutFacts& facts = domain.layoutFacts();
  if (facts.packedFunctorTable) return *facts.packedFunctorTable;
  auto* compound = domain.type()->as<T::compoundType>();
  if (!compound) ctx.internalError(domain.getCursor().where, u"Match failed: %", {u"compoundType(FunctorList, _)"});
  ListBuilder table(ctx.arena());
  for (bool enumerants : {false, true})
    for (const eMemberDeclaration* member : compound->functors) {
      eFunctorInfo* functor = functorOf(member);
      if ((functor && functor->isEnumerant()) == enumerants) table.append(member);
    }
  facts.packedFunctorTable = table.list<const eMemberDeclaration*>();
  return *facts.packedFunctorTable;
}

void sem_calculateUnion(eDomainInfo& domain) {
  domain.effectiveAlignment(1);
  for (eDomainInfo* component : domain.unionComponents()) {
    eFunctorInfo& structure = _getStructureFunctorInfo(*component);
    if (structure.sizeInBytes() > domain.unionSizeInBytes()) domain.unionSizeInBytes(structure.sizeInBytes());
    maybeUpdateEffectiveAlignment(domain, component->effectiveAlignment());
  }
  eFunctorInfo& own = _getStructureFunctorInfo(domain);
  own.sizeInBytes(domain.unionSizeInBytes());
  own.argumentMaxAlignment(domain.effectiveAlignment());
  for (eDomainInfo* component : domain.unionComponents()) {
    eFunctorInfo& structure = _getStructureFunctorInfo(*component);
    structure.gapSizeInBytes(domain.unionSizeInBytes() - structure.sizeInBytes());
    structure.sizeInBytes(domain.unionSizeInBytes());
    structure.argumentMaxAlignment(domain.effectiveAlignment());
  }
}

eFunctorInfo& _getStructureFunctorInfo(eDomainInfo& domain) {
  const eTypeExpression* type = eTools::getEffectiveType(domain.context(), domain._getMayBeNormalizedType());
  auto* compound = type->as<T::compoundType>();
  eFunctorInfo* functor = compound && compound->functors.size() == 1 ? functorOf(*compound->functors.begin()) : nullptr;
  if (!functor)
    domain.context().internalError(domain.getCursor().where, u"Illegal not-functorless type '%s' for domain '%s'",
                                   {eTools::typeExpression2Message(type), eTools::domain2Message(domain)});
  return *functor;
}

std::optional<uint32_t> _y2e_tryGetSizeIffCompound(eDomainInfo& domain) {
  auto* compound = domain.type()->as<T::compoundType>();
  if (domain.functorArity() <= 1 || domain.isFunctorlessUnion() || !compound) return std::nullopt;
  const Target& target = domain.context().state().target();
  if (domain.isEnumeric()) return target.functorSizeInBytes();
  uint32_t largest = 0;
  uint32_t compounds = 0;
  for (const eMemberDeclaration* member : compound->functors) {
    auto* arrow = eTools::getMemberInfo(member)->type()->as<T::arrowType>();
    if (!arrow) continue;
    int32_t arity = arrow->info->originalArity();
    if (arity <= 0) continue;
    ++compounds;
    largest = std::max(largest, uint32_t(arity) * target.addressSizeInBytes());
  }
  bool needsFunctorWord =
      !domain.isPackedCompoundDomain() || compounds > target.maxFunctorlessCompoundIndex() + 1;
  return needsFunctorWord ? largest + target.functorSizeInBytes() : largest;
}

eTree::typeKind _gen_GetRunTimeTypeDescriptorKind_compoundType(eDomainInfo& domain) {
  using K = eTree::typeKind;
  if (domain.isInline()) return K::inlineType;
  if (domain.isEnumeric()) return K::enumericType;
  if (domain.isClassFactDB()) return K::classFactsDatabaseType;
  if (domain.isObjectFactDB()) return K::objectFactsDatabaseType;
  if (domain.isFunctorless())
    return functorLayout::_gen_GetRunTimeTypeDescriptorKind_functorless(_getStructureFunctorInfo(domain));
  if (domain.isFunctorlessUnion()) return K::functorlessUnionType;
  if (domain.isPackedCompoundDomain()) return K::packedCompoundType;
  return K::compoundType;
}

bool unionHasNonAtomicComponent(eDomainInfo& domain) {
  for (eDomainInfo* component : domain.unionComponents())
    if (functorLayout::_gen_GetAllocationDescriptor(_getStructureFunctorInfo(*component)) != 0) return true;
  return false;
}

uint16_t _gen_UnionAllocationDescriptor(eDomainInfo& domain) {
  if (!domain.isFunctorlessUnion())
    domain.context().internalError(domain.getCursor().where, u"Union is expected: '%s'",
                                   {eTools::domain2Message(domain)});
  return unionHasNonAtomicComponent(domain) ? functorLayout::scanEveryWord : 0;
}

}  // namespace zrk::compiler
