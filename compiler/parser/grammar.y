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

#define YYLTYPE zrk::yTree::cursor*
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
  ::zrk::compilerC::growStacks(States, StatesBytes, Values, ValuesBytes, Cursors, CursorsBytes, Size)

// The span of a production: one symbol gives its own cursor; several give
// the first symbol's cursor when it already ends where the last ends, else a
// new one from the first's start to the last's end; an empty production
// starts at the next token and ends where the symbol below it ends.
#define YYLLOC_DEFAULT(Current, Rhs, N) \
  (Current) = ::zrk::compilerC::spanOf(&YYRHSLOC(Rhs, 0), (N))

// The look-ahead is read through the engine's check of the error state: a
// token that is an error while no token has been shifted since the last
// recovery is dropped, and the engine stays in its state.
#define yylex() ::zrk::compilerC::lexInState(yyss, yyssp, yyerrstatus)

namespace zrk::compilerC {
int lexInState(const void* bottom, const void* top, int errorStatus);
}

using namespace zrk::compilerC;
using namespace zrk::yTree;

// Recovery of an error production: the look-ahead is dropped (at the end of
// the text the parse is abandoned: nothing could follow); where the
// production says so the error state and the expected-token hint are
// cleared; the context mask takes the section's value; the tokens are
// skipped to the next section-level token.
#define RECOVER(ClearError, Mask)      \
  do {                                 \
    if (yychar == TK_YYEOF) YYABORT;   \
    yyclearin;                         \
    if (ClearError) {                  \
      yyerrok;                         \
      ctx().expectDot = false;         \
    }                                  \
    ctx().mask = (Mask);               \
    resynchronize();                   \
  } while (0)
}

%define api.token.prefix {TK_}
%locations
%expect 0

%union {
  zrk::compilerC::TokenNode* tok;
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
    if (ctx().collectingComments) {
      B().addCommentList2cursor(span, ctx().pendingComments, true);
      ctx().pendingComments = {};
    }
    ctx().result = B().mk_SyntaxTree(span, list<const yUnit*>($1));
  };

unitList: %empty { $$ = emptyList(); }
  | unitList unitEntry { $$ = append($1, $2); };

unitEntry: unit { $$ = $1; }
  | error { RECOVER(true, 0); $$ = nullptr; };

unit: conditionalUnit { $$ = $1; }
  | scopeUnit { $$ = $1; }
  | directive { $$ = B().mk_DirectiveUnit(@$, $1); }
  | goalUnit { $$ = $1; }
  | namespaceUnit { $$ = $1; };

conditionalUnit: D_IF compileCondition D_THEN unitThenMark unitSequence conditionalUnitElse D_ENDIF {
    movePost($1, B().getCursor_yConditionalUnitExpression($2), true);
    if (auto* first = firstOf<const yUnit*>($5)) movePost($3, B().getCursor_yUnit(first), true);
    $$ = B().mk_ConditionalUnit(@$, $2, list<const yUnit*>($5), list<const yUnit*>($6));
    setLastCursor(@$);
  };

unitSequence: %empty { $$ = emptyList(); }
  | unitSequence unit { $$ = append($1, $2); };

conditionalUnitElse: %empty { $$ = emptyList(); }
  | D_ELSE unitElseMark unitSequence {
    if ($3.last) movePost($1, B().getCursor_yUnit(static_cast<const yUnit*>($3.last->value)), true);
    $$ = $3;
  }
  | D_ELSEIF unitElseIfMark compileCondition D_THEN unitElseIfThenMark unitSequence conditionalUnitElse {
    movePost($1, B().getCursor_yConditionalUnitExpression($3), true);
    if (auto* first = firstOf<const yUnit*>($6)) movePost($4, B().getCursor_yUnit(first), true);
    $$ = single(B().mk_ConditionalUnit(@$, $3, list<const yUnit*>($6), list<const yUnit*>($7)));
    setLastCursor(@$);
  };

compileCondition: formula { $$ = B().mk_ifFormulaConditionalUnitExpression($1); }
  | exportDirective { $$ = B().mk_ifDirectiveConditionalUnitExpression($1); };

goalUnit: GOAL goalMask goalBodyOpt goalExpectDot DOT {
    movePost($1, cursorOfTerm($3), true);
    $$ = B().mk_GoalUnit(@$, $3, B().mk_EndClause(tokenCursor($5)));
    setLastCursor(tokenCursor($5));
    ctx().mask = 0;
    ctx().expectDot = false;
  };

goalBodyOpt: %empty { $$ = B().mk_DummyTerm(); }
  | formula { $$ = $1; };

namespaceUnit: NAMESPACE namespacePath {
    movePost($1, @$, false);
    $$ = B().mk_NamespaceDeclaration(@$, list<const yName*>($2));
  };

namespacePath: BACKSLASH {
    movePost($1, @$, true);
    $$ = single(nameOf($1));
    setLastCursor(@$);
  }
  | namespaceNames { $$ = $1; };

namespaceNames: simpleName { $$ = single($1); }
  | namespacePrefix simpleName { $$ = append($1, $2); }
  | namespacePrefix { $$ = append($1, madeName(@$, u"\\")); };

namespacePrefix: simpleName BACKSLASH { $$ = single($1); setLastCursor($1->cursor); }
  | namespacePrefix simpleName BACKSLASH { $$ = append($1, $2); setLastCursor($2->cursor); };

simpleName: NAME { $$ = nameOf($1); }
  | VARIABLE { $$ = upperCaseName($1); };

scopeUnit: scopeKind scopeDeclarationName scopeQualifierList attributesOpt sectionList scopeEnd endScopeNameOpt {
    $$ = B().mk_ScopeUnit($1, $2, B().mk_DummyOptionalScopeExpr(), list<const yScopeQualifier*>($3),
                          list<const ySection*>($5), $6, $7, list<const yTerm*>($4));
  }
  | scopeKind scopeDeclarationName constructionType scopeQualifierList attributesOpt sectionList scopeEnd
      endScopeNameOpt {
    $$ = B().mk_ScopeUnit($1, $2, $3, list<const yScopeQualifier*>($4), list<const ySection*>($6), $7, $8,
                          list<const yTerm*>($5));
  };

scopeKind: INTERFACE { $$ = B().mk_InterfaceScopeKind(@$, false); setLastCursor(@$); }
  | MONITOR INTERFACE { movePost($1, @$, false); $$ = B().mk_InterfaceScopeKind(@$, true); setLastCursor(@$); }
  | CLASS { $$ = B().mk_ClassScopeKind(@$, false); setLastCursor(@$); }
  | MONITOR CLASS { movePost($1, @$, false); $$ = B().mk_ClassScopeKind(@$, true); setLastCursor(@$); }
  | IMPLEMENT { $$ = B().mk_ImplementScopeKind(@$); setLastCursor(@$); };

scopeDeclarationName: simpleName { $$ = B().mk_ScopeExpr1($1); }
  | scopeDeclarationName LBRACE typeParameterListOpt RBRACE {
    $$ = B().mk_ScopeExprApplication($1, list<const yTypeExpression*>($3));
    if (auto* first = firstOf<const yTypeExpression*>($3)) {
      movePost($2, B().getCursor_yTypeExpression(first), true);
      setLastCursor(B().getCursor_yTypeExpression(static_cast<const yTypeExpression*>($3.last->value)));
    } else {
      movePost($2, B().getCursor_yScopeExpr($$), false);
      setLastCursor(B().getCursor_yScopeExpr($$));
    }
  };

