/* The grammar of the language: units, scopes, sections and directives;
   declarations and type expressions; clauses, formulas and terms.
   bison makes the LALR(1) tables from it at build time; the engine is
   bison's table walker with the glue below (span cursors, error reports,
   recovery and resynchronization as the parser contract wants them). */

%code requires {
#include "compiler/parser/parseContext.h"

namespace zrk::compilerC {
// A list being built: its first and its last cell.
struct RawList {
  ListCell* first;
  ListCell* last;
};
struct NumericDefinition {
  const zrk::yTree::yDomainDefinition* definition;
  RawList attributes;
};
}  // namespace zrk::compilerC

#define YYLTYPE zrk::compilerC::Location
#define YYLTYPE_IS_DECLARED 1
}

%code {
#include <cstring>

#include "compiler/parser/grammarActions.h"

#define YYMAXDEPTH 32000
#define YYINITDEPTH 256

// The three stacks grow into the parse context up to YYMAXDEPTH entries;
// beyond that the parse is abandoned with 158.
#define yyoverflow(Message, States, StatesBytes, Values, ValuesBytes, Cursors, CursorsBytes, Size) \
  ::zrk::compilerC::growStacks(c, States, StatesBytes, Values, ValuesBytes, Cursors, CursorsBytes, Size)

// The span of a production: one symbol gives its own cursor; several give
// the first symbol's cursor when it already ends where the last ends, else a
// new one from the first's start to the last's end; an empty production
// starts at the next token and ends where the symbol below it ends.
#define YYLLOC_DEFAULT(Current, Rhs, N) \
  (Current) = ::zrk::compilerC::spanOf(c, &YYRHSLOC(Rhs, 0), (N))

// The look-ahead is read through the engine's check of the error state: a
// token that is an error while no token has been shifted since the last
// recovery is dropped, and the engine stays in its state.
#define yylex(Value, Location, Context) \
  ::zrk::compilerC::lexInState(Context, *(Value), *(Location), yyss, yyssp, yyerrstatus)

namespace zrk::compilerC {
int lexInState(ParseContext& c, YYSTYPE& value, YYLTYPE& location, const void* bottom, const void* top,
               int errorStatus);
}

// The engine's syntax error report (syntaxParser.cpp).
void yyerror(YYLTYPE* location, zrk::compilerC::ParseContext& c, const char* message);

using namespace zrk::compilerC;
using namespace zrk::yTree;

// Recovery of an error production: the look-ahead is dropped (at the end of
// the text the parse is abandoned: nothing could follow); where the
// production says so the error state and the expected-token hint are
// cleared; the context mask takes the section's value; the tokens are
// skipped to the next section-level token.
#define RECOVER(ClearError, Mask)    \
  do {                               \
    if (yychar == TK_YYEOF) YYABORT; \
    yyclearin;                       \
    if (ClearError) {                \
      yyerrok;                       \
      c.expectDot = false;           \
    }                                \
    c.mask = (Mask);                 \
    resynchronize(c);                \
  } while (0)
}

%define api.token.prefix {TK_}
%define api.pure full
%param {zrk::compilerC::ParseContext& c}
%locations
%expect 0

%union {
  zrk::compilerC::TokenValue tok;
  zrk::compilerC::RawList list;
  zrk::compilerC::NumericDefinition numeric;
  bool flag;
  const zrk::yTree::yUnit* unit;
  const zrk::yTree::yCompilerDirective* directive;
  const zrk::yTree::yConditionalUnitExpression* condition;
  const zrk::yTree::yDirectiveExternallySubject* subject;
  const zrk::yTree::yScopeKind* scopeKind;
  const zrk::yTree::yName* name;
  const zrk::yTree::yScopeExpr* scope;
  const zrk::yTree::yScopeExprOpt* scopeOpt;
  const zrk::yTree::yScopeQualifier* qualifier;
  const zrk::yTree::ySection* section;
  const zrk::yTree::yTerm* term;
  const zrk::yTree::yTypeExpression* type;
  const zrk::yTree::yConstantDeclaration* constant;
  const zrk::yTree::yDomainDeclaration* domain;
  const zrk::yTree::yDomainName* domainName;
  const zrk::yTree::yDomainDefinition* domainDefinition;
  const zrk::yTree::yFunctorDeclaration* functor;
  const zrk::yTree::yFactDeclaration* fact;
  const zrk::yTree::yPredicateDeclaration* predicate;
  const zrk::yTree::yPropertyDeclaration* property;
  const zrk::yTree::yFormalArgument* argument;
  const zrk::yTree::yReturnValue* returnValue;
  const zrk::yTree::yPredicateProperty* predicateProperty;
  const zrk::yTree::yModeWithCursor* mode;
  const zrk::yTree::yFlowPatternItem* flowPattern;
  const zrk::yTree::yFlow* flow;
  const zrk::yTree::yListFlowTail* flowTail;
  const zrk::yTree::yCallingConvention* convention;
  const zrk::yTree::yClause* clause;
  const zrk::yTree::yClauseHead* head;
  const zrk::yTree::yResolution* resolution;
  const zrk::yTree::yPredicateResolution* predicateResolution;
  const zrk::yTree::yPredicateResolutionProperties* resolutionProperties;
  const zrk::yTree::yDelegation* delegation;
  const zrk::yTree::yTryHandler* handler;
  const zrk::yTree::yParameterName* parameter;
  const zrk::yTree::yRange* range;
}

%token <tok> INTERFACE 257 "interface" CLASS 258 "class" IMPLEMENT 259 "implement" GOAL 260 "goal"
%token <tok> END 261 "end" INHERITS 262 "inherits" SUPPORTS 263 "supports" OPEN 264 "open"
%token <tok> CONSTANTS 265 "constants" CLAUSES 266 "clauses" RESOLVE 267 "resolve"
%token <tok> PREDICATES 268 "predicates" DOMAINS 269 "domains" FACTS 270 "facts" FROM 271 "from"
%token <tok> EXTERNALLY 272 "externally" CONSTRUCTORS 273 "constructors" SINGLE 274 "single"
%token <tok> PROCEDURE 275 "procedure" ERRONEOUS 276 "erroneous" FAILURE 277 "failure"
%token <tok> DETERM 278 "determ" NONDETERM 279 "nondeterm" MULTI 280 "multi" LANGUAGE 281 "language"
%token <tok> AS 282 "as" BITSIZE 283 "bitsize" DIGITS 284 "digits" ALIGN 285 "align"
%token <tok> D_INCLUDE 286 "#include" D_BININCLUDE 287 "#bininclude" MULOP 288 PLUS 289 "+" RELOP 290
%token <tok> ASSIGN 291 ":=" IF_BODY 292 ":-" SEMICOLON 293 ";" BAR 294 "|" CUT 295 "!" COLON 296 ":"
%token <tok> DCOLON 297 "::" LPAR 298 "(" RPAR 299 ")" LBRACK 300 "[" RBRACK 301 "]" COMMA 302 ","
%token <tok> DOLLAR 303 "$" DOT 304 "." DOTDOT 305 ".." ARROW 306 "->" ELLIPSIS 307 "..."
%token <tok> NAME 308 VARIABLE 309 UNDERSCORE 310 "_" INTEGER 311 REAL 312 STRING 313 CHAR 314
%token <tok> D_IF 315 "#if" D_THEN 316 "#then" D_ELSE 317 "#else" D_ELSEIF 318 "#elseif"
%token <tok> D_ENDIF 319 "#endif" D_ERROR 320 "#error" D_MESSAGE 321 "#message"
%token <tok> D_REQUIRES 322 "#requires" D_ORREQUIRES 323 "#orrequires" OR 324 "or" AND 325 "and"
%token <tok> ANYFLOW 326 "anyflow" LBRACE 327 "{" RBRACE 328 "}" DELEGATE 329 "delegate"
%token <tok> IF 330 "if" THEN 331 "then" ELSEIF 332 "elseif" ELSE 333 "else" FOREACH 334 "foreach"
%token <tok> DO 335 "do" D_EXPORT 336 "#export" D_EXTERNALLY 337 "#externally" DBAR 338 "||"
%token <tok> D_FROM 339 "#from" NAMESPACE 340 "namespace" BACKSLASH 341 "\\" PROPERTIES 342 "properties"
%token <tok> TRY 343 "try" CATCH 344 "catch" FINALLY 345 "finally" CARET 346 "^" D_OPTIONS 348 "#options"
%token <tok> GLOBALVAR 349 MONITOR 350 "monitor" GUARD 351 "guard" MINUS 352 "-" ORELSE 353 "orelse"

%left SEMICOLON OR
%left ORELSE
%left COMMA AND
/* Relations, assignments and infix calls (the next level) build a basic
   formula, which is not an expression: the grammar cannot nest them, so they
   need no precedence of their own. */
%left PLUS MINUS
%left MULOP
%precedence UMINUS
%right CARET
%precedence UPLUS

