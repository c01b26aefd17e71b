// Phase 3 below the declarations: the translation of the syntax tree's
// literals, variables, terms, control constructs, applications, term
// lists, selectors, clauses, clause families and monitor entry guards into
// the semantic tree. Every entry takes the translation it works in
// (y2eRun: the compilation, the semantic tree's context, the translator's
// state),
// reports faults of the source through the compilation's message manager
// and replaces the faulty construct by a harmless one; only an internal
// error (message 98) raises, through the message manager's fatal
// exception.
//
// Deep syntax terms are walked without deep recursion: a chain of
// conjunctions and disjunctions, and a chain of applications nested in
// their last argument (a list literal is one), are translated in a loop.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "compiler/api/basicTypes.h"
#include "compiler/api/symbol.h"
#include "compiler/eTree/Scope/ClassImplementation/eClassImplementation.h"
#include "compiler/eTree/eTree.h"
#include "compiler/parser/yTree.h"
#include "compiler/y2eTranslator/y2eTranslator.h"
#include "foundation/list.h"
#include "foundation/syntaxCursor.h"

namespace zrk::compiler {

namespace y2eTranslator {

// --- Literals and variables ----------------------------------------------

// A constant term of the literal. Integral and real texts become their
// values (c302 and the value 0 when a text does not convert, c300 for a
// real with more than 16 significant characters); a binary literal of
// integral literals becomes its bytes (c224 for an element outside
// 0 .. 255), any other binary literal keeps its elements as terms.
const eTerm* translateLiteral(y2eRun& r, const yTree::yLiteral* literal);
// The value of an integral literal's text read as unsigned64; c302 at the
// cursor and 0 when it does not convert.
basicTypes::compileTimeInt_ex mk_IntegralValue(y2eRun& r, std::u16string_view text, const syntax::cursor* at);
// The same read as a 32-bit signed integer.
int32_t mk_IntegralValue32(y2eRun& r, std::u16string_view text, const syntax::cursor* at);
// The value of a real literal's text; c302 and 0.0 when it does not
// convert, otherwise checkStringForMaximumDigits.
double mk_FloatValue(y2eRun& r, std::u16string_view text, const syntax::cursor* at);
// Warning 300 when the characters before the point and those of the
// fraction (up to a lower-case "e") are more than 16.
void checkStringForMaximumDigits(y2eRun& r, std::u16string_view text, const syntax::cursor* at);
// Whether every element is an integral literal (true for none).
bool isOnlyIntegralConstant(List<const yTree::yTerm*> elements);
// One byte per element: the value of each integral literal, 0 (with c224
// or c302) for one that is not a byte; other elements stay 0.
std::vector<uint8_t> termList2binary(y2eRun& r, List<const yTree::yTerm*> elements);

// A location term of the variable; an ellipsis where none is allowed is
// c279 and still an ellipsis location.
const eTerm* translateVariable(y2eRun& r, const yTree::yVariable* variable, bool ellipsisAllowed);
const eTerm* mk_VariableTerm(y2eRun& r, const syntax::cursor* at, const eLocation* location);
void check_EllipsisVariable(y2eRun& r, bool ellipsisAllowed, const syntax::cursor* at);
void error_IllegalUseOfEllipsis(y2eRun& r, const syntax::cursor* at);
// noTerm becomes a succeed term at the cursor that needs no code and has
// diagnostics off; any other term is returned as it is.
const eTerm* noTerm2succeed(y2eRun& r, const syntax::cursor* at, const eTerm* term);

// --- Terms, control constructs, try-catch, anonymous predicates ----------

// The one entry for every syntax term.
const eTerm* translateTerm(y2eRun& r, const yTree::yTerm* term);
// cutScope(orTerm(andTerm(left, cut), right)).
const eTerm* translateOrElseTerm(y2eRun& r, const syntax::cursor* at, const yTree::yTerm* left,
                                 const yTree::yTerm* right);
const eTerm* translateTypeExpressionTerm(y2eRun& r, const yTree::yTypeExpression* type);
// The handlers wrap the body from the first (innermost) to the last; c150
// and a succeed term outside a clause or without a handler.
const eTerm* translateTryCatchTerm(y2eRun& r, const syntax::cursor* at, const yTree::yTerm* body,
                                   List<const yTree::yTryHandler*> handlers);
// The location a catch handler binds: a named or anonymous variable, else
// c161 and a fresh anonymous variable.
const eLocation* translateTryHandlerCatchFilter_withCheck(y2eRun& r, const yTree::yTerm* filter);
const eTerm* translateAnonymousPredicateTerm(y2eRun& r, const syntax::cursor* at,
                                             std::optional<List<const yTree::yTerm*>> arguments,
                                             const yTree::yTerm* result, const yTree::yTerm* body);
// Succeeds when an anonymous predicate may stand here and has something to
// say; otherwise reports c279 or c150 and fails.
bool isAnonymousPredicateOK(y2eRun& r, const syntax::cursor* at, std::optional<List<const yTree::yTerm*>> arguments,
                            const yTree::yTerm* result, const yTree::yTerm* body);

// --- Applications, term lists, selectors ----------------------------------

// "=" and "==" between two operands become unifications, ":=" a fact
// operation; every other application stays one (c303 first for the old
// trap/3 and findall/3).
const eTerm* translateTermApplication(y2eRun& r, const syntax::cursor* at, const yTree::yTerm* functor,
                                      List<const yTree::yTerm*> arguments);
// The mustUnify flag of "=" (false) and "==" (true); fails for other names.
std::optional<bool> tryGetUnificationMode_byName(Symbol name);
// Same length and order; the last element inside a clause may be "...".
List<const eTerm*> translateTermList(y2eRun& r, List<const yTree::yTerm*> terms);
// The selector of a named term; any other term is an internal error.
const eSelector* translateSelector(y2eRun& r, const yTree::yTerm* term);
// The term translated in the context, the previous context put back after.
const eTerm* translateTerm_inContext(y2eRun& r, const yTree::yTerm* term, termContext context);

// --- Clauses, clause families, guards -------------------------------------

// The clauses of one section grouped into families and added to the
// implementation: a family that continues one already added is c248 and
// dropped; a pending guard declaration goes to the next family added; one
// still pending at the end is c180 and dropped.
void translateClauseList(y2eRun& r, List<const yTree::yClause*> clauses, eClassImplementation& implementation);
eClassImplementation::clauseProperties getClauseProperties(y2eRun& r, const yTree::yClause* clause);
// One clause; the term context is tc_Clause while it is translated and
// tc_None after.
const eClause* translateClause(y2eRun& r, const yTree::yClause* clause);
// The cursor of a clause: from the head name to the closing dot, with both
// cursors' comments; the name's cursor when the end is unknown.
syntax::cursor mk_ClauseCursor(y2eRun& r, const syntax::cursor* nameCursor, const yTree::yEndClause* end);
// c180 for a guard declaration still pending, which is then dropped.
void ensure_noGuardDeclarationRemains(y2eRun& r);

}  // namespace y2eTranslator
}  // namespace zrk::compiler