constructionType: COLON scopeReference {
    movePost($1, B().getCursor_yScopeExpr($2), true);
    $$ = B().mk_OptionalScopeExpr($2);
    setLastCursor(B().getCursor_yScopeExpr($2));
  }
  | COLON error { RECOVER(true, 0); $$ = B().mk_DummyOptionalScopeExpr(); };

scopeQualifierList: %empty { $$ = emptyList(); }
  | scopeQualifierList scopeQualifier { $$ = append($1, $2); };

scopeQualifier: supportsQualifier { $$ = $1; }
  | openQualifier { $$ = $1; }
  | inheritsQualifier { $$ = $1; };

supportsQualifier: SUPPORTS supportsMask scopeReferenceListOpt {
    moveToFirstScope($1, $3);
    $$ = B().mk_SupportsSection(@$, list<const yScopeExpr*>($3));
    ctx().mask = 0;
  };

openQualifier: OPEN openMask openScopeListOpt {
    moveToFirstScope($1, $3);
    $$ = B().mk_OpenSection(@$, list<const yScopeExpr*>($3));
    ctx().mask = 0;
  };

inheritsQualifier: INHERITS inheritsMask scopeReferenceListOpt {
    moveToFirstScope($1, $3);
    $$ = B().mk_InheritsSection(@$, list<const yScopeExpr*>($3));
    ctx().mask = 0;
  };

scopeReferenceListOpt: %empty { $$ = emptyList(); }
  | scopeReferenceList { $$ = $1; };

scopeReferenceList: scopeReference { $$ = single($1); }
  | scopeReferenceList COMMA scopeReferenceCommaMark scopeReference {
    movePost($2, B().getCursor_yScopeExpr($4), true);
    $$ = append($1, $4);
  };

openScopeListOpt: %empty { $$ = emptyList(); }
  | openScopeList { $$ = $1; };

openScopeList: openScope { $$ = single($1); }
  | openScopeList COMMA openScopeCommaMark openScope {
    movePost($2, B().getCursor_yScopeExpr($4), true);
    $$ = append($1, $4);
  };

openScope: scopeReference { $$ = $1; }
  | namespacePrefix { $$ = B().mk_ScopeExpr2(madeName(@$, u"\\"), list<const yName*>($1)); };

scopeReference: scopeName { $$ = $1; }
  | scopeName LBRACE typeArgumentListOpt RBRACE {
    $$ = B().mk_ScopeExprApplication2($1, list<const yFormalArgument*>($3));
    if (auto* first = firstOf<const yFormalArgument*>($3)) {
      movePost($2, B().getCursor_yFormalArgument(first), true);
      setLastCursor(B().getCursor_yFormalArgument(static_cast<const yFormalArgument*>($3.last->value)));
    } else {
      movePost($2, B().getCursor_yScopeExpr($$), false);
      setLastCursor(B().getCursor_yScopeExpr($$));
    }
  };

scopeName: BACKSLASH simpleName {
    auto afterBackslash = takePost($1);
    $$ = B().mk_ScopeExpr2($2, list<const yName*>(single(nameOf($1))));
    addComments(B().getCursor_yScopeExpr($$), afterBackslash, true);
    setLastCursor(B().getCursor_yScopeExpr($$));
  }
  | simpleName { $$ = B().mk_ScopeExpr1($1); }
  | namespacePrefix simpleName { $$ = B().mk_ScopeExpr2($2, list<const yName*>($1)); }
  | BACKSLASH namespacePrefix simpleName {
    movePost($1, static_cast<const yName*>($2.first->value)->cursor, true);
    $$ = B().mk_ScopeExpr2($3, list<const yName*>(prepend(nameOf($1), $2)));
    setLastCursor(B().getCursor_yScopeExpr($$));
  };

scopeQualification: DCOLON { $$ = B().mk_ScopeExpr1(nameOf($1)); }
  | scopeReference DCOLON { $$ = $1; };

endScopeNameOpt: %empty { $$ = B().mk_DummyOptionalScopeExpr(); }
  | scopeDeclarationName { $$ = B().mk_OptionalScopeExpr($1); };

scopeEnd: END scopeKind {
    movePost($1, B().getCursor_yScopeKind($2), false);
    $$ = $2;
  };

sectionList: %empty { $$ = emptyList(); }
  | sectionList section { $$ = append($1, $2); }
  | error {
    if (yychar == TK_YYEOF) YYABORT;
    yyclearin;
    resynchronize();
    ctx().mask = 0;
    $$ = emptyList();
  };

section: conditionalSection { $$ = $1; }
  | constantsSection { $$ = $1; }
  | clausesSection { $$ = $1; }
  | domainsSection { $$ = $1; }
  | predicatesSection { $$ = $1; }
  | factsSection { $$ = $1; }
  | propertiesSection { $$ = $1; }
  | sectionDirective { $$ = B().mk_ScopeBodyDirectiveInScopeSection(@$, $1); }
  | resolveSection { $$ = $1; }
  | predicatesFromSection { $$ = $1; }
  | propertiesFromSection { $$ = $1; }
  | delegateSection { $$ = $1; };

conditionalSection: D_IF formula D_THEN sectionList conditionalSectionElse D_ENDIF {
    $$ = B().mk_ScopeBodyConditionSection(@$, $2, list<const ySection*>($4), list<const ySection*>($5));
  };

conditionalSectionElse: %empty { $$ = emptyList(); }
  | D_ELSE sectionList { $$ = $2; }
  | D_ELSEIF formula D_THEN sectionList conditionalSectionElse {
    $$ = single(B().mk_ScopeBodyConditionSection(@$, $2, list<const ySection*>($4), list<const ySection*>($5)));
  };

directive: includeDirective { $$ = $1; }
  | exportDirective { $$ = $1; }
  | externallyDirective { $$ = $1; }
  | optionsDirective { $$ = $1; }
  | sectionDirective { $$ = $1; };

sectionDirective: errorDirective { $$ = $1; }
  | messageDirective { $$ = $1; }
  | requiresDirective { $$ = $1; };

errorDirective: D_ERROR stringLiteral { $$ = B().mk_ErrorCompilerDirective(tokenCursor($1), $2); };

exportDirective: D_EXPORT scopeReferenceListOpt {
    movePost($1, @$, false);
    $$ = B().mk_ExportCompilerDirective(@$, list<const yScopeExpr*>($2));
  };

externallyDirective: D_EXTERNALLY { $$ = B().mk_ExternallyCompilerDirective(@$, {}); }
  | D_EXTERNALLY externalSubjectList {
    movePost($1, @$, false);
    $$ = B().mk_ExternallyCompilerDirective(@$, list<const yDirectiveExternallySubject*>($2));
  };

includeDirective: D_INCLUDE stringLiteral { $$ = B().mk_IncludeCompilerDirective(tokenCursor($1), $2); };

messageDirective: D_MESSAGE stringLiteral { $$ = B().mk_MessageCompilerDirective(tokenCursor($1), $2); };

optionsDirective: D_OPTIONS stringLiteral {
    movePost($1, cursorOfTerm($2), true);
    $$ = B().mk_OptionsCompilerDirective($2);
  };