%type <list> unitList unitSequence conditionalUnitElse namespacePath namespaceNames namespacePrefix
%type <list> scopeQualifierList scopeReferenceListOpt scopeReferenceList openScopeListOpt openScopeList
%type <list> sectionList conditionalSectionElse orRequiresList externalSubjectList attributesOpt
%type <list> attributeList attributeTermListOpt attributeTermList
%type <unit> unitEntry unit conditionalUnit goalUnit namespaceUnit scopeUnit
%type <condition> compileCondition
%type <term> goalBodyOpt externalName stringLiteral attributeTerm
%type <name> simpleName
%type <scopeKind> scopeKind scopeEnd
%type <scope> scopeDeclarationName scopeReference scopeName scopeQualification openScope
%type <scopeOpt> constructionType endScopeNameOpt
%type <qualifier> scopeQualifier supportsQualifier openQualifier inheritsQualifier
%type <section> section conditionalSection
%type <directive> directive sectionDirective errorDirective exportDirective externallyDirective
%type <directive> includeDirective messageDirective optionsDirective requiresDirective
%type <subject> externalSubject

%type <section> constantsSection domainsSection predicatesSection factsSection propertiesSection
%type <section> resolveSection predicatesFromSection propertiesFromSection delegateSection clausesSection
%type <list> constantList domainList functorAlternatives formalArguments formalArgumentList
%type <list> formalArgumentListWithEllipsis typeArgumentList typeArgumentListOpt flowPatternListOpt
%type <list> flowPatternList flowList flowListWithEllipsis constructorList predicateList
%type <list> predicatePropertiesOpt predicatePropertyList factList propertyList resolutionListOpt
%type <list> resolutionList predicateResolutionListOpt predicateResolutionList delegationListOpt
%type <list> delegationList typeParameterList typeParameterListOpt
%type <constant> constantDeclaration
%type <domain> domainDeclaration
%type <domainName> domainName
%type <numeric> numericDomainDefinition
%type <term> bitsizeSpecification digitsSpecification rangeBoundOpt linkNameOpt linkName
%type <term> factInitializerOpt
%type <domainDefinition> domainDefinition compoundDomainDefinition predicateDomainDefinition
%type <functor> functorAlternative functorDeclaration
%type <type> predicateTypeExpression typeExpression namedTypeExpression typeName simpleTypeName
%type <type> qualifiedTypeName listOrAppliedType typeApplication typeNameOpt typeVariable
%type <type> predicateDomainReference
%type <argument> formalArgument simpleFormalArgument ellipsisArgument
%type <returnValue> returnValue returnValueOpt
%type <mode> predicateMode factMode
%type <flowPattern> flowPattern
%type <flow> flow ellipsisFlow listFlow
%type <flowTail> listFlowTail
%type <convention> languageSpecification
%type <predicate> constructorDeclaration predicateDeclaration
%type <predicateProperty> predicateProperty
%type <fact> factDeclaration
%type <property> propertyDeclaration
%type <resolution> resolution
%type <resolutionProperties> arityOpt
%type <predicateResolution> predicateResolution
%type <delegation> delegation
%type <parameter> parameterName
%type <list> clauseList termList termListOpt handlerList
%type <clause> clause
%type <head> clauseHead
%type <term> clauseResultOpt clauseBodyOpt formula basicFormula infixCall expression primaryTerm
%type <term> operandTerm application namedTerm typeTerm finallyCall anonymousPredicate ifThenElse
%type <term> condition formulaOpt elsePart foreachLoop tryCatch listTerm listComprehension literal
%type <handler> handler
%type <range> range

%start syntaxTree

%%

/* ---- units, scopes, sections and directives */

syntaxTree: unitList {
    cursor* span = @$;
    if (c.collectingComments) {
      B(c).addCommentList2cursor(span, c.pendingComments, true);
      c.pendingComments = {};
    }
    c.result = B(c).mk_SyntaxTree(span, list<const yUnit*>($1));
  };

unitList: %empty { $$ = emptyList(); }
  | unitList unitEntry { $$ = append(c, $1, $2); };

unitEntry: unit { $$ = $1; }
  | error { RECOVER(true, 0); $$ = nullptr; };

unit: conditionalUnit { $$ = $1; }
  | scopeUnit { $$ = $1; }
  | directive { $$ = B(c).mk_DirectiveUnit(@$, $1); }
  | goalUnit { $$ = $1; }
  | namespaceUnit { $$ = $1; };

conditionalUnit: D_IF compileCondition D_THEN unitThenMark unitSequence conditionalUnitElse D_ENDIF {
    movePost(c, $1, B(c).getCursor_yConditionalUnitExpression($2), true);
    if (auto* first = firstOf<const yUnit*>($5)) movePost(c, $3, B(c).getCursor_yUnit(first), true);
    $$ = B(c).mk_ConditionalUnit(@$, $2, list<const yUnit*>($5), list<const yUnit*>($6));
    setLastCursor(c, @$);
  };

unitSequence: %empty { $$ = emptyList(); }
  | unitSequence unit { $$ = append(c, $1, $2); };

conditionalUnitElse: %empty { $$ = emptyList(); }
  | D_ELSE unitElseMark unitSequence {
    if ($3.last) movePost(c, $1, B(c).getCursor_yUnit(static_cast<const yUnit*>($3.last->value)), true);
    $$ = $3;
  }
  | D_ELSEIF unitElseIfMark compileCondition D_THEN unitElseIfThenMark unitSequence conditionalUnitElse {
    movePost(c, $1, B(c).getCursor_yConditionalUnitExpression($3), true);
    if (auto* first = firstOf<const yUnit*>($6)) movePost(c, $4, B(c).getCursor_yUnit(first), true);
    $$ = single(c, B(c).mk_ConditionalUnit(@$, $3, list<const yUnit*>($6), list<const yUnit*>($7)));
    setLastCursor(c, @$);
  };

compileCondition: formula { $$ = B(c).mk_ifFormulaConditionalUnitExpression($1); }
  | exportDirective { $$ = B(c).mk_ifDirectiveConditionalUnitExpression($1); };

goalUnit: GOAL goalMask goalBodyOpt goalExpectDot DOT {
    movePost(c, $1, cursorOfTerm(c, $3), true);
    $$ = B(c).mk_GoalUnit(@$, $3, B(c).mk_EndClause(tokenCursor(c, $5)));
    setLastCursor(c, $5->tokenCursor);
    c.mask = 0;
    c.expectDot = false;
  };

goalBodyOpt: %empty { $$ = B(c).mk_DummyTerm(); }
  | formula { $$ = $1; };

namespaceUnit: NAMESPACE namespacePath {
    movePost(c, $1, @$, false);
    $$ = B(c).mk_NamespaceDeclaration(@$, list<const yName*>($2));
  };

namespacePath: BACKSLASH {
    movePost(c, $1, @$, true);
    $$ = single(c, nameOf(c, $1));
    setLastCursor(c, @$);
  }
  | namespaceNames { $$ = $1; };

namespaceNames: simpleName { $$ = single(c, $1); }
  | namespacePrefix simpleName { $$ = append(c, $1, $2); }
  | namespacePrefix { $$ = append(c, $1, madeName(c, @$, u"\\")); };

namespacePrefix: simpleName BACKSLASH { $$ = single(c, $1); setLastCursor(c, $1->cursor); }
  | namespacePrefix simpleName BACKSLASH { $$ = append(c, $1, $2); setLastCursor(c, $2->cursor); };

simpleName: NAME { $$ = nameOf(c, $1); }
  | VARIABLE { $$ = upperCaseName(c, $1); };

scopeUnit: scopeKind scopeDeclarationName scopeQualifierList attributesOpt sectionList scopeEnd endScopeNameOpt {
    $$ = B(c).mk_ScopeUnit($1, $2, B(c).mk_DummyOptionalScopeExpr(), list<const yScopeQualifier*>($3),
                          list<const ySection*>($5), $6, $7, list<const yTerm*>($4));
  }
  | scopeKind scopeDeclarationName constructionType scopeQualifierList attributesOpt sectionList scopeEnd
      endScopeNameOpt {
    $$ = B(c).mk_ScopeUnit($1, $2, $3, list<const yScopeQualifier*>($4), list<const ySection*>($6), $7, $8,
                          list<const yTerm*>($5));
  };

scopeKind: INTERFACE { $$ = B(c).mk_InterfaceScopeKind(@$, false); setLastCursor(c, @$); }
  | MONITOR INTERFACE { movePost(c, $1, @$, false); $$ = B(c).mk_InterfaceScopeKind(@$, true); setLastCursor(c, @$); }
  | CLASS { $$ = B(c).mk_ClassScopeKind(@$, false); setLastCursor(c, @$); }
  | MONITOR CLASS { movePost(c, $1, @$, false); $$ = B(c).mk_ClassScopeKind(@$, true); setLastCursor(c, @$); }
  | IMPLEMENT { $$ = B(c).mk_ImplementScopeKind(@$); setLastCursor(c, @$); };

scopeDeclarationName: simpleName { $$ = B(c).mk_ScopeExpr1($1); }
  | scopeDeclarationName LBRACE typeParameterListOpt RBRACE {
    $$ = B(c).mk_ScopeExprApplication($1, list<const yTypeExpression*>($3));
    if (auto* first = firstOf<const yTypeExpression*>($3)) {
      movePost(c, $2, B(c).getCursor_yTypeExpression(first), true);
      setLastCursor(c, B(c).getCursor_yTypeExpression(static_cast<const yTypeExpression*>($3.last->value)));
    } else {
      movePost(c, $2, B(c).getCursor_yScopeExpr($$), false);
      setLastCursor(c, B(c).getCursor_yScopeExpr($$));
    }
  };

