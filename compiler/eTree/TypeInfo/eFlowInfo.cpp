#include "compiler/eTree/TypeInfo/eFlowInfo.h"

#include "compiler/Support/messageMgr.h"
#include "compiler/api/basicTypes.h"
#include "compiler/eTree/ClauseInfo/eClauseInfo.h"
#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/DeclInfo/ePredicateInfo.h"
#include "compiler/eTree/eCompilationUnitPlaceholder.h"
#include "compiler/eTree/eTreeDump.h"
#include "compiler/eTree/messageTexts.h"
#include "compiler/eTree/runTimeErrors.h"
#include "compiler/eTree/sourceCursors.h"
#include "compiler/eTree/treeAccessors.h"

namespace zrk::compiler {

eFlowInfo* eFlowInfo::_getPredefinedFlowInfo(eTreeContext& ctx) {
  eFlowInfo*& predefined = ctx.predefinedFlowInfo();
  if (!predefined) predefined = ctx.create<eFlowInfo>(ctx, *basicTypes::_createPredefinedCursor());
  return predefined;
}

namespace {

using key = eAnyflowInfo::indexableFlow;

key keyOf(const eFlow* flow) {
  if (flow->as<eFlow::input>()) return {key::kind::input, {}, {}};
  if (flow->as<eFlow::output>()) return {key::kind::output, {}, {}};
  auto* compound = flow->as<eFlow::compound>();
  key result{key::kind::compound, compound->functor->symbol, {}};
  bool allInput = true;
  for (const eFlow* component : compound->arguments) {
    result.components.push_back(keyOf(component));
    allInput = allInput && result.components.back().what == key::kind::input;
  }
  return allInput ? key{key::kind::input, {}, {}} : result;
}

// The text of keys in internal errors: "i", "o", f(...).
std::u16string keyText(const key& k) {
  if (k.what == key::kind::input) return u"i";
  if (k.what == key::kind::output) return u"o";
  std::u16string text = std::u16string(k.functor.text()) + u"(";
  for (std::size_t i = 0; i < k.components.size(); ++i) text += (i ? u"," : u"") + keyText(k.components[i]);
  return text + u")";
}

std::u16string flowsText(List<const eFlow*> flows) {
  std::u16string text;
  for (const eFlow* flow : flows) text += (text.empty() ? u"" : u",") + eTree::text(flow);
  return text;
}

}  // namespace

bool operator<(const eAnyflowInfo::indexableFlow& a, const eAnyflowInfo::indexableFlow& b) {
  if (a.what != b.what) return a.what < b.what;
  if (a.what != key::kind::compound) return false;
  if (a.functor != b.functor) return a.functor.text() < b.functor.text();
  return a.components < b.components;
}

void eAnyflowInfo::setClauseFamily(eScope& implementation, const eMemberDeclaration* declaration,
                                   List<const eClause*> clauses) {
  implementation_ = &implementation;
  declaration_ = declaration;
  clauseFamily_ = clauses;
  scope_ = &eTools::getMemberInfo(declaration)->ownScope();
}

void eAnyflowInfo::requireClauseFamily() const {
  if (!declaration_) runTimeErrors::raiseSingleFactHasNoValue(u"declaration", u"eAnyflowInfo");
}

const eMemberDeclaration* eAnyflowInfo::_getFlowInstance(const eNamedTermInfo& call, List<const eFlow*> flows,
                                                         const bindAnalysis& analyse, const onNewInstance& onNew) {
  requireClauseFamily();
  flowKey k;
  for (const eFlow* flow : flows) k.push_back(keyOf(flow));
  if (auto found = instances_.find(k); found != instances_.end()) return found->second;
  if (totalClones_ >= maximalInstances) {
    context().messages().errorAndContinue(
        call.getCursor().where,
        message(MessageKind::internalError, {std::u16string(u"Maximum number of anyflow variants (1000) exceeded.")}));
    return instances_.begin()->second;
  }
  auto* pattern = eTree::make<eFlowPattern::flowPattern>(context(), rebuildFlows(k, flows));
  const eMemberDeclaration* instance = cloneDeclaration(pattern);
  instances_.emplace(std::move(k), instance);
  ++totalClones_;
  scope_->addMember(instance);
  // The family's copies are clones of its clauses bound to the instance;
  // the terms are shared until the tree has its term copier.
  ListBuilder copies(context().arena());
  for (const eClause* clause : clauseFamily_) {
    auto* info = eClauseInfo::_new_clone(context(), *clause->info);
    info->setMemberDeclaration(instance);
    copies.append(eTree::make<eClause>(context(), info, clause->name, clause->head, clause->result, clause->body));
  }
  List<const eClause*> family = copies.list<const eClause*>();
  analyse(*implementation_, family);
  onNew(family);
  return instance;
}

List<const eFlow*> eAnyflowInfo::rebuildFlows(const flowKey& k, List<const eFlow*> flows) {
  if (k.size() > flows.size()) {
    std::u16string keys;
    for (const indexableFlow& element : k) keys += (keys.empty() ? u"" : u",") + keyText(element);
    context().internalError(getCursor().where, u"Expected same lengths: '%' '%'", {keys, flowsText(flows)});
  }
  ListBuilder rebuilt(context().arena());
  auto flow = flows.begin();
  for (const indexableFlow& element : k) rebuilt.append(rebuildFlow(element, *flow++));
  return rebuilt.list<const eFlow*>();
}

const eFlow* eAnyflowInfo::rebuildFlow(const indexableFlow& k, const eFlow* flow) {
  switch (k.what) {
    case indexableFlow::kind::input:
      return eTree::make<eFlow::input>(context(), this);
    case indexableFlow::kind::output:
      return eTree::make<eFlow::output>(context(), this);
    case indexableFlow::kind::compound:
      break;
  }
  auto* compound = flow->as<eFlow::compound>();
  if (!compound)
    context().internalError(eTools::getCursor_eFlow(flow).where, u"Unmatching flows: '%' '%'",
                            {keyText(k), eTree::text(flow)});
  ListBuilder components(context().arena());
  auto component = compound->arguments.begin();
  for (const indexableFlow& element : k.components) {
    if (component == compound->arguments.end())
      context().internalError(getCursor().where, u"Expected same lengths: '%' '%'",
                              {keyText(k), flowsText(compound->arguments)});
    components.append(rebuildFlow(element, *component++));
  }
  return eTree::make<eFlow::compound>(context(), compound->info, compound->functor, components.list<const eFlow*>());
}

const eMemberDeclaration* eAnyflowInfo::cloneDeclaration(const eFlowPattern* pattern) {
  ePredicateInfo* original = nullptr;
  bool isConstructor = false;
  if (auto* predicate = declaration_->as<eMemberDeclaration::predicate>())
    original = predicate->info;
  else if (auto* constructor = declaration_->as<eMemberDeclaration::constructor>()) {
    original = constructor->info;
    isConstructor = true;
  }
  if (!original)
    context().internalError(eTools::getMemberInfo(declaration_)->getCursor().where,
                            u"Unexpected anyflow declaration: '%s'", {eTools::member2Message(declaration_)});
  auto* arrow = original->type()->as<eTypeExpression::arrowType>();
  if (!arrow)
    context().internalError(eTools::getCursor_eTypeExpression(original->type()).where, u"Unexpected anyflow type '%s'",
                            {eTools::typeExpression2Message(original->type())});
  auto* type = eTree::make<eTypeExpression::arrowType>(context(), arrow->info, arrow->arguments, arrow->ellipsis,
                                                       arrow->result, pattern);
  auto* copy = ePredicateInfo::_new_copy(context(), *original);
  copy->type(type);
  copy->isClonedViaAnyFlow(this);
  if (totalClones_ == 0) original->browse_isOverloadedOrInternalName(true);
  if (isConstructor) return eTree::make<eMemberDeclaration::constructor>(context(), copy);
  return eTree::make<eMemberDeclaration::predicate>(context(), copy);
}

}  // namespace zrk::compiler
