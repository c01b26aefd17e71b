// A flattener as the function-call substitution uses one: every call of a
// function whose name starts with "f", met where a call argument stands
// (an argument, a called function, an object, a unification operand), is
// replaced by a new variable named "V" and the function's name, and the
// pre-term "V... = call" is collected; the call's own pre-terms come before
// it. And the shape of a flattened body as text, conjunctions bracketed.
// Test support only.
#pragma once

#include <string>
#include <vector>

#include "compiler/eTree/Flatten/eTermFlattener.h"
#include "compiler/eTree/ClauseInfo/eTermReferenceInfo.h"
#include "compiler/eTree/Tools/andOrTerms.h"
#include "compiler/eTree/eTreeInfo.h"
#include "compiler/eTree/sourceCursors.h"
#include "foundation/ustring.h"

namespace zrk::compiler::testing {

class callLifter : public eTermFlattenerSupport {
 public:
  using eTermFlattenerSupport::eTermFlattenerSupport;
  int lifted = 0;
  // The variables made, in the order made.
  std::vector<const eTerm*> variables;

 private:
  const eTerm* visit_CallArgument(const eTerm* term, state& current) override {
    state inner = emptyState();
    const eTerm* flattened = default_visit_CallArgument(term, inner);
    auto* application = flattened->as<eTerm::termApplication>();
    auto* name = application ? application->function->as<eTerm::namedTerm>() : nullptr;
    if (!name || !name->selector->string.starts_with(u"f")) {
      current = addPreTerm(getPreTerm(inner), current);
      return flattened;
    }
    ++lifted;
    syntax::cursor at = eTools::getCursor_eTerm(term);
    std::u16string variableName = u"V" + std::u16string(name->selector->string);
    auto* variable = eTree::make<eTerm::location>(
        context(), eTermInfo::_new(context(), at),
        eTree::make<eLocation::variableName>(context(), eVariableInfo::_new(context(), at),
                                             intern(variableName), context().keepText(variableName)));
    variables.push_back(variable);
    auto* binding = eTree::make<eTerm::unify>(context(), eUnifyTermInfo::_new_user(context(), at, false), variable,
                                              flattened);
    current = addPreTerm(eTools::mk_andTerm(context(), getPreTerm(inner), binding), current);
    return variable;
  }
};

inline std::string shapeOf(const eTerm* term);

inline std::string shapeOfList(List<const eTerm*> terms) {
  std::string text;
  for (const eTerm* t : terms) text += (text.empty() ? "" : ", ") + shapeOf(t);
  return text;
}

inline std::string shapeOf(const eTerm* term) {
  using E = eTerm;
  if (auto* t = term->as<E::andTerm>()) return "(" + shapeOf(t->first) + ", " + shapeOf(t->second) + ")";
  if (auto* t = term->as<E::orTerm>()) return "(" + shapeOf(t->first) + "; " + shapeOf(t->second) + ")";
  if (auto* t = term->as<E::unify>()) return shapeOf(t->left) + " = " + shapeOf(t->right);
  if (auto* t = term->as<E::bind>())
    return toUtf8(t->location->as<eLocation::variableName>()->string) + " := " + shapeOf(t->value);
  if (auto* t = term->as<E::termApplication>()) return shapeOf(t->function) + "(" + shapeOfList(t->arguments) + ")";
  if (auto* t = term->as<E::namedTerm>()) return toUtf8(t->selector->string);
  if (auto* t = term->as<E::location>()) return toUtf8(t->value->as<eLocation::variableName>()->string);
  if (auto* t = term->as<E::constant>())
    return std::to_string(t->literal->as<eLiteral::integral>()->value.value);
  if (auto* t = term->as<E::ifThenElseTerm>())
    return "if " + shapeOf(t->condition) + " then " + shapeOf(t->then) + " else " + shapeOf(t->else_);
  if (auto* t = term->as<E::notTerm>()) return "not(" + shapeOf(t->goal) + ")";
  if (auto* t = term->as<E::factOperation>())
    return toUtf8(eTree::enumName(t->operationKind)) + "(" + shapeOf(t->fact) + ", " + shapeOf(t->continuation) + ")";
  if (auto* t = term->as<E::termReference>()) return shapeOf(t->info->term());
  if (term->as<E::anonymousPredicateTerm>()) return "anonymous";
  if (term->as<E::succeedTerm>()) return "succeed";
  if (term->as<E::failTerm>()) return "fail";
  return "?";
}

}  // namespace zrk::compiler::testing