requiresDirective: D_REQUIRES stringLiteral orRequiresList {
    movePost($1, cursorOfTerm($2), true);
    $$ = B().mk_RequireCompilerDirective($2, list<const yTerm*>($3));
  };

orRequiresList: %empty { $$ = emptyList(); }
  | D_ORREQUIRES stringLiteral orRequiresList {
    movePost($1, cursorOfTerm($2), true);
    $$ = prepend($2, $3);
  };

externalSubjectList: externalSubject { $$ = single($1); }
  | externalSubjectList COMMA externalSubjectCommaMark externalSubject {
    movePost($2, B().getCursor_yDirectiveExternallySubject($4), true);
    $$ = append($1, $4);
  };

externalSubject: scopeReference { $$ = B().mk_DirectiveExternallySubject($1); }
  | scopeReference D_FROM externalName {
    movePost($2, cursorOfTerm($3), true);
    $$ = B().mk_DirectiveExternallySubject_FromComponent($1, $3);
  };

externalName: STRING { $$ = B().mk_StringLiteral(@$, $1->text); }
  | NAME { $$ = B().mk_NamedTerm(nameOf($1)); }
  | scopeQualification NAME { $$ = B().mk_ScopeQualifiedTerm(@$, $1, B().mk_NamedTerm(nameOf($2))); };

stringLiteral: STRING { $$ = B().mk_StringLiteral(@$, $1->text); };

attributesOpt: %empty { $$ = emptyList(); }
  | attributeList { $$ = $1; };

attributeList: LBRACK attributeTermListOpt RBRACK {
    moveToFirstTerm($1, $2);
    $$ = $2;
  };

attributeTermListOpt: %empty { $$ = emptyList(); }
  | attributeTermList { $$ = $1; };

attributeTermList: attributeTerm { $$ = single($1); }
  | attributeTermList COMMA attributeTermCommaMark attributeTerm {
    movePost($2, cursorOfTerm($4), true);
    $$ = append($1, $4);
  };

attributeTerm: namedTerm { $$ = $1; }
  | application { $$ = $1; };

/* ---- markers */

/* Keyword context masks, one marker per use (a state whose only action is
   the marker reduces it before the next token is read, so the mask already
   applies to that token). */
supportsMask: %empty { ctx().mask = 0x1; };
openMask: %empty { ctx().mask = 0x1; };
inheritsMask: %empty { ctx().mask = 0x1; };
constantsMask: %empty { ctx().mask = 0x2; };
goalMask: %empty { ctx().mask = 0x4; };
clausesMask: %empty { ctx().mask = 0x4; };
anonymousPredicateMask: %empty { ctx().mask = 0x4; };
resolveMask: %empty { ctx().mask = 0x8; };
constructorsMask: %empty { ctx().mask = 0x10; };
predicatesMask: %empty { ctx().mask = 0x10; };
classPredicatesMask: %empty { ctx().mask = 0x10; };
domainsMask: %empty { ctx().mask = 0x20; };
factsMask: %empty { ctx().mask = 0x40; };
classFactsMask: %empty { ctx().mask = 0x40; };
namedFactsMask: %empty { ctx().mask = 0x40; };
classNamedFactsMask: %empty { ctx().mask = 0x40; };
predicatesFromMask: %empty { ctx().mask = 0x80; };
delegateMask: %empty { ctx().mask = 0x100; };
propertiesMask: %empty { ctx().mask = 0x200; };
classPropertiesMask: %empty { ctx().mask = 0x200; };
propertiesFromMask: %empty { ctx().mask = 0x400; };

/* The expected-token hint before the final point. */
goalExpectDot: %empty { ctx().expectDot = true; };
clauseExpectDot: %empty { ctx().expectDot = true; };
guardExpectDot: %empty { ctx().expectDot = true; };

/* Comment bookkeeping: the token just shifted becomes the cursor that the
   comments after it attach to. */
unitThenMark: %empty { setLastCursor(@0); };
unitElseMark: %empty { setLastCursor(@0); };
unitElseIfMark: %empty { setLastCursor(@0); };
unitElseIfThenMark: %empty { setLastCursor(@0); };
scopeReferenceCommaMark: %empty { setLastCursor(@0); };
openScopeCommaMark: %empty { setLastCursor(@0); };
externalSubjectCommaMark: %empty { setLastCursor(@0); };
attributeTermCommaMark: %empty { setLastCursor(@0); };
formalArgumentCommaMark: %empty { setLastCursor(@0); };
ellipsisArgumentCommaMark: %empty { setLastCursor(@0); };
typeArgumentCommaMark: %empty { setLastCursor(@0); };
flowCommaMark: %empty { setLastCursor(@0); };
ellipsisFlowCommaMark: %empty { setLastCursor(@0); };
resolutionCommaMark: %empty { setLastCursor(@0); };
predicateResolutionCommaMark: %empty { setLastCursor(@0); };
delegationCommaMark: %empty { setLastCursor(@0); };
typeParameterCommaMark: %empty { setLastCursor(@0); };
termCommaMark: %empty { setLastCursor(@0); };
formulaCommaMark: %empty { setLastCursor(@0); };
formulaAndMark: %empty { setLastCursor(@0); };
formulaSemicolonMark: %empty { setLastCursor(@0); };
formulaOrMark: %empty { setLastCursor(@0); };
formulaOrElseMark: %empty { setLastCursor(@0); };
foreachDoMark: %empty { setLastCursor(@0); };
foreachEndMark: %empty { setLastCursor(@0); };
relationMark: %empty { setLastCursor(@0); };

/* ---- declarations and type expressions */

constantsSection: CONSTANTS constantsMask constantList {
    $$ = B().mk_ConstantsSection(@$, list<const yConstantDeclaration*>($3));
    ctx().mask = 0;
  };

constantList: %empty { $$ = emptyList(); }
  | constantList constantDeclaration { $$ = append($1, $2); };

constantDeclaration: NAME RELOP expression attributesOpt DOT {
    mustBe($2, u"=");
    $$ = B().mk_ConstantDeclaration(@$, nameOf($1), B().mk_NoneTypeExpression(), $3, list<const yTerm*>($4));
  }
  | NAME COLON typeExpression RELOP expression attributesOpt DOT {
    mustBe($4, u"=");
    $$ = B().mk_ConstantDeclaration(@$, nameOf($1), $3, $5, list<const yTerm*>($6));
  }
  | error { RECOVER(false, 0x2); $$ = nullptr; };

domainsSection: DOMAINS domainsMask domainList {
    $$ = B().mk_DomainsSection(@$, list<const yDomainDeclaration*>($3));
    ctx().mask = 0;
  };

domainList: %empty { $$ = emptyList(); }
  | domainList domainDeclaration { $$ = append($1, $2); };

domainDeclaration: domainName RELOP numericDomainDefinition DOT {
    mustBe($2, u"=");
    $$ = B().mk_DomainDeclaration(@$, $1, $3.definition, list<const yTerm*>($3.attributes));
  }
  | domainName RELOP domainDefinition attributesOpt DOT {
    mustBe($2, u"=");
    $$ = B().mk_DomainDeclaration(@$, $1, $3, list<const yTerm*>($4));
  }
  | error { RECOVER(true, 0x20); $$ = nullptr; };

