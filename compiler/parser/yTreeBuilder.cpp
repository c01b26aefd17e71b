#include "compiler/parser/yTreeBuilder.h"

#include <vector>

#include "compiler/parser/yTools.h"
#include "foundation/exception.h"

namespace zrk::yTree {

namespace {
constexpr uint32_t syntaxErrorCode = 150;
constexpr std::u16string_view syntaxErrorText = u"Syntax error";
constexpr uint32_t missingIteratorCode = 98;
constexpr uint32_t notExpressionCode = 503;

// Formulas that are not expressions: conjunction, disjunction, orelse, cut
// and the absent term; an if-then-else is an expression when one of its
// branches is.
bool isExpression(const yTerm* t) {
  switch (t->kind) {
    case yTerm::Kind::andTerm:
    case yTerm::Kind::orTerm:
    case yTerm::Kind::orElseTerm:
    case yTerm::Kind::cutTerm:
    case yTerm::Kind::noTerm: return false;
    case yTerm::Kind::ifThenElseTerm: {
      auto i = t->as<yTerm::ifThenElseTerm>();
      return isExpression(i->then) || isExpression(i->else_);
    }
    default: return true;
  }
}
}  // namespace

yTreeBuilder::yTreeBuilder(Arena& arena, ParserErrorRoutine parserError, bool commentsOn)
    : yTreeBuilder_interface(arena), parserError_(std::move(parserError)), commentsOn_(commentsOn) {}

void yTreeBuilder::syntaxError(cursor* c) { parserError_(syntaxErrorCode, c, syntaxErrorText, u""); }

void yTreeBuilder::movePostToPre(cursor* from, cursor* to) {
  if (from->postComments.empty()) return;
  CommentList moved = from->postComments;
  from->postComments = {};
  addCommentList2cursor(to, moved, true);
}

const yName* yTreeBuilder::madeName(cursor* c, std::u16string_view text) {
  Symbol s = intern(text);
  return mk_Name(c, s, s.text());
}

// --- units and directives

const ySyntaxTree* yTreeBuilder::mk_SyntaxTree(cursor* c, List<const yUnit*> units) {
  if (commentsOn_) c->postComments = {};
  return arena().make<ySyntaxTree>(c, units);
}
const yUnit* yTreeBuilder::mk_DirectiveUnit(cursor* c, const yCompilerDirective* directive) {
  return make<yUnit::directiveOutsideScope>(arena(), c, directive);
}
const yCompilerDirective* yTreeBuilder::mk_IncludeCompilerDirective(cursor* keyword, const yTerm* file) {
  if (commentsOn_ && keyword) addCommentList2cursor(getCursor_yTerm(file), keyword->postComments, true);
  return make<yCompilerDirective::directiveInclude>(arena(), file);
}
const yCompilerDirective* yTreeBuilder::mk_RequireCompilerDirective(const yTerm* file,
                                                                    List<const yTerm*> alternatives) {
  return make<yCompilerDirective::directiveRequire>(arena(), file, alternatives);
}
const yCompilerDirective* yTreeBuilder::mk_ErrorCompilerDirective(cursor* keyword, const yTerm* text) {
  if (commentsOn_ && keyword) addCommentList2cursor(getCursor_yTerm(text), keyword->postComments, true);
  return make<yCompilerDirective::directiveError>(arena(), text);
}
const yCompilerDirective* yTreeBuilder::mk_MessageCompilerDirective(cursor* keyword, const yTerm* text) {
  if (commentsOn_ && keyword) addCommentList2cursor(getCursor_yTerm(text), keyword->postComments, true);
  return make<yCompilerDirective::directiveMessage>(arena(), text);
}
const yCompilerDirective* yTreeBuilder::mk_ExportCompilerDirective(cursor* c, List<const yScopeExpr*> scopes) {
  if (commentsOn_ && !scopes.empty()) movePostToPre(c, getCursor_yScopeExpr(scopes.front()));
  return make<yCompilerDirective::directiveExport>(arena(), c, scopes);
}
const yCompilerDirective* yTreeBuilder::mk_ExternallyCompilerDirective(
    cursor* c, List<const yDirectiveExternallySubject*> subjects) {
  if (commentsOn_ && !subjects.empty()) movePostToPre(c, getCursor_yDirectiveExternallySubject(subjects.front()));
  return make<yCompilerDirective::directiveExternally>(arena(), c, subjects);
}
const yDirectiveExternallySubject* yTreeBuilder::mk_DirectiveExternallySubject(const yScopeExpr* scope) {
  return make<yDirectiveExternallySubject::externalScope>(arena(), scope);
}
const yDirectiveExternallySubject* yTreeBuilder::mk_DirectiveExternallySubject_FromComponent(
    const yScopeExpr* scope, const yTerm* component) {
  return make<yDirectiveExternallySubject::externalScopeFromComponent>(arena(), scope, component);
}
const yUnit* yTreeBuilder::mk_ScopeUnit(const yScopeKind* beginKind, const yScopeExpr* name,
                                        const yScopeExprOpt* constructionType,
                                        List<const yScopeQualifier*> qualifiers, List<const ySection*> sections,
                                        const yScopeKind* endKind, const yScopeExprOpt* endName,
                                        List<const yTerm*> attributes) {
  if (commentsOn_) {
    movePostToPre(getCursor_yScopeKind(beginKind), getCursor_yScopeExpr(name));
    if (auto e = endName->as<yScopeExprOpt::definedScopeExpr>())
      movePostToPre(getCursor_yScopeKind(endKind), getCursor_yScopeExpr(e->scope));
  }
  return make<yUnit::scope>(arena(), beginKind, name, constructionType, qualifiers, sections, endKind, endName,
                            attributes);
}
const yScopeKind* yTreeBuilder::mk_InterfaceScopeKind(cursor* c, bool monitor) {
  return make<yScopeKind::interfaceKind>(arena(), c, monitor);
}
const yScopeKind* yTreeBuilder::mk_ClassScopeKind(cursor* c, bool monitor) {
  return make<yScopeKind::classKind>(arena(), c, monitor);
}
const yScopeKind* yTreeBuilder::mk_ImplementScopeKind(cursor* c) {
  return make<yScopeKind::implementKind>(arena(), c);
}
const yScopeExprOpt* yTreeBuilder::mk_DummyOptionalScopeExpr() {
  return make<yScopeExprOpt::noScopeExpr>(arena());
}
const yScopeExprOpt* yTreeBuilder::mk_OptionalScopeExpr(const yScopeExpr* scope) {
  return make<yScopeExprOpt::definedScopeExpr>(arena(), scope);
}
const yScopeExpr* yTreeBuilder::mk_ScopeExpr(List<const yName*> names) {
  if (names.empty()) throw Exception(u"yTreeBuilder::mk_ScopeExpr", u"Name expected");
  return arena().make<yScopeExpr>(names.front(), names.tail(), List<const yTypeExpression*>());
}
const yScopeExpr* yTreeBuilder::mk_ScopeExpr1(const yName* name) {
  return arena().make<yScopeExpr>(name, List<const yName*>(), List<const yTypeExpression*>());
}
const yScopeExpr* yTreeBuilder::mk_ScopeExpr2(const yName* name, List<const yName*> path) {
  return arena().make<yScopeExpr>(name, path, List<const yTypeExpression*>());
}
const yScopeExpr* yTreeBuilder::mk_ScopeExprApplication(const yScopeExpr* scope,
                                                        List<const yTypeExpression*> typeArguments) {
  return arena().make<yScopeExpr>(scope->name, scope->namespacePath,
                                  concat(arena(), scope->typeArguments, typeArguments));
}
const yScopeExpr* yTreeBuilder::mk_ScopeExprApplication2(const yScopeExpr* scope,
                                                         List<const yFormalArgument*> arguments) {
  ListBuilder types(arena());
  for (auto* a : arguments) {
    if (auto arg = a->as<yFormalArgument::argument>()) {
      types.append(arg->type);
    } else {
      syntaxError(a->as<yFormalArgument::ellipsisArg>()->cursor);
      types.append(mk_NoneTypeExpression());
    }
  }
  return mk_ScopeExprApplication(scope, types.list<const yTypeExpression*>());
}
const ySection* yTreeBuilder::mk_ScopeBodyConditionSection(cursor* c, const yTerm* condition,
                                                           List<const ySection*> thenSections,
                                                           List<const ySection*> elseSections) {
  return make<ySection::conditionalBlock>(arena(), c, condition, thenSections, elseSections);
}
const ySection* yTreeBuilder::mk_ScopeBodyDirectiveInScopeSection(cursor* c, const yCompilerDirective* directive) {
  return make<ySection::directiveInScope>(arena(), c, directive);
}
const yUnit* yTreeBuilder::mk_GoalUnit(cursor* c, const yTerm* body, const yEndClause* end) {
  return make<yUnit::zarnikGoal>(arena(), c, body, end);
}
const yUnit* yTreeBuilder::mk_ConditionalUnit(cursor* c, const yConditionalUnitExpression* condition,
                                              List<const yUnit*> thenUnits, List<const yUnit*> elseUnits) {
  return make<yUnit::conditionalUnit>(arena(), c, condition, thenUnits, elseUnits);
}
const yConditionalUnitExpression* yTreeBuilder::mk_ifFormulaConditionalUnitExpression(const yTerm* condition) {
  return make<yConditionalUnitExpression::ifFormula>(arena(), condition);
}
const yConditionalUnitExpression* yTreeBuilder::mk_ifDirectiveConditionalUnitExpression(
    const yCompilerDirective* directive) {
  return make<yConditionalUnitExpression::ifDirective>(arena(), directive);
}

// --- sections

const ySection* yTreeBuilder::mk_PredicatesSection(cursor* c, List<const yPredicateDeclaration*> declarations,
                                                   const ySectionQualifier* qualifier) {
  return make<ySection::predicatesSection>(arena(), c, declarations, qualifier);
}
const ySection* yTreeBuilder::mk_ConstructorsSection(cursor* c, List<const yPredicateDeclaration*> declarations) {
  return make<ySection::constructorsSection>(arena(), c, declarations);
}
const ySection* yTreeBuilder::mk_ConstantsSection(cursor* c, List<const yConstantDeclaration*> declarations) {
  return make<ySection::constantsSection>(arena(), c, declarations);
}
const ySection* yTreeBuilder::mk_ClausesSection(cursor* c, List<const yClause*> clauses) {
  return make<ySection::clausesSection>(arena(), c, clauses);
}
const ySection* yTreeBuilder::mk_FactsSection(cursor* c, List<const yFactDeclaration*> declarations,
                                              const ySectionQualifier* qualifier, const ySectionName* name) {
  return make<ySection::factsSection>(arena(), c, declarations, qualifier, name);
}
const ySectionName* yTreeBuilder::mk_DummySectionName() { return make<ySectionName::noneSectionName>(arena()); }
const ySectionName* yTreeBuilder::mk_SectionName(const yName* name) {
  return make<ySectionName::sectionName>(arena(), name);
}
const ySectionQualifier* yTreeBuilder::mk_DummySectionQualifier() {
  return make<ySectionQualifier::noSectionQualifier>(arena());
}
const ySectionQualifier* yTreeBuilder::mk_ClassSectionQualifier(cursor* c) {
  return make<ySectionQualifier::classSectionQualifier>(arena(), c);
}
const yScopeQualifier* yTreeBuilder::mk_SupportsSection(cursor* c, List<const yScopeExpr*> scopes) {
  return make<yScopeQualifier::supportedInterfaces>(arena(), c, scopes);
}
const yScopeQualifier* yTreeBuilder::mk_InheritsSection(cursor* c, List<const yScopeExpr*> scopes) {
  return make<yScopeQualifier::inheritedClasses>(arena(), c, scopes);
}
const yScopeQualifier* yTreeBuilder::mk_OpenSection(cursor* c, List<const yScopeExpr*> scopes) {
  return make<yScopeQualifier::openedScopes>(arena(), c, scopes);
}
const ySection* yTreeBuilder::mk_PredicateFromScopeSection(cursor* c, const yScopeExpr* source,
                                                           List<const yPredicateResolution*> resolutions) {
  return make<ySection::predicatesFrom>(arena(), c, source, resolutions);
}
const ySection* yTreeBuilder::mk_PropertyFromScopeSection(cursor* c, const yScopeExpr* source,
                                                          List<const yPredicateResolution*> resolutions) {
  return make<ySection::propertiesFrom>(arena(), c, source, resolutions);
}
const ySection* yTreeBuilder::mk_ResolveSection(cursor* c, List<const yResolution*> resolutions) {
  return make<ySection::resolutions>(arena(), c, resolutions);
}
const ySection* yTreeBuilder::mk_DelegateSection(cursor* c, List<const yDelegation*> delegations) {
  return make<ySection::delegations>(arena(), c, delegations);
}
const ySection* yTreeBuilder::mk_PropertiesSection(cursor* c, List<const yPropertyDeclaration*> declarations,
                                                   const ySectionQualifier* qualifier) {
  return make<ySection::propertiesSection>(arena(), c, declarations, qualifier);
}
const ySection* yTreeBuilder::mk_DomainsSection(cursor* c, List<const yDomainDeclaration*> declarations) {
  return make<ySection::domainsSection>(arena(), c, declarations);
}

// --- declarations

const yDomainDeclaration* yTreeBuilder::mk_DomainDeclaration(cursor* c, const yDomainName* name,
                                                             const yDomainDefinition* definition,
                                                             List<const yTerm*> attributes) {
  return arena().make<yDomainDeclaration>(c, name, definition, attributes);
}
const yDomainName* yTreeBuilder::mk_DomainName(const yName* name) {
  return make<yDomainName::domainName>(arena(), name);
}
const yDomainName* yTreeBuilder::mk_DomainApplication(cursor* c, const yDomainName* base,
                                                      List<const yTypeExpression*> parameters) {
  return make<yDomainName::domainApplication>(arena(), c, base, parameters);
}
const yDomainDefinition* yTreeBuilder::mk_TypeExprDomainDefinition(const yTypeExpression* type) {
  return make<yDomainDefinition::typeExpression>(arena(), type);
}
const yDomainDefinition* yTreeBuilder::mk_CompoundDomainDefinition(cursor* c,
                                                                   List<const yFunctorDeclaration*> functors,
                                                                   const yTerm* alignment) {
  return make<yDomainDefinition::compound>(arena(), c, functors, alignment);
}
const yFunctorDeclaration* yTreeBuilder::mk_FunctorDeclaration(cursor* c, const yName* name,
                                                               List<const yFormalArgument*> arguments) {
  return arena().make<yFunctorDeclaration>(c, name, arguments);
}
const yDelegation* yTreeBuilder::mk_InterfaceDelegation(cursor* c, const yScopeExpr* interface,
                                                        const yName* target) {
  return make<yDelegation::interfaceDelegation>(arena(), c, interface, target);
}
const yDelegation* yTreeBuilder::mk_PredicateDelegation(cursor* c, const yPredicateResolution* predicate,
                                                        const yName* target) {
  return make<yDelegation::predicateDelegation>(arena(), c, predicate, target);
}
const yPredicateDeclaration* yTreeBuilder::mk_PredicateDeclaration(cursor* c, const yName* name,
                                                                   List<const yFormalArgument*> arguments,
                                                                   const yReturnValue* returnValue,
                                                                   List<const yPredicateProperty*> properties,
                                                                   List<const yTerm*> attributes) {
  return make<yPredicateDeclaration::predicate>(arena(), c, name, arguments, returnValue, properties, attributes);
}
const yPredicateDeclaration* yTreeBuilder::mk_DomainPredicateDeclaration(cursor* c, const yName* name,
                                                                         const yTypeExpression* type,
                                                                         const yTerm* linkName,
                                                                         List<const yTerm*> attributes) {
  return make<yPredicateDeclaration::predicateDomainInstance>(arena(), c, name, type, linkName, attributes);
}
const yReturnValue* yTreeBuilder::mk_FormulaReturnValue() { return make<yReturnValue::formula>(arena()); }
const yReturnValue* yTreeBuilder::mk_ReturnValue(const yFormalArgument* argument) {
  return make<yReturnValue::returnValue>(arena(), argument);
}
const yFormalArgument* yTreeBuilder::mk_FormalArgument(const yTypeExpression* type, List<const yTerm*> attributes,
                                                       const yParameterName* parameterName) {
  return make<yFormalArgument::argument>(arena(), type, attributes, parameterName);
}
const yFormalArgument* yTreeBuilder::mk_EllipsisFormalArgument(cursor* c) {
  return make<yFormalArgument::ellipsisArg>(arena(), c);
}
const yParameterName* yTreeBuilder::mk_ParameterName(cursor* c, std::u16string_view text) {
  return make<yParameterName::parameterName>(arena(), c, text);
}
const yParameterName* yTreeBuilder::mk_DummyParameterName() {
  return make<yParameterName::noneParameterName>(arena());
}
const yModeWithCursor* yTreeBuilder::mk_DefaultMode() { return make<yModeWithCursor::defaultMode>(arena()); }
const yModeWithCursor* yTreeBuilder::mk_ModeWithCursor(cursor* c, predicateMode mode) {
  return make<yModeWithCursor::mode>(arena(), c, mode);
}
const yCallingConvention* yTreeBuilder::mk_DefaultCallingConvention() {
  return make<yCallingConvention::defaultCallingConvention>(arena());
}
const yCallingConvention* yTreeBuilder::mk_CallingConvention(cursor* c, std::u16string_view identity,
                                                             std::u16string_view text) {
  return make<yCallingConvention::callConvention>(arena(), c, identity, text);
}
const yPredicateProperty* yTreeBuilder::mk_PredicateProperty(const yModeWithCursor* mode,
                                                             List<const yFlowPatternItem*> flowPatterns,
                                                             const yCallingConvention* callingConvention,
                                                             const yTerm* linkName) {
  return arena().make<yPredicateProperty>(mode, flowPatterns, callingConvention, linkName);
}
const yFlowPatternItem* yTreeBuilder::mk_FlowPatternItem(cursor* c, List<const yFlow*> flows) {
  return make<yFlowPatternItem::flowPattern>(arena(), c, flows);
}
const yFlowPatternItem* yTreeBuilder::mk_AnyFlowPatternItem(cursor* c) {
  return make<yFlowPatternItem::anyFlowPattern>(arena(), c);
}
const yFlow* yTreeBuilder::mk_SimpleFlow(cursor* c, std::u16string_view text) {
  return make<yFlow::simple>(arena(), c, text);
}
const yFlow* yTreeBuilder::mk_EllipsisFlow(cursor* c) { return make<yFlow::ellipsisFlow>(arena(), c); }
const yFlow* yTreeBuilder::mk_CompoundFlow(cursor* c, const yTerm* functor, List<const yFlow*> flows) {
  return make<yFlow::compoundFlow>(arena(), c, functor, flows);
}
const yFlow* yTreeBuilder::mk_ListFlow(cursor* c, List<const yFlow*> flows, const yListFlowTail* tail) {
  return make<yFlow::listFlow>(arena(), c, flows, tail);
}
const yListFlowTail* yTreeBuilder::mk_DummyListFlowTail() { return make<yListFlowTail::noneListFlow>(arena()); }
const yListFlowTail* yTreeBuilder::mk_ListFlowTail(const yFlow* flow) {
  return make<yListFlowTail::flow>(arena(), flow);
}

// --- clauses

const yClause* yTreeBuilder::mk_Clause(const yClauseHead* head, const yTerm* value, const yTerm* body,
                                       const yEndClause* end) {
  return arena().make<yClause>(head, value, body, end);
}
const yEndClause* yTreeBuilder::mk_UnknownEndClause(cursor*) { return make<yEndClause::unknown>(arena()); }
const yEndClause* yTreeBuilder::mk_EndClause(cursor* c) { return make<yEndClause::dot>(arena(), c); }
const yClauseHead* yTreeBuilder::mk_ClauseHead(const yName* name, List<const yTerm*> arguments) {
  return make<yClauseHead::clauseHead>(arena(), name, arguments);
}
const yClauseHead* yTreeBuilder::mk_ClauseHeadWithoutArguments(const yName* name) {
  return make<yClauseHead::clauseHeadWithoutArguments>(arena(), name);
}
const yConstantDeclaration* yTreeBuilder::mk_ConstantDeclaration(cursor* c, const yName* name,
                                                                 const yTypeExpression* type, const yTerm* value,
                                                                 List<const yTerm*> attributes) {
  return arena().make<yConstantDeclaration>(c, name, type, value, attributes);
}
const yFactDeclaration* yTreeBuilder::mk_OrdinaryFact(cursor* c, const yName* name,
                                                      List<const yFormalArgument*> arguments,
                                                      const yModeWithCursor* mode, List<const yTerm*> attributes) {
  return make<yFactDeclaration::ordinaryFact>(arena(), c, name, arguments, mode, attributes);
}
const yFactDeclaration* yTreeBuilder::mk_FactVariable(cursor* c, const yName* name, const yTypeExpression* type,
                                                      const yTerm* initialValue, List<const yTerm*> attributes) {
  return make<yFactDeclaration::factVariable>(arena(), c, name, type, initialValue, attributes);
}
const yPropertyDeclaration* yTreeBuilder::mk_PropertyDeclaration(cursor* c, const yName* name,
                                                                 const yTypeExpression* type,
                                                                 List<const yFlowPatternItem*> flowPatterns,
                                                                 List<const yTerm*> attributes) {
  return arena().make<yPropertyDeclaration>(c, name, type, flowPatterns, attributes);
}

// --- terms

const yTerm* yTreeBuilder::mk_DummyTerm() { return make<yTerm::noTerm>(arena()); }
const yTerm* yTreeBuilder::mk_ErroneousTerm(cursor* c) { return make<yTerm::erroneousValue>(arena(), c); }
const yTerm* yTreeBuilder::mk_NamedTerm(const yName* name) { return make<yTerm::namedTerm>(arena(), name); }
const yTerm* yTreeBuilder::mk_BinaryInclusion(cursor* c, const yTerm* file) {
  return make<yTerm::binaryInclusion>(arena(), c, file);
}
const yTerm* yTreeBuilder::mk_TermApplication(cursor* c, const yTerm* functor, List<const yTerm*> arguments) {
  return make<yTerm::termApplication>(arena(), c, functor, arguments);
}
const yTerm* yTreeBuilder::mk_ScopeQualifiedTerm(cursor* c, const yScopeExpr* scope, const yTerm* term) {
  return make<yTerm::scopeQualifiedTerm>(arena(), c, scope, term);
}
const yTerm* yTreeBuilder::mk_TermQualifiedTerm(cursor* c, const yTerm* object, const yTerm* member) {
  return make<yTerm::termQualifiedTerm>(arena(), c, object, member);
}
const yTerm* yTreeBuilder::mk_AndTerm(cursor* c, const yTerm* left, const yTerm* right) {
  return make<yTerm::andTerm>(arena(), c, left, right);
}
const yTerm* yTreeBuilder::mk_OrTerm(cursor* c, const yTerm* left, const yTerm* right) {
  return make<yTerm::orTerm>(arena(), c, left, right);
}
const yTerm* yTreeBuilder::mk_CutTerm(cursor* c) { return make<yTerm::cutTerm>(arena(), c); }
const yTerm* yTreeBuilder::mk_IfThenElseTerm(cursor* c, const yTerm* condition, const yTerm* thenPart,
                                             const yTerm* elsePart) {
  return make<yTerm::ifThenElseTerm>(arena(), c, condition, thenPart, elsePart);
}
const yTerm* yTreeBuilder::mk_ForeachTerm(cursor* c, const yTerm* generator, const yTerm* body) {
  return make<yTerm::foreachTerm>(arena(), c, generator, body);
}
const yTerm* yTreeBuilder::mk_AnonymousPredicateTerm(cursor* c, List<const yTerm*> arguments, const yTerm* value,
                                                     const yTerm* body) {
  return make<yTerm::anonymousPredicateTerm>(arena(), c, std::optional<List<const yTerm*>>(arguments), value,
                                             body);
}
const yTerm* yTreeBuilder::mk_AnonymousPredicateTerm_withoutArguments(cursor* c, const yTerm* value,
                                                                      const yTerm* body) {
  return make<yTerm::anonymousPredicateTerm>(arena(), c, std::optional<List<const yTerm*>>(), value, body);
}
const yTerm* yTreeBuilder::mk_IntegralLiteral(cursor* c, std::u16string_view text) {
  return make<yTerm::literal>(arena(), make<yLiteral::integral>(arena(), c, text));
}
const yTerm* yTreeBuilder::mk_FloatLiteral(cursor* c, std::u16string_view text) {
  return make<yTerm::literal>(arena(), make<yLiteral::float_>(arena(), c, text));
}
const yTerm* yTreeBuilder::mk_StringLiteral(cursor* c, std::u16string_view text) {
  return make<yTerm::literal>(arena(), make<yLiteral::string>(arena(), c, text));
}
const yTerm* yTreeBuilder::mk_CharacterLiteral(cursor* c, char16_t character) {
  return make<yTerm::literal>(arena(), make<yLiteral::character>(arena(), c, character));
}
const yTerm* yTreeBuilder::mk_BinaryLiteral(cursor* c, List<const yTerm*> elements) {
  return make<yTerm::literal>(arena(), make<yLiteral::binary>(arena(), c, elements));
}
const yTerm* yTreeBuilder::mk_Variable(const yName* name) {
  return make<yTerm::variable>(arena(), make<yVariable::variableName>(arena(), name));
}
const yTerm* yTreeBuilder::mk_AnonymousVariable(cursor* c) {
  return make<yTerm::variable>(arena(), make<yVariable::anonymousVariable>(arena(), c));
}
const yTerm* yTreeBuilder::mk_EllipsisVariable(cursor* c) {
  return make<yTerm::variable>(arena(), make<yVariable::ellipsisVariable>(arena(), c));
}

// --- declaration expressions and type names

const yDeclarationExprOpt* yTreeBuilder::mk_no_DeclarationExprOpt() {
  return make<yDeclarationExprOpt::noDeclarationExpr>(arena());
}
const yDeclarationExprOpt* yTreeBuilder::mk_DeclarationExprOpt(const yDeclarationExpr* declaration) {
  return make<yDeclarationExprOpt::someDeclarationExpr>(arena(), declaration);
}
const yDeclarationExpr* yTreeBuilder::mk_DeclarationExpr1(const yName* name) {
  return arena().make<yDeclarationExpr>(name, List<const yFormalTypeParameter*>());
}
const yDeclarationExpr* yTreeBuilder::mk_DeclarationExpr2(const yName* name,
                                                          List<const yFormalTypeParameter*> parameters) {
  return arena().make<yDeclarationExpr>(name, parameters);
}
const yFormalTypeParameter* yTreeBuilder::mk_FormalTypeParameter(const yName* name) {
  return arena().make<yFormalTypeParameter>(name, false);
}
const yFormalTypeParameter* yTreeBuilder::mk_GlobalFormalTypeParameter(const yName* name) {
  return arena().make<yFormalTypeParameter>(name, true);
}
const yTypeName* yTreeBuilder::mk_SimpleTypeName(const yName* name) {
  return make<yTypeName::simpleTypeName>(arena(), name, List<const yName*>());
}
const yTypeName* yTreeBuilder::mk_NamespacedSimpleTypeName(const yName* name, List<const yName*> path) {
  return make<yTypeName::simpleTypeName>(arena(), name, path);
}
const yTypeName* yTreeBuilder::mk_QualifiedTypeName(const yScopeExpr* scope, const yTypeName* name) {
  return make<yTypeName::qualifiedTypeName>(arena(), scope, name);
}
const yTypeExpression* yTreeBuilder::mk_NoneTypeExpression() {
  return make<yTypeExpression::noneTypeExpression>(arena());
}
const yTypeExpression* yTreeBuilder::mk_TypeNameExpression(const yTypeName* name) {
  return make<yTypeExpression::typeName>(arena(), name);
}
const yTypeExpression* yTreeBuilder::mk_TypeVariableExpression(const yName* name) {
  return make<yTypeExpression::typeVariableExpression>(arena(), name, false);
}
const yTypeExpression* yTreeBuilder::mk_GlobalTypeVariableExpression(const yName* name) {
  return make<yTypeExpression::typeVariableExpression>(arena(), name, true);
}
const yTypeExpression* yTreeBuilder::mk_TypeApplicationExpression(cursor* c, const yTypeExpression* base,
                                                                  List<const yFormalArgument*> arguments) {
  return make<yTypeExpression::typeApplication>(arena(), c, base, arguments);
}
const yTypeExpression* yTreeBuilder::mk_ArrowTypeExpression(cursor* c, List<const yFormalArgument*> arguments,
                                                            const yReturnValue* returnValue,
                                                            const yPredicateProperty* properties) {
  return make<yTypeExpression::arrowType>(arena(), c, arguments, returnValue, properties);
}
const yRange* yTreeBuilder::mk_DummyRange() { return make<yRange::noneRange>(arena()); }
const yRange* yTreeBuilder::mk_Range(cursor* c, const yTerm* low, const yTerm* high) {
  return make<yRange::range>(arena(), c, low, high);
}
const yNumericProperty* yTreeBuilder::mk_NumericProperty(const yRange* range, const yTerm* size) {
  return arena().make<yNumericProperty>(range, size);
}

namespace {
// The base of an integral or float type: absent, a type name, or anything
// else (reported, then absent).
template <class Report>
const yTypeName* numericBase(const yTypeExpression* base, Report report) {
  if (base->kind == yTypeExpression::Kind::noneTypeExpression) return nullptr;
  if (auto n = base->as<yTypeExpression::typeName>()) return n->name;
  report(yTools::_getCursor_yTypeExpression(base));
  return nullptr;
}
}  // namespace

const yTypeExpression* yTreeBuilder::mk_IntegralTypeExpression(cursor* c, const yTypeExpression* base,
                                                               const yNumericProperty* property) {
  auto* name = numericBase(base, [this](cursor* at) { syntaxError(at); });
  return make<yTypeExpression::integralType>(arena(), c, name, property);
}
const yTypeExpression* yTreeBuilder::mk_FloatTypeExpression(cursor* c, const yTypeExpression* base,
                                                            const yNumericProperty* property) {
  auto* name = numericBase(base, [this](cursor* at) { syntaxError(at); });
  return make<yTypeExpression::floatType>(arena(), c, name, property);
}

// --- resolutions

const yResolution* yTreeBuilder::mk_InterfaceResolution(cursor* c, const yScopeExpr* interface,
                                                        const yScopeExpr* source) {
  return make<yResolution::interfaceResolution>(arena(), c, interface, source);
}
const yResolution* yTreeBuilder::mk_ExternalPredicateResolution(cursor* c, const yPredicateResolution* predicate) {
  return make<yResolution::externalPredicateResolution>(arena(), c, predicate);
}
const yResolution* yTreeBuilder::mk_ExternalFromPredicateResolution(cursor* c,
                                                                    const yPredicateResolution* predicate,
                                                                    const yTerm* library) {
  return make<yResolution::externalFromPredicateResolution>(arena(), c, predicate, library);
}
const yResolution* yTreeBuilder::mk_FromScopePredicateResolution(cursor* c, const yPredicateResolution* predicate,
                                                                 const yScopeExpr* source) {
  return make<yResolution::fromScopePredicateResolution>(arena(), c, predicate, source);
}
const yResolution* yTreeBuilder::mk_RenamePredicateResolution(cursor* c, const yPredicateResolution* predicate,
                                                              const yScopeExpr* source, const yName* sourceName) {
  return make<yResolution::renamePredicateResolution>(arena(), c, predicate, source, sourceName);
}
const yPredicateResolution* yTreeBuilder::mk_PredicateResolution(cursor* c, const yName* name,
                                                                 const yPredicateResolutionProperties* properties) {
  return arena().make<yPredicateResolution>(c, name, properties);
}
const yPredicateResolutionProperties* yTreeBuilder::mk_DummyResolutionProperties() {
  return make<yPredicateResolutionProperties::noPredicateResolutionProperties>(arena());
}
const yPredicateResolutionProperties* yTreeBuilder::mk_ResolutionProperties(cursor* c, bool function,
                                                                            const yResolveArity* arity,
                                                                            const yEllipsis* ellipsis) {
  return make<yPredicateResolutionProperties::predicateResolutionProperties>(arena(), c, function, arity, ellipsis);
}
bool yTreeBuilder::mk_ResolutionProperty_Predicate() { return false; }
bool yTreeBuilder::mk_ResolutionProperty_Function() { return true; }
const yResolveArity* yTreeBuilder::mk_ResolutionProperty_DummyArity() { return make<yResolveArity::noArity>(arena()); }
const yResolveArity* yTreeBuilder::mk_ResolutionProperty_Arity(cursor* c, std::u16string_view digits) {
  return make<yResolveArity::arity>(arena(), c, digits);
}
const yEllipsis* yTreeBuilder::mk_ResolutionProperty_NoEllipsis() { return make<yEllipsis::noEllipsis>(arena()); }
const yEllipsis* yTreeBuilder::mk_ResolutionProperty_Ellipsis(cursor* c) {
  return make<yEllipsis::ellipsis>(arena(), c);
}

// --- encodings

const yTypeExpression* yTreeBuilder::mk_ListTypeExpression(cursor* c, const yTypeExpression* elementType) {
  auto* star = mk_TypeNameExpression(mk_SimpleTypeName(madeName(c, u"*")));
  auto* argument = mk_FormalArgument(elementType, {}, mk_DummyParameterName());
  return mk_TypeApplicationExpression(c, star, makeList(arena(), {argument}));
}

const yTerm* yTreeBuilder::mk_List(cursor* c, List<const yTerm*> elements) {
  return mk_ListTail(c, elements, mk_TermApplication(c, mk_NamedTerm(madeName(c, u"[]")), {}));
}

const yTerm* yTreeBuilder::mk_ListTail(cursor* c, List<const yTerm*> elements, const yTerm* tail) {
  if (elements.empty()) return tail;
  std::vector<const yTerm*> items(elements.begin(), elements.end());
  const yTerm* cons = mk_NamedTerm(madeName(c, u"|"));  // shared by every cell of the list
  const yTerm* result = tail;
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    result = mk_TermApplication(c, cons, makeList(arena(), {*it, result}));
  return result;
}

const yTerm* yTreeBuilder::mk_findall(cursor* c, List<const yTerm*> terms, const yTerm* iterator) {
  if (terms.empty()) {
    parserError_(missingIteratorCode, c, u"Unexpected missing list comprehension iterator", u"");
    return mk_DummyTerm();
  }
  if (!terms.tail().empty()) syntaxError(getCursor_yTerm(terms.tail().front()));
  return mk_TermApplication(c, mk_NamedTerm(madeName(c, u"findall$2")),
                            makeList(arena(), {terms.front(), iterator}));
}

const yName* yTreeBuilder::mk_Name(cursor* c, Symbol identity, std::u16string_view text) {
  return arena().make<yName>(c, identity, text);
}

cursor* yTreeBuilder::mk_Cursor(const syntax::inputSourceFile* file, packedCursor start, packedCursor end,
                                CommentList pre, CommentList post) {
  return basicTypes::_createCursor(arena(), file, start, end, pre, post);
}
cursor* yTreeBuilder::mk_Cursor_noComments(const syntax::inputSourceFile* file, packedCursor start,
                                           packedCursor end) {
  return basicTypes::_createCursor(arena(), file, start, end, {}, {});
}
cursor* yTreeBuilder::mk_errorCursor(const syntax::inputSourceFile* file, packedCursor position) {
  return basicTypes::_createCursor(arena(), file, position, position, {}, {});
}

void yTreeBuilder::check_mustBeExpressionList(List<const yTerm*> terms) {
  for (auto* t : terms)
    if (!isExpression(t))
      parserError_(notExpressionCode, getCursor_yTerm(t), u"Expression is used where a formula is expected", u"");
}

const yTerm* yTreeBuilder::mk_FinallyOrApplyTerm(cursor* c, List<const yTerm*> arguments) {
  if (arguments.size() == 2) return make<yTerm::finallyTerm>(arena(), c, arguments.front(), arguments.back());
  return mk_TermApplication(c, mk_NamedTerm(madeName(c, u"finally")), arguments);
}
const yTerm* yTreeBuilder::mk_TryCatchTerm(cursor* c, const yTerm* body, List<const yTryHandler*> handlers) {
  return make<yTerm::tryCatchTerm>(arena(), c, body, handlers);
}
const yTryHandler* yTreeBuilder::mk_TryCatchHandler(cursor* c, const yTerm* exception, const yTerm* handler) {
  return make<yTryHandler::catchHandler>(arena(), c, exception, handler);
}
const yTryHandler* yTreeBuilder::mk_TryFinalHandler(cursor* c, const yTerm* finalPart) {
  return make<yTryHandler::finallyHandler>(arena(), c, finalPart);
}
const yTerm* yTreeBuilder::mk_TypeExpressionTerm(const yTypeExpression* type) {
  return make<yTerm::typeExpressionTerm>(arena(), type);
}
const yUnit* yTreeBuilder::mk_NamespaceDeclaration(cursor* c, List<const yName*> path) {
  if (commentsOn_ && !path.empty()) movePostToPre(c, path.front()->cursor);
  return make<yUnit::namespaceDeclaration>(arena(), c, path);
}
const yCompilerDirective* yTreeBuilder::mk_OptionsCompilerDirective(const yTerm* options) {
  return make<yCompilerDirective::directiveOptions>(arena(), options);
}
const yClauseHead* yTreeBuilder::mk_EntryGuardDeclaration(const yName* name, const yTerm* guard) {
  return make<yClauseHead::clauseHead_asGuardDeclaration>(arena(), name, guard);
}
const yTypeName* yTreeBuilder::scopeExpr2maybeNamespacedSimpleTypeName_checkNoParameters(const yScopeExpr* scope) {
  if (!scope->typeArguments.empty()) {
    syntaxError(getCursor_yTypeExpression(scope->typeArguments.front()));
    return mk_SimpleTypeName(scope->name);
  }
  return mk_NamespacedSimpleTypeName(scope->name, scope->namespacePath);
}
bool yTreeBuilder::isCommentsOn() { return commentsOn_; }

// --- comments

syntax::shortCursor yTreeBuilder::mk_shortCursor(const syntax::inputSourceFile* file, packedCursor start,
                                                 packedCursor end) {
  return {file, start, end};
}
const syntax::comment* yTreeBuilder::mk_comment(syntax::shortCursor where, std::u16string_view text,
                                                bool isBlock) {
  return arena().make<syntax::comment>(where, text, isBlock);
}
void yTreeBuilder::addCommentList2cursor(cursor* c, CommentList comments, bool toPreComments) {
  // The predefined cursor is shared by every source-less item (an absent
  // goal body, say): comments never attach to it.
  if (comments.empty() || basicTypes::isPredefinedCursor(c)) return;
  if (toPreComments)
    c->preComments = concat(arena(), comments, c->preComments);
  else
    c->postComments = concat(arena(), c->postComments, comments);
}
void yTreeBuilder::addComment2cursor(cursor* c, const syntax::comment* comment, bool toPreComments) {
  addCommentList2cursor(c, makeList(arena(), {comment}), toPreComments);
}
CommentList yTreeBuilder::getCommentList(cursor* c, bool preComments) {
  return preComments ? c->preComments : c->postComments;
}
void yTreeBuilder::clearCommentList(cursor* c, bool preComments) {
  (preComments ? c->preComments : c->postComments) = {};
}

// --- cursors of nodes

cursor* yTreeBuilder::getCursor_yScopeKind(const yScopeKind* kind) { return yTools::_getCursor_yScopeKind(kind); }
cursor* yTreeBuilder::getCursor_yScopeExpr(const yScopeExpr* scope) { return yTools::_getCursor_yScopeExpr(scope); }
cursor* yTreeBuilder::getCursor_yDirectiveExternallySubject(const yDirectiveExternallySubject* subject) {
  return yTools::_getCursor_yDirectiveExternallySubject(subject);
}
cursor* yTreeBuilder::getCursor_yTerm(const yTerm* term) { return yTools::_getCursor_yTerm(term); }
cursor* yTreeBuilder::getCursor_yTypeExpression(const yTypeExpression* type) {
  return yTools::_getCursor_yTypeExpression(type);
}
cursor* yTreeBuilder::getCursor_yConditionalUnitExpression(const yConditionalUnitExpression* condition) {
  return yTools::_getCursor_yConditionalUnitExpression(condition);
}
cursor* yTreeBuilder::getCursor_yUnit(const yUnit* unit) { return yTools::_getCursor_yUnit(unit); }
cursor* yTreeBuilder::getCursor_yName(const yName* name) { return name->cursor; }
cursor* yTreeBuilder::getCursor_yScopeExprOrFirstNamespaceName(const yScopeExpr* scope) {
  auto rest = scope->namespacePath.tail();
  if (!rest.empty()) return rest.front()->cursor;
  return scope->name->cursor;
}
cursor* yTreeBuilder::getCursor_yFormalArgument(const yFormalArgument* argument) {
  return yTools::_getCursor_yFormalArgument(argument);
}
cursor* yTreeBuilder::getCursor_yClause(const yClause* clause) { return yTools::_getCursor_yClause(clause); }

const yTerm* yTreeBuilder::mk_OrElseTerm(cursor* c, const yTerm* left, const yTerm* right) {
  return make<yTerm::orElseTerm>(arena(), c, left, right);
}

}  // namespace zrk::yTree
