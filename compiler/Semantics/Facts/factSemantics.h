// The facts of the class implementations: which fact variables are
// semi-single (they may hold the erroneous value), and the generated
// predicates that give the facts their initial contents. For every class
// implementation at most two initialisers are built, "_class_facts_
// initializer" and "_object_facts_initializer", whose one clause assigns
// the declared initial values of fact variables (those of constant data
// first, then the computed ones) and asserts the facts written as clauses,
// each group in table order; the fact clauses themselves leave the
// implementation. More than 128 initialisations are cut into chunks of
// 128, each the body of a numbered assistant predicate that the
// initialiser calls in order.
#pragma once

#include <optional>
#include <vector>

#include "compiler/eTree/Scope/ClassImplementation/eClassImplementation.h"
#include "compiler/eTree/Unit/eCompilationUnit.h"

namespace zrk::compiler {
class erroneousFactsCollector;
}

namespace zrk::compiler::factSemantics {

using clauseFamily = eClassImplementation::clauseFamily;

// The entry of the phase: for every class implementation of the unit, the
// semi-single fact variables, then the class and the object initialiser.
void init_Facts(eTreeContext& ctx, unit::eCompilationUnit& unit);

// --- Semi-single fact variables (semiSingleFacts.cpp) -----------------------

// Every fact variable declared with the initial value erroneous, or that a
// clause body of the implementation sets to erroneous, is represented as
// one that may hold it.
void setSemiSingle(eTreeContext& ctx, eClassImplementation& implementation);
bool isSemiSingle(const erroneousFactsCollector& collector, const eMemberDeclaration* member,
                  const eTerm* initialValue);

// --- Initialisation operations (initOperations.cpp) --------------------------

// The declared initial value of a fact variable (after the reserved-term
// rewriting); erroneous for a semi-single one without; null (fails) else.
const eTerm* _tryGetFactVarInitValue(eTreeContext& ctx, const eMemberDeclaration* member);
// The fact variable's initialisation of the kind; null (fails) otherwise.
const eTerm* _tryGetFactVarInits_fromMD(eTreeContext& ctx, const eMemberDeclaration* member, eMemberKind kind);
// The assignment of the value to the fact variable, named, not linked.
const eTerm* _mkFactOperation_factVariableInit(eTreeContext& ctx, const eFactInfo& fact, const eTerm* value);
const eTerm* _mkFactOperation(eTreeContext& ctx, const eTerm* factName, const syntax::cursor& operationCursor,
                              List<const eTerm*> arguments, const syntax::cursor& applicationCursor,
                              eFactOperationKind kind);
// The initialisation of a fact variable that has an initial value; an
// internal error for any other member.
const eTerm* _mkFactVariableInitializationTerm(eTreeContext& ctx, const eMemberDeclaration* member);
// An assertion of constant data that needs no code after it.
bool isConstantFactInitialization(eTreeContext& ctx, const eTerm* term);
std::vector<const eTerm*> _getInitFacts_fromFactVarInits_nd(eTreeContext& ctx, eClassImplementation& implementation,
                                                            eMemberKind kind);

// --- Facts given by clauses (factClauses.cpp) ----------------------------------

// The non-empty families whose clauses implement a fact of the kind.
std::vector<clauseFamily> _getFactClauseFamily_nd(const eClassImplementation& implementation, eMemberKind kind);
// Each such family is checked and leaves the implementation; its clauses
// become assertions, in order.
std::vector<const eTerm*> _getInitFacts_fromClauseFamilies_nd(eTreeContext& ctx, eClassImplementation& implementation,
                                                              eMemberKind kind);
std::vector<const eTerm*> _getInitFacts_fromClauseFamily_nd(eTreeContext& ctx, const clauseFamily& family);
// c268 at the second clause of a single or determ fact with several.
void check_ClausesQuantityError(eTreeContext& ctx, const clauseFamily& family);
// c267 for a fact clause with a body (the body is dropped).
void checkFactClauseCorrectness(eTreeContext& ctx, const eClause* clause, const eMemberDeclaration* member);
bool isModeAssumeSingleClauseForFact(predicateMode mode);

// --- Bodies (initOperations.cpp) -------------------------------------------------

// Constant fact-variable initialisations, the computed ones, then the
// facts given by clauses, cut into chunks.
std::vector<const eTerm*> _getInitFact_list(eTreeContext& ctx, eClassImplementation& implementation,
                                            eMemberKind kind);
// Consecutive pieces of 128, each one conjunction.
std::vector<const eTerm*> _splitToBodyTermList(eTreeContext& ctx, const std::vector<const eTerm*>& operations);
// noTerm, the one term, or a conjunction nested to the right.
const eTerm* _termList_2_Term(eTreeContext& ctx, const std::vector<const eTerm*>& terms);

// --- Initialiser predicates (initPredicates.cpp) ---------------------------------

// The initialiser of the kind, when there is something to initialise or
// the implementation is a monitor of that kind.
void buildFactInitPredicate(eTreeContext& ctx, eClassImplementation& implementation, eMemberKind kind,
                            std::u16string_view name);
void createAndRegisterFactInitPredicate(eTreeContext& ctx, eClassImplementation& implementation, eMemberKind kind,
                                        std::u16string_view name, const std::vector<const eTerm*>& chunks,
                                        std::optional<const eTerm*> monitorCall);
// The declaration and its one clause, added to the implementation.
const eMemberDeclaration* _createFactInitPredicate(eTreeContext& ctx, eClassImplementation& implementation,
                                                   eMemberKind kind, std::u16string_view name,
                                                   const std::vector<const eTerm*>& chunks,
                                                   std::optional<const eTerm*> monitorCall);
const eMemberDeclaration* _createFactInitPredicate_Declaration(eTreeContext& ctx,
                                                               eClassImplementation& implementation,
                                                               eMemberKind kind, std::u16string_view name);
const eClause* _createFactInitPredicate_Clause(eTreeContext& ctx, eClassImplementation& implementation,
                                               eMemberKind kind, std::u16string_view name,
                                               const std::vector<const eTerm*>& chunks,
                                               std::optional<const eTerm*> monitorCall);
// One assistant predicate per chunk, numbered from 1; the conjunction of
// their calls. The initialiser of the kind is marked complex.
const eTerm* _createFactInitClauseBody_fromCalls2AssistantPredicates(eTreeContext& ctx,
                                                                     eClassImplementation& implementation,
                                                                     eMemberKind kind, std::u16string_view name,
                                                                     const std::vector<const eTerm*>& chunks);
// The assistants from the number on; their calls in order.
std::vector<const eTerm*> mk_FactInitPredicate_Assistants(eTreeContext& ctx, eClassImplementation& implementation,
                                                          eMemberKind kind, std::u16string_view name,
                                                          uint32_t firstNumber,
                                                          const std::vector<const eTerm*>& chunks);
// The call of the assistant, bound to it from the start.
const eTerm* registerAssistantPredicateCall(eTreeContext& ctx, const eMemberDeclaration* assistant);
const eClause* _mk_SingleFactInitClause(eTreeContext& ctx, eClassImplementation& implementation,
                                        std::u16string_view name, const eTerm* body, bool containsMonitorInitializer,
                                        eMemberKind kind);
// The class initialiser always; the object initialiser only for a class
// that produces objects.
void registerFactInitPredicate(eClassImplementation& implementation, const eMemberDeclaration* initializer,
                               eMemberKind kind);

}  // namespace zrk::compiler::factSemantics