domainName: NAME { $$ = B().mk_DomainName(nameOf($1)); }
  | NAME LBRACE typeParameterListOpt RBRACE {
    $$ = B().mk_DomainApplication(@$, B().mk_DomainName(nameOf($1)), list<const yTypeExpression*>($3));
  }
  | VARIABLE { $$ = B().mk_DomainName(upperCaseName($1)); };

numericDomainDefinition: typeNameOpt attributesOpt { $$ = {B().mk_TypeExprDomainDefinition($1), $2}; }
  | typeNameOpt bitsizeSpecification attributesOpt { $$ = integralDefinition(@$, $1, B().mk_DummyRange(), $2, $3); }
  | typeNameOpt range attributesOpt { $$ = integralDefinition(@$, $1, $2, B().mk_DummyTerm(), $3); }
  | typeNameOpt bitsizeSpecification range attributesOpt { $$ = integralDefinition(@$, $1, $3, $2, $4); }
  | typeNameOpt range bitsizeSpecification attributesOpt { $$ = integralDefinition(@$, $1, $2, $3, $4); }
  | typeNameOpt digitsSpecification attributesOpt { $$ = floatDefinition(@$, $1, B().mk_DummyRange(), $2, $3); }
  | typeNameOpt range digitsSpecification attributesOpt { $$ = floatDefinition(@$, $1, $2, $3, $4); }
  | typeNameOpt digitsSpecification range attributesOpt { $$ = floatDefinition(@$, $1, $3, $2, $4); };

bitsizeSpecification: BITSIZE expression { $$ = $2; };

digitsSpecification: DIGITS expression { $$ = $2; };

range: LBRACK rangeBoundOpt DOTDOT rangeBoundOpt RBRACK { $$ = B().mk_Range(@$, $2, $4); };

rangeBoundOpt: %empty { $$ = B().mk_DummyTerm(); }
  | expression { $$ = $1; };

domainDefinition: compoundDomainDefinition { $$ = $1; }
  | predicateDomainDefinition { $$ = $1; }
  | listOrAppliedType { $$ = B().mk_TypeExprDomainDefinition($1); }
  | typeVariable { $$ = B().mk_TypeExprDomainDefinition($1); };

compoundDomainDefinition: functorDeclaration {
    $$ = B().mk_CompoundDomainDefinition(@$, list<const yFunctorDeclaration*>(single($1)), B().mk_DummyTerm());
  }
  | functorAlternatives {
    $$ = B().mk_CompoundDomainDefinition(@$, list<const yFunctorDeclaration*>($1), B().mk_DummyTerm());
  }
  | ALIGN expression functorDeclaration {
    $$ = B().mk_CompoundDomainDefinition(@$, list<const yFunctorDeclaration*>(single($3)), $2);
  }
  | ALIGN expression NAME {
    auto* functor = B().mk_FunctorDeclaration(@$, nameOf($3), {});
    $$ = B().mk_CompoundDomainDefinition(@$, list<const yFunctorDeclaration*>(single(functor)), $2);
  }
  | ALIGN expression functorAlternatives {
    $$ = B().mk_CompoundDomainDefinition(@$, list<const yFunctorDeclaration*>($3), $2);
  };

functorAlternatives: functorAlternative SEMICOLON functorAlternative { $$ = append(single($1), $3); }
  | functorAlternatives SEMICOLON functorAlternative { $$ = append($1, $3); };

functorAlternative: NAME { $$ = B().mk_FunctorDeclaration(@$, nameOf($1), {}); }
  | functorDeclaration { $$ = $1; };

functorDeclaration: NAME formalArguments {
    $$ = B().mk_FunctorDeclaration(@$, nameOf($1), list<const yFormalArgument*>($2));
  };

predicateDomainDefinition: formalArguments returnValueOpt {
    $$ = B().mk_TypeExprDomainDefinition(B().mk_ArrowTypeExpression(
        @$, list<const yFormalArgument*>($1), $2,
        B().mk_PredicateProperty(B().mk_DefaultMode(), {}, B().mk_DefaultCallingConvention(), B().mk_DummyTerm())));
  }
  | predicateTypeExpression { $$ = B().mk_TypeExprDomainDefinition($1); };

predicateTypeExpression: formalArguments returnValueOpt predicateMode flowPatternListOpt {
    $$ = B().mk_ArrowTypeExpression(@$, list<const yFormalArgument*>($1), $2,
        B().mk_PredicateProperty($3, list<const yFlowPatternItem*>($4), B().mk_DefaultCallingConvention(),
                                 B().mk_DummyTerm()));
  }
  | formalArguments returnValueOpt predicateMode flowPatternListOpt languageSpecification linkNameOpt {
    $$ = B().mk_ArrowTypeExpression(@$, list<const yFormalArgument*>($1), $2,
        B().mk_PredicateProperty($3, list<const yFlowPatternItem*>($4), $5, $6));
  }
  | formalArguments returnValueOpt languageSpecification linkNameOpt {
    $$ = B().mk_ArrowTypeExpression(@$, list<const yFormalArgument*>($1), $2,
        B().mk_PredicateProperty(B().mk_DefaultMode(), {}, $3, $4));
  };

formalArguments: LPAR RPAR { $$ = emptyList(); }
  | LPAR formalArgumentList RPAR { $$ = $2; }
  | LPAR formalArgumentListWithEllipsis RPAR { $$ = $2; };

formalArgumentList: formalArgument { $$ = single($1); }
  | formalArgumentList COMMA formalArgumentCommaMark formalArgument { $$ = append($1, $4); };

formalArgumentListWithEllipsis: ellipsisArgument { $$ = single($1); }
  | formalArgumentList COMMA ellipsisArgumentCommaMark ellipsisArgument { $$ = append($1, $4); };

formalArgument: simpleFormalArgument { $$ = $1; }
  | typeExpression attributeList {
    $$ = B().mk_FormalArgument($1, list<const yTerm*>($2), B().mk_DummyParameterName());
  }
  | typeExpression parameterName attributeList { $$ = B().mk_FormalArgument($1, list<const yTerm*>($3), $2); }
  | typeExpression attributeList parameterName { $$ = B().mk_FormalArgument($1, list<const yTerm*>($2), $3); };

simpleFormalArgument: typeExpression { $$ = B().mk_FormalArgument($1, {}, B().mk_DummyParameterName()); }
  | typeExpression parameterName { $$ = B().mk_FormalArgument($1, {}, $2); };

ellipsisArgument: ELLIPSIS { $$ = B().mk_EllipsisFormalArgument(@$); };

parameterName: VARIABLE { $$ = B().mk_ParameterName(@$, $1->text); };

typeArgumentList: simpleFormalArgument { $$ = single($1); }
  | typeArgumentList COMMA typeArgumentCommaMark simpleFormalArgument {
    movePost($2, B().getCursor_yFormalArgument($4), true);
    $$ = append($1, $4);
  };

typeArgumentListOpt: %empty { $$ = emptyList(); }
  | typeArgumentList { $$ = $1; };

returnValue: ARROW simpleFormalArgument { $$ = B().mk_ReturnValue($2); };

returnValueOpt: %empty { $$ = B().mk_FormulaReturnValue(); }
  | returnValue { $$ = $1; };