constructionType: COLON scopeReference {
    movePost(c, $1, B(c).getCursor_yScopeExpr($2), true);
    $$ = B(c).mk_OptionalScopeExpr($2);
    setLastCursor(c, B(c).getCursor_yScopeExpr($2));
  }
  | COLON error { RECOVER(true, 0); $$ = B(c).mk_DummyOptionalScopeExpr(); };

scopeQualifierList: %empty { $$ = emptyList(); }
  | scopeQualifierList scopeQualifier { $$ = append(c, $1, $2); };

scopeQualifier: supportsQualifier { $$ = $1; }
  | openQualifier { $$ = $1; }
  | inheritsQualifier { $$ = $1; };

supportsQualifier: SUPPORTS supportsMask scopeReferenceListOpt {
    moveToFirstScope(c, $1, $3);
    $$ = B(c).mk_SupportsSection(@$, list<const yScopeExpr*>($3));
    c.mask = 0;
  };

openQualifier: OPEN openMask openScopeListOpt {
    moveToFirstScope(c, $1, $3);
    $$ = B(c).mk_OpenSection(@$, list<const yScopeExpr*>($3));
    c.mask = 0;
  };

inheritsQualifier: INHERITS inheritsMask scopeReferenceListOpt {
    moveToFirstScope(c, $1, $3);
    $$ = B(c).mk_InheritsSection(@$, list<const yScopeExpr*>($3));
    c.mask = 0;
  };

scopeReferenceListOpt: %empty { $$ = emptyList(); }
  | scopeReferenceList { $$ = $1; };

scopeReferenceList: scopeReference { $$ = single(c, $1); }
  | scopeReferenceList COMMA scopeReferenceCommaMark scopeReference {
    movePost(c, $2, B(c).getCursor_yScopeExpr($4), true);
    $$ = append(c, $1, $4);
  };

openScopeListOpt: %empty { $$ = emptyList(); }
  | openScopeList { $$ = $1; };

openScopeList: openScope { $$ = single(c, $1); }
  | openScopeList COMMA openScopeCommaMark openScope {
    movePost(c, $2, B(c).getCursor_yScopeExpr($4), true);
    $$ = append(c, $1, $4);
  };

openScope: scopeReference { $$ = $1; }
  | namespacePrefix { $$ = B(c).mk_ScopeExpr2(madeName(c, @$, u"\\"), list<const yName*>($1)); };

scopeReference: scopeName { $$ = $1; }
  | scopeName LBRACE typeArgumentListOpt RBRACE {
    $$ = B(c).mk_ScopeExprApplication2($1, list<const yFormalArgument*>($3));
    if (auto* first = firstOf<const yFormalArgument*>($3)) {
      movePost(c, $2, B(c).getCursor_yFormalArgument(first), true);
      setLastCursor(c, B(c).getCursor_yFormalArgument(static_cast<const yFormalArgument*>($3.last->value)));
    } else {
      movePost(c, $2, B(c).getCursor_yScopeExpr($$), false);
      setLastCursor(c, B(c).getCursor_yScopeExpr($$));
    }
  };

scopeName: BACKSLASH simpleName {
    auto afterBackslash = takePost(c, $1);
    $$ = B(c).mk_ScopeExpr2($2, list<const yName*>(single(c, nameOf(c, $1))));
    addComments(c, B(c).getCursor_yScopeExpr($$), afterBackslash, true);
    setLastCursor(c, B(c).getCursor_yScopeExpr($$));
  }
  | simpleName { $$ = B(c).mk_ScopeExpr1($1); }
  | namespacePrefix simpleName { $$ = B(c).mk_ScopeExpr2($2, list<const yName*>($1)); }
  | BACKSLASH namespacePrefix simpleName {
    movePost(c, $1, static_cast<const yName*>($2.first->value)->cursor, true);
    $$ = B(c).mk_ScopeExpr2($3, list<const yName*>(prepend(c, nameOf(c, $1), $2)));
    setLastCursor(c, B(c).getCursor_yScopeExpr($$));
  };

scopeQualification: DCOLON { $$ = B(c).mk_ScopeExpr1(nameOf(c, $1)); }
  | scopeReference DCOLON { $$ = $1; };

endScopeNameOpt: %empty { $$ = B(c).mk_DummyOptionalScopeExpr(); }
  | scopeDeclarationName { $$ = B(c).mk_OptionalScopeExpr($1); };

scopeEnd: END scopeKind {
    movePost(c, $1, B(c).getCursor_yScopeKind($2), false);
    $$ = $2;
  };

sectionList: %empty { $$ = emptyList(); }
  | sectionList section { $$ = append(c, $1, $2); }
  | error {
    if (yychar == TK_YYEOF) YYABORT;
    yyclearin;
    resynchronize(c);
    c.mask = 0;
    $$ = emptyList();
  };

section: conditionalSection { $$ = $1; }
  | constantsSection { $$ = $1; }
  | clausesSection { $$ = $1; }
  | domainsSection { $$ = $1; }
  | predicatesSection { $$ = $1; }
  | factsSection { $$ = $1; }
  | propertiesSection { $$ = $1; }
  | sectionDirective { $$ = B(c).mk_ScopeBodyDirectiveInScopeSection(@$, $1); }
  | resolveSection { $$ = $1; }
  | predicatesFromSection { $$ = $1; }
  | propertiesFromSection { $$ = $1; }
  | delegateSection { $$ = $1; };

conditionalSection: D_IF formula D_THEN sectionList conditionalSectionElse D_ENDIF {
    $$ = B(c).mk_ScopeBodyConditionSection(@$, $2, list<const ySection*>($4), list<const ySection*>($5));
  };

conditionalSectionElse: %empty { $$ = emptyList(); }
  | D_ELSE sectionList { $$ = $2; }
  | D_ELSEIF formula D_THEN sectionList conditionalSectionElse {
    $$ = single(c, B(c).mk_ScopeBodyConditionSection(@$, $2, list<const ySection*>($4), list<const ySection*>($5)));
  };

directive: includeDirective { $$ = $1; }
  | exportDirective { $$ = $1; }
  | externallyDirective { $$ = $1; }
  | optionsDirective { $$ = $1; }
  | sectionDirective { $$ = $1; };

sectionDirective: errorDirective { $$ = $1; }
  | messageDirective { $$ = $1; }
  | requiresDirective { $$ = $1; };

errorDirective: D_ERROR stringLiteral { $$ = B(c).mk_ErrorCompilerDirective(tokenCursor(c, $1), $2); };

exportDirective: D_EXPORT scopeReferenceListOpt {
    movePost(c, $1, @$, false);
    $$ = B(c).mk_ExportCompilerDirective(@$, list<const yScopeExpr*>($2));
  };

externallyDirective: D_EXTERNALLY { $$ = B(c).mk_ExternallyCompilerDirective(@$, {}); }
  | D_EXTERNALLY externalSubjectList {
    movePost(c, $1, @$, false);
    $$ = B(c).mk_ExternallyCompilerDirective(@$, list<const yDirectiveExternallySubject*>($2));
  };

includeDirective: D_INCLUDE stringLiteral { $$ = B(c).mk_IncludeCompilerDirective(tokenCursor(c, $1), $2); };

messageDirective: D_MESSAGE stringLiteral { $$ = B(c).mk_MessageCompilerDirective(tokenCursor(c, $1), $2); };

optionsDirective: D_OPTIONS stringLiteral {
    movePost(c, $1, cursorOfTerm(c, $2), true);
    $$ = B(c).mk_OptionsCompilerDirective($2);
  };

requiresDirective: D_REQUIRES stringLiteral orRequiresList {
    movePost(c, $1, cursorOfTerm(c, $2), true);
    $$ = B(c).mk_RequireCompilerDirective($2, list<const yTerm*>($3));
  };

orRequiresList: %empty { $$ = emptyList(); }
  | D_ORREQUIRES stringLiteral orRequiresList {
    movePost(c, $1, cursorOfTerm(c, $2), true);
    $$ = prepend(c, $2, $3);
  };

externalSubjectList: externalSubject { $$ = single(c, $1); }
  | externalSubjectList COMMA externalSubjectCommaMark externalSubject {
    movePost(c, $2, B(c).getCursor_yDirectiveExternallySubject($4), true);
    $$ = append(c, $1, $4);
  };

externalSubject: scopeReference { $$ = B(c).mk_DirectiveExternallySubject($1); }
  | scopeReference D_FROM externalName {
    movePost(c, $2, cursorOfTerm(c, $3), true);
    $$ = B(c).mk_DirectiveExternallySubject_FromComponent($1, $3);
  };

externalName: STRING { $$ = B(c).mk_StringLiteral(@$, $1->text); }
  | NAME { $$ = B(c).mk_NamedTerm(nameOf(c, $1)); }
  | scopeQualification NAME { $$ = B(c).mk_ScopeQualifiedTerm(@$, $1, B(c).mk_NamedTerm(nameOf(c, $2))); };

stringLiteral: STRING { $$ = B(c).mk_StringLiteral(@$, $1->text); };

