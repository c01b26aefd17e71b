// Phase 3 below the declarations: the translation of the syntax tree's
// literals, variables, terms, control constructs, applications, term
// lists, selectors, clauses, clause families and monitor entry guards into
// the semantic tree. Every entry takes the translation it works in (the
// compilation with the translator's state, and the semantic tree's context),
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
#include "compiler/eTree/eTree.h"
#include "compiler/parser/yTree.h"
#include "compiler/y2eTranslator/translatorState.h"
#include "foundation/list.h"
#include "foundation/syntaxCursor.h"

namespace zrk::compiler {

class Compilation;
class eTreeContext;

namespace y2eTranslator {

// What one translation works with (the compilation with its translator
// state, and the context the semantic tree's nodes and information
// objects are made in); both outlive it. The translation of a file
// (y2eRun) is one, with the unit it builds.
struct translation {
  Compilation& c;
  eTreeContext& ctx;
};

// A reference to a scope: its namespace path, name and type arguments
// ("::" alone is the global class). Scope names and scope-qualified terms
// share it (unitTranslation.cpp).
const eScopeExpr* translateScopeExpr(translation& t, const yTree::yScopeExpr* scope);

// --- Literals and variables ----------------------------------------------

// A constant term of the literal. Integral and real texts become their
// values (c302 and the value 0 when a text does not convert, c300 for a
// real with more than 16 significant characters); a binary literal of
// integral literals becomes its bytes (c224 for an element outside
// 0 .. 255), any other binary literal keeps its elements as terms.
const eTerm* translateLiteral(translation& t, const yTree::yLiteral* literal);
// The value of an integral literal's text read as unsigned64; c302 at the
// cursor and 0 when it does not convert.
basicTypes::compileTimeInt_ex mk_IntegralValue(translation& t, std::u16string_view text, const syntax::cursor* at);
// The same read as a 32-bit signed integer.
int32_t mk_IntegralValue32(translation& t, std::u16string_view text, const syntax::cursor* at);
// The value of a real literal's text; c302 and 0.0 when it does not
// convert, otherwise checkStringForMaximumDigits.
double mk_FloatValue(translation& t, std::u16string_view text, const syntax::cursor* at);
// Warning 300 when the characters before the point and those of the
// fraction (up to a lower-case "e") are more than 16.
void checkStringForMaximumDigits(translation& t, std::u16string_view text, const syntax::cursor* at);
// Whether every element is an integral literal (true for none).
bool isOnlyIntegralConstant(List<const yTree::yTerm*> elements);
// One byte per element: the value of each integral literal, 0 (with c224
// or c302) for one that is not a byte; other elements stay 0.
std::vector<uint8_t> termList2binary(translation& t, List<const yTree::yTerm*> elements);

// A location term of the variable; an ellipsis where none is allowed is
// c279 and still an ellipsis location.
const eTerm* translateVariable(translation& t, const yTree::yVariable* variable, bool ellipsisAllowed);
const eTerm* mk_VariableTerm(translation& t, const syntax::cursor* at, const eLocation* location);
void check_EllipsisVariable(translation& t, bool ellipsisAllowed, const syntax::cursor* at);
void error_IllegalUseOfEllipsis(translation& t, const syntax::cursor* at);
// noTerm becomes a succeed term at the cursor that needs no code and has
// diagnostics off; any other term is returned as it is.
const eTerm* noTerm2succeed(translation& t, const syntax::cursor* at, const eTerm* term);

// --- Terms, control constructs, try-catch, anonymous predicates ----------

// The one entry for every syntax term.
const eTerm* translateTerm(translation& t, const yTree::yTerm* term);
// cutScope(orTerm(andTerm(left, cut), right)).
const eTerm* translateOrElseTerm(translation& t, const syntax::cursor* at, const yTree::yTerm* left,
                                 const yTree::yTerm* right);
const eTerm* translateTypeExpressionTerm(translation& t, const yTree::yTypeExpression* type);
// The handlers wrap the body from the first (innermost) to the last; c150
// and a succeed term outside a clause or without a handler.
const eTerm* translateTryCatchTerm(translation& t, const syntax::cursor* at, const yTree::yTerm* body,
                                   List<const yTree::yTryHandler*> handlers);
// The location a catch handler binds: a named or anonymous variable, else
// c161 and a fresh anonymous variable.
const eLocation* translateTryHandlerCatchFilter_withCheck(translation& t, const yTree::yTerm* filter);
const eTerm* translateAnonymousPredicateTerm(translation& t, const syntax::cursor* at,
                                             std::optional<List<const yTree::yTerm*>> arguments,
                                             const yTree::yTerm* result, const yTree::yTerm* body);
// Succeeds when an anonymous predicate may stand here and has something to
// say; otherwise reports c279 or c150 and fails.
bool isAnonymousPredicateOK(translation& t, const syntax::cursor* at,
                            std::optional<List<const yTree::yTerm*>> arguments, const yTree::yTerm* result,
                            const yTree::yTerm* body);

// --- Applications, term lists, selectors ----------------------------------

// "=" and "==" between two operands become unifications, ":=" a fact
// operation; every other application stays one (c303 first for the old
// trap/3 and findall/3).
const eTerm* translateTermApplication(translation& t, const syntax::cursor* at, const yTree::yTerm* functor,
                                      List<const yTree::yTerm*> arguments);
// The mustUnify flag of "=" (false) and "==" (true); fails for other names.
std::optional<bool> tryGetUnificationMode_byName(Symbol name);
// Same length and order; the last element inside a clause may be "...".
List<const eTerm*> translateTermList(translation& t, List<const yTree::yTerm*> terms);
// The selector of a named term; any other term is an internal error.
const eSelector* translateSelector(translation& t, const yTree::yTerm* term);
// The term translated in the context, the previous context put back after.
const eTerm* translateTerm_inContext(translation& t, const yTree::yTerm* term, termContext context);

// --- Clauses, clause families, guards -------------------------------------

// The key of a clause family.
struct clauseProperties {
  Symbol name;
  int32_t arity;
  eEllipsis ellipsis;
  basicTypes::predicateOrFunction kind;
  friend bool operator==(const clauseProperties&, const clauseProperties&) = default;
};

// Where the families of a clause list go: the class implementation of the
// section.
class clauseFamilyHolder {
 public:
  virtual ~clauseFamilyHolder() = default;
  // The first family held whose first clause has the properties; fails
  // when there is none.
  virtual std::optional<List<const eClause*>> lookUp_ClauseFamily(const clauseProperties& properties) = 0;
  // Adds the family after those already held.
  virtual void addClauseFamily(List<const eClause*> family) = 0;
};

// The clauses of one section grouped into families and added to the
// holder: a family that continues one already held is c248 and dropped;
// a pending guard declaration goes to the next family added; one still
// pending at the end is c180 and dropped.
void translateClauseList(translation& t, List<const yTree::yClause*> clauses, clauseFamilyHolder& holder);
clauseProperties getClauseProperties(translation& t, const yTree::yClause* clause);
// One clause; the term context is tc_Clause while it is translated and
// tc_None after.
const eClause* translateClause(translation& t, const yTree::yClause* clause);
// The cursor of a clause: from the head name to the closing dot, with both
// cursors' comments; the name's cursor when the end is unknown.
syntax::cursor mk_ClauseCursor(translation& t, const syntax::cursor* nameCursor, const yTree::yEndClause* end);
// c180 for a guard declaration still pending, which is then dropped.
void ensure_noGuardDeclarationRemains(translation& t);

}  // namespace y2eTranslator
}  // namespace zrk::compiler
