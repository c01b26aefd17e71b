// The built-in class's predicates, in their fixed order: fail, succeed,
// errorExit, the unification predicates and compare; the seven fact
// operations (reserved terms); the 210 operator overloads of the operation
// table, recording the homogeneous arithmetic ones; the term conversions;
// the monitor support predicates; the ellipsis conversions; the operator
// in and its two list support predicates. Specially handled predicates
// carry their special code, run-time routines their link name for the
// target.
#include <string>

#include "compiler/compiler/compilerState.h"
#include "compiler/eTree/Builtin/embeddedScopesBuilder.h"
#include "compiler/eTree/Builtin/runtimeFunctions.h"
#include "compiler/eTree/DeclInfo/eConstantInfo.h"
#include "compiler/eTree/DeclInfo/ePredicateInfo.h"
#include "compiler/eTree/TypeInfo/eArrowTypeInfo.h"
#include "compiler/eTree/TypeInfo/eFlowInfo.h"
#include "compiler/eTree/TypeInfo/eTypeNameInfo.h"
#include "compiler/eTree/Tools/termConstructors.h"
#include "compiler/eTree/eBaseInfo.h"
#include "compiler/eTree/eCompilationUnitPlaceholder.h"
#include "compiler/eTree/eTypeExpressionList.h"
#include "compiler/eTree/typeConstruction.h"

