#include "compiler/eTree/Attribute/argumentAttributes.h"

#include "compiler/Support/messageMgr.h"
#include "compiler/compiler/compilerState.h"
#include "compiler/eTree/DeclInfo/eDomainInfo.h"
#include "compiler/eTree/TypeInfo/eArrowTypeInfo.h"
#include "compiler/eTree/TypeInfo/eFlowInfo.h"
#include "compiler/eTree/TypeInfo/eTypeNameInfo.h"
#include "compiler/eTree/memberTypeTools.h"
#include "compiler/eTree/messageTexts.h"
#include "compiler/eTree/sourceCursors.h"
#include "compiler/eTree/treeAccessors.h"

namespace zrk::compiler {

namespace {

using M = eMemberDeclaration;

bool isPredicateOrConstructor(const eMemberDeclaration* member) {
  return member->as<M::predicate>() || member->as<M::constructor>();
}

// The declared type of a type name without type arguments; null for any
// other type.
eTypeNameInfo* typeNameInfo(const eTypeExpression* type) {
  auto* name = type->as<eTypeExpression::typeName>();
  return name ? name->name->info : nullptr;
}

}  // namespace

void argumentAttribute::onGenerateUse_Arguments(const eTypeExpression*, List<const eTerm*>) {}

const eTypeExpression* argumentAttribute::_tryGetArgumentType_byMember(const eMemberDeclaration* member) const {
  const eTypeExpression* type = eTools::getMemberNormalizedType(member);
  auto arguments = eTools::tryGetArguments_arrowType(type);
  if (!arguments) return nullptr;
  uint32_t position = eTools::getActualArgumentNumber(argumentNumber(), type);
  uint32_t i = 1;
  for (auto* argument : *arguments)
    if (i++ == position) return argument;
  return nullptr;
}

std::u16string userArgumentAttribute::_toMessage() const { return eTools::term2Message(attributeTerm()); }

flowArgumentAttribute::flowArgumentAttribute(eTreeContext& ctx, uint32_t argumentNumber, const eTerm* term,
                                             bool isInput)
    : argumentAttribute(ctx, argumentNumber, term) {
  auto* info = eFlowInfo::_new(ctx, getCursor());
  flow_ = isInput ? static_cast<const eFlow*>(eTree::make<eFlow::input>(ctx, info))
                  : static_cast<const eFlow*>(eTree::make<eFlow::output>(ctx, info));
}

std::u16string flowArgumentAttribute::name() const { return flow_->as<eFlow::input>() ? u"in" : u"out"; }

bool flowArgumentAttribute::isLegalMemberAttribute(const eMemberDeclaration* member) const {
  if (isPredicateOrConstructor(member)) return true;
  if (member->as<M::domain>()) return eTools::getMemberNormalizedType(member)->as<eTypeExpression::arrowType>();
  return false;
}

void flowArgumentAttribute::checkConfilictAndMaybeSetLinkToRelatedAttribute(attribute& other) {
  attribute::checkConfilictAndMaybeSetLinkToRelatedAttribute(other);
  if (other.errorFlag()) return;
  bool isInput = flow_->as<eFlow::input>() != nullptr;
  if ((isInput && other.name() == u"out") || (!isInput && other.name() == u"in"))
    reportAttributeDuplicationOrConflict(other);
}

bool byValueArgumentAttribute::isLegalMemberAttribute(const eMemberDeclaration* member) const {
  if (!isPredicateOrConstructor(member) && !member->as<M::domain>()) return false;
  auto* arrow = eTools::getMemberNormalizedType(member)->as<eTypeExpression::arrowType>();
  if (!arrow) return false;
  auto convention = arrow->info->_tryGetCallingConvention();
  return convention && eTools::isForeignLanguage(*convention);
}

void byValueArgumentAttribute::onCalculate(const eMemberDeclaration* member) {
  if (!tryStartCalculation()) return;
  attribute::onCalculate(member);
  if (!errorFlag())
    if (const eTypeExpression* type = _tryGetArgumentType_byMember(member)) {
      checkAndMarkType(type);
      if (!errorFlag()) checkFlow(member);
    }
  stopCalculation();
}

void byValueArgumentAttribute::checkAndMarkType(const eTypeExpression* type) {
  eTypeNameInfo* name = typeNameInfo(type);
  if (name && name->isDeclared() && name->domainInfo()->isFunctorlessOrUnion() &&
      name->domainInfo()->arity() == 0) {
    name->isByValue(true);
    return;
  }
  reportUnsupportedAttribute();
  context().messages().seeAlso(eTools::getCursor_eTypeExpression(type).where);
}

void byValueArgumentAttribute::checkFlow(const eMemberDeclaration* member) {
  const eTypeExpression* type = eTools::getMemberNormalizedType(member);
  bool isInput = false;
  if (const eFlowPattern* pattern = eTools::tryGetFlowPattern_arrowType(type)) {
    uint32_t position = eTools::getActualArgumentNumber(argumentNumber(), type);
    auto inputAt = [position](List<const eFlow*> flows) {
      uint32_t i = 1;
      for (const eFlow* flow : flows)
        if (i++ == position) return flow->as<eFlow::input>() != nullptr;
      return false;
    };
    if (pattern->as<eFlowPattern::allIn>())
      isInput = true;
    else if (auto* flows = pattern->as<eFlowPattern::flowPattern>())
      isInput = inputAt(flows->flows);
    else if (auto* withEllipsis = pattern->as<eFlowPattern::flowPatternWithEllipsis>())
      isInput = inputAt(withEllipsis->flows);
  }
  if (isInput) return;
  errorFlag(true);
  context().messages().warning(getCursor().where,
                               message(MessageKind::inputArgumentExpectedForAttribute, {_toMessage()}));
}

void byValueArgumentAttribute::postSemantic(const eMemberDeclaration* member, attribute*) {
  if (errorFlag() || !context().state().isTargetMachine_X64()) return;
  const eTypeExpression* type = _tryGetArgumentType_byMember(member);
  eTypeNameInfo* name = type ? typeNameInfo(type) : nullptr;
  if (!name || !name->isDeclared()) return;
  eDomainInfo* domain = name->domainInfo();
  std::optional<uint32_t> size;
  if (domain->isFunctorlessUnion())
    size = domain->unionSizeInBytes();
  else if (eFunctorInfo* functor = domain->_tryGetStructureFunctorInfo())
    size = functor->sizeInBytes();
  if (size && !eTools::isStructureByValueX64(*size)) name->isByValue(false);
}

namespace attributes {

List<argumentAttribute*> getAttributes_byArgumentNumber(eTreeContext& ctx, uint32_t argumentNumber,
                                                        List<argumentAttribute*> list) {
  ListBuilder result(ctx.arena());
  for (argumentAttribute* a : list)
    if (a->argumentNumber() == argumentNumber) result.append(a);
  return result.list<argumentAttribute*>();
}

}  // namespace attributes
}  // namespace zrk::compiler
