// The checks inside sections and directives that the walk over units and
// scopes (yTreeCheckerUnits.cpp) hands on to: scope and domain parameters,
// domain and predicate declarations, resolutions, delegations, predicates
// from and properties from lists, and directive arguments. Each reports its
// findings as errors and returns; none fails.
#pragma once
#include "compiler/parser/yTree.h"

namespace zrk::compiler {

class Compilation;

namespace yTreeChecker {

// Where formal arguments stand.
enum class context : uint8_t { ctx_ReturnValue, ctx_PredicateDeclaration, ctx_ConstructorDeclaration };

// Every parameter must be a type variable (355), not "_" (354), in the
// scope-parameter form when scopeParametersExpected (176), else in the
// local form (177).
void checkTypeOrScopeDeclartionParameterAll(Compilation& c, List<const yTree::yTypeExpression*> parameters,
                                            bool scopeParametersExpected);
void check_yDomainDeclaration_list(Compilation& c, List<const yTree::yDomainDeclaration*> domains);
// declarationContext: ctx_PredicateDeclaration or ctx_ConstructorDeclaration.
void check_yPredicateDeclaration_list(Compilation& c, List<const yTree::yPredicateDeclaration*> declarations,
                                      context declarationContext);
void check_yPredicatesOrPropertiesFrom_list(Compilation& c, List<const yTree::yPredicateResolution*> entries,
                                            bool forProperties);
void check_yResolution_list(Compilation& c, List<const yTree::yResolution*> resolutions);
void check_yDelegation_list(Compilation& c, List<const yTree::yDelegation*> delegations);
// The term must be a string literal (an empty one too): else error 200.
void check_ExpectedStringLiteral(Compilation& c, const yTree::yTerm* term);
void check_ExpectedStringLiteral_list(Compilation& c, List<const yTree::yTerm*> terms);
void check_yDirectiveExternallySubject_list(Compilation& c, List<const yTree::yDirectiveExternallySubject*> subjects);

}  // namespace yTreeChecker
}  // namespace zrk::compiler