predicateMode: PROCEDURE { $$ = B().mk_ModeWithCursor(@$, zrk::predicateMode::pm_procedure); }
  | ERRONEOUS { $$ = B().mk_ModeWithCursor(@$, zrk::predicateMode::pm_erroneous); }
  | FAILURE { $$ = B().mk_ModeWithCursor(@$, zrk::predicateMode::pm_failure); }
  | DETERM { $$ = B().mk_ModeWithCursor(@$, zrk::predicateMode::pm_determ); }
  | NONDETERM { $$ = B().mk_ModeWithCursor(@$, zrk::predicateMode::pm_nondeterm); }
  | MULTI { $$ = B().mk_ModeWithCursor(@$, zrk::predicateMode::pm_multi); };

factMode: %empty { $$ = B().mk_DefaultMode(); }
  | SINGLE { $$ = B().mk_ModeWithCursor(@$, zrk::predicateMode::pm_procedure); }
  | DETERM { $$ = B().mk_ModeWithCursor(@$, zrk::predicateMode::pm_determ); }
  | NONDETERM { $$ = B().mk_ModeWithCursor(@$, zrk::predicateMode::pm_nondeterm); };

flowPatternListOpt: %empty { $$ = emptyList(); }
  | flowPatternList { $$ = $1; };

flowPatternList: flowPattern { $$ = single($1); }
  | flowPatternList flowPattern { $$ = append($1, $2); };

flowPattern: LPAR RPAR { $$ = B().mk_FlowPatternItem(@$, {}); }
  | LPAR flowList RPAR { $$ = B().mk_FlowPatternItem(@$, list<const yFlow*>($2)); }
  | LPAR flowListWithEllipsis RPAR { $$ = B().mk_FlowPatternItem(@$, list<const yFlow*>($2)); }
  | ANYFLOW { $$ = B().mk_AnyFlowPatternItem(@$); };

flowList: flow { $$ = single($1); }
  | flowList COMMA flowCommaMark flow { $$ = append($1, $4); };

flowListWithEllipsis: ellipsisFlow { $$ = single($1); }
  | flowList COMMA ellipsisFlowCommaMark ellipsisFlow { $$ = append($1, $4); };

ellipsisFlow: ELLIPSIS { $$ = B().mk_EllipsisFlow(@$); };

flow: NAME { $$ = B().mk_SimpleFlow(@$, $1->symbol.text()); }
  | VARIABLE { upperCaseName($1); $$ = B().mk_SimpleFlow(@$, $1->symbol.text()); }
  | NAME LPAR flowList RPAR {
    $$ = B().mk_CompoundFlow(@$, B().mk_NamedTerm(nameOf($1)), list<const yFlow*>($3));
  }
  | listFlow { $$ = $1; };

listFlow: LBRACK RBRACK { $$ = B().mk_ListFlow(@$, {}, B().mk_DummyListFlowTail()); }
  | LBRACK flowList RBRACK { $$ = B().mk_ListFlow(@$, list<const yFlow*>($2), B().mk_DummyListFlowTail()); }
  | LBRACK flowList listFlowTail RBRACK { $$ = B().mk_ListFlow(@$, list<const yFlow*>($2), $3); };

listFlowTail: BAR NAME { $$ = B().mk_ListFlowTail(B().mk_SimpleFlow(@$, $2->symbol.text())); }
  | BAR listFlow { $$ = B().mk_ListFlowTail($2); };

languageSpecification: LANGUAGE NAME { $$ = B().mk_CallingConvention(@$, $2->symbol.text(), $2->text); }
  | LANGUAGE VARIABLE { $$ = B().mk_CallingConvention(@$, $2->symbol.text(), $2->text); };

linkNameOpt: %empty { $$ = B().mk_DummyTerm(); }
  | linkName { $$ = $1; };

linkName: AS externalName { $$ = $2; };

predicatesSection: CONSTRUCTORS constructorsMask constructorList {
    $$ = B().mk_ConstructorsSection(@$, list<const yPredicateDeclaration*>($3));
    ctx().mask = 0;
  }
  | PREDICATES predicatesMask predicateList {
    $$ = B().mk_PredicatesSection(@$, list<const yPredicateDeclaration*>($3), B().mk_DummySectionQualifier());
    ctx().mask = 0;
  }
  | CLASS PREDICATES classPredicatesMask predicateList {
    $$ = B().mk_PredicatesSection(@$, list<const yPredicateDeclaration*>($4),
                                  B().mk_ClassSectionQualifier(tokenCursor($1)));
    ctx().mask = 0;
  };

constructorList: %empty { $$ = emptyList(); }
  | constructorList constructorDeclaration { $$ = append($1, $2); };

predicateList: %empty { $$ = emptyList(); }
  | predicateList predicateDeclaration { $$ = append($1, $2); };

constructorDeclaration: NAME COLON typeName linkNameOpt attributesOpt DOT {
    $$ = B().mk_DomainPredicateDeclaration(@$, nameOf($1), $3, $4, list<const yTerm*>($5));
  }
  | NAME COLON formalArguments returnValueOpt languageSpecification linkNameOpt attributesOpt DOT {
    auto* property = B().mk_PredicateProperty(B().mk_DefaultMode(), {}, $5, $6);
    $$ = B().mk_PredicateDeclaration(@$, nameOf($1), list<const yFormalArgument*>($3), $4,
                                     list<const yPredicateProperty*>(single(property)), list<const yTerm*>($7));
  }
  | NAME COLON formalArguments returnValueOpt predicatePropertiesOpt attributesOpt DOT {
    $$ = B().mk_PredicateDeclaration(@$, nameOf($1), list<const yFormalArgument*>($3), $4,
                                     list<const yPredicateProperty*>($5), list<const yTerm*>($6));
  }
  | error { RECOVER(false, 0x10); $$ = nullptr; };

predicateDeclaration: NAME COLON predicateDomainReference linkNameOpt attributesOpt DOT {
    $$ = B().mk_DomainPredicateDeclaration(@$, nameOf($1), $3, $4, list<const yTerm*>($5));
  }
  | NAME COLON formalArguments returnValueOpt predicatePropertiesOpt attributesOpt DOT {
    $$ = B().mk_PredicateDeclaration(@$, nameOf($1), list<const yFormalArgument*>($3), $4,
                                     list<const yPredicateProperty*>($5), list<const yTerm*>($6));
  }
  | NAME COLON formalArguments returnValueOpt languageSpecification linkNameOpt attributesOpt DOT {
    auto* property = B().mk_PredicateProperty(B().mk_DefaultMode(), {}, $5, $6);
    $$ = B().mk_PredicateDeclaration(@$, nameOf($1), list<const yFormalArgument*>($3), $4,
                                     list<const yPredicateProperty*>(single(property)), list<const yTerm*>($7));
  }
  | error { RECOVER(false, 0x10); $$ = nullptr; };

predicatePropertiesOpt: %empty { $$ = emptyList(); }
  | predicatePropertyList { $$ = $1; }
  | flowPatternList {
    $$ = single(B().mk_PredicateProperty(B().mk_DefaultMode(), list<const yFlowPatternItem*>($1),
                                         B().mk_DefaultCallingConvention(), B().mk_DummyTerm()));
  };

predicatePropertyList: predicateProperty { $$ = single($1); }
  | predicatePropertyList predicateProperty { $$ = append($1, $2); };

