// The explicit form of a member declared with the program-point attribute:
// the same predicate or constructor named "<name>_explicit", with the
// program point of the call as an extra first argument. The attributed
// member keeps its arity and gets an implicit program-point argument that
// calls fill in; the explicit form is what they call.
#include "compiler/eTree/Copy/typeCopy.h"
#include "compiler/eTree/DeclInfo/ePredicateInfo.h"
#include "compiler/eTree/Scope/eScopeSupport/eScopeSupport.h"
#include "compiler/eTree/Texts/memberTexts.h"
#include "compiler/eTree/Texts/programPointTerm.h"
#include "compiler/eTree/Texts/typeTexts.h"
#include "compiler/eTree/Tools/arrowTypeParts.h"
#include "compiler/eTree/TypeInfo/eArrowTypeInfo.h"
#include "compiler/eTree/TypeInfo/eFlowInfo.h"
#include "compiler/eTree/eTypeExpressionList.h"
#include "compiler/eTree/runTimeErrors.h"
#include "compiler/eTree/sourceCursors.h"
#include "platform/charClass.h"

namespace zrk::compiler {

namespace {

// The program-point argument is always an input; allIn and anyflow cover
// it already.
const eFlowPattern* maybeExtendFlowPattern(eTreeContext& ctx, const syntax::cursor& at, const eFlowPattern* flows) {
  auto withInput = [&](List<const eFlow*> rest) {
    ListBuilder b(ctx.arena());
    b.append(eTree::make<eFlow::input>(ctx, eFlowInfo::_new(ctx, at)));
    b.appendAll(rest);
    return b.list<const eFlow*>();
  };
  if (auto* pattern = flows->as<eFlowPattern::flowPattern>())
    return eTree::make<eFlowPattern::flowPattern>(ctx, withInput(pattern->flows));
  if (auto* pattern = flows->as<eFlowPattern::flowPatternWithEllipsis>())
    return eTree::make<eFlowPattern::flowPatternWithEllipsis>(ctx, withInput(pattern->flows));
  return flows;
}

// A copy of the type (its information objects fresh) with the program
// point in front of the arguments.
const eTypeExpression* explicitType(eTreeContext& ctx, const eTypeExpression* type) {
  const eTypeExpression* copy = eTools::copyTypeExpression(ctx, type);
  auto* arrow = copy->as<eTypeExpression::arrowType>();
  syntax::cursor at = eTools::getCursor_eTypeExpression(type);
  if (!arrow)
    ctx.internalError(at.where, u"%s: Unexpected type '%s'",
                      {u"eScopeSupport::mkPPsupport_type", eTools::typeExpression2Message(type)});
  arrow->info->hasImplicitProgramPointArgument(false);
  arrow->info->isExtendedWithProgramPoint(true);
  arrow->info->originalArity(arrow->info->originalArity() + 1);
  ListBuilder arguments(ctx.arena());
  arguments.append(eTools::mk_bxlCoreProgramPointTE(ctx, at));
  arguments.appendAll(arrow->arguments->list());
  return eTree::make<eTypeExpression::arrowType>(
      ctx, arrow->info, eTypeExpressionList::_fixed(ctx, arguments.list<const eTypeExpression*>()), arrow->ellipsis,
      arrow->result, maybeExtendFlowPattern(ctx, at, arrow->flows));
}

ePredicateInfo* explicitInfo(eTreeContext& ctx, ePredicateInfo& attributed, eMemberKind kind, bool isConstructor) {
  std::u16string written = std::u16string(attributed.originalName()) + u"_explicit";
  Symbol key = intern(platform::toLower(written));
  const eTypeExpression* type = attributed._getMayBeNormalizedType();
  eTools::getArrowTypeInfo(ctx, type)->hasImplicitProgramPointArgument(true);
  const eTypeExpression* extended = explicitType(ctx, type);
  ListBuilder kept(ctx.arena());
  for (attribute* a : attributed.attributeList())
    if (!a->isProgramPoint()) kept.append(a);
  List<attribute*> attributes = kept.list<attribute*>();
  std::u16string_view text = ctx.keepText(written);
  int32_t arity = attributed.arity() + 1;
  ePredicateInfo* info =
      isConstructor
          ? ePredicateInfo::_new_constructor(ctx, attributed.getCursor(), arity, key, text, attributed.ownScope(),
                                             extended, attributes)
          : ePredicateInfo::_new(ctx, attributed.getCursor(), arity, key, text, attributed.ownScope(), extended, kind,
                                 attributes);
  info->isImplicitProgramPointSupportPredicate(&attributed);
  if (const eTerm* linkName = attributed._tryGetLinkName()) info->setLinkName(linkName);
  return info;
}

}  // namespace

const eMemberDeclaration* eScopeSupport::addProgramPointSupportPredicate(const eMemberDeclaration* member) {
  const eMemberDeclaration* support = nullptr;
  ePredicateInfo* attributed = nullptr;
  if (auto* predicate = member->as<eMemberDeclaration::predicate>()) {
    attributed = predicate->info;
    support = eTree::make<eMemberDeclaration::predicate>(
        ctx(), explicitInfo(ctx(), *attributed, attributed->memberKind(), false));
  } else if (auto* constructor = member->as<eMemberDeclaration::constructor>()) {
    attributed = constructor->info;
    support = eTree::make<eMemberDeclaration::constructor>(
        ctx(), explicitInfo(ctx(), *attributed, eMemberKind::objectMember, true));
  } else {
    // No alternative matches the member: the run time's match failure.
    runTimeErrors::raiseRunTimeError(333, {eTools::member2Message(member), u"constructor(P_info)"});
  }
  attributed->ppSupportPredicateOpt(support);
  addMember_withCheck(support);
  return support;
}

}  // namespace zrk::compiler
