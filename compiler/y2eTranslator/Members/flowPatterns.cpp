// Modes, calling conventions, section qualifiers and flow patterns of
// declarations. A flow pattern follows the formal arguments in whether it
// has an ellipsis, not the written pattern.
#include "compiler/compiler/compilation.h"
#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/Scope/eScopeSupport/eScopeSupport.h"
#include "compiler/eTree/Texts/callingConventions.h"
#include "compiler/eTree/Texts/flowTexts.h"
#include "compiler/eTree/TypeInfo/eFlowInfo.h"
#include "compiler/eTree/eBaseInfo.h"
#include "compiler/y2eTranslator/Members/memberSupport.h"
#include "compiler/y2eTranslator/Members/y2eMembers.h"

namespace zrk::compiler::y2eTranslator {

using namespace yTree;
using eTree::make;

namespace {

void illegalFlowItem(translation& t, const syntax::cursor* at, std::u16string_view text) {
  t.c.messages.errorAndContinue(basicTypes::_getShortCursor(at),
                                message(MessageKind::illegalFlowItem, {std::u16string(text)}));
}

// compound(functor, flows) of a list flow, at the list flow's cursor.
const eFlow* listCompound(translation& t, const syntax::cursor* at, std::u16string_view functor,
                          List<const eFlow*> flows) {
  const eFunctor* name = make<eFunctor>(t.ctx, eNamedTermInfo::_new(t.ctx, *at), intern(functor), functor);
  return make<eFlow::compound>(t.ctx, eBaseInfo::_new(t.ctx, *at), name, flows);
}

const eFlow* translate_listFlow(translation& t, const syntax::cursor* at, List<const yFlow*> elements,
                                const yListFlowTail* tail);

const eFlow* translate_listFlowTail(translation& t, const syntax::cursor* at, const yListFlowTail* tail) {
  if (auto* flow = tail->as<yListFlowTail::flow>()) return translateFlow(t, flow->value);
  return listCompound(t, at, u"[]", {});
}

// Each element and the rest in a "|" compound; the element first. Long
// list flows nest only as deep as the source writes them.
const eFlow* translate_listFlow(translation& t, const syntax::cursor* at, List<const yFlow*> elements,
                                const yListFlowTail* tail) {
  if (elements.empty()) return translate_listFlowTail(t, at, tail);
  const eFlow* head = translateFlow(t, elements.front());
  const eFlow* rest = translate_listFlow(t, at, elements.tail(), tail);
  return listCompound(t, at, u"|", makeList(t.ctx.arena(), {head, rest}));
}

// c257 when the number of flows is not the declared arity.
const eFlowPattern* mk_FlowPatternWithCheck(translation& t, const syntax::cursor* at, List<const eFlow*> flows,
                                            int32_t count, int32_t declaredArity, const eEllipsisType* ellipsis) {
  const eFlowPattern* pattern = mk_FlowPattern(t, flows, ellipsis);
  if (count != declaredArity)
    t.c.messages.errorAndContinue(
        basicTypes::_getShortCursor(at),
        message(MessageKind::flowPatternHasWrongNumberOfFlows, {eTools::flowPattern2Message(pattern)}));
  return pattern;
}

}  // namespace

predicateMode translatePredicateMode(const yModeWithCursor* mode) {
  if (auto* written = mode->as<yModeWithCursor::mode>()) return written->value;
  return predicateMode::pm_procedure;
}

predicateMode translatePredicateMode_forFacts(const yModeWithCursor* mode) {
  if (auto* written = mode->as<yModeWithCursor::mode>()) return written->value;
  return predicateMode::pm_nondeterm;
}

callingConventionAndApi translateCallingConvention(translation& t, const yCallingConvention* convention) {
  auto* named = convention->as<yCallingConvention::callConvention>();
  if (!named) return {CallingConvention::cc_zarnik, false};
  if (auto known = eTools::tryString2knownCallingConvention(named->identity))
    return {known->convention, known->isAPI};
  t.c.messages.errorAndContinue(basicTypes::_getShortCursor(named->cursor),
                                message(MessageKind::illegalCallingConvention, {std::u16string(named->text)}));
  return {CallingConvention::cc_zarnik, false};
}

eMemberKind translateSectionQualifier(const ySectionQualifier* qualifier, eScope& scope) {
  if (qualifier->as<ySectionQualifier::classSectionQualifier>()) return eMemberKind::classMember;
  return scopeObject(scope).getPredicateDefaultMemberKind();
}

bool allowedAnyFlow(eScope& scope) { return scopeObject(scope).membersAreLocal(); }

const eFlow* translateFlow(translation& t, const yFlow* flow) {
  switch (flow->kind) {
    case yFlow::Kind::simple: {
      auto* simple = flow->as<yFlow::simple>();
      if (simple->text == u"o") return make<eFlow::output>(t.ctx, eFlowInfo::_new(t.ctx, *simple->cursor));
      if (simple->text != u"i") illegalFlowItem(t, simple->cursor, simple->text);
      return make<eFlow::input>(t.ctx, eFlowInfo::_new(t.ctx, *simple->cursor));
    }
    case yFlow::Kind::compoundFlow: {
      auto* compound = flow->as<yFlow::compoundFlow>();
      auto* name = compound->functor->as<yTerm::namedTerm>();
      if (!name)
        t.ctx.internalError(basicTypes::_getShortCursor(compound->cursor), u"Unexpected yTree::compound flow");
      const eFunctor* functor = make<eFunctor>(t.ctx, eNamedTermInfo::_new(t.ctx, *compound->cursor),
                                               name->name->identity, name->name->text);
      List<const eFlow*> flows = translateFlowPattern(t, compound->flows, false).first;
      return make<eFlow::compound>(t.ctx, eBaseInfo::_new(t.ctx, *compound->cursor), functor, flows);
    }
    case yFlow::Kind::listFlow: {
      auto* list = flow->as<yFlow::listFlow>();
      return translate_listFlow(t, list->cursor, list->flows, list->tail);
    }
    case yFlow::Kind::ellipsisFlow:
      t.ctx.internalError(basicTypes::_getShortCursor(flow->as<yFlow::ellipsisFlow>()->cursor),
                          u"Unexpected ellipsis flow");
  }
  __builtin_unreachable();
}

std::pair<List<const eFlow*>, int32_t> translateFlowPattern(translation& t, List<const yFlow*> flows,
                                                            bool ellipsisAllowed) {
  ListBuilder result(t.ctx.arena());
  int32_t count = 0;
  for (auto rest = flows; !rest.empty(); rest = rest.tail()) {
    const yFlow* flow = rest.front();
    if (auto* ellipsis = flow->as<yFlow::ellipsisFlow>(); ellipsis && rest.tail().empty()) {
      if (!ellipsisAllowed) illegalFlowItem(t, ellipsis->cursor, u"...");
      break;
    }
    result.append(translateFlow(t, flow));
    ++count;
  }
  return {result.list<const eFlow*>(), count};
}

const eFlowPattern* translateFlowPatternItem(translation& t, const yFlowPatternItem* item, int32_t declaredArity,
                                             const eEllipsisType* ellipsis, bool anyflowAllowed) {
  if (auto* pattern = item->as<yFlowPatternItem::flowPattern>()) {
    bool ellipsisAllowed = ellipsis->as<eEllipsisType::ellipsis>() != nullptr;
    auto [flows, count] = translateFlowPattern(t, pattern->flows, ellipsisAllowed);
    return mk_FlowPatternWithCheck(t, pattern->cursor, flows, count, declaredArity, ellipsis);
  }
  auto* any = item->as<yFlowPatternItem::anyFlowPattern>();
  if (!anyflowAllowed) illegalFlowItem(t, any->cursor, u"anyflow");
  return make<eFlowPattern::anyFlowPattern>(t.ctx, eAnyflowInfo::_new(t.ctx, *any->cursor));
}

const eFlowPattern* mk_FlowPattern(translation& t, List<const eFlow*> flows, const eEllipsisType* ellipsis) {
  if (ellipsis->as<eEllipsisType::ellipsis>()) return make<eFlowPattern::flowPatternWithEllipsis>(t.ctx, flows);
  return make<eFlowPattern::flowPattern>(t.ctx, flows);
}

}  // namespace zrk::compiler::y2eTranslator
