// The operators that take a type as their one argument: lowerbound,
// upperbound, sizeofdomain, sizebitsof, digitsof, maxdigits. The argument
// becomes a type-expression term (legal here whatever the position
// allows). The application is kept for the compile-time evaluation that
// runs after all clauses are linked, except sizeofdomain and sizebitsof of
// a type known only at run time (a generic class's parameter): those call
// sizeofdomain with the type's run-time description.
#include "compiler/Semantics/ClauseTerms/clauseTermVisitor.h"
#include "compiler/Semantics/ClauseTerms/reservedTerms.h"
#include "compiler/Semantics/ClauseTerms/visitState.h"
#include "compiler/Support/message.h"
#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/ClauseInfo/eApplicationInfo.h"
#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/ClauseInfo/eTermInfo.h"
#include "compiler/eTree/ClauseInfo/eTermReferenceInfo.h"
#include "compiler/eTree/Tools/termConstructors.h"
#include "compiler/eTree/TypeTools/genericClassParameters.h"
#include "compiler/eTree/TypeTools/platformDependence.h"
#include "compiler/eTree/effectiveTypes.h"
#include "compiler/eTree/typeConstruction.h"

namespace zrk::compiler::semantics {

namespace {

constexpr std::u16string_view operatorNames[] = {u"lowerbound", u"upperbound", u"sizeofdomain",
                                                  u"sizebitsof", u"digitsof",   u"maxdigits"};

// A plain name applied as an operator the look-up finds like a written one.
const eTerm* operatorName(eTreeContext& ctx, const syntax::cursor& at, std::u16string_view name) {
  auto* selector = eTree::make<eSelector>(ctx, eNamedTermInfo::_new(ctx, at), intern(name), name);
  return eTree::make<eTerm::namedTerm>(ctx, eTermInfo::_new(ctx, at), eTree::make<eScopeExprOpt::noScope>(ctx),
                                       selector);
}

}  // namespace

bool isTEUnaryOperatorName(Symbol name) {
  for (std::u16string_view known : operatorNames)
    if (name.text() == known) return true;
  return false;
}

std::optional<std::u16string_view> _isTEUnaryOperator(const eTerm* functor) {
  auto* named = functor->as<eTerm::namedTerm>();
  if (!named) return std::nullopt;
  for (std::u16string_view known : operatorNames)
    if (named->selector->symbol.text() == known) return known;
  return std::nullopt;
}

// The type of a run-time operator: sizeofdomain or sizebitsof of a type
// not known statically; none otherwise.
static const eTypeExpression* _isRuntimeTEUnaryOperator(eTreeContext& ctx, std::u16string_view name,
                                                        const eTerm* argument) {
  auto* written = argument->as<eTerm::typeExpressionTerm>();
  if (!written) return nullptr;
  const eTypeExpression* type = eTools::removeBoxType(eTools::unfoldSynonymType(ctx, written->type));
  if (eTypeTools::isStaticallyKnownType(type)) return nullptr;
  return name == u"sizeofdomain" || name == u"sizebitsof" ? type : nullptr;
}

// A run-time size is for a type built on the generic class's parameters.
static bool checkType_teUnaryOperator_det(scopeLinker& linker, const eBaseInfo& info, const eTypeExpression* type) {
  if (eTypeTools::isStaticallyKnownType(type) ||
      !eTypeTools::_extractGenericClassParameterFromType(linker.treeContext(), type).empty())
    return true;
  linker.messages().errorAndContinue(info.getCursor().where,
                                     message(MessageKind::domainOrGenericTypeParameteExpected));
  return false;
}

const eTerm* clauseTermVisitor::_doVisitTypeTerm_teUnaryOperator(const eTerm* argument, state& st) {
  const eTerm* converted = reservedTermsRewriter::_term2typeExpressionTerm(linker_, argument, linker_.currentScope());
  flagsFor typesAllowed(linker_, linker_.currentIsExpression, false);
  return _visit_eTerm(converted, st);
}

const eTerm* clauseTermVisitor::_visit_termApplication_teUnaryOperator(eApplicationInfo* info, const eTerm* functor,
                                                                       const eTerm* argument, std::u16string_view name,
                                                                       state& st) {
  eTreeContext& ctx = context();
  const eTerm* argument2 = _doVisitTypeTerm_teUnaryOperator(argument, st);
  if (const eTypeExpression* type = _isRuntimeTEUnaryOperator(ctx, name, argument2)) {
    eBaseInfo* typeInfo = argument2->as<eTerm::typeExpressionTerm>()->info;
    if (!checkType_teUnaryOperator_det(linker_, *typeInfo, type))
      return eTools::mk_IntegralConstant(ctx, typeInfo->getCursor(), {0, false});
    List<const eTerm*> arguments = eTree::makeList(
        ctx, {static_cast<const eTerm*>(eTree::make<eTerm::typeExpressionTerm>(
                 ctx, typeInfo, eTree::make<eTypeExpression::typeLibType>(ctx, type)))});
    if (name == u"sizebitsof") return _mk_sizeBitsOfExpression(info->getCursor(), arguments, st);
    const eTerm* functor2 = _doVisitOperatorTerm(functor, 1, st);
    return eTree::make<eTerm::termApplication>(ctx, info, functor2, arguments);
  }
  auto* reference = eTermReferenceInfo::_private_new(
      ctx, eTree::make<eTerm::termApplication>(ctx, info, functor, eTree::makeList(ctx, {argument2})));
  linker_.typeExprOperators_nd.push_back(reference);
  return eTree::make<eTerm::termReference>(ctx, reference);
}

const eTerm* clauseTermVisitor::_mk_sizeBitsOfExpression(const syntax::cursor& at, List<const eTerm*> arguments,
                                                         state& st) {
  eTreeContext& ctx = context();
  const eTerm* sizeOf = _doVisitOperatorTerm(operatorName(ctx, at, u"sizeofdomain"), 1, st);
  const eTerm* size = eTree::make<eTerm::termApplication>(ctx, eApplicationInfo::_new(ctx, at), sizeOf, arguments);
  const eTerm* eight = _visit_expression(eTools::mk_IntegralConstant(ctx, at, {8, false}), true, st);
  const eTerm* times = _doVisitOperatorTerm(operatorName(ctx, at, u"*"), 2, st);
  return eTree::make<eTerm::termApplication>(ctx, eApplicationInfo::_new(ctx, at), times,
                                             eTree::makeList(ctx, {eight, size}));
}

}  // namespace zrk::compiler::semantics
