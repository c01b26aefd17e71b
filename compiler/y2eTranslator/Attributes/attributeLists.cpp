// Attribute lists: the terms of one owner become attribute objects through
// the tree's factory, then the duplicate filter keeps the first of two
// attributes that conflict.
#include <vector>

#include "compiler/Support/messageMgr.h"
#include "compiler/compiler/compilation.h"
#include "compiler/eTree/TypeInfo/eFlowInfo.h"
#include "compiler/eTree/eTreeContext.h"
#include "compiler/eTree/effectiveTypes.h"
#include "compiler/eTree/messageTexts.h"
#include "compiler/eTree/sourceCursors.h"
#include "compiler/y2eTranslator/Attributes/y2eAttributes.h"
#include "compiler/y2eTranslator/yTreeChecker.h"

namespace zrk::compiler::y2eTranslator {

List<attribute*> y2e_attributesAll_withCheck(translation& t, List<const yTree::yTerm*> terms,
                                             attribute::attributeContext context, uint32_t argumentNumber) {
  std::vector<const yTree::yTerm*> legal = yTreeChecker::checkAttributeAll(t.c, terms);
  auto report = [&t](const eTerm* term) { illegalAttributeTerm(t, term); };
  // Created from the last term to the first: the creation's messages come
  // in that order.
  std::vector<attribute*> created;
  for (auto term = legal.rbegin(); term != legal.rend(); ++term) {
    const eTerm* translated = translateTerm(t, *term);
    if (attribute* a = attributes::tryCreateAttribute_withCheck(t.ctx, translated, context, argumentNumber, report))
      created.push_back(a);
  }
  ListBuilder inSourceOrder(t.ctx.arena());
  for (auto a = created.rbegin(); a != created.rend(); ++a) inSourceOrder.append(*a);
  return attributes::filterDuplicates(t.ctx, inSourceOrder.list<attribute*>());
}

List<attribute*> y2e_memberAttributesAll_withCheck(translation& t, List<const yTree::yTerm*> terms) {
  return y2e_attributesAll_withCheck(t, terms, attribute::attributeContext::aCtx_memberDeclaration, 1);
}

List<argumentAttribute*> y2e_argumentAttributesAll_withCheck(translation& t, uint32_t firstPosition,
                                                             List<const yTree::yFormalArgument*> arguments) {
  std::vector<const yTree::yFormalArgument*> inOrder(arguments.begin(), arguments.end());
  // Handled from the last argument to the first, kept per position.
  std::vector<List<attribute*>> perArgument(inOrder.size());
  for (size_t i = inOrder.size(); i-- > 0;) {
    if (auto* argument = inOrder[i]->as<yTree::yFormalArgument::argument>())
      perArgument[i] = y2e_attributesAll_withCheck(t, argument->attributes, attribute::attributeContext::aCtx_argument,
                                                   firstPosition + static_cast<uint32_t>(i));
  }
  ListBuilder all(t.ctx.arena());
  for (List<attribute*> list : perArgument)
    // Every attribute made in the argument context is an argument
    // attribute.
    for (attribute* a : list) all.append(static_cast<argumentAttribute*>(a));
  return all.list<argumentAttribute*>();
}

void illegalAttributeTerm(translation& t, const eTerm* term) {
  t.c.messages.warning(eTools::getCursor_eTerm(term).where,
                       message(MessageKind::unsupportedOrUnexpectedAttribute, {eTools::term2Message(term)}));
}

List<const eFlow*> flowPatternFromArgumentAttributes(translation& t, const syntax::cursor& at, int32_t count,
                                                     List<argumentAttribute*> attributes) {
  ListBuilder flows(t.ctx.arena());
  for (int32_t position = 1; position <= count; ++position) {
    const eFlow* flow = nullptr;
    for (argumentAttribute* a : attributes) {
      if (a->argumentNumber() != static_cast<uint32_t>(position)) continue;
      if ((flow = a->_tryGetFlow())) break;
    }
    flows.append(flow ? flow : eTree::make<eFlow::input>(t.ctx, eFlowInfo::_new(t.ctx, at)));
  }
  return flows.list<const eFlow*>();
}

void checkArgumentFlowAttributes(translation& t, const eFlowPattern* pattern, List<argumentAttribute*> attributes) {
  if (attributes.empty()) return;
  if (auto* anyflow = pattern->as<eFlowPattern::anyFlowPattern>()) {
    for (argumentAttribute* a : attributes) {
      if (!a->_tryGetFlow()) continue;
      illegalAttributeTerm(t, a->attributeTerm());
      t.c.messages.seeAlso(anyflow->info->getCursor().where);
    }
    return;
  }
  uint32_t position = 0;
  for (const eFlow* declared : eTools::getFlow_list(t.ctx, {}, pattern)) {
    ++position;
    for (argumentAttribute* a : attributes) {
      if (a->argumentNumber() != position) continue;
      const eFlow* prescribed = a->_tryGetFlow();
      if (!prescribed || !isConflictingFlows(declared, prescribed)) continue;
      illegalAttributeTerm(t, a->attributeTerm());
      t.c.messages.seeAlso(eTools::getCursor_eFlow(declared).where);
    }
  }
}

bool isConflictingFlows(const eFlow* first, const eFlow* second) {
  return (first->as<eFlow::input>() && second->as<eFlow::output>()) ||
         (first->as<eFlow::output>() && second->as<eFlow::input>());
}

}  // namespace zrk::compiler::y2eTranslator