predicateProperty: predicateMode flowPatternList {
    $$ = B().mk_PredicateProperty($1, list<const yFlowPatternItem*>($2), B().mk_DefaultCallingConvention(),
                                  B().mk_DummyTerm());
  }
  | predicateMode flowPatternList languageSpecification linkNameOpt {
    $$ = B().mk_PredicateProperty($1, list<const yFlowPatternItem*>($2), $3, $4);
  }
  | predicateMode {
    $$ = B().mk_PredicateProperty($1, {}, B().mk_DefaultCallingConvention(), B().mk_DummyTerm());
  }
  | predicateMode languageSpecification linkNameOpt { $$ = B().mk_PredicateProperty($1, {}, $2, $3); };

predicateDomainReference: typeName { $$ = $1; }
  | scopeName LBRACE typeArgumentListOpt RBRACE {
    $$ = B().mk_TypeApplicationExpression(
        @$, B().mk_TypeNameExpression(B().scopeExpr2maybeNamespacedSimpleTypeName_checkNoParameters($1)),
        list<const yFormalArgument*>($3));
  }
  | qualifiedTypeName LBRACE typeArgumentListOpt RBRACE {
    $$ = B().mk_TypeApplicationExpression(@$, $1, list<const yFormalArgument*>($3));
  };

factsSection: FACTS factsMask factList {
    $$ = B().mk_FactsSection(@$, list<const yFactDeclaration*>($3), B().mk_DummySectionQualifier(),
                             B().mk_DummySectionName());
    ctx().mask = 0;
  }
  | CLASS FACTS classFactsMask factList {
    $$ = B().mk_FactsSection(@$, list<const yFactDeclaration*>($4), B().mk_ClassSectionQualifier(tokenCursor($1)),
                             B().mk_DummySectionName());
    ctx().mask = 0;
  }
  | FACTS namedFactsMask MINUS NAME factList {
    $$ = B().mk_FactsSection(@$, list<const yFactDeclaration*>($5), B().mk_DummySectionQualifier(),
                             B().mk_SectionName(nameOf($4)));
    ctx().mask = 0;
  }
  | CLASS FACTS classNamedFactsMask MINUS NAME factList {
    $$ = B().mk_FactsSection(@$, list<const yFactDeclaration*>($6), B().mk_ClassSectionQualifier(tokenCursor($1)),
                             B().mk_SectionName(nameOf($5)));
    ctx().mask = 0;
  };

factList: %empty { $$ = emptyList(); }
  | factList factDeclaration { $$ = append($1, $2); };

factDeclaration: NAME COLON typeExpression factInitializerOpt attributesOpt DOT {
    $$ = B().mk_FactVariable(@$, nameOf($1), $3, $4, list<const yTerm*>($5));
  }
  | NAME COLON formalArguments factMode attributesOpt DOT {
    $$ = B().mk_OrdinaryFact(@$, nameOf($1), list<const yFormalArgument*>($3), $4, list<const yTerm*>($5));
  }
  | error { RECOVER(false, 0x40); $$ = nullptr; };

factInitializerOpt: %empty { $$ = B().mk_DummyTerm(); }
  | ASSIGN expression { $$ = $2; ctx().mask = 0x40; }
  | ASSIGN ERRONEOUS { $$ = B().mk_ErroneousTerm(tokenCursor($2)); }
  | RELOP expression { expected($1, u":="); $$ = $2; ctx().mask = 0x40; }
  | RELOP ERRONEOUS { expected($1, u":="); $$ = B().mk_ErroneousTerm(tokenCursor($2)); };

propertiesSection: PROPERTIES propertiesMask propertyList {
    $$ = B().mk_PropertiesSection(@$, list<const yPropertyDeclaration*>($3), B().mk_DummySectionQualifier());
    ctx().mask = 0;
  }
  | CLASS PROPERTIES classPropertiesMask propertyList {
    $$ = B().mk_PropertiesSection(@$, list<const yPropertyDeclaration*>($4),
                                  B().mk_ClassSectionQualifier(tokenCursor($1)));
    ctx().mask = 0;
  };

propertyList: %empty { $$ = emptyList(); }
  | propertyList propertyDeclaration { $$ = append($1, $2); };

propertyDeclaration: NAME COLON typeExpression attributesOpt DOT {
    $$ = B().mk_PropertyDeclaration(@$, nameOf($1), $3, {}, list<const yTerm*>($4));
  }
  | NAME COLON typeExpression flowPatternList attributesOpt DOT {
    $$ = B().mk_PropertyDeclaration(@$, nameOf($1), $3, list<const yFlowPatternItem*>($4), list<const yTerm*>($5));
  }
  | error { RECOVER(false, 0x200); $$ = nullptr; };

resolveSection: RESOLVE resolveMask resolutionListOpt {
    $$ = B().mk_ResolveSection(@$, list<const yResolution*>($3));
    ctx().mask = 0;
  };

resolutionListOpt: %empty { $$ = emptyList(); }
  | resolutionList { $$ = $1; };

resolutionList: resolution { $$ = single($1); }
  | resolutionList COMMA resolutionCommaMark resolution { $$ = append($1, $4); };

resolution: INTERFACE scopeReference FROM scopeReference { $$ = B().mk_InterfaceResolution(@$, $2, $4); }
  | NAME arityOpt FROM scopeReference {
    $$ = B().mk_FromScopePredicateResolution(@$, B().mk_PredicateResolution(@$, nameOf($1), $2), $4);
  }
  | NAME arityOpt FROM scopeQualification NAME {
    $$ = B().mk_RenamePredicateResolution(@$, B().mk_PredicateResolution(@$, nameOf($1), $2), $4, nameOf($5));
  }
  | NAME arityOpt EXTERNALLY {
    $$ = B().mk_ExternalPredicateResolution(@$, B().mk_PredicateResolution(@$, nameOf($1), $2));
  }
  | NAME arityOpt EXTERNALLY FROM externalName {
    $$ = B().mk_ExternalFromPredicateResolution(@$, B().mk_PredicateResolution(@$, nameOf($1), $2), $5);
  }
  | error { RECOVER(true, 0x8); $$ = nullptr; };

arityOpt: %empty { $$ = B().mk_DummyResolutionProperties(); }
  | MULOP INTEGER { $$ = resolutionProperties(@$, $1, $2, false, false); }
  | MULOP ELLIPSIS { $$ = resolutionProperties(@$, $1, nullptr, true, false); }
  | MULOP INTEGER ELLIPSIS { $$ = resolutionProperties(@$, $1, $2, true, false); }
  | MULOP INTEGER ARROW { $$ = resolutionProperties(@$, $1, $2, false, true); }
  | MULOP ELLIPSIS ARROW { $$ = resolutionProperties(@$, $1, nullptr, true, true); }
  | MULOP INTEGER ELLIPSIS ARROW { $$ = resolutionProperties(@$, $1, $2, true, true); };

predicatesFromSection: PREDICATES FROM predicatesFromMask scopeReference predicateResolutionListOpt {
    $$ = B().mk_PredicateFromScopeSection(@$, $4, list<const yPredicateResolution*>($5));
    ctx().mask = 0;
  };

propertiesFromSection: PROPERTIES FROM propertiesFromMask scopeReference predicateResolutionListOpt {
    $$ = B().mk_PropertyFromScopeSection(@$, $4, list<const yPredicateResolution*>($5));
    ctx().mask = 0;
  };

predicateResolutionListOpt: %empty { $$ = emptyList(); }
  | predicateResolutionList { $$ = $1; };

