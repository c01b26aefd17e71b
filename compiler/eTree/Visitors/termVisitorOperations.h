// The operations of the term visitors as tables, expanded by the plain and
// the state visitor: X(name, parameters, arguments). Each term
// alternative's operation takes the alternative's fields in their declared
// order, information object first; the auxiliary operations take the value
// of their domain.
#pragma once

#include "compiler/eTree/eTree.h"

// The operations whose defaults loop: over a term chain, over lists.
#define ZRK_TERM_VISITOR_LOOPS(X)                                  \
  X(visit_eTerm_list, (List<const eTerm*> terms), (terms))         \
  X(visit_eTerm, (const eTerm* term), (term))                      \
  X(visit_caseMatchList, (List<const eCaseMatch*> cases), (cases)) \
  X(visit_eTypeExpression_list, (List<const eTypeExpression*> types), (types))

// One per term alternative headed by an information object.
#define ZRK_TERM_VISITOR_ALTERNATIVES(X)                                                                             \
  X(visit_failTerm, (eBaseTermInfo * info), (info))                                                                  \
  X(visit_succeedTerm, (eBaseTermInfo * info), (info))                                                               \
  X(visit_cutTerm, (eBaseTermInfo * info), (info))                                                                   \
  X(visit_andTerm, (eFormulaInfo * info, const eTerm* first, const eTerm* second), (info, first, second))            \
  X(visit_orTerm, (eFormulaInfo * info, const eTerm* first, const eTerm* second), (info, first, second))             \
  X(visit_ifThenElseTerm, (eFormulaInfo * info, const eTerm* condition, const eTerm* then, const eTerm* else_),      \
    (info, condition, then, else_))                                                                                  \
  X(visit_constant, (eTermInfo * info, const eLiteral* literal), (info, literal))                                    \
  X(visit_erroneousValue, (eBaseInfo * info), (info))                                                                \
  X(visit_location, (eTermInfo * info, const eLocation* location), (info, location))                                 \
  X(visit_namedTerm, (eTermInfo * info, const eScopeExprOpt* scope, const eSelector* selector),                      \
    (info, scope, selector))                                                                                         \
  X(visit_termTypeExpression, (eBaseInfo * info, const eTypeExpression* type), (info, type))                         \
  X(visit_objectSelectorApplication, (eTermInfo * info, const eTerm* object, const eSelector* selector),             \
    (info, object, selector))                                                                                        \
  X(visit_termApplication, (eApplicationInfo * info, const eTerm* function, List<const eTerm*> arguments),           \
    (info, function, arguments))                                                                                     \
  X(visit_literalMatch, (eUnifyTermInfo * info, const eLocation* location, const eLiteral* literal),                 \
    (info, location, literal))                                                                                       \
  X(visit_commonCase,                                                                                                \
    (eBaseInfo * info, const eLocation* location, List<const eCaseMatch*> cases, const eTerm* otherwise),            \
    (info, location, cases, otherwise))                                                                              \
  X(visit_functorMatch, (eUnifyTermInfo * info, const eLocation* location, const eFunctor* functor),                 \
    (info, location, functor))                                                                                       \
  X(visit_bind, (eBaseInfo * info, const eLocation* location, const eTerm* value), (info, location, value))          \
  X(visit_unify, (eUnifyTermInfo * info, const eTerm* left, const eTerm* right), (info, left, right))                \
  X(visit_box, (eTermInfo * info, const eTerm* value), (info, value))                                                \
  X(visit_unbox, (eTermInfo * info, const eTerm* value), (info, value))                                              \
  X(visit_cutScope, (eFormulaInfo * info, const eTerm* body), (info, body))                                          \
  X(visit_typeLib, (eBaseInfo * info, const eTypeName* type, List<const eTerm*> arguments), (info, type, arguments)) \
  X(visit_factOperation,                                                                                             \
    (eTermInfo * info, const eTerm* fact, const eFactLocation* factLocation, const eTerm* continuation,              \
     eFactOperationKind kind),                                                                                       \
    (info, fact, factLocation, continuation, kind))                                                                  \
  X(visit_forEach, (eFormulaInfo * info, const eTerm* generator, const eTerm* body), (info, generator, body))        \
  X(visit_conversionOperation, (eConversionInfo * info, const eTypeExpression* type, const eTerm* term),             \
    (info, type, term))                                                                                              \
  X(visit_childThis, (eTermInfo * info, const eLocation* location), (info, location))                                \
  X(visit_notTerm, (eFormulaInfo * info, const eTerm* goal), (info, goal))                                           \
  X(visit_boundnessOperation,                                                                                        \
    (eBoundnessInfo * info, eVariableInfo * variable, Symbol symbol, std::u16string_view string),                    \
    (info, variable, symbol, string))                                                                                \
  X(visit_findallOperation, (eTermInfo * info, const eTerm* template_, const eTerm* goal), (info, template_, goal))  \
  X(visit_toBooleanOperation, (eTermInfo * info, const eTerm* goal), (info, goal))                                   \
  X(visit_hasDomain, (eFormulaInfo * info, const eTypeExpression* type, const eTerm* term), (info, type, term))      \
  X(visit_trapTerm, (eFormulaInfo * info, const eTerm* body, const eLocation* catchLocation, const eTerm* handler),  \
    (info, body, catchLocation, handler))                                                                            \
  X(visit_finallyTerm, (eFormulaInfo * info, const eTerm* body, const eTerm* finally), (info, body, finally))        \
  X(visit_termReference, (eTermReferenceInfo * info), (info))                                                        \
  X(visit_anonymousPredicateTerm,                                                                                    \
    (eAnonymousPredicateTermInfo * info, std::optional<List<const eTerm*>> arguments, const eTerm* result,           \
     const eTerm* body),                                                                                             \
    (info, arguments, result, body))

// noTerm and the auxiliary domains visited one value at a time.
#define ZRK_TERM_VISITOR_LEAVES(X)                                \
  X(visit_noTerm, (), ())                                         \
  X(visit_eLocation, (const eLocation* location), (location))     \
  X(visit_eMatch, (const eMatch* match), (match))                 \
  X(visit_eLiteral, (const eLiteral* literal), (literal))         \
  X(visit_eTypeExpression, (const eTypeExpression* type), (type)) \
  X(visit_eTypeName, (const eTypeName* name), (name))