attributesOpt: %empty { $$ = emptyList(); }
  | attributeList { $$ = $1; };

attributeList: LBRACK attributeTermListOpt RBRACK {
    moveToFirstTerm(c, $1, $2);
    $$ = $2;
  };

attributeTermListOpt: %empty { $$ = emptyList(); }
  | attributeTermList { $$ = $1; };

attributeTermList: attributeTerm { $$ = single(c, $1); }
  | attributeTermList COMMA attributeTermCommaMark attributeTerm {
    movePost(c, $2, cursorOfTerm(c, $4), true);
    $$ = append(c, $1, $4);
  };

attributeTerm: namedTerm { $$ = $1; }
  | application { $$ = $1; };

/* ---- markers */

/* Keyword context masks, one marker per use (a state whose only action is
   the marker reduces it before the next token is read, so the mask already
   applies to that token). */
supportsMask: %empty { c.mask = 0x1; };
openMask: %empty { c.mask = 0x1; };
inheritsMask: %empty { c.mask = 0x1; };
constantsMask: %empty { c.mask = 0x2; };
goalMask: %empty { c.mask = 0x4; };
clausesMask: %empty { c.mask = 0x4; };
anonymousPredicateMask: %empty { c.mask = 0x4; };
resolveMask: %empty { c.mask = 0x8; };
constructorsMask: %empty { c.mask = 0x10; };
predicatesMask: %empty { c.mask = 0x10; };
classPredicatesMask: %empty { c.mask = 0x10; };
domainsMask: %empty { c.mask = 0x20; };
factsMask: %empty { c.mask = 0x40; };
classFactsMask: %empty { c.mask = 0x40; };
namedFactsMask: %empty { c.mask = 0x40; };
classNamedFactsMask: %empty { c.mask = 0x40; };
predicatesFromMask: %empty { c.mask = 0x80; };
delegateMask: %empty { c.mask = 0x100; };
propertiesMask: %empty { c.mask = 0x200; };
classPropertiesMask: %empty { c.mask = 0x200; };
propertiesFromMask: %empty { c.mask = 0x400; };

/* The expected-token hint before the final point. */
goalExpectDot: %empty { c.expectDot = true; };
clauseExpectDot: %empty { c.expectDot = true; };
guardExpectDot: %empty { c.expectDot = true; };

/* Comment bookkeeping: the token just shifted becomes the cursor that the
   comments after it attach to. */
unitThenMark: %empty { setLastCursor(c, @0); };
unitElseMark: %empty { setLastCursor(c, @0); };
unitElseIfMark: %empty { setLastCursor(c, @0); };
unitElseIfThenMark: %empty { setLastCursor(c, @0); };
scopeReferenceCommaMark: %empty { setLastCursor(c, @0); };
openScopeCommaMark: %empty { setLastCursor(c, @0); };
externalSubjectCommaMark: %empty { setLastCursor(c, @0); };
attributeTermCommaMark: %empty { setLastCursor(c, @0); };
formalArgumentCommaMark: %empty { setLastCursor(c, @0); };
ellipsisArgumentCommaMark: %empty { setLastCursor(c, @0); };
typeArgumentCommaMark: %empty { setLastCursor(c, @0); };
flowCommaMark: %empty { setLastCursor(c, @0); };
ellipsisFlowCommaMark: %empty { setLastCursor(c, @0); };
resolutionCommaMark: %empty { setLastCursor(c, @0); };
predicateResolutionCommaMark: %empty { setLastCursor(c, @0); };
delegationCommaMark: %empty { setLastCursor(c, @0); };
typeParameterCommaMark: %empty { setLastCursor(c, @0); };
termCommaMark: %empty { setLastCursor(c, @0); };
formulaCommaMark: %empty { setLastCursor(c, @0); };
formulaAndMark: %empty { setLastCursor(c, @0); };
formulaSemicolonMark: %empty { setLastCursor(c, @0); };
formulaOrMark: %empty { setLastCursor(c, @0); };
formulaOrElseMark: %empty { setLastCursor(c, @0); };
foreachDoMark: %empty { setLastCursor(c, @0); };
foreachEndMark: %empty { setLastCursor(c, @0); };
relationMark: %empty { setLastCursor(c, @0); };

/* ---- declarations and type expressions */

constantsSection: CONSTANTS constantsMask constantList {
    $$ = B(c).mk_ConstantsSection(@$, list<const yConstantDeclaration*>($3));
    c.mask = 0;
  };

constantList: %empty { $$ = emptyList(); }
  | constantList constantDeclaration { $$ = append(c, $1, $2); };

constantDeclaration: NAME RELOP expression attributesOpt DOT {
    mustBe(c, $2, u"=");
    $$ = B(c).mk_ConstantDeclaration(@$, nameOf(c, $1), B(c).mk_NoneTypeExpression(), $3, list<const yTerm*>($4));
  }
  | NAME COLON typeExpression RELOP expression attributesOpt DOT {
    mustBe(c, $4, u"=");
    $$ = B(c).mk_ConstantDeclaration(@$, nameOf(c, $1), $3, $5, list<const yTerm*>($6));
  }
  | error { RECOVER(false, 0x2); $$ = nullptr; };

domainsSection: DOMAINS domainsMask domainList {
    $$ = B(c).mk_DomainsSection(@$, list<const yDomainDeclaration*>($3));
    c.mask = 0;
  };

domainList: %empty { $$ = emptyList(); }
  | domainList domainDeclaration { $$ = append(c, $1, $2); };

domainDeclaration: domainName RELOP numericDomainDefinition DOT {
    mustBe(c, $2, u"=");
    $$ = B(c).mk_DomainDeclaration(@$, $1, $3.definition, list<const yTerm*>($3.attributes));
  }
  | domainName RELOP domainDefinition attributesOpt DOT {
    mustBe(c, $2, u"=");
    $$ = B(c).mk_DomainDeclaration(@$, $1, $3, list<const yTerm*>($4));
  }
  | error { RECOVER(true, 0x20); $$ = nullptr; };

domainName: NAME { $$ = B(c).mk_DomainName(nameOf(c, $1)); }
  | NAME LBRACE typeParameterListOpt RBRACE {
    $$ = B(c).mk_DomainApplication(@$, B(c).mk_DomainName(nameOf(c, $1)), list<const yTypeExpression*>($3));
  }
  | VARIABLE { $$ = B(c).mk_DomainName(upperCaseName(c, $1)); };

numericDomainDefinition: typeNameOpt attributesOpt { $$ = {B(c).mk_TypeExprDomainDefinition($1), $2}; }
  | typeNameOpt bitsizeSpecification attributesOpt { $$ = integralDefinition(c, @$, $1, B(c).mk_DummyRange(), $2, $3); }
  | typeNameOpt range attributesOpt { $$ = integralDefinition(c, @$, $1, $2, B(c).mk_DummyTerm(), $3); }
  | typeNameOpt bitsizeSpecification range attributesOpt { $$ = integralDefinition(c, @$, $1, $3, $2, $4); }
  | typeNameOpt range bitsizeSpecification attributesOpt { $$ = integralDefinition(c, @$, $1, $2, $3, $4); }
  | typeNameOpt digitsSpecification attributesOpt { $$ = floatDefinition(c, @$, $1, B(c).mk_DummyRange(), $2, $3); }
  | typeNameOpt range digitsSpecification attributesOpt { $$ = floatDefinition(c, @$, $1, $2, $3, $4); }
  | typeNameOpt digitsSpecification range attributesOpt { $$ = floatDefinition(c, @$, $1, $3, $2, $4); };

bitsizeSpecification: BITSIZE expression { $$ = $2; };

digitsSpecification: DIGITS expression { $$ = $2; };

range: LBRACK rangeBoundOpt DOTDOT rangeBoundOpt RBRACK { $$ = B(c).mk_Range(@$, $2, $4); };

rangeBoundOpt: %empty { $$ = B(c).mk_DummyTerm(); }
  | expression { $$ = $1; };

domainDefinition: compoundDomainDefinition { $$ = $1; }
  | predicateDomainDefinition { $$ = $1; }
  | listOrAppliedType { $$ = B(c).mk_TypeExprDomainDefinition($1); }
  | typeVariable { $$ = B(c).mk_TypeExprDomainDefinition($1); };

compoundDomainDefinition: functorDeclaration {
    $$ = B(c).mk_CompoundDomainDefinition(@$, list<const yFunctorDeclaration*>(single(c, $1)), B(c).mk_DummyTerm());
  }
  | functorAlternatives {
    $$ = B(c).mk_CompoundDomainDefinition(@$, list<const yFunctorDeclaration*>($1), B(c).mk_DummyTerm());
  }
  | ALIGN expression functorDeclaration {
    $$ = B(c).mk_CompoundDomainDefinition(@$, list<const yFunctorDeclaration*>(single(c, $3)), $2);
  }
  | ALIGN expression NAME {
    auto* functor = B(c).mk_FunctorDeclaration(@$, nameOf(c, $3), {});
    $$ = B(c).mk_CompoundDomainDefinition(@$, list<const yFunctorDeclaration*>(single(c, functor)), $2);
  }
  | ALIGN expression functorAlternatives {
    $$ = B(c).mk_CompoundDomainDefinition(@$, list<const yFunctorDeclaration*>($3), $2);
  };