predicateResolutionList: predicateResolution { $$ = single($1); }
  | predicateResolutionList COMMA predicateResolutionCommaMark predicateResolution { $$ = append($1, $4); }
  | error { RECOVER(false, 0x80); $$ = emptyList(); };

predicateResolution: NAME arityOpt { $$ = B().mk_PredicateResolution(@$, nameOf($1), $2); };

delegateSection: DELEGATE delegateMask delegationListOpt {
    $$ = B().mk_DelegateSection(@$, list<const yDelegation*>($3));
    ctx().mask = 0;
  };

delegationListOpt: %empty { $$ = emptyList(); }
  | delegationList { $$ = $1; };

delegationList: delegation { $$ = single($1); }
  | delegationList COMMA delegationCommaMark delegation { $$ = append($1, $4); }
  | error { RECOVER(false, 0x100); $$ = emptyList(); };

delegation: INTERFACE scopeReference NAME NAME {
    mustBeWord($3, u"to");
    $$ = B().mk_InterfaceDelegation(@$, $2, nameOf($4));
  }
  | NAME arityOpt NAME NAME {
    mustBeWord($3, u"to");
    $$ = B().mk_PredicateDelegation(@$, B().mk_PredicateResolution(@$, nameOf($1), $2), nameOf($4));
  };

typeExpression: namedTypeExpression { $$ = $1; }
  | typeVariable { $$ = $1; };

namedTypeExpression: typeName { $$ = $1; }
  | listOrAppliedType { $$ = $1; };

typeName: simpleTypeName { $$ = $1; }
  | qualifiedTypeName { $$ = $1; };

simpleTypeName: NAME { $$ = B().mk_TypeNameExpression(B().mk_SimpleTypeName(nameOf($1))); }
  | namespacePrefix NAME {
    $$ = B().mk_TypeNameExpression(B().mk_NamespacedSimpleTypeName(nameOf($2), list<const yName*>($1)));
  }
  | BACKSLASH NAME {
    $$ = B().mk_TypeNameExpression(
        B().mk_NamespacedSimpleTypeName(nameOf($2), list<const yName*>(single(nameOf($1)))));
  }
  | BACKSLASH namespacePrefix NAME {
    $$ = B().mk_TypeNameExpression(
        B().mk_NamespacedSimpleTypeName(nameOf($3), list<const yName*>(prepend(nameOf($1), $2))));
  };

qualifiedTypeName: scopeQualification NAME {
    $$ = B().mk_TypeNameExpression(B().mk_QualifiedTypeName($1, B().mk_SimpleTypeName(nameOf($2))));
  };

listOrAppliedType: typeApplication { $$ = $1; }
  | typeExpression MULOP {
    mustBe($2, u"*");
    $$ = B().mk_ListTypeExpression(@$, $1);
  };

typeApplication: scopeName LBRACE typeArgumentListOpt RBRACE {
    $$ = B().mk_TypeApplicationExpression(
        @$, B().mk_TypeNameExpression(B().scopeExpr2maybeNamespacedSimpleTypeName_checkNoParameters($1)),
        list<const yFormalArgument*>($3));
  }
  | qualifiedTypeName LBRACE typeArgumentListOpt RBRACE {
    $$ = B().mk_TypeApplicationExpression(@$, $1, list<const yFormalArgument*>($3));
  };

typeNameOpt: %empty { $$ = B().mk_NoneTypeExpression(); }
  | typeName { $$ = $1; };

typeVariable: VARIABLE { $$ = B().mk_TypeVariableExpression(nameOf($1)); }
  | GLOBALVAR { $$ = B().mk_GlobalTypeVariableExpression(nameOf($1)); }
  | UNDERSCORE { $$ = B().mk_TypeVariableExpression(nameOf($1)); };

typeParameterList: typeExpression { $$ = single($1); }
  | typeParameterList COMMA typeParameterCommaMark typeExpression {
    movePost($2, B().getCursor_yTypeExpression($4), true);
    $$ = append($1, $4);
  };

typeParameterListOpt: %empty { $$ = emptyList(); }
  | typeParameterList { $$ = $1; };

/* ---- clauses, formulas and terms */

clausesSection: CLAUSES clausesMask clauseList {
    if (auto* first = firstOf<const yClause*>($3)) movePost($1, B().getCursor_yClause(first), true);
    $$ = B().mk_ClausesSection(@$, list<const yClause*>($3));
    ctx().mask = 0;
  };

clauseList: %empty { $$ = emptyList(); }
  | clauseList clause { $$ = append($1, $2); };

clause: clauseHead clauseResultOpt clauseBodyOpt clauseExpectDot DOT {
    $$ = B().mk_Clause($1, $2, $3, B().mk_EndClause(tokenCursor($5)));
    ctx().expectDot = false;
  }
  | NAME GUARD primaryTerm guardExpectDot DOT {
    auto* guardName = nameOf($1);
    movePost($2, guardName->cursor, false);
    setLastCursor(tokenCursor($5));
    $$ = B().mk_Clause(B().mk_EntryGuardDeclaration(guardName, $3), B().mk_DummyTerm(), B().mk_DummyTerm(),
                       B().mk_EndClause(tokenCursor($5)));
    ctx().expectDot = false;
  }
  | error { RECOVER(true, ctx().mask); $$ = nullptr; };

clauseHead: NAME { $$ = B().mk_ClauseHeadWithoutArguments(nameOf($1)); }
  | NAME LPAR termListOpt RPAR {
    auto* name = nameOf($1);
    if (!moveToFirstTerm($2, $3)) movePost($2, name->cursor, false);
    $$ = B().mk_ClauseHead(name, list<const yTerm*>($3));
  };

clauseResultOpt: %empty { $$ = B().mk_DummyTerm(); }
  | RELOP expression {
    mustBe($1, u"=");
    movePost($1, cursorOfTerm($2), true);
    setLastCursor(cursorOfTerm($2));
    $$ = $2;
  };

clauseBodyOpt: %empty { $$ = B().mk_DummyTerm(); }
  | IF_BODY formula {
    movePost($1, cursorOfTerm($2), true);
    setLastCursor(cursorOfTerm($2));
    $$ = $2;
  };

formula: basicFormula { $$ = $1; }
  | formula COMMA formulaCommaMark formula { $$ = B().mk_AndTerm(@$, $1, $4); }
  | formula AND formulaAndMark formula { $$ = B().mk_AndTerm(@$, $1, $4); }
  | formula SEMICOLON formulaSemicolonMark formula { $$ = B().mk_OrTerm(@$, $1, $4); }
  | formula OR formulaOrMark formula { $$ = B().mk_OrTerm(@$, $1, $4); }
  | formula ORELSE formulaOrElseMark formula { $$ = B().mk_OrElseTerm(@$, $1, $4); };

basicFormula: expression { $$ = $1; }
  | CUT { $$ = B().mk_CutTerm(@$); }
  | primaryTerm ASSIGN expression { $$ = operatorApplication(@$, $2, $1, $3); }
  | primaryTerm ASSIGN ERRONEOUS {
    $$ = operatorApplication(@$, $2, $1, B().mk_ErroneousTerm(tokenCursor($3)));
  }
  | expression RELOP relationMark expression { $$ = operatorApplication(@$, $2, $1, $4); }
  | foreachLoop { $$ = $1; }
  | tryCatch { $$ = $1; }
  | infixCall { $$ = $1; };