namespace zrk::compiler {

namespace {

using eTree::make;
using T = eTypeExpression;
using sp = basicTypes::specialPredicates;
using PM = predicateMode;
using CC = CallingConvention;

std::u16string wide(std::string_view ascii) { return {ascii.begin(), ascii.end()}; }

}  // namespace

List<const eTypeExpression*> embeddedScopesBuilder::types(std::initializer_list<const eTypeExpression*> list) {
  return eTree::makeList(ctx_, list);
}

const eTypeExpression* embeddedScopesBuilder::mk_listOf(const eTypeExpression* element) {
  auto* name = make<eTypeName>(ctx_, eTypeNameInfo::_new(ctx_, theCursor_), make<eScopeExprOpt::noScope>(ctx_),
                               intern(u"*"), u"*");
  return make<T::typeApplication>(ctx_, name, types({element}));
}

void embeddedScopesBuilder::addBuiltInPredicates(eScope& scope) {
  add_specialPredicates(scope);
  add_factOpDecl(scope);
  for (const operation& op : operation_multi()) addOperation(scope, op);
  struct conversion {
    std::u16string_view key, text, resultKey;
    sp code;
  };
  for (const conversion& c : {conversion{u"tostring", u"toString", u"string", sp::toStringPredicate},
                              conversion{u"tobinary", u"toBinary", u"binary", sp::toBinaryPredicate}}) {
    std::string_view linkName = runtimeFunctions::_getSpecialPredicateLinkName(ctx_, c.code);
    addSpeciallyHandledPredicateDecl(
        scope, c.key, c.text, 1,
        eTools::mk_arrowType(ctx_, theCursor_, types({mk_localTypeVariable_expr(u"A")}),
                             mk_BuiltInTypeName(c.resultKey, c.resultKey), PM::pm_procedure, CC::cc_stdcall),
        linkName, c.code);
  }
  for (sp code : {sp::toTermPredicate, sp::tryToTermPredicate})
    for (std::u16string_view argumentKey : {u"string", u"binary", u"any"}) {
      std::string_view linkName = runtimeFunctions::_getSpecialPredicateLinkName_byType(ctx_, code, intern(argumentKey));
      bool toTerm = code == sp::toTermPredicate;
      addSpeciallyHandledPredicateDecl(
          scope, toTerm ? u"toterm" : u"trytoterm", toTerm ? u"toTerm" : u"tryToTerm", 1,
          eTools::mk_arrowType(ctx_, theCursor_, types({mk_BuiltInTypeName(argumentKey, argumentKey)}),
                               mk_localTypeVariable_expr(u"A"), toTerm ? PM::pm_procedure : PM::pm_determ,
                               CC::cc_zarnik),
          linkName, code);
    }
  addSpeciallyHandledPredicateDecl(
      scope, u"toany", u"toAny", 1,
      eTools::mk_arrowType(ctx_, theCursor_, types({mk_localTypeVariable_expr(u"A")}), mk_BuiltInTypeName(u"any", u"any"),
                           PM::pm_procedure, CC::cc_stdcall),
      runtimeFunctions::_getSpecialPredicateLinkName(ctx_, sp::toAnyPredicate), sp::toAnyPredicate);
  add_monitorPredicates(scope);
  add_ellipsisPredicates(scope);
  add_operatorInAndSupportPredicateDeclAll(scope);
}

// fail, succeed, errorExit, unify$, must_unify$ and compare.
void embeddedScopesBuilder::add_specialPredicates(eScope& scope) {
  auto linkName = [&](sp code) { return runtimeFunctions::_getSpecialPredicateLinkName(ctx_, code); };
  auto arrow = [&](List<const eTypeExpression*> arguments, const eTypeExpression* result, PM mode, CC convention) {
    return eTools::mk_arrowType(ctx_, theCursor_, arguments, result, mode, convention);
  };
  const eTypeExpression* none = eTree::noTypeExpression();
  addSpeciallyHandledPredicateDecl(scope, u"fail", u"fail", 0, arrow({}, none, PM::pm_failure, CC::cc_zarnik),
                                   linkName(sp::failPredicate), sp::failPredicate);
  addSpeciallyHandledPredicateDecl(scope, u"succeed", u"succeed", 0, arrow({}, none, PM::pm_procedure, CC::cc_zarnik),
                                   linkName(sp::succeedPredicate), sp::succeedPredicate);
  addSpeciallyHandledPredicateDecl(
      scope, u"errorexit", u"errorExit", 1,
      arrow(types({mk_BuiltInTypeName(u"unsigned", u"unsigned")}), none, PM::pm_erroneous, CC::cc_zarnik),
      linkName(sp::errorExitPredicate), sp::errorExitPredicate);
  // The unification predicates are filed under arity 3: the two terms and
  // their type library.
  for (bool must : {false, true}) {
    const eTypeExpression* a = mk_localTypeVariable_expr(u"A");
    const eTypeExpression* type =
        arrow(types({a, a}), none, must ? PM::pm_procedure : PM::pm_determ, CC::cc_stdcall);
    (must ? current_.mustUnifyType : current_.unifyType) = type;
    sp code = must ? sp::mustUnifyPredicate : sp::eqPredicate;
    std::u16string_view name = must ? u"must_unify$" : u"unify$";
    set(must ? slot::mustUnify : slot::unify,
        addSpeciallyHandledPredicateDecl(scope, name, name, 3, type, linkName(code), code));
  }
  const eTypeExpression* a = mk_localTypeVariable_expr(u"A");
  set(slot::comparePredicate,
      addSpeciallyHandledPredicateDecl(
          scope, u"compare", u"compare", 2,
          arrow(types({a, a}), mk_BuiltInTypeName(u"compareresult", u"compareResult"), PM::pm_procedure, CC::cc_zarnik),
          linkName(sp::comparePredicate), sp::comparePredicate));
}

// The seven fact operations: reserved terms of one argument, the facts of
// a fact database "FactDB" (retractFactDB: a fact-database value).
void embeddedScopesBuilder::add_factOpDecl(eScope& scope) {
  const eTypeExpression* factDb = mk_localTypeVariable_expr(u"FactDB");
  auto* internalName = make<eTypeName>(ctx_, eTypeNameInfo::_new(ctx_, theCursor_), make<eScopeExprOpt::noScope>(ctx_),
                                       intern(u"factdb$"), u"factDB$");
  addInternalFactDBDomain(factDb, internalName, scope);
  const eTypeExpression* database = mk_BuiltInTypeName(u"factdb", u"factdb");
  addReservedTerm(scope, u"assert", u"assert", PM::pm_procedure, factDb);
  addReservedTerm(scope, u"asserta", u"asserta", PM::pm_procedure, factDb);
  addReservedTerm(scope, u"assertz", u"assertz", PM::pm_procedure, factDb);
  addReservedTerm(scope, u"retract", u"retract", PM::pm_nondeterm, factDb);
  addReservedTerm(scope, u"retractall", u"retractAll", PM::pm_procedure, factDb);
  addReservedTerm(scope, u"retractfactdb", u"retractFactDB", PM::pm_procedure, database)
      ->as<eMemberDeclaration::reservedTerm>()
      ->info->setSpeciallyHandledPredicates(sp::retractFactDbPredicate);
  addReservedTerm(scope, u"iserroneous", u"isErroneous", PM::pm_determ, factDb)
      ->as<eMemberDeclaration::reservedTerm>()
      ->info->setSpeciallyHandledPredicates(sp::isErroneousPredicate);
}

const eMemberDeclaration* embeddedScopesBuilder::addReservedTerm(eScope& scope, std::u16string_view key,
                                                                 std::u16string_view text, predicateMode mode,
                                                                 const eTypeExpression* argument) {
  const eTypeExpression* type =
      eTools::mk_arrowType(ctx_, theCursor_, types({argument}), eTree::noTypeExpression(), mode, CC::cc_inline);
  const eMemberDeclaration* member = make<eMemberDeclaration::reservedTerm>(
      ctx_, eReservedTermInfo::_new(ctx_, theCursor_, 1, intern(key), text, scope, type));
  file(scope, member);
  return member;
}

const eTypeExpression* embeddedScopesBuilder::mk_FormalArgument(const operationArgument& argument) {
  switch (argument.kind) {
    case operationArgument::is::typeVariable:
      return mk_localTypeVariable_expr(argument.name);
    case operationArgument::is::typeName:
      return mk_BuiltInTypeName(argument.name, argument.name);
    case operationArgument::is::typeLibrary:
      return mk_typeLibrary(argument.name);
    case operationArgument::is::none:
      break;
  }
  return eTree::noTypeExpression();
}

void embeddedScopesBuilder::addOperation(eScope& scope, const operation& op) {
  ListBuilder arguments(ctx_.arena());
  for (const operationArgument& argument : op.arguments()) arguments.append(mk_FormalArgument(argument));
  const eTypeExpression* type = eTools::mk_arrowType(ctx_, theCursor_, arguments.list<const eTypeExpression*>(),
                                                     mk_FormalArgument(op.result), op.mode, CC::cc_inline);
  const eMemberDeclaration* member =
      addSpeciallyHandledPredicateDecl(scope, op.name, op.name, op.arity, type, "", op.special);
  maybeAddToOperatorDeclarations(op, member);
}

// An operation whose operands all have its result type (a type name, as
// the table guarantees) is a homogeneous arithmetic overload: recorded for
// the arithmetic look-up.
void embeddedScopesBuilder::maybeAddToOperatorDeclarations(const operation& op, const eMemberDeclaration* member) {
  for (const operationArgument& argument : op.arguments())
    if (argument != op.result) return;
  current_.operators.push_back({intern(op.name), op.arity, intern(op.result.name), member});
}

const eMemberDeclaration* embeddedScopesBuilder::addSpeciallyHandledPredicateDecl(
    eScope& scope, std::u16string_view key, std::u16string_view text, int32_t arity, const eTypeExpression* type,
    std::string_view linkName, basicTypes::specialPredicates code) {
  ePredicateInfo* info = ePredicateInfo::_new_specialPredicate(ctx_, theCursor_, arity, intern(key), text, scope, type, code);
  const eMemberDeclaration* member = make<eMemberDeclaration::predicate>(ctx_, info);
  mk_LinkNameIfAny_AndSet(*info, linkName);
  file(scope, member);
  return member;
}

const eMemberDeclaration* embeddedScopesBuilder::addPredicateDecl(eScope& scope, std::u16string_view key,
                                                                  std::u16string_view text, int32_t arity,
                                                                  const eTypeExpression* type,
                                                                  std::string_view linkName) {
  ePredicateInfo* info =
      ePredicateInfo::_new(ctx_, theCursor_, arity, intern(key), text, scope, type, eMemberKind::classMember);
  const eMemberDeclaration* member = make<eMemberDeclaration::predicate>(ctx_, info);
  mk_LinkNameIfAny_AndSet(*info, linkName);
  file(scope, member);
  return member;
}

void embeddedScopesBuilder::mk_LinkNameIfAny_AndSet(ePredicateInfo& info, std::string_view linkName) {
  if (linkName.empty()) return;
  info.setLinkName(eTools::mk_LinkName(ctx_, theCursor_, ctx_.keepText(wide(linkName))));
}

// The monitor support predicates of the run time, in the standard-call
// convention, each remembered by name.
void embeddedScopesBuilder::add_monitorPredicates(eScope& scope) {
  const Target& target = ctx_.state().target();
  auto handles = [&](int n) {
    ListBuilder list(ctx_.arena());
    for (int i = 0; i < n; ++i) list.append(mk_BuiltInTypeName(u"handle", u"handle"));
    return list.list<const eTypeExpression*>();
  };
  struct monitor {
    std::u16string_view name;
    List<const eTypeExpression*> arguments;
    const eTypeExpression* result;
    builtInRoutine routine;
    slot which;
  };
  const eTypeExpression* none = eTree::noTypeExpression();
  auto boolean = [&] { return mk_BuiltInTypeName(u"boolean", u"boolean"); };
  const monitor monitors[] = {
      {u"_create_monitor", {}, mk_BuiltInTypeName(u"handle", u"handle"), builtInRoutine::createMonitor,
       slot::createMonitor},
      {u"_create_entry_guard", types({boolean()}), mk_BuiltInTypeName(u"handle", u"handle"),
       builtInRoutine::createEntryGuard, slot::createEntryGuard},
      {u"_enter_monitor", handles(1), none, builtInRoutine::enterMonitor, slot::enterMonitor},
      {u"_enter_guarded_monitor", handles(2), none, builtInRoutine::enterGuardedMonitor, slot::enterGuardedMonitor},
      {u"_leave_monitor", handles(1), none, builtInRoutine::leaveMonitor, slot::leaveMonitor},
      {u"_close_monitor_or_guard", handles(1), mk_BuiltInTypeName(u"integer", u"integer"),
       builtInRoutine::closeMonitorOrGuard, slot::closeMonitorOrGuard},
      {u"_set_signaled", types({mk_BuiltInTypeName(u"handle", u"handle"), boolean()}), none,
       builtInRoutine::setSignaled, slot::setSignaled},
  };
  for (const monitor& m : monitors) {
    const eTypeExpression* type =
        eTools::mk_arrowType(ctx_, theCursor_, m.arguments, m.result, PM::pm_procedure, CC::cc_stdcall);
    set(m.which, addPredicateDecl(scope, m.name, m.name, static_cast<int32_t>(m.arguments.size()), type,
                                  runtimeFunctions::linkName(target, m.routine)));
  }
}

// fromEllipsis: the arguments of an ellipsis as a list of any; toEllipsis
// the other way.
void embeddedScopesBuilder::add_ellipsisPredicates(eScope& scope) {
  const Target& target = ctx_.state().target();
  auto anyList = [&] { return mk_listOf(mk_BuiltInTypeName(u"any", u"any")); };
  auto* from = make<T::arrowType>(
      ctx_, eArrowTypeInfo::_new(ctx_, theCursor_, PM::pm_procedure, CC::cc_stdcall, 0),
      eTypeExpressionList::_fixed(ctx_, {}), make<eEllipsisType::ellipsis>(ctx_, eBaseInfo::_new(ctx_, theCursor_)),
      anyList(), make<eFlowPattern::flowPatternWithEllipsis>(ctx_, List<const eFlow*>{}));
  addPredicateDecl(scope, u"fromellipsis", u"fromEllipsis", 0, from,
                   runtimeFunctions::linkName(target, builtInRoutine::fromEllipsis));
  addPredicateDecl(scope, u"toellipsis", u"toEllipsis", 1,
                   eTools::mk_arrowType(ctx_, theCursor_, types({anyList()}), mk_BuiltInTypeName(u"...", u"..."),
                                        PM::pm_procedure, CC::cc_stdcall),
                   runtimeFunctions::linkName(target, builtInRoutine::toEllipsis));
}

// The operator in (filed under "in$", on two distinct type variables) and
// its support predicates on lists, whose element type the list shares.
void embeddedScopesBuilder::add_operatorInAndSupportPredicateDeclAll(eScope& scope) {
  const Target& target = ctx_.state().target();
  const eTypeExpression* none = eTree::noTypeExpression();
  addPredicateDecl(scope, u"in$", u"in", 2,
                   eTools::mk_arrowType(ctx_, theCursor_,
                                        types({mk_localTypeVariable_expr(u"A"), mk_localTypeVariable_expr(u"B")}), none,
                                        PM::pm_procedure, CC::cc_zarnik),
                   "");
  const eTypeExpression* element = mk_localTypeVariable_expr(u"Elem");
  addSpeciallyHandledPredicateDecl(
      scope, u"ismember$", u"isMember$", 2,
      eTools::mk_arrowType(ctx_, theCursor_, types({element, mk_listOf(element)}), none, PM::pm_determ, CC::cc_zarnik),
      runtimeFunctions::linkName(target, builtInRoutine::isMember), sp::inPredicate_test);
  element = mk_localTypeVariable_expr(u"Elem");
  addSpeciallyHandledPredicateDecl(
      scope, u"getmember_nd$", u"getMember_nd$", 1,
      eTools::mk_arrowType(ctx_, theCursor_, types({mk_listOf(element)}), element, PM::pm_nondeterm, CC::cc_zarnik),
      runtimeFunctions::linkName(target, builtInRoutine::getMember_nd), sp::inPredicate_iterate);
}

}  // namespace zrk::compiler