functorAlternatives: functorAlternative SEMICOLON functorAlternative { $$ = append(c, single(c, $1), $3); }
  | functorAlternatives SEMICOLON functorAlternative { $$ = append(c, $1, $3); };

functorAlternative: NAME { $$ = B(c).mk_FunctorDeclaration(@$, nameOf(c, $1), {}); }
  | functorDeclaration { $$ = $1; };

functorDeclaration: NAME formalArguments {
    $$ = B(c).mk_FunctorDeclaration(@$, nameOf(c, $1), list<const yFormalArgument*>($2));
  };

predicateDomainDefinition: formalArguments returnValueOpt {
    $$ = B(c).mk_TypeExprDomainDefinition(B(c).mk_ArrowTypeExpression(
        @$, list<const yFormalArgument*>($1), $2,
        B(c).mk_PredicateProperty(B(c).mk_DefaultMode(), {}, B(c).mk_DefaultCallingConvention(), B(c).mk_DummyTerm())));
  }
  | predicateTypeExpression { $$ = B(c).mk_TypeExprDomainDefinition($1); };

predicateTypeExpression: formalArguments returnValueOpt predicateMode flowPatternListOpt {
    $$ = B(c).mk_ArrowTypeExpression(@$, list<const yFormalArgument*>($1), $2,
        B(c).mk_PredicateProperty($3, list<const yFlowPatternItem*>($4), B(c).mk_DefaultCallingConvention(),
                                 B(c).mk_DummyTerm()));
  }
  | formalArguments returnValueOpt predicateMode flowPatternListOpt languageSpecification linkNameOpt {
    $$ = B(c).mk_ArrowTypeExpression(@$, list<const yFormalArgument*>($1), $2,
        B(c).mk_PredicateProperty($3, list<const yFlowPatternItem*>($4), $5, $6));
  }
  | formalArguments returnValueOpt languageSpecification linkNameOpt {
    $$ = B(c).mk_ArrowTypeExpression(@$, list<const yFormalArgument*>($1), $2,
        B(c).mk_PredicateProperty(B(c).mk_DefaultMode(), {}, $3, $4));
  };

formalArguments: LPAR RPAR { $$ = emptyList(); }
  | LPAR formalArgumentList RPAR { $$ = $2; }
  | LPAR formalArgumentListWithEllipsis RPAR { $$ = $2; };

formalArgumentList: formalArgument { $$ = single(c, $1); }
  | formalArgumentList COMMA formalArgumentCommaMark formalArgument { $$ = append(c, $1, $4); };

formalArgumentListWithEllipsis: ellipsisArgument { $$ = single(c, $1); }
  | formalArgumentList COMMA ellipsisArgumentCommaMark ellipsisArgument { $$ = append(c, $1, $4); };

formalArgument: simpleFormalArgument { $$ = $1; }
  | typeExpression attributeList {
    $$ = B(c).mk_FormalArgument($1, list<const yTerm*>($2), B(c).mk_DummyParameterName());
  }
  | typeExpression parameterName attributeList { $$ = B(c).mk_FormalArgument($1, list<const yTerm*>($3), $2); }
  | typeExpression attributeList parameterName { $$ = B(c).mk_FormalArgument($1, list<const yTerm*>($2), $3); };

simpleFormalArgument: typeExpression { $$ = B(c).mk_FormalArgument($1, {}, B(c).mk_DummyParameterName()); }
  | typeExpression parameterName { $$ = B(c).mk_FormalArgument($1, {}, $2); };

ellipsisArgument: ELLIPSIS { $$ = B(c).mk_EllipsisFormalArgument(@$); };

parameterName: VARIABLE { $$ = B(c).mk_ParameterName(@$, $1->text); };

typeArgumentList: simpleFormalArgument { $$ = single(c, $1); }
  | typeArgumentList COMMA typeArgumentCommaMark simpleFormalArgument {
    movePost(c, $2, B(c).getCursor_yFormalArgument($4), true);
    $$ = append(c, $1, $4);
  };

typeArgumentListOpt: %empty { $$ = emptyList(); }
  | typeArgumentList { $$ = $1; };

returnValue: ARROW simpleFormalArgument { $$ = B(c).mk_ReturnValue($2); };

returnValueOpt: %empty { $$ = B(c).mk_FormulaReturnValue(); }
  | returnValue { $$ = $1; };

predicateMode: PROCEDURE { $$ = B(c).mk_ModeWithCursor(@$, zrk::predicateMode::pm_procedure); }
  | ERRONEOUS { $$ = B(c).mk_ModeWithCursor(@$, zrk::predicateMode::pm_erroneous); }
  | FAILURE { $$ = B(c).mk_ModeWithCursor(@$, zrk::predicateMode::pm_failure); }
  | DETERM { $$ = B(c).mk_ModeWithCursor(@$, zrk::predicateMode::pm_determ); }
  | NONDETERM { $$ = B(c).mk_ModeWithCursor(@$, zrk::predicateMode::pm_nondeterm); }
  | MULTI { $$ = B(c).mk_ModeWithCursor(@$, zrk::predicateMode::pm_multi); };

factMode: %empty { $$ = B(c).mk_DefaultMode(); }
  | SINGLE { $$ = B(c).mk_ModeWithCursor(@$, zrk::predicateMode::pm_procedure); }
  | DETERM { $$ = B(c).mk_ModeWithCursor(@$, zrk::predicateMode::pm_determ); }
  | NONDETERM { $$ = B(c).mk_ModeWithCursor(@$, zrk::predicateMode::pm_nondeterm); };

flowPatternListOpt: %empty { $$ = emptyList(); }
  | flowPatternList { $$ = $1; };

flowPatternList: flowPattern { $$ = single(c, $1); }
  | flowPatternList flowPattern { $$ = append(c, $1, $2); };

flowPattern: LPAR RPAR { $$ = B(c).mk_FlowPatternItem(@$, {}); }
  | LPAR flowList RPAR { $$ = B(c).mk_FlowPatternItem(@$, list<const yFlow*>($2)); }
  | LPAR flowListWithEllipsis RPAR { $$ = B(c).mk_FlowPatternItem(@$, list<const yFlow*>($2)); }
  | ANYFLOW { $$ = B(c).mk_AnyFlowPatternItem(@$); };

flowList: flow { $$ = single(c, $1); }
  | flowList COMMA flowCommaMark flow { $$ = append(c, $1, $4); };

flowListWithEllipsis: ellipsisFlow { $$ = single(c, $1); }
  | flowList COMMA ellipsisFlowCommaMark ellipsisFlow { $$ = append(c, $1, $4); };

ellipsisFlow: ELLIPSIS { $$ = B(c).mk_EllipsisFlow(@$); };

flow: NAME { $$ = B(c).mk_SimpleFlow(@$, $1->symbol.text()); }
  | VARIABLE { upperCaseName(c, $1); $$ = B(c).mk_SimpleFlow(@$, $1->symbol.text()); }
  | NAME LPAR flowList RPAR {
    $$ = B(c).mk_CompoundFlow(@$, B(c).mk_NamedTerm(nameOf(c, $1)), list<const yFlow*>($3));
  }
  | listFlow { $$ = $1; };

listFlow: LBRACK RBRACK { $$ = B(c).mk_ListFlow(@$, {}, B(c).mk_DummyListFlowTail()); }
  | LBRACK flowList RBRACK { $$ = B(c).mk_ListFlow(@$, list<const yFlow*>($2), B(c).mk_DummyListFlowTail()); }
  | LBRACK flowList listFlowTail RBRACK { $$ = B(c).mk_ListFlow(@$, list<const yFlow*>($2), $3); };

listFlowTail: BAR NAME { $$ = B(c).mk_ListFlowTail(B(c).mk_SimpleFlow(@$, $2->symbol.text())); }
  | BAR listFlow { $$ = B(c).mk_ListFlowTail($2); };

languageSpecification: LANGUAGE NAME { $$ = B(c).mk_CallingConvention(@$, $2->symbol.text(), $2->text); }
  | LANGUAGE VARIABLE { $$ = B(c).mk_CallingConvention(@$, $2->symbol.text(), $2->text); };

linkNameOpt: %empty { $$ = B(c).mk_DummyTerm(); }
  | linkName { $$ = $1; };

linkName: AS externalName { $$ = $2; };

predicatesSection: CONSTRUCTORS constructorsMask constructorList {
    $$ = B(c).mk_ConstructorsSection(@$, list<const yPredicateDeclaration*>($3));
    c.mask = 0;
  }
  | PREDICATES predicatesMask predicateList {
    $$ = B(c).mk_PredicatesSection(@$, list<const yPredicateDeclaration*>($3), B(c).mk_DummySectionQualifier());
    c.mask = 0;
  }
  | CLASS PREDICATES classPredicatesMask predicateList {
    $$ = B(c).mk_PredicatesSection(@$, list<const yPredicateDeclaration*>($4),
                                  B(c).mk_ClassSectionQualifier(tokenCursor(c, $1)));
    c.mask = 0;
  };

constructorList: %empty { $$ = emptyList(); }
  | constructorList constructorDeclaration { $$ = append(c, $1, $2); };

predicateList: %empty { $$ = emptyList(); }
  | predicateList predicateDeclaration { $$ = append(c, $1, $2); };

