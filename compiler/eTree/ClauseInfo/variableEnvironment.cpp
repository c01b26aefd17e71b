#include "compiler/eTree/ClauseInfo/variableEnvironment.h"

#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/ClauseInfo/eClauseInfo.h"
#include "compiler/eTree/ClauseInfo/eVariableInfo.h"
#include "compiler/eTree/ClauseInfo/variableInfo.h"

namespace zrk::compiler {

namespace {

const eBindingState* freeState(eTreeContext& ctx) { return eTree::make<eBindingState::freeBS>(ctx); }
const eBindingState* boundState(eTreeContext& ctx) { return eTree::make<eBindingState::boundBS>(ctx); }
const eBindingState* mixedState(eTreeContext& ctx) { return eTree::make<eBindingState::mixedBS>(ctx); }
bool isFreeState(const eBindingState* state) { return state->kind == eBindingState::Kind::freeBS; }

// Moves the occurrences of the dropped variable (oldest first) to the kept
// one, and drops it from the owner's registry.
void moveOccurrences(eClauseInfo& owner, variableInfo* dropped, variableInfo* kept) {
  for (eVariableInfo* occurrence : dropped->usagesOldestFirst()) {
    kept->addUsage(occurrence);
    occurrence->setVariableInfo(kept);
  }
  owner.removeVariableInfo(dropped);
}

// The second variable's bindings become re-bindings of a bound variable;
// each is reported first when asked.
void rebind(eClauseInfo& owner, variableInfo* second, bool report) {
  eTreeContext& ctx = owner.context();
  for (eVariableInfo* occurrence : second->usagesOldestFirst()) {
    if (occurrence->_tryGetBindingTransition() != eVariableInfo::bindingTransition::beingBound) continue;
    if (report)
      owner.errorAndContinue(occurrence->getCursor(),
                             message(MessageKind::variableWithMixedBinding, {std::u16string(second->originalName())}));
    occurrence->resetBindingStateBefore(boundState(ctx));
    occurrence->resetBindingTransition(eVariableInfo::bindingTransition::beingReBound);
  }
}

}  // namespace

namespace eTools {

const eBindingState* ground(eTreeContext& ctx, const eBindingState* state) {
  auto* compound = state->as<eBindingState::compoundBS>();
  if (!compound) return boundState(ctx);
  ListBuilder components(ctx.arena());
  for (const eBindingState* component : compound->components) components.append(ground(ctx, component));
  return eTree::make<eBindingState::compoundBS>(ctx, compound->functor, components.list<const eBindingState*>());
}

const eBindingState* bestBinding(eTreeContext& ctx, const eBindingState* old, const eBindingState* next) {
  using K = eBindingState::Kind;
  switch (old->kind) {
    case K::freeBS:
      return next;
    case K::boundBS:
      return next->kind == K::compoundBS ? ground(ctx, next) : old;
    case K::mixedBS:
      return next->kind == K::freeBS ? old : next;
    case K::compoundBS:
      break;
  }
  switch (next->kind) {
    case K::freeBS:
      return old;
    case K::boundBS:
      return ground(ctx, old);
    case K::mixedBS:
      return next;
    case K::compoundBS:
      break;
  }
  auto* first = old->as<eBindingState::compoundBS>();
  auto* second = next->as<eBindingState::compoundBS>();
  if (first->functor->symbol != second->functor->symbol || first->components.size() != second->components.size())
    return next;
  ListBuilder components(ctx.arena());
  auto component = first->components.begin();
  for (const eBindingState* nextComponent : second->components)
    components.append(bestBinding(ctx, *component++, nextComponent));
  return eTree::make<eBindingState::compoundBS>(ctx, second->functor, components.list<const eBindingState*>());
}

}  // namespace eTools

bool variableEnvironment::isInternalVariableName(std::u16string_view name) {
  return !name.empty() && (name.front() == u'#' || name.front() == u'@' || name.front() == u'?');
}

const variableEnvironment::varState* variableEnvironment::find(Symbol name) const {
  auto found = env_->find(name.text());
  return found == env_->end() ? nullptr : &found->second.second;
}

bool variableEnvironment::isBound(Symbol name) const {
  auto* found = find(name);
  return found && found->state->kind == eBindingState::Kind::boundBS;
}

bool variableEnvironment::isFree(Symbol name) const {
  auto* found = find(name);
  return !found || isFreeState(found->state);
}

const eBindingState* variableEnvironment::_tryGetBindingState(Symbol name) const {
  auto* found = find(name);
  return found ? found->state : nullptr;
}

variableEnvironment variableEnvironment::_insert(eVariableInfo* occurrence, Symbol name,
                                                 std::u16string_view originalName) const {
  return _insert(occurrence, name, originalName, boundState(owner_->context()));
}

variableEnvironment variableEnvironment::_insert(eVariableInfo* occurrence, Symbol name,
                                                 std::u16string_view originalName, const eBindingState* state) const {
  eTreeContext& ctx = owner_->context();
  dictionary env = *env_;
  const eBindingState* old;
  variableInfo* variable;
  if (auto found = env.find(name.text()); found != env.end()) {
    old = found->second.second.state;
    variable = found->second.second.variable;
    env.erase(found);
  } else {
    old = freeState(ctx);
    variable = isInternalVariableName(name.text())
                   ? variableInfo::_new(ctx, occurrence->getCursor(), name, originalName, *owner_)
                   : variableInfo::_newUserVariable(ctx, occurrence->getCursor(), name, originalName, *owner_);
  }
  const eBindingState* next = eTools::bestBinding(ctx, old, state);
  env.emplace(name.text(), std::pair{name, varState{next, variable}});
  variable->addUsage(occurrence);
  occurrence->setVariableInfo(variable);
  occurrence->setBindingStateBefore(old);
  occurrence->setBindingStateAfter(next);
  occurrence->setBindingTransition(isFreeState(old) ? eVariableInfo::bindingTransition::beingBound
                                                    : eVariableInfo::bindingTransition::boundToBound);
  return variableEnvironment(*owner_, std::move(env));
}

std::pair<variableEnvironment, variableInfo*> variableEnvironment::_mk_this() const {
  auto* occurrence = eVariableInfo::_new(owner_->context(), owner_->getCursor());
  Symbol name = intern(u"this");
  variableEnvironment result = _insert(occurrence, name, u"This");
  return {result, result.find(name)->variable};
}

template <class Combine>
variableEnvironment variableEnvironment::combine(const variableEnvironment& other, bool oneSidedMixed,
                                                 Combine both) const {
  eTreeContext& ctx = owner_->context();
  dictionary result;
  auto oneSided = [&](const dictionary::value_type& entry) {
    auto [symbol, state] = entry.second;
    if (oneSidedMixed) state.state = mixedState(ctx);
    result.emplace(entry.first, std::pair{symbol, state});
  };
  for (const auto& entry : *env_) {
    auto second = other.env_->find(entry.first);
    if (second == other.env_->end()) {
      oneSided(entry);
      continue;
    }
    result.emplace(entry.first, std::pair{entry.second.first, both(entry.second.second, second->second.second)});
  }
  for (const auto& entry : *other.env_)
    if (!env_->contains(entry.first)) oneSided(entry);
  return variableEnvironment(*owner_, std::move(result));
}

variableEnvironment variableEnvironment::_merge(const variableEnvironment& other) const {
  return combine(other, true, [&](const varState& a, const varState& b) {
    if (b.variable != a.variable) moveOccurrences(*owner_, b.variable, a.variable);
    return varState{eTools::bestBinding(owner_->context(), a.state, b.state), a.variable};
  });
}

variableEnvironment variableEnvironment::rebindingCombine(const variableEnvironment& other, bool report) const {
  return combine(other, false, [&](const varState& a, const varState& b) {
    if (b.variable != a.variable) {
      rebind(*owner_, b.variable, report);
      moveOccurrences(*owner_, b.variable, a.variable);
    }
    return varState{eTools::bestBinding(owner_->context(), a.state, b.state), a.variable};
  });
}

variableEnvironment variableEnvironment::_unifyMerge(const variableEnvironment& other) const {
  return rebindingCombine(other, false);
}

variableEnvironment variableEnvironment::_sequence(const variableEnvironment& other) const {
  return rebindingCombine(other, true);
}

variableEnvironment variableEnvironment::_contextMerge(const variableEnvironment& other) const {
  return combine(other, false, [&](const varState& a, const varState& b) {
    if (b.variable != a.variable) {
      syntax::shortCursor contextOccurrence = b.variable->usagesOldestFirst().back()->getCursor().where;
      for (eVariableInfo* occurrence : a.variable->usagesOldestFirst()) {
        owner_->errorAndContinue(occurrence->getCursor(), message(MessageKind::variableBoundInContext,
                                                                  {std::u16string(a.variable->originalName())}));
        owner_->context().messages().seeAlso(contextOccurrence);
      }
      owner_->errorFlag(true);
    }
    return a;
  });
}

}  // namespace zrk::compiler
