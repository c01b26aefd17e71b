// Term applications: a reserved term written like a call is rewritten
// first; a one-argument application of a type-expression operator takes
// its own road; any other application has its functor visited with the
// number of its arguments and the call context (for the name look-up),
// then its arguments as expressions, the state threaded left to right.
//
// Applications nested in their last argument (list cells, f(a, f(b, ...)))
// are walked in a loop: the functor and the leading arguments of each are
// visited on the way in, the applications rebuilt on the way out, so the
// state passes in the same order as one visit per application would pass
// it.
#include "compiler/Semantics/ClauseTerms/clauseTermVisitor.h"
#include "compiler/Semantics/ClauseTerms/reservedTerms.h"
#include "compiler/Semantics/ClauseTerms/visitState.h"
#include "compiler/Semantics/TypeLinking/typeExpressionLinking.h"
#include "compiler/eTree/ClauseInfo/eApplicationInfo.h"
#include "compiler/eTree/ClauseInfo/eClauseInfo.h"
#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/Tools/memberAccessors.h"
#include "compiler/eTree/TypeTools/typeClassification.h"
#include "compiler/eTree/eTypeToolsBoxing.h"
#include "compiler/eTree/treeAccessors.h"

namespace zrk::compiler::semantics {

namespace {

const eSelector* selectorOf(const eTerm* functor) {
  if (auto* named = functor->as<eTerm::namedTerm>()) return named->selector;
  if (auto* selected = functor->as<eTerm::objectSelectorApplication>()) return selected->selector;
  return nullptr;
}

bool isUnsignedOne(const eTerm* term) {
  auto* constant = term->as<eTerm::constant>();
  auto* integral = constant ? constant->literal->as<eLiteral::integral>() : nullptr;
  return integral && integral->value.value == 1 && !integral->value.isSigned;
}

bool isSignedIntegral(const eTerm* term) {
  auto* constant = term->as<eTerm::constant>();
  auto* integral = constant ? constant->literal->as<eLiteral::integral>() : nullptr;
  return integral && integral->value.isSigned;
}

bool returnsFloatingPoint(const declSubst* candidate) {
  auto* arrow = eTools::getMemberType(candidate->member)->as<eTypeExpression::arrowType>();
  return arrow && eTypeTools::is_FloatingPointType(arrow->result);
}

}  // namespace

const eTerm* clauseTermVisitor::visit_termApplication(eApplicationInfo* info, const eTerm* function,
                                                      List<const eTerm*> arguments, state& st) {
  // An application whose last argument is an ordinary application: its
  // visited functor and leading arguments, and the flags the visit of its
  // last argument as an expression replaced.
  struct pending {
    eApplicationInfo* info;
    const eTerm* functor;
    std::vector<const eTerm*> arguments;
    bool wasExpression;
    bool wasDisabled;
  };
  // The flags the loop changes come back on every way out.
  flagsFor restore(linker_, linker_.currentIsExpression, linker_.isDisabled_teTerm);
  std::vector<pending> spine;
  const eTerm* result = nullptr;
  while (!result) {
    const int32_t arity = static_cast<int32_t>(arguments.size());
    if (const eTerm* rewritten = _tryRewriteTermApplication(linker_, info, function, arguments,
                                                            linker_.currentIsExpression, arity,
                                                            linker_.currentScope())) {
      result = _finish_rewritedTermApplication(rewritten, st);
      break;
    }
    if (arity == 1)
      if (std::optional<std::u16string_view> name = _isTEUnaryOperator(function)) {
        result = _visit_termApplication_teUnaryOperator(info, function, arguments.front(), *name, st);
        break;
      }
    pending next{info, visitFunctor(function, arity, st), {}, linker_.currentIsExpression, linker_.isDisabled_teTerm};
    List<const eTerm*> rest = arguments;
    for (; !rest.empty() && !rest.tail().empty(); rest = rest.tail())
      next.arguments.push_back(_visit_expression(rest.front(), true, st));
    const eTerm* last = rest.empty() ? nullptr : rest.front();
    auto* inner = last ? last->as<eTerm::termApplication>() : nullptr;
    if (!inner) {
      if (last) next.arguments.push_back(_visit_expression(last, true, st));
      result = _finish_visitTermApplication(next.info, next.functor,
                                            rewrittenList<const eTerm*>(context(), next.arguments, {}));
      break;
    }
    spine.push_back(std::move(next));
    linker_.currentIsExpression = true;
    linker_.isDisabled_teTerm = true;
    info = inner->info;
    function = inner->function;
    arguments = inner->arguments;
  }
  while (!spine.empty()) {
    pending outer = std::move(spine.back());
    spine.pop_back();
    linker_.currentIsExpression = outer.wasExpression;
    linker_.isDisabled_teTerm = outer.wasDisabled;
    outer.arguments.push_back(result);
    result = _finish_visitTermApplication(outer.info, outer.functor,
                                          rewrittenList<const eTerm*>(context(), outer.arguments, {}));
  }
  return result;
}

// The functor with the arity and the call context set for its look-up; an
// application or an if-then-else in functor place is a value.
const eTerm* clauseTermVisitor::visitFunctor(const eTerm* function, int32_t arity, state& st) {
  const visitorContext previous = linker_.context;
  linker_.context = visitorContext::vctx_termAppAsCall;
  linker_.currentArity = arity;
  const eTerm* visited = function->as<eTerm::termApplication>() || function->as<eTerm::ifThenElseTerm>()
                             ? _visit_expression(function, true, st)
                             : genericDispatch(function, st);
  linker_.currentArity = -1;
  linker_.context = previous;
  return visited;
}

const eTerm* clauseTermVisitor::_finish_visitTermApplication(eApplicationInfo* info, const eTerm* functor,
                                                             List<const eTerm*> arguments) {
  const eSelector* selector = selectorOf(functor);
  if (arguments.size() == 2 && selector && selector->string == u"^")
    return _finish_visitPowerOperation(info, functor, arguments.front(), arguments.back(), selector->info);
  return eTree::make<eTerm::termApplication>(context(), info, functor, arguments);
}

// 1 ^ E is 1 whatever E is; a signed integral exponent asks for the
// floating-point powers when there are any.
const eTerm* clauseTermVisitor::_finish_visitPowerOperation(eApplicationInfo* info, const eTerm* functor,
                                                            const eTerm* base, const eTerm* exponent,
                                                            eNamedTermInfo* named) {
  if (isUnsignedOne(base)) return base;
  if (isSignedIntegral(exponent)) {
    std::vector<const declSubst*> floating;
    for (const declSubst* candidate : named->declSubstList())
      if (returnsFloatingPoint(candidate)) floating.push_back(candidate);
    if (!floating.empty()) named->declSubstList(rewrittenList<const declSubst*>(context(), floating, {}));
  }
  return eTree::make<eTerm::termApplication>(context(), info, functor,
                                             eTree::makeList(context(), {base, exponent}));
}

// The fixed return type a rewriting gave is linked (and boxed where the
// target boxes wide numbers) before the rewritten term is visited.
const eTerm* clauseTermVisitor::_finish_rewritedTermApplication(const eTerm* rewritten, state& st) {
  if (auto* application = rewritten->as<eTerm::termApplication>())
    if (const eTypeExpression* fixed = application->info->fixedReturnTypeOpt()) {
      const eTypeExpression* visited = default_visit_type(fixed, st);
      const eTypeExpression* linked = _link_eTypeExpression_inDomain(linker_, visited, {});
      if (eTypeTools::isNumericType_withBoxing(context(), linked))
        linked = eTree::make<eTypeExpression::boxType>(context(), linked);
      application->info->fixedReturnTypeOpt(linked);
    }
  return genericDispatch(rewritten, st);
}

const eTerm* clauseTermVisitor::_doVisitOperatorTerm(const eTerm* functor, int32_t arity, state& st) {
  const visitorContext previous = linker_.context;
  linker_.context = visitorContext::vctx_termAppAsCall;
  arityFor operatorArity(linker_, arity);
  const eTerm* visited = _visit_expression(functor, true, st);
  linker_.context = previous;
  return visited;
}

returnKind _get_returnKind(scopeLinker& linker, const eNamedTermInfo* named) {
  for (const eNamedTermInfo* fact : linker.factTerm_nd)
    if (fact == named) return returnKind::returnsValue;
  return linker.currentIsExpression ? returnKind::returnsValue : returnKind::returnsVoid;
}

parenthesesKind _get_parenthesesKind(scopeLinker& linker) {
  return linker.currentArity < 0 ? parenthesesKind::noParentheses : parenthesesKind::haveParentheses;
}

isObjectKind _get_isObjectKind(scopeLinker& linker) {
  eClauseInfo* clause = linker.tryGetClauseInfo();
  if (!clause) return isObjectKind::noMatterIsObject;
  const eMemberDeclaration* member = clause->_tryGetMemberDeclaration();
  if (member && eTools::getMemberInfo(member)->memberKind() == eMemberKind::objectMember)
    return isObjectKind::noMatterIsObject;
  return isObjectKind::classKind;
}

}  // namespace zrk::compiler::semantics
