// The initialiser predicates: their declarations and single clauses, the
// numbered assistants of a large initialiser, and their registration with
// the class implementation.
#include "compiler/Semantics/Facts/factSemantics.h"
#include "compiler/Semantics/Facts/pendingFactSteps.h"
#include "compiler/eTree/ClauseInfo/eClauseInfo.h"
#include "compiler/eTree/DeclInfo/ePredicateInfo.h"
#include "compiler/eTree/Tools/andOrTerms.h"
#include "compiler/eTree/Tools/memberAccessors.h"
#include "compiler/eTree/treeAccessors.h"
#include "compiler/eTree/sourceCursors.h"
#include "compiler/eTree/typeConstruction.h"
#include "compiler/eTree/typeSubstitution.h"
#include "foundation/format.h"

namespace zrk::compiler::factSemantics {

namespace {

using eTree::make;

// The initialiser's clause body: the chunk itself, or the calls of the
// assistants; the monitor initialisation, when there is one, after all
// fact initialisations (and then even one chunk goes through an assistant).
// Without chunks, the monitor call alone (an initialiser without either is
// never made: its body would be empty).
const eTerm* initializerBody(eTreeContext& ctx, eClassImplementation& implementation, eMemberKind kind,
                             std::u16string_view name, const std::vector<const eTerm*>& chunks,
                             std::optional<const eTerm*> monitorCall) {
  if (chunks.empty()) return monitorCall.value_or(eTree::noTerm());
  if (chunks.size() == 1 && !monitorCall) return chunks.front();
  const eTerm* calls = _createFactInitClauseBody_fromCalls2AssistantPredicates(ctx, implementation, kind, name, chunks);
  return monitorCall ? eTools::mk_andTerm(ctx, calls, *monitorCall) : calls;
}

}  // namespace

void init_Facts(eTreeContext& ctx, unit::eCompilationUnit& unit) {
  for (eClassImplementation* implementation : unit._getClassImplementation_nd()) {
    setSemiSingle(ctx, *implementation);
    buildFactInitPredicate(ctx, *implementation, eMemberKind::classMember, u"_class_facts_initializer");
    buildFactInitPredicate(ctx, *implementation, eMemberKind::objectMember, u"_object_facts_initializer");
  }
}

void buildFactInitPredicate(eTreeContext& ctx, eClassImplementation& implementation, eMemberKind kind,
                            std::u16string_view name) {
  const std::vector<const eTerm*> chunks = _getInitFact_list(ctx, implementation, kind);
  // The monitor's own initialisation is called only once the monitor
  // support declares it: a call of an undeclared predicate would be a
  // false c229 in every monitor class.
  if (implementation.tryGetMonitorKind() == kind && monitorSemantics::monitorInitializerIsDeclared())
    createAndRegisterFactInitPredicate(
        ctx, implementation, kind, name, chunks,
        monitorSemantics::_mk_Call2MonitorInitialization(ctx, implementation.getCursor()));
  else if (!chunks.empty())
    createAndRegisterFactInitPredicate(ctx, implementation, kind, name, chunks, std::nullopt);
}

void createAndRegisterFactInitPredicate(eTreeContext& ctx, eClassImplementation& implementation, eMemberKind kind,
                                        std::u16string_view name, const std::vector<const eTerm*>& chunks,
                                        std::optional<const eTerm*> monitorCall) {
  registerFactInitPredicate(implementation,
                            _createFactInitPredicate(ctx, implementation, kind, name, chunks, monitorCall), kind);
}

const eMemberDeclaration* _createFactInitPredicate(eTreeContext& ctx, eClassImplementation& implementation,
                                                   eMemberKind kind, std::u16string_view name,
                                                   const std::vector<const eTerm*>& chunks,
                                                   std::optional<const eTerm*> monitorCall) {
  const eMemberDeclaration* member = _createFactInitPredicate_Declaration(ctx, implementation, kind, name);
  const eClause* clause = _createFactInitPredicate_Clause(ctx, implementation, kind, name, chunks, monitorCall);
  clause->info->setMemberDeclaration(member);
  eTools::getMemberInfo(member)->localMemberFirstClauseOpt(clause->info);
  return member;
}

const eMemberDeclaration* _createFactInitPredicate_Declaration(eTreeContext& ctx,
                                                               eClassImplementation& implementation,
                                                               eMemberKind kind, std::u16string_view name) {
  const syntax::cursor& at = implementation.getCursor();
  const Symbol symbol = intern(name);
  const eTypeExpression* type = eTools::mk_arrowType(ctx, at, {}, eTree::noTypeExpression(),
                                                     predicateMode::pm_procedure, CallingConvention::cc_stdcall);
  ePredicateInfo* info = ePredicateInfo::_new(ctx, at, 0, symbol, symbol.text(), implementation, type, kind);
  info->browse_isOverloadedOrInternalName(true);
  info->setUsed(eMemberInfo::isUsedState::usedState);
  return make<eMemberDeclaration::predicate>(ctx, info);
}

const eClause* _createFactInitPredicate_Clause(eTreeContext& ctx, eClassImplementation& implementation,
                                               eMemberKind kind, std::u16string_view name,
                                               const std::vector<const eTerm*>& chunks,
                                               std::optional<const eTerm*> monitorCall) {
  const eTerm* body = initializerBody(ctx, implementation, kind, name, chunks, monitorCall);
  return _mk_SingleFactInitClause(ctx, implementation, name, body, monitorCall.has_value(), kind);
}

const eTerm* _createFactInitClauseBody_fromCalls2AssistantPredicates(eTreeContext& ctx,
                                                                     eClassImplementation& implementation,
                                                                     eMemberKind kind, std::u16string_view name,
                                                                     const std::vector<const eTerm*>& chunks) {
  const eTerm* body =
      _termList_2_Term(ctx, mk_FactInitPredicate_Assistants(ctx, implementation, kind, name, 1, chunks));
  auto complex = implementation.hasComplexFactInitializers();
  (kind == eMemberKind::classMember ? complex.first : complex.second) = true;
  implementation.hasComplexFactInitializers(complex);
  return body;
}

std::vector<const eTerm*> mk_FactInitPredicate_Assistants(eTreeContext& ctx, eClassImplementation& implementation,
                                                          eMemberKind kind, std::u16string_view name,
                                                          uint32_t firstNumber,
                                                          const std::vector<const eTerm*>& chunks) {
  std::vector<const eTerm*> calls;
  uint32_t number = firstNumber;
  for (const eTerm* chunk : chunks) {
    const std::u16string assistantName = format(u"%s$_%u", name, number++);
    const eMemberDeclaration* assistant =
        _createFactInitPredicate(ctx, implementation, kind, assistantName, {chunk}, std::nullopt);
    // Its call is bound to it from the start; being in the member table as
    // well, it is found by any look-up of its name while clauses are linked.
    implementation.addMember(assistant);
    calls.push_back(registerAssistantPredicateCall(ctx, assistant));
  }
  return calls;
}

const eTerm* registerAssistantPredicateCall(eTreeContext& ctx, const eMemberDeclaration* assistant) {
  const syntax::cursor at = eTools::getCursor_eMemberDeclaration(assistant);
  const Symbol name = eTools::getMemberNameName(assistant);
  eNamedTermInfo* named = eNamedTermInfo::_new(ctx, at);
  named->declSubstList(eTree::makeList<const declSubst*>(ctx, {make<declSubst>(ctx, assistant, typeSubstitution::null(ctx))}));
  auto* function = make<eTerm::namedTerm>(ctx, eTermInfo::_new(ctx, at), make<eScopeExprOpt::noScope>(ctx),
                                          make<eSelector>(ctx, named, name, name.text()));
  return make<eTerm::termApplication>(ctx, eApplicationInfo::_new(ctx, at), function, List<const eTerm*>{});
}

const eClause* _mk_SingleFactInitClause(eTreeContext& ctx, eClassImplementation& implementation,
                                        std::u16string_view name, const eTerm* body, bool containsMonitorInitializer,
                                        eMemberKind kind) {
  const syntax::cursor& at = implementation.getCursor();
  const Symbol symbol = intern(name);
  eClauseInfo* info = eClauseInfo::_new(ctx, at);
  if (kind == eMemberKind::classMember)
    info->factInitializerInfoOpt(eClauseInfo::factInitializerInfo{false, containsMonitorInitializer});
  const eClause* clause = make<eClause>(ctx, info, make<eClauseName>(ctx, eBaseInfo::_new(ctx, at), symbol, symbol.text()),
                                        List<const eTerm*>{}, eTree::noTerm(), body);
  implementation.addClauseFamily({clause});
  return clause;
}

void registerFactInitPredicate(eClassImplementation& implementation, const eMemberDeclaration* initializer,
                               eMemberKind kind) {
  ePredicateInfo* info = initializer->as<eMemberDeclaration::predicate>()->info;
  if (kind == eMemberKind::classMember)
    implementation.classInitializationPredicateInfo(info);
  else if (implementation.is_objectProvider())
    implementation.objectInitializationPredicateInfo(info);
}

}  // namespace zrk::compiler::factSemantics