constructorDeclaration: NAME COLON typeName linkNameOpt attributesOpt DOT {
    $$ = B(c).mk_DomainPredicateDeclaration(@$, nameOf(c, $1), $3, $4, list<const yTerm*>($5));
  }
  | NAME COLON formalArguments returnValueOpt languageSpecification linkNameOpt attributesOpt DOT {
    auto* property = B(c).mk_PredicateProperty(B(c).mk_DefaultMode(), {}, $5, $6);
    $$ = B(c).mk_PredicateDeclaration(@$, nameOf(c, $1), list<const yFormalArgument*>($3), $4,
                                     list<const yPredicateProperty*>(single(c, property)), list<const yTerm*>($7));
  }
  | NAME COLON formalArguments returnValueOpt predicatePropertiesOpt attributesOpt DOT {
    $$ = B(c).mk_PredicateDeclaration(@$, nameOf(c, $1), list<const yFormalArgument*>($3), $4,
                                     list<const yPredicateProperty*>($5), list<const yTerm*>($6));
  }
  | error { RECOVER(false, 0x10); $$ = nullptr; };

predicateDeclaration: NAME COLON predicateDomainReference linkNameOpt attributesOpt DOT {
    $$ = B(c).mk_DomainPredicateDeclaration(@$, nameOf(c, $1), $3, $4, list<const yTerm*>($5));
  }
  | NAME COLON formalArguments returnValueOpt predicatePropertiesOpt attributesOpt DOT {
    $$ = B(c).mk_PredicateDeclaration(@$, nameOf(c, $1), list<const yFormalArgument*>($3), $4,
                                     list<const yPredicateProperty*>($5), list<const yTerm*>($6));
  }
  | NAME COLON formalArguments returnValueOpt languageSpecification linkNameOpt attributesOpt DOT {
    auto* property = B(c).mk_PredicateProperty(B(c).mk_DefaultMode(), {}, $5, $6);
    $$ = B(c).mk_PredicateDeclaration(@$, nameOf(c, $1), list<const yFormalArgument*>($3), $4,
                                     list<const yPredicateProperty*>(single(c, property)), list<const yTerm*>($7));
  }
  | error { RECOVER(false, 0x10); $$ = nullptr; };

predicatePropertiesOpt: %empty { $$ = emptyList(); }
  | predicatePropertyList { $$ = $1; }
  | flowPatternList {
    $$ = single(c, B(c).mk_PredicateProperty(B(c).mk_DefaultMode(), list<const yFlowPatternItem*>($1),
                                         B(c).mk_DefaultCallingConvention(), B(c).mk_DummyTerm()));
  };

predicatePropertyList: predicateProperty { $$ = single(c, $1); }
  | predicatePropertyList predicateProperty { $$ = append(c, $1, $2); };

predicateProperty: predicateMode flowPatternList {
    $$ = B(c).mk_PredicateProperty($1, list<const yFlowPatternItem*>($2), B(c).mk_DefaultCallingConvention(),
                                  B(c).mk_DummyTerm());
  }
  | predicateMode flowPatternList languageSpecification linkNameOpt {
    $$ = B(c).mk_PredicateProperty($1, list<const yFlowPatternItem*>($2), $3, $4);
  }
  | predicateMode {
    $$ = B(c).mk_PredicateProperty($1, {}, B(c).mk_DefaultCallingConvention(), B(c).mk_DummyTerm());
  }
  | predicateMode languageSpecification linkNameOpt { $$ = B(c).mk_PredicateProperty($1, {}, $2, $3); };

predicateDomainReference: typeName { $$ = $1; }
  | scopeName LBRACE typeArgumentListOpt RBRACE {
    $$ = B(c).mk_TypeApplicationExpression(
        @$, B(c).mk_TypeNameExpression(B(c).scopeExpr2maybeNamespacedSimpleTypeName_checkNoParameters($1)),
        list<const yFormalArgument*>($3));
  }
  | qualifiedTypeName LBRACE typeArgumentListOpt RBRACE {
    $$ = B(c).mk_TypeApplicationExpression(@$, $1, list<const yFormalArgument*>($3));
  };

factsSection: FACTS factsMask factList {
    $$ = B(c).mk_FactsSection(@$, list<const yFactDeclaration*>($3), B(c).mk_DummySectionQualifier(),
                             B(c).mk_DummySectionName());
    c.mask = 0;
  }
  | CLASS FACTS classFactsMask factList {
    $$ = B(c).mk_FactsSection(@$, list<const yFactDeclaration*>($4), B(c).mk_ClassSectionQualifier(tokenCursor(c, $1)),
                             B(c).mk_DummySectionName());
    c.mask = 0;
  }
  | FACTS namedFactsMask MINUS NAME factList {
    $$ = B(c).mk_FactsSection(@$, list<const yFactDeclaration*>($5), B(c).mk_DummySectionQualifier(),
                             B(c).mk_SectionName(nameOf(c, $4)));
    c.mask = 0;
  }
  | CLASS FACTS classNamedFactsMask MINUS NAME factList {
    $$ = B(c).mk_FactsSection(@$, list<const yFactDeclaration*>($6), B(c).mk_ClassSectionQualifier(tokenCursor(c, $1)),
                             B(c).mk_SectionName(nameOf(c, $5)));
    c.mask = 0;
  };

factList: %empty { $$ = emptyList(); }
  | factList factDeclaration { $$ = append(c, $1, $2); };

factDeclaration: NAME COLON typeExpression factInitializerOpt attributesOpt DOT {
    $$ = B(c).mk_FactVariable(@$, nameOf(c, $1), $3, $4, list<const yTerm*>($5));
  }
  | NAME COLON formalArguments factMode attributesOpt DOT {
    $$ = B(c).mk_OrdinaryFact(@$, nameOf(c, $1), list<const yFormalArgument*>($3), $4, list<const yTerm*>($5));
  }
  | error { RECOVER(false, 0x40); $$ = nullptr; };

factInitializerOpt: %empty { $$ = B(c).mk_DummyTerm(); }
  | ASSIGN expression { $$ = $2; c.mask = 0x40; }
  | ASSIGN ERRONEOUS { $$ = B(c).mk_ErroneousTerm(tokenCursor(c, $2)); }
  | RELOP expression { expected(c, $1, u":="); $$ = $2; c.mask = 0x40; }
  | RELOP ERRONEOUS { expected(c, $1, u":="); $$ = B(c).mk_ErroneousTerm(tokenCursor(c, $2)); };

propertiesSection: PROPERTIES propertiesMask propertyList {
    $$ = B(c).mk_PropertiesSection(@$, list<const yPropertyDeclaration*>($3), B(c).mk_DummySectionQualifier());
    c.mask = 0;
  }
  | CLASS PROPERTIES classPropertiesMask propertyList {
    $$ = B(c).mk_PropertiesSection(@$, list<const yPropertyDeclaration*>($4),
                                  B(c).mk_ClassSectionQualifier(tokenCursor(c, $1)));
    c.mask = 0;
  };

propertyList: %empty { $$ = emptyList(); }
  | propertyList propertyDeclaration { $$ = append(c, $1, $2); };

propertyDeclaration: NAME COLON typeExpression attributesOpt DOT {
    $$ = B(c).mk_PropertyDeclaration(@$, nameOf(c, $1), $3, {}, list<const yTerm*>($4));
  }
  | NAME COLON typeExpression flowPatternList attributesOpt DOT {
    $$ = B(c).mk_PropertyDeclaration(@$, nameOf(c, $1), $3, list<const yFlowPatternItem*>($4), list<const yTerm*>($5));
  }
  | error { RECOVER(false, 0x200); $$ = nullptr; };

resolveSection: RESOLVE resolveMask resolutionListOpt {
    $$ = B(c).mk_ResolveSection(@$, list<const yResolution*>($3));
    c.mask = 0;
  };

resolutionListOpt: %empty { $$ = emptyList(); }
  | resolutionList { $$ = $1; };

resolutionList: resolution { $$ = single(c, $1); }
  | resolutionList COMMA resolutionCommaMark resolution { $$ = append(c, $1, $4); };

resolution: INTERFACE scopeReference FROM scopeReference { $$ = B(c).mk_InterfaceResolution(@$, $2, $4); }
  | NAME arityOpt FROM scopeReference {
    $$ = B(c).mk_FromScopePredicateResolution(@$, B(c).mk_PredicateResolution(@$, nameOf(c, $1), $2), $4);
  }
  | NAME arityOpt FROM scopeQualification NAME {
    $$ = B(c).mk_RenamePredicateResolution(@$, B(c).mk_PredicateResolution(@$, nameOf(c, $1), $2), $4, nameOf(c, $5));
  }
  | NAME arityOpt EXTERNALLY {
    $$ = B(c).mk_ExternalPredicateResolution(@$, B(c).mk_PredicateResolution(@$, nameOf(c, $1), $2));
  }
  | NAME arityOpt EXTERNALLY FROM externalName {
    $$ = B(c).mk_ExternalFromPredicateResolution(@$, B(c).mk_PredicateResolution(@$, nameOf(c, $1), $2), $5);
  }
  | error { RECOVER(true, 0x8); $$ = nullptr; };

