#include "compiler/eTree/Texts/flowTexts.h"

#include "compiler/eTree/TypeInfo/eFlowInfo.h"
#include "compiler/eTree/eBaseInfo.h"

namespace zrk::compiler::eTools {

namespace {

bool isListFunctor(const eFunctor* functor) {
  return functor->symbol == intern(u"|") || functor->symbol == intern(u"[]");
}

void xx2Message(std::u16string& out, const eFlow* cell);

// The tail of a list cell.
void xx3Message(std::u16string& out, const eFlow* tail) {
  if (tail->as<eFlow::output>()) {
    out += u"|o";
    return;
  }
  auto* compound = tail->as<eFlow::compound>();
  if (compound && compound->functor->symbol == intern(u"|")) {
    if (compound->arguments.size() == 2 && compound->arguments.front()->as<eFlow::output>() &&
        compound->arguments.tail().front()->as<eFlow::output>()) {
      out += u",o|o";
      return;
    }
    out += u",";
    xx2Message(out, tail);
    return;
  }
  if (compound && compound->functor->symbol == intern(u"[]")) {
    out += u",";
    xx2Message(out, tail);
    return;
  }
  out += u",";
  out += flow2Message(tail);
}

// One cell: its head, then the tail unless it is input after a simple head.
void xx2Message(std::u16string& out, const eFlow* cell) {
  auto* compound = cell->as<eFlow::compound>();
  if (!compound || compound->arguments.size() != 2) return;
  const eFlow* head = compound->arguments.front();
  const eFlow* tail = compound->arguments.tail().front();
  bool isCell = compound->functor->symbol == intern(u"|");
  if (isCell && head->as<eFlow::output>() && tail->as<eFlow::output>()) {
    out += u"o|o";
    return;
  }
  out += flow2Message(head);
  if (!isPureInput(tail)) {
    xx3Message(out, tail);
    return;
  }
  auto* compoundHead = head->as<eFlow::compound>();
  if (isCell && compoundHead && !isListFunctor(compoundHead->functor) && hasOutputs_list(compoundHead->arguments))
    out += u"|i";
}

const eFlow* mk_compoundFlow(eTreeContext& ctx, bool ground, eBaseInfo* info, const eFunctor* functor,
                             List<const eFlow*> arguments) {
  if (ground) return eTree::make<eFlow::input>(ctx, eFlowInfo::_new(ctx, info->getCursor()));
  return eTree::make<eFlow::compound>(ctx, info, functor, arguments);
}

}  // namespace

std::u16string flow2Message(const eFlow* flow) {
  if (flow->as<eFlow::input>()) return u"i";
  if (flow->as<eFlow::output>()) return u"o";
  auto* compound = flow->as<eFlow::compound>();
  if (isListFunctor(compound->functor)) return xx1Message(flow);
  return std::u16string(compound->functor->string) + u"(" + flowList2Message(compound->arguments) + u")";
}

std::u16string flowList2Message(List<const eFlow*> flows) {
  std::u16string text;
  bool first = true;
  for (const eFlow* flow : flows) {
    if (!first) text += u",";
    first = false;
    text += flow2Message(flow);
  }
  return text;
}

std::u16string xx1Message(const eFlow* flow) {
  std::u16string out = u"[";
  xx2Message(out, flow);
  return out + u"]";
}

bool isPureInput(const eFlow* flow) {
  if (flow->as<eFlow::input>()) return true;
  auto* compound = flow->as<eFlow::compound>();
  if (!compound) return false;
  if (compound->functor->symbol == intern(u"[]")) return true;
  return compound->arguments.size() == 2 && isPureInput(compound->arguments.front()) &&
         isPureInput(compound->arguments.tail().front());
}

bool hasOutputs(const eFlow* flow) {
  if (flow->as<eFlow::output>()) return true;
  auto* compound = flow->as<eFlow::compound>();
  return compound && hasOutputs_list(compound->arguments);
}

bool hasOutputs_list(List<const eFlow*> flows) {
  for (const eFlow* flow : flows)
    if (hasOutputs(flow)) return true;
  return false;
}

std::u16string flowPattern2Message(const eFlowPattern* pattern) {
  if (pattern->as<eFlowPattern::allIn>()) return {};
  if (pattern->as<eFlowPattern::anyFlowPattern>()) return u"anyflow";
  if (auto* plain = pattern->as<eFlowPattern::flowPattern>()) return u"(" + flowList2Message(plain->flows) + u")";
  auto* open = pattern->as<eFlowPattern::flowPatternWithEllipsis>();
  if (open->flows.empty()) return u"(...)";
  return u"(" + flowList2Message(open->flows) + u", ...)";
}

std::u16string flowPattern2Message_reduce(eTreeContext& ctx, const eFlowPattern* pattern) {
  return flowPattern2Message(reduceFlowPattern(ctx, pattern));
}

const eFlowPattern* reduceFlowPattern(eTreeContext& ctx, const eFlowPattern* pattern) {
  if (auto* all = pattern->as<eFlowPattern::allIn>()) return eTree::make<eFlowPattern::allIn>(ctx, all->cursor);
  if (auto* any = pattern->as<eFlowPattern::anyFlowPattern>())
    return eTree::make<eFlowPattern::anyFlowPattern>(ctx, any->info);
  if (auto* plain = pattern->as<eFlowPattern::flowPattern>())
    return eTree::make<eFlowPattern::flowPattern>(ctx, reduceFlow_list(ctx, plain->flows).second);
  auto* open = pattern->as<eFlowPattern::flowPatternWithEllipsis>();
  return eTree::make<eFlowPattern::flowPatternWithEllipsis>(ctx, reduceFlow_list(ctx, open->flows).second);
}

const eFlow* reduceFlow(eTreeContext& ctx, const eFlow* flow) {
  if (auto* in = flow->as<eFlow::input>()) return eTree::make<eFlow::input>(ctx, in->info);
  if (auto* out = flow->as<eFlow::output>()) return eTree::make<eFlow::output>(ctx, out->info);
  auto* compound = flow->as<eFlow::compound>();
  auto [ground, arguments] = reduceFlow_list(ctx, compound->arguments);
  return mk_compoundFlow(ctx, ground, compound->info, compound->functor, arguments);
}

std::pair<bool, List<const eFlow*>> reduceFlow_list(eTreeContext& ctx, List<const eFlow*> flows) {
  ListBuilder reduced(ctx.arena());
  bool ground = true;
  for (const eFlow* flow : flows) {
    const eFlow* r = reduceFlow(ctx, flow);
    ground = ground && r->as<eFlow::input>();
    reduced.append(r);
  }
  return {ground, reduced.list<const eFlow*>()};
}

}  // namespace zrk::compiler::eTools
