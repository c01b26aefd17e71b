// The compact notation of flows and flow patterns in messages and
// listings: "i" and "o", functor(flows), brackets for list flows,
// "anyflow" and the ellipsis forms; and the reduction that prints a
// compound of inputs only as a plain "i".
#pragma once

#include <string>
#include <utility>

#include "compiler/eTree/eTree.h"

namespace zrk::compiler::eTools {

std::u16string flow2Message(const eFlow* flow);
// The texts joined by "," without blanks.
std::u16string flowList2Message(List<const eFlow*> flows);
std::u16string flowPattern2Message(const eFlowPattern* pattern);
std::u16string flowPattern2Message_reduce(eTreeContext& ctx, const eFlowPattern* pattern);
// A new pattern of the same alternative whose compounds of inputs only
// became inputs, bottom-up.
const eFlowPattern* reduceFlowPattern(eTreeContext& ctx, const eFlowPattern* pattern);
const eFlow* reduceFlow(eTreeContext& ctx, const eFlow* flow);
// The reduced flows, and whether every one of them is an input.
std::pair<bool, List<const eFlow*>> reduceFlow_list(eTreeContext& ctx, List<const eFlow*> flows);
// The list text of a list flow (a "[]" or "|" compound): "[" ... "]".
std::u16string xx1Message(const eFlow* flow);
// An input, a "[]" compound, or a two-argument compound whose arguments
// both pass.
bool isPureInput(const eFlow* flow);
bool hasOutputs(const eFlow* flow);
bool hasOutputs_list(List<const eFlow*> flows);

}  // namespace zrk::compiler::eTools