arityOpt: %empty { $$ = B(c).mk_DummyResolutionProperties(); }
  | MULOP INTEGER { $$ = resolutionProperties(c, @$, $1, $2, false, false); }
  | MULOP ELLIPSIS { $$ = resolutionProperties(c, @$, $1, nullptr, true, false); }
  | MULOP INTEGER ELLIPSIS { $$ = resolutionProperties(c, @$, $1, $2, true, false); }
  | MULOP INTEGER ARROW { $$ = resolutionProperties(c, @$, $1, $2, false, true); }
  | MULOP ELLIPSIS ARROW { $$ = resolutionProperties(c, @$, $1, nullptr, true, true); }
  | MULOP INTEGER ELLIPSIS ARROW { $$ = resolutionProperties(c, @$, $1, $2, true, true); };

predicatesFromSection: PREDICATES FROM predicatesFromMask scopeReference predicateResolutionListOpt {
    $$ = B(c).mk_PredicateFromScopeSection(@$, $4, list<const yPredicateResolution*>($5));
    c.mask = 0;
  };

propertiesFromSection: PROPERTIES FROM propertiesFromMask scopeReference predicateResolutionListOpt {
    $$ = B(c).mk_PropertyFromScopeSection(@$, $4, list<const yPredicateResolution*>($5));
    c.mask = 0;
  };

predicateResolutionListOpt: %empty { $$ = emptyList(); }
  | predicateResolutionList { $$ = $1; };

predicateResolutionList: predicateResolution { $$ = single(c, $1); }
  | predicateResolutionList COMMA predicateResolutionCommaMark predicateResolution { $$ = append(c, $1, $4); }
  | error { RECOVER(false, 0x80); $$ = emptyList(); };

predicateResolution: NAME arityOpt { $$ = B(c).mk_PredicateResolution(@$, nameOf(c, $1), $2); };

delegateSection: DELEGATE delegateMask delegationListOpt {
    $$ = B(c).mk_DelegateSection(@$, list<const yDelegation*>($3));
    c.mask = 0;
  };

delegationListOpt: %empty { $$ = emptyList(); }
  | delegationList { $$ = $1; };

delegationList: delegation { $$ = single(c, $1); }
  | delegationList COMMA delegationCommaMark delegation { $$ = append(c, $1, $4); }
  | error { RECOVER(false, 0x100); $$ = emptyList(); };

delegation: INTERFACE scopeReference NAME NAME {
    mustBeWord(c, $3, u"to");
    $$ = B(c).mk_InterfaceDelegation(@$, $2, nameOf(c, $4));
  }
  | NAME arityOpt NAME NAME {
    mustBeWord(c, $3, u"to");
    $$ = B(c).mk_PredicateDelegation(@$, B(c).mk_PredicateResolution(@$, nameOf(c, $1), $2), nameOf(c, $4));
  };

typeExpression: namedTypeExpression { $$ = $1; }
  | typeVariable { $$ = $1; };

namedTypeExpression: typeName { $$ = $1; }
  | listOrAppliedType { $$ = $1; };

typeName: simpleTypeName { $$ = $1; }
  | qualifiedTypeName { $$ = $1; };

simpleTypeName: NAME { $$ = B(c).mk_TypeNameExpression(B(c).mk_SimpleTypeName(nameOf(c, $1))); }
  | namespacePrefix NAME {
    $$ = B(c).mk_TypeNameExpression(B(c).mk_NamespacedSimpleTypeName(nameOf(c, $2), list<const yName*>($1)));
  }
  | BACKSLASH NAME {
    $$ = B(c).mk_TypeNameExpression(
        B(c).mk_NamespacedSimpleTypeName(nameOf(c, $2), list<const yName*>(single(c, nameOf(c, $1)))));
  }
  | BACKSLASH namespacePrefix NAME {
    $$ = B(c).mk_TypeNameExpression(
        B(c).mk_NamespacedSimpleTypeName(nameOf(c, $3), list<const yName*>(prepend(c, nameOf(c, $1), $2))));
  };

qualifiedTypeName: scopeQualification NAME {
    $$ = B(c).mk_TypeNameExpression(B(c).mk_QualifiedTypeName($1, B(c).mk_SimpleTypeName(nameOf(c, $2))));
  };

listOrAppliedType: typeApplication { $$ = $1; }
  | typeExpression MULOP {
    mustBe(c, $2, u"*");
    $$ = B(c).mk_ListTypeExpression(@$, $1);
  };

typeApplication: scopeName LBRACE typeArgumentListOpt RBRACE {
    $$ = B(c).mk_TypeApplicationExpression(
        @$, B(c).mk_TypeNameExpression(B(c).scopeExpr2maybeNamespacedSimpleTypeName_checkNoParameters($1)),
        list<const yFormalArgument*>($3));
  }
  | qualifiedTypeName LBRACE typeArgumentListOpt RBRACE {
    $$ = B(c).mk_TypeApplicationExpression(@$, $1, list<const yFormalArgument*>($3));
  };

typeNameOpt: %empty { $$ = B(c).mk_NoneTypeExpression(); }
  | typeName { $$ = $1; };

typeVariable: VARIABLE { $$ = B(c).mk_TypeVariableExpression(nameOf(c, $1)); }
  | GLOBALVAR { $$ = B(c).mk_GlobalTypeVariableExpression(nameOf(c, $1)); }
  | UNDERSCORE { $$ = B(c).mk_TypeVariableExpression(nameOf(c, $1)); };

typeParameterList: typeExpression { $$ = single(c, $1); }
  | typeParameterList COMMA typeParameterCommaMark typeExpression {
    movePost(c, $2, B(c).getCursor_yTypeExpression($4), true);
    $$ = append(c, $1, $4);
  };

typeParameterListOpt: %empty { $$ = emptyList(); }
  | typeParameterList { $$ = $1; };

/* ---- clauses, formulas and terms */

clausesSection: CLAUSES clausesMask clauseList {
    if (auto* first = firstOf<const yClause*>($3)) movePost(c, $1, B(c).getCursor_yClause(first), true);
    $$ = B(c).mk_ClausesSection(@$, list<const yClause*>($3));
    c.mask = 0;
  };

clauseList: %empty { $$ = emptyList(); }
  | clauseList clause { $$ = append(c, $1, $2); };

clause: clauseHead clauseResultOpt clauseBodyOpt clauseExpectDot DOT {
    $$ = B(c).mk_Clause($1, $2, $3, B(c).mk_EndClause(tokenCursor(c, $5)));
    c.expectDot = false;
  }
  | NAME GUARD primaryTerm guardExpectDot DOT {
    auto* guardName = nameOf(c, $1);
    movePost(c, $2, guardName->cursor, false);
    setLastCursor(c, $5->tokenCursor);
    $$ = B(c).mk_Clause(B(c).mk_EntryGuardDeclaration(guardName, $3), B(c).mk_DummyTerm(), B(c).mk_DummyTerm(),
                       B(c).mk_EndClause(tokenCursor(c, $5)));
    c.expectDot = false;
  }
  | error { RECOVER(true, c.mask); $$ = nullptr; };

clauseHead: NAME { $$ = B(c).mk_ClauseHeadWithoutArguments(nameOf(c, $1)); }
  | NAME LPAR termListOpt RPAR {
    auto* name = nameOf(c, $1);
    if (!moveToFirstTerm(c, $2, $3)) movePost(c, $2, name->cursor, false);
    $$ = B(c).mk_ClauseHead(name, list<const yTerm*>($3));
  };

clauseResultOpt: %empty { $$ = B(c).mk_DummyTerm(); }
  | RELOP expression {
    mustBe(c, $1, u"=");
    movePost(c, $1, cursorOfTerm(c, $2), true);
    setLastCursor(c, cursorOfTerm(c, $2));
    $$ = $2;
  };

clauseBodyOpt: %empty { $$ = B(c).mk_DummyTerm(); }
  | IF_BODY formula {
    movePost(c, $1, cursorOfTerm(c, $2), true);
    setLastCursor(c, cursorOfTerm(c, $2));
    $$ = $2;
  };

formula: basicFormula { $$ = $1; }
  | formula COMMA formulaCommaMark formula { $$ = B(c).mk_AndTerm(@$, $1, $4); }
  | formula AND formulaAndMark formula { $$ = B(c).mk_AndTerm(@$, $1, $4); }
  | formula SEMICOLON formulaSemicolonMark formula { $$ = B(c).mk_OrTerm(@$, $1, $4); }
  | formula OR formulaOrMark formula { $$ = B(c).mk_OrTerm(@$, $1, $4); }
  | formula ORELSE formulaOrElseMark formula { $$ = B(c).mk_OrElseTerm(@$, $1, $4); };

basicFormula: expression { $$ = $1; }
  | CUT { $$ = B(c).mk_CutTerm(@$); }
  | primaryTerm ASSIGN expression { $$ = operatorApplication(c, @$, $2, $1, $3); }
  | primaryTerm ASSIGN ERRONEOUS {
    $$ = operatorApplication(c, @$, $2, $1, B(c).mk_ErroneousTerm(tokenCursor(c, $3)));
  }
  | expression RELOP relationMark expression { $$ = operatorApplication(c, @$, $2, $1, $4); }
  | foreachLoop { $$ = $1; }
  | tryCatch { $$ = $1; }
  | infixCall { $$ = $1; };