infixCall: expression NAME expression {
    if (!isInfixIn($2)) syntaxErrorAt(tokenCursor($2));
    $$ = operatorApplication(@$, $2, $1, $3);
  };

expression: primaryTerm { $$ = $1; }
  | PLUS expression %prec UPLUS { $$ = operatorApplication(@$, $1, $2, nullptr); }
  | MINUS expression %prec UMINUS { $$ = operatorApplication(@$, $1, $2, nullptr); }
  | expression MULOP expression { $$ = operatorApplication(@$, $2, $1, $3); }
  | expression CARET expression { $$ = operatorApplication(@$, $2, $1, $3); }
  | expression PLUS expression { $$ = operatorApplication(@$, $2, $1, $3); }
  | expression MINUS expression { $$ = operatorApplication(@$, $2, $1, $3); }
  | LPAR formula RPAR { $$ = $2; };

primaryTerm: literal { $$ = $1; }
  | UNDERSCORE { $$ = B().mk_AnonymousVariable(@$); }
  | ELLIPSIS { $$ = B().mk_EllipsisVariable(@$); }
  | listTerm { $$ = $1; }
  | operandTerm { $$ = $1; }
  | listComprehension { $$ = $1; };

operandTerm: VARIABLE { $$ = B().mk_Variable(nameOf($1)); }
  | namedTerm { $$ = $1; }
  | application { $$ = $1; }
  | finallyCall { $$ = $1; }
  | anonymousPredicate { $$ = $1; }
  | ifThenElse { $$ = $1; };

application: operandTerm LPAR termListOpt RPAR {
    moveToFirstTerm($2, $3);
    $$ = B().mk_TermApplication(@$, $1, list<const yTerm*>($3));
  };

namedTerm: NAME { $$ = B().mk_NamedTerm(nameOf($1)); }
  | operandTerm COLON NAME { $$ = B().mk_TermQualifiedTerm(@$, $1, B().mk_NamedTerm(nameOf($3))); }
  | scopeQualification NAME { $$ = B().mk_ScopeQualifiedTerm(@$, $1, B().mk_NamedTerm(nameOf($2))); }
  | typeTerm { $$ = $1; };

typeTerm: namespacePrefix NAME {
    $$ = B().mk_TypeExpressionTerm(B().mk_TypeNameExpression(
        B().mk_NamespacedSimpleTypeName(nameOf($2), list<const yName*>($1))));
  }
  | typeApplication { $$ = B().mk_TypeExpressionTerm($1); }
  | BACKSLASH NAME {
    $$ = B().mk_TypeExpressionTerm(B().mk_TypeNameExpression(
        B().mk_NamespacedSimpleTypeName(nameOf($2), list<const yName*>(single(nameOf($1))))));
  }
  | BACKSLASH namespacePrefix NAME {
    $$ = B().mk_TypeExpressionTerm(B().mk_TypeNameExpression(
        B().mk_NamespacedSimpleTypeName(nameOf($3), list<const yName*>(prepend(nameOf($1), $2)))));
  }
  | GLOBALVAR { $$ = B().mk_TypeExpressionTerm(B().mk_GlobalTypeVariableExpression(nameOf($1))); };

finallyCall: FINALLY LPAR termListOpt RPAR { $$ = B().mk_FinallyOrApplyTerm(@$, list<const yTerm*>($3)); };

anonymousPredicate: LBRACE anonymousPredicateMask LPAR termListOpt RPAR clauseResultOpt clauseBodyOpt RBRACE {
    $$ = B().mk_AnonymousPredicateTerm(@$, list<const yTerm*>($4), $6, $7);
  }
  | LBRACE anonymousPredicateMask clauseResultOpt clauseBodyOpt RBRACE {
    $$ = B().mk_AnonymousPredicateTerm_withoutArguments(@$, $3, $4);
  };

ifThenElse: IF condition THEN formulaOpt elsePart END IF { $$ = B().mk_IfThenElseTerm(@$, $2, $4, $5); };

condition: formula trailingCommaOpt { $$ = $1; };

trailingCommaOpt: %empty {}
  | COMMA { syntaxErrorAt(tokenCursor($1)); };

formulaOpt: %empty { $$ = B().mk_DummyTerm(); }
  | condition { $$ = $1; };

elsePart: %empty { $$ = B().mk_DummyTerm(); }
  | ELSE formulaOpt { $$ = $2; }
  | ELSEIF condition THEN formulaOpt elsePart { $$ = B().mk_IfThenElseTerm(@$, $2, $4, $5); };

foreachLoop: FOREACH condition DO foreachDoMark formulaOpt END foreachEndMark FOREACH {
    movePost($1, cursorOfTerm($2), true);
    movePost($3, cursorOfTerm($5), true);
    $$ = B().mk_ForeachTerm(@$, $2, $5);
    movePost($6, @$, false);
    setLastCursor(@$);
  };

tryCatch: TRY formula handlerList END TRY { $$ = B().mk_TryCatchTerm(@$, $2, list<const yTryHandler*>($3)); };

handlerList: handler { $$ = single($1); }
  | handlerList handler { $$ = append($1, $2); };

handler: CATCH primaryTerm DO formula { $$ = B().mk_TryCatchHandler(@$, $2, $4); }
  | FINALLY formula { $$ = B().mk_TryFinalHandler(@$, $2); };

listTerm: LBRACK termListOpt RBRACK {
    B().check_mustBeExpressionList(list<const yTerm*>($2));
    $$ = B().mk_List(@$, list<const yTerm*>($2));
  }
  | LBRACK termList BAR expression RBRACK {
    B().check_mustBeExpressionList(list<const yTerm*>($2));
    $$ = B().mk_ListTail(@$, list<const yTerm*>($2), $4);
  };

listComprehension: LBRACK termList DBAR formula RBRACK { $$ = B().mk_findall(@$, list<const yTerm*>($2), $4); };

literal: INTEGER { $$ = B().mk_IntegralLiteral(@$, $1->text); }
  | REAL { $$ = B().mk_FloatLiteral(@$, $1->text); }
  | CHAR { $$ = B().mk_CharacterLiteral(@$, $1->text.empty() ? u'\0' : $1->text[0]); }
  | STRING { $$ = B().mk_StringLiteral(@$, $1->text); }
  | D_BININCLUDE LPAR stringLiteral RPAR { $$ = B().mk_BinaryInclusion(@$, $3); }
  | DOLLAR LBRACK termListOpt RBRACK { $$ = B().mk_BinaryLiteral(@$, list<const yTerm*>($3)); };

termList: basicFormula { $$ = single($1); }
  | termList COMMA termCommaMark basicFormula {
    movePost($2, cursorOfTerm($4), true);
    $$ = append($1, $4);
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

int lexInState(const void* bottom, const void* top, int errorStatus) {
  for (;;) {
    int token = readToken(yylval.tok, yylloc);
    if (token <= 0) return 0;
    if (errorStatus != 3 ||
        isAcceptable(static_cast<const yy_state_t*>(bottom), static_cast<const yy_state_t*>(top), token))
      return token;
  }
}

int runEngine() { return yyparse(); }

std::size_t grammarRuleCount() { return YYNRULES; }
std::size_t grammarNonterminalCount() { return YYNNTS; }
std::size_t grammarTokenCount() { return YYNTOKENS; }

}  // namespace zrk::compilerC