infixCall: expression NAME expression {
    if (!isInfixIn($2)) syntaxErrorAt(c, tokenCursor(c, $2));
    $$ = operatorApplication(c, @$, $2, $1, $3);
  };

expression: primaryTerm { $$ = $1; }
  | PLUS expression %prec UPLUS { $$ = operatorApplication(c, @$, $1, $2, nullptr); }
  | MINUS expression %prec UMINUS { $$ = operatorApplication(c, @$, $1, $2, nullptr); }
  | expression MULOP expression { $$ = operatorApplication(c, @$, $2, $1, $3); }
  | expression CARET expression { $$ = operatorApplication(c, @$, $2, $1, $3); }
  | expression PLUS expression { $$ = operatorApplication(c, @$, $2, $1, $3); }
  | expression MINUS expression { $$ = operatorApplication(c, @$, $2, $1, $3); }
  | LPAR formula RPAR { $$ = $2; };

primaryTerm: literal { $$ = $1; }
  | UNDERSCORE { $$ = B(c).mk_AnonymousVariable(@$); }
  | ELLIPSIS { $$ = B(c).mk_EllipsisVariable(@$); }
  | listTerm { $$ = $1; }
  | operandTerm { $$ = $1; }
  | listComprehension { $$ = $1; };

operandTerm: VARIABLE { $$ = B(c).mk_Variable(nameOf(c, $1)); }
  | namedTerm { $$ = $1; }
  | application { $$ = $1; }
  | finallyCall { $$ = $1; }
  | anonymousPredicate { $$ = $1; }
  | ifThenElse { $$ = $1; };

application: operandTerm LPAR termListOpt RPAR {
    moveToFirstTerm(c, $2, $3);
    $$ = B(c).mk_TermApplication(@$, $1, list<const yTerm*>($3));
  };

namedTerm: NAME { $$ = B(c).mk_NamedTerm(nameOf(c, $1)); }
  | operandTerm COLON NAME { $$ = B(c).mk_TermQualifiedTerm(@$, $1, B(c).mk_NamedTerm(nameOf(c, $3))); }
  | scopeQualification NAME { $$ = B(c).mk_ScopeQualifiedTerm(@$, $1, B(c).mk_NamedTerm(nameOf(c, $2))); }
  | typeTerm { $$ = $1; };

typeTerm: namespacePrefix NAME {
    $$ = B(c).mk_TypeExpressionTerm(B(c).mk_TypeNameExpression(
        B(c).mk_NamespacedSimpleTypeName(nameOf(c, $2), list<const yName*>($1))));
  }
  | typeApplication { $$ = B(c).mk_TypeExpressionTerm($1); }
  | BACKSLASH NAME {
    $$ = B(c).mk_TypeExpressionTerm(B(c).mk_TypeNameExpression(
        B(c).mk_NamespacedSimpleTypeName(nameOf(c, $2), list<const yName*>(single(c, nameOf(c, $1))))));
  }
  | BACKSLASH namespacePrefix NAME {
    $$ = B(c).mk_TypeExpressionTerm(B(c).mk_TypeNameExpression(
        B(c).mk_NamespacedSimpleTypeName(nameOf(c, $3), list<const yName*>(prepend(c, nameOf(c, $1), $2)))));
  }
  | GLOBALVAR { $$ = B(c).mk_TypeExpressionTerm(B(c).mk_GlobalTypeVariableExpression(nameOf(c, $1))); };

finallyCall: FINALLY LPAR termListOpt RPAR { $$ = B(c).mk_FinallyOrApplyTerm(@$, list<const yTerm*>($3)); };

anonymousPredicate: LBRACE anonymousPredicateMask LPAR termListOpt RPAR clauseResultOpt clauseBodyOpt RBRACE {
    $$ = B(c).mk_AnonymousPredicateTerm(@$, list<const yTerm*>($4), $6, $7);
  }
  | LBRACE anonymousPredicateMask clauseResultOpt clauseBodyOpt RBRACE {
    $$ = B(c).mk_AnonymousPredicateTerm_withoutArguments(@$, $3, $4);
  };

ifThenElse: IF condition THEN formulaOpt elsePart END IF { $$ = B(c).mk_IfThenElseTerm(@$, $2, $4, $5); };

condition: formula trailingCommaOpt { $$ = $1; };

trailingCommaOpt: %empty {}
  | COMMA { syntaxErrorAt(c, tokenCursor(c, $1)); };

formulaOpt: %empty { $$ = B(c).mk_DummyTerm(); }
  | condition { $$ = $1; };

elsePart: %empty { $$ = B(c).mk_DummyTerm(); }
  | ELSE formulaOpt { $$ = $2; }
  | ELSEIF condition THEN formulaOpt elsePart { $$ = B(c).mk_IfThenElseTerm(@$, $2, $4, $5); };

foreachLoop: FOREACH condition DO foreachDoMark formulaOpt END foreachEndMark FOREACH {
    movePost(c, $1, cursorOfTerm(c, $2), true);
    movePost(c, $3, cursorOfTerm(c, $5), true);
    $$ = B(c).mk_ForeachTerm(@$, $2, $5);
    movePost(c, $6, @$, false);
    setLastCursor(c, @$);
  };

tryCatch: TRY formula handlerList END TRY { $$ = B(c).mk_TryCatchTerm(@$, $2, list<const yTryHandler*>($3)); };

handlerList: handler { $$ = single(c, $1); }
  | handlerList handler { $$ = append(c, $1, $2); };

handler: CATCH primaryTerm DO formula { $$ = B(c).mk_TryCatchHandler(@$, $2, $4); }
  | FINALLY formula { $$ = B(c).mk_TryFinalHandler(@$, $2); };

listTerm: LBRACK termListOpt RBRACK {
    B(c).check_mustBeExpressionList(list<const yTerm*>($2));
    $$ = B(c).mk_List(@$, list<const yTerm*>($2));
  }
  | LBRACK termList BAR expression RBRACK {
    B(c).check_mustBeExpressionList(list<const yTerm*>($2));
    $$ = B(c).mk_ListTail(@$, list<const yTerm*>($2), $4);
  };

listComprehension: LBRACK termList DBAR formula RBRACK { $$ = B(c).mk_findall(@$, list<const yTerm*>($2), $4); };

literal: INTEGER { $$ = B(c).mk_IntegralLiteral(@$, $1->text); }
  | REAL { $$ = B(c).mk_FloatLiteral(@$, $1->text); }
  | CHAR { $$ = B(c).mk_CharacterLiteral(@$, $1->text.empty() ? u'\0' : $1->text[0]); }
  | STRING { $$ = B(c).mk_StringLiteral(@$, $1->text); }
  | D_BININCLUDE LPAR stringLiteral RPAR { $$ = B(c).mk_BinaryInclusion(@$, $3); }
  | DOLLAR LBRACK termListOpt RBRACK { $$ = B(c).mk_BinaryLiteral(@$, list<const yTerm*>($3)); };

termList: basicFormula { $$ = single(c, $1); }
  | termList COMMA termCommaMark basicFormula {
    movePost(c, $2, cursorOfTerm(c, $4), true);
    $$ = append(c, $1, $4);
  };

termListOpt: %empty { $$ = emptyList(); }
  | termList { $$ = $1; };

%%

namespace zrk::compilerC {

// Whether token would be shifted from the state stack [bottom, top] after
// the reductions it leads to; false when it is a syntax error there.
static bool isAcceptable(const yy_state_t* bottom, const yy_state_t* top, int token) {
  std::vector<int> states(bottom, top + 1);
  int symbol = YYTRANSLATE(token);
  for (;;) {
    int state = states.back();
    int rule;
    int n = yypact[state];
    if (yypact_value_is_default(n)) {
      rule = yydefact[state];
    } else {
      n += symbol;
      if (0 <= n && n <= YYLAST && yycheck[n] == symbol) {
        n = yytable[n];
        if (n > 0) return true;
        if (yytable_value_is_error(n)) return false;
        rule = -n;
      } else {
        rule = yydefact[state];
      }
    }
    if (rule == 0) return false;
    states.resize(states.size() - yyr2[rule]);
    if (states.empty()) return false;
    int lhs = yyr1[rule] - YYNTOKENS;
    int g = yypgoto[lhs] + states.back();
    states.push_back(0 <= g && g <= YYLAST && yycheck[g] == states.back() ? yytable[g] : yydefgoto[lhs]);
  }
}

int lexInState(ParseContext& c, YYSTYPE& value, YYLTYPE& location, const void* bottom, const void* top,
               int errorStatus) {
  for (;;) {
    TokenNode node;
    int token = readToken(c, node, location);
    value.tok.set(node);
    if (token <= 0) return 0;
    if (errorStatus != 3 ||
        isAcceptable(static_cast<const yy_state_t*>(bottom), static_cast<const yy_state_t*>(top), token))
      return token;
  }
}

int runEngine(ParseContext& c) { return yyparse(c); }

std::size_t grammarRuleCount() { return YYNRULES; }
std::size_t grammarNonterminalCount() { return YYNNTS; }
std::size_t grammarTokenCount() { return YYNTOKENS; }

}  // namespace zrk::compilerC
