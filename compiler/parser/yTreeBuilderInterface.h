// The interface through which the parser makes every node, cursor and
// comment of the syntax tree.
//
// The operations stand in one list, in method-table order (the parser calls
// them by their position); X(name, result, parameters). The parser reads
// nothing else of a builder, except the arena that lists handed to the
// builder must live in (treeArena, not an operation).
#pragma once

#include <cstdint>
#include <functional>

#include "compiler/parser/yTree.h"

namespace zrk::yTree {

using CommentList = List<const syntax::comment*>;
using syntax::packedCursor;

// clang-format off
#define ZRK_YTREE_BUILDER_OPERATIONS(X) \
  X(mk_SyntaxTree, const ySyntaxTree*, (cursor* c, List<const yUnit*> units)) \
  X(mk_DirectiveUnit, const yUnit*, (cursor* c, const yCompilerDirective* directive)) \
  X(mk_IncludeCompilerDirective, const yCompilerDirective*, (cursor* keyword, const yTerm* file)) \
  X(mk_RequireCompilerDirective, const yCompilerDirective*, (const yTerm* file, List<const yTerm*> alternatives)) \
  X(mk_ErrorCompilerDirective, const yCompilerDirective*, (cursor* keyword, const yTerm* text)) \
  X(mk_MessageCompilerDirective, const yCompilerDirective*, (cursor* keyword, const yTerm* text)) \
  X(mk_ExportCompilerDirective, const yCompilerDirective*, (cursor* c, List<const yScopeExpr*> scopes)) \
  X(mk_ExternallyCompilerDirective, const yCompilerDirective*, (cursor* c, List<const yDirectiveExternallySubject*> subjects)) \
  X(mk_DirectiveExternallySubject, const yDirectiveExternallySubject*, (const yScopeExpr* scope)) \
  X(mk_DirectiveExternallySubject_FromComponent, const yDirectiveExternallySubject*, (const yScopeExpr* scope, const yTerm* component)) \
  X(mk_ScopeUnit, const yUnit*, (const yScopeKind* beginKind, const yScopeExpr* name, const yScopeExprOpt* constructionType, List<const yScopeQualifier*> qualifiers, List<const ySection*> sections, const yScopeKind* endKind, const yScopeExprOpt* endName, List<const yTerm*> attributes)) \
  X(mk_InterfaceScopeKind, const yScopeKind*, (cursor* c, bool monitor)) \
  X(mk_ClassScopeKind, const yScopeKind*, (cursor* c, bool monitor)) \
  X(mk_ImplementScopeKind, const yScopeKind*, (cursor* c)) \
  X(mk_DummyOptionalScopeExpr, const yScopeExprOpt*, ()) \
  X(mk_OptionalScopeExpr, const yScopeExprOpt*, (const yScopeExpr* scope)) \
  X(mk_ScopeExpr, const yScopeExpr*, (List<const yName*> names)) \
  X(mk_ScopeExpr1, const yScopeExpr*, (const yName* name)) \
  X(mk_ScopeExpr2, const yScopeExpr*, (const yName* name, List<const yName*> path)) \
  X(mk_ScopeExprApplication, const yScopeExpr*, (const yScopeExpr* scope, List<const yTypeExpression*> typeArguments)) \
  X(mk_ScopeExprApplication2, const yScopeExpr*, (const yScopeExpr* scope, List<const yFormalArgument*> arguments)) \
  X(mk_ScopeBodyConditionSection, const ySection*, (cursor* c, const yTerm* condition, List<const ySection*> thenSections, List<const ySection*> elseSections)) \
  X(mk_ScopeBodyDirectiveInScopeSection, const ySection*, (cursor* c, const yCompilerDirective* directive)) \
  X(mk_GoalUnit, const yUnit*, (cursor* c, const yTerm* body, const yEndClause* end)) \
  X(mk_ConditionalUnit, const yUnit*, (cursor* c, const yConditionalUnitExpression* condition, List<const yUnit*> thenUnits, List<const yUnit*> elseUnits)) \
  X(mk_ifFormulaConditionalUnitExpression, const yConditionalUnitExpression*, (const yTerm* condition)) \
  X(mk_ifDirectiveConditionalUnitExpression, const yConditionalUnitExpression*, (const yCompilerDirective* directive)) \
  X(mk_PredicatesSection, const ySection*, (cursor* c, List<const yPredicateDeclaration*> declarations, const ySectionQualifier* qualifier)) \
  X(mk_ConstructorsSection, const ySection*, (cursor* c, List<const yPredicateDeclaration*> declarations)) \
  X(mk_ConstantsSection, const ySection*, (cursor* c, List<const yConstantDeclaration*> declarations)) \
  X(mk_ClausesSection, const ySection*, (cursor* c, List<const yClause*> clauses)) \
  X(mk_FactsSection, const ySection*, (cursor* c, List<const yFactDeclaration*> declarations, const ySectionQualifier* qualifier, const ySectionName* name)) \
  X(mk_DummySectionName, const ySectionName*, ()) \
  X(mk_SectionName, const ySectionName*, (const yName* name)) \
  X(mk_DummySectionQualifier, const ySectionQualifier*, ()) \
  X(mk_ClassSectionQualifier, const ySectionQualifier*, (cursor* c)) \
  X(mk_SupportsSection, const yScopeQualifier*, (cursor* c, List<const yScopeExpr*> scopes)) \
  X(mk_InheritsSection, const yScopeQualifier*, (cursor* c, List<const yScopeExpr*> scopes)) \
  X(mk_OpenSection, const yScopeQualifier*, (cursor* c, List<const yScopeExpr*> scopes)) \
  X(mk_PredicateFromScopeSection, const ySection*, (cursor* c, const yScopeExpr* source, List<const yPredicateResolution*> resolutions)) \
  X(mk_PropertyFromScopeSection, const ySection*, (cursor* c, const yScopeExpr* source, List<const yPredicateResolution*> resolutions)) \
  X(mk_ResolveSection, const ySection*, (cursor* c, List<const yResolution*> resolutions)) \
  X(mk_DelegateSection, const ySection*, (cursor* c, List<const yDelegation*> delegations)) \
  X(mk_PropertiesSection, const ySection*, (cursor* c, List<const yPropertyDeclaration*> declarations, const ySectionQualifier* qualifier)) \
  X(mk_DomainsSection, const ySection*, (cursor* c, List<const yDomainDeclaration*> declarations)) \
  X(mk_DomainDeclaration, const yDomainDeclaration*, (cursor* c, const yDomainName* name, const yDomainDefinition* definition, List<const yTerm*> attributes)) \
  X(mk_DomainName, const yDomainName*, (const yName* name)) \
  X(mk_DomainApplication, const yDomainName*, (cursor* c, const yDomainName* base, List<const yTypeExpression*> parameters)) \
  X(mk_TypeExprDomainDefinition, const yDomainDefinition*, (const yTypeExpression* type)) \
  X(mk_CompoundDomainDefinition, const yDomainDefinition*, (cursor* c, List<const yFunctorDeclaration*> functors, const yTerm* alignment)) \
  X(mk_FunctorDeclaration, const yFunctorDeclaration*, (cursor* c, const yName* name, List<const yFormalArgument*> arguments)) \
  X(mk_InterfaceDelegation, const yDelegation*, (cursor* c, const yScopeExpr* interface, const yName* target)) \
  X(mk_PredicateDelegation, const yDelegation*, (cursor* c, const yPredicateResolution* predicate, const yName* target)) \
  X(mk_PredicateDeclaration, const yPredicateDeclaration*, (cursor* c, const yName* name, List<const yFormalArgument*> arguments, const yReturnValue* returnValue, List<const yPredicateProperty*> properties, List<const yTerm*> attributes)) \
  X(mk_DomainPredicateDeclaration, const yPredicateDeclaration*, (cursor* c, const yName* name, const yTypeExpression* type, const yTerm* linkName, List<const yTerm*> attributes)) \
  X(mk_FormulaReturnValue, const yReturnValue*, ()) \
  X(mk_ReturnValue, const yReturnValue*, (const yFormalArgument* argument)) \
  X(mk_FormalArgument, const yFormalArgument*, (const yTypeExpression* type, List<const yTerm*> attributes, const yParameterName* parameterName)) \
  X(mk_EllipsisFormalArgument, const yFormalArgument*, (cursor* c)) \
  X(mk_ParameterName, const yParameterName*, (cursor* c, std::u16string_view text)) \
  X(mk_DummyParameterName, const yParameterName*, ()) \
  X(mk_DefaultMode, const yModeWithCursor*, ()) \
  X(mk_ModeWithCursor, const yModeWithCursor*, (cursor* c, predicateMode mode)) \
  X(mk_DefaultCallingConvention, const yCallingConvention*, ()) \
  X(mk_CallingConvention, const yCallingConvention*, (cursor* c, std::u16string_view identity, std::u16string_view text)) \
  X(mk_PredicateProperty, const yPredicateProperty*, (const yModeWithCursor* mode, List<const yFlowPatternItem*> flowPatterns, const yCallingConvention* callingConvention, const yTerm* linkName)) \
  X(mk_FlowPatternItem, const yFlowPatternItem*, (cursor* c, List<const yFlow*> flows)) \
  X(mk_AnyFlowPatternItem, const yFlowPatternItem*, (cursor* c)) \
  X(mk_SimpleFlow, const yFlow*, (cursor* c, std::u16string_view text)) \
  X(mk_EllipsisFlow, const yFlow*, (cursor* c)) \
  X(mk_CompoundFlow, const yFlow*, (cursor* c, const yTerm* functor, List<const yFlow*> flows)) \
  X(mk_ListFlow, const yFlow*, (cursor* c, List<const yFlow*> flows, const yListFlowTail* tail)) \
  X(mk_DummyListFlowTail, const yListFlowTail*, ()) \
  X(mk_ListFlowTail, const yListFlowTail*, (const yFlow* flow)) \
  X(mk_Clause, const yClause*, (const yClauseHead* head, const yTerm* value, const yTerm* body, const yEndClause* end)) \
  X(mk_UnknownEndClause, const yEndClause*, (cursor* c)) \
  X(mk_EndClause, const yEndClause*, (cursor* c)) \
  X(mk_ClauseHead, const yClauseHead*, (const yName* name, List<const yTerm*> arguments)) \
  X(mk_ClauseHeadWithoutArguments, const yClauseHead*, (const yName* name)) \
  X(mk_ConstantDeclaration, const yConstantDeclaration*, (cursor* c, const yName* name, const yTypeExpression* type, const yTerm* value, List<const yTerm*> attributes)) \
  X(mk_OrdinaryFact, const yFactDeclaration*, (cursor* c, const yName* name, List<const yFormalArgument*> arguments, const yModeWithCursor* mode, List<const yTerm*> attributes)) \
  X(mk_FactVariable, const yFactDeclaration*, (cursor* c, const yName* name, const yTypeExpression* type, const yTerm* initialValue, List<const yTerm*> attributes)) \
  X(mk_PropertyDeclaration, const yPropertyDeclaration*, (cursor* c, const yName* name, const yTypeExpression* type, List<const yFlowPatternItem*> flowPatterns, List<const yTerm*> attributes)) \
  X(mk_DummyTerm, const yTerm*, ()) \
  X(mk_ErroneousTerm, const yTerm*, (cursor* c)) \
  X(mk_NamedTerm, const yTerm*, (const yName* name)) \
  X(mk_BinaryInclusion, const yTerm*, (cursor* c, const yTerm* file)) \
  X(mk_TermApplication, const yTerm*, (cursor* c, const yTerm* functor, List<const yTerm*> arguments)) \
  X(mk_ScopeQualifiedTerm, const yTerm*, (cursor* c, const yScopeExpr* scope, const yTerm* term)) \
  X(mk_TermQualifiedTerm, const yTerm*, (cursor* c, const yTerm* object, const yTerm* member)) \
  X(mk_AndTerm, const yTerm*, (cursor* c, const yTerm* left, const yTerm* right)) \
  X(mk_OrTerm, const yTerm*, (cursor* c, const yTerm* left, const yTerm* right)) \
  X(mk_CutTerm, const yTerm*, (cursor* c)) \
  X(mk_IfThenElseTerm, const yTerm*, (cursor* c, const yTerm* condition, const yTerm* thenPart, const yTerm* elsePart)) \
  X(mk_ForeachTerm, const yTerm*, (cursor* c, const yTerm* generator, const yTerm* body)) \
  X(mk_AnonymousPredicateTerm, const yTerm*, (cursor* c, List<const yTerm*> arguments, const yTerm* value, const yTerm* body)) \
  X(mk_AnonymousPredicateTerm_withoutArguments, const yTerm*, (cursor* c, const yTerm* value, const yTerm* body)) \
  X(mk_IntegralLiteral, const yTerm*, (cursor* c, std::u16string_view text)) \
  X(mk_FloatLiteral, const yTerm*, (cursor* c, std::u16string_view text)) \
  X(mk_StringLiteral, const yTerm*, (cursor* c, std::u16string_view text)) \
  X(mk_CharacterLiteral, const yTerm*, (cursor* c, char16_t character)) \
  X(mk_BinaryLiteral, const yTerm*, (cursor* c, List<const yTerm*> elements)) \
  X(mk_Variable, const yTerm*, (const yName* name)) \
  X(mk_AnonymousVariable, const yTerm*, (cursor* c)) \
  X(mk_EllipsisVariable, const yTerm*, (cursor* c)) \
  X(mk_no_DeclarationExprOpt, const yDeclarationExprOpt*, ()) \
  X(mk_DeclarationExprOpt, const yDeclarationExprOpt*, (const yDeclarationExpr* declaration)) \
  X(mk_DeclarationExpr1, const yDeclarationExpr*, (const yName* name)) \
  X(mk_DeclarationExpr2, const yDeclarationExpr*, (const yName* name, List<const yFormalTypeParameter*> parameters)) \
  X(mk_FormalTypeParameter, const yFormalTypeParameter*, (const yName* name)) \
  X(mk_GlobalFormalTypeParameter, const yFormalTypeParameter*, (const yName* name)) \
  X(mk_SimpleTypeName, const yTypeName*, (const yName* name)) \
  X(mk_NamespacedSimpleTypeName, const yTypeName*, (const yName* name, List<const yName*> path)) \
  X(mk_QualifiedTypeName, const yTypeName*, (const yScopeExpr* scope, const yTypeName* name)) \
  X(mk_NoneTypeExpression, const yTypeExpression*, ()) \
  X(mk_TypeNameExpression, const yTypeExpression*, (const yTypeName* name)) \
  X(mk_TypeVariableExpression, const yTypeExpression*, (const yName* name)) \
  X(mk_GlobalTypeVariableExpression, const yTypeExpression*, (const yName* name)) \
  X(mk_TypeApplicationExpression, const yTypeExpression*, (cursor* c, const yTypeExpression* base, List<const yFormalArgument*> arguments)) \
  X(mk_ArrowTypeExpression, const yTypeExpression*, (cursor* c, List<const yFormalArgument*> arguments, const yReturnValue* returnValue, const yPredicateProperty* properties)) \
  X(mk_DummyRange, const yRange*, ()) \
  X(mk_Range, const yRange*, (cursor* c, const yTerm* low, const yTerm* high)) \
  X(mk_NumericProperty, const yNumericProperty*, (const yRange* range, const yTerm* size)) \
  X(mk_IntegralTypeExpression, const yTypeExpression*, (cursor* c, const yTypeExpression* base, const yNumericProperty* property)) \
  X(mk_FloatTypeExpression, const yTypeExpression*, (cursor* c, const yTypeExpression* base, const yNumericProperty* property)) \
  X(mk_InterfaceResolution, const yResolution*, (cursor* c, const yScopeExpr* interface, const yScopeExpr* source)) \
  X(mk_ExternalPredicateResolution, const yResolution*, (cursor* c, const yPredicateResolution* predicate)) \
  X(mk_ExternalFromPredicateResolution, const yResolution*, (cursor* c, const yPredicateResolution* predicate, const yTerm* library)) \
  X(mk_FromScopePredicateResolution, const yResolution*, (cursor* c, const yPredicateResolution* predicate, const yScopeExpr* source)) \
  X(mk_RenamePredicateResolution, const yResolution*, (cursor* c, const yPredicateResolution* predicate, const yScopeExpr* source, const yName* sourceName)) \
  X(mk_PredicateResolution, const yPredicateResolution*, (cursor* c, const yName* name, const yPredicateResolutionProperties* properties)) \
  X(mk_DummyResolutionProperties, const yPredicateResolutionProperties*, ()) \
  X(mk_ResolutionProperties, const yPredicateResolutionProperties*, (cursor* c, bool function, const yResolveArity* arity, const yEllipsis* ellipsis)) \
  X(mk_ResolutionProperty_Predicate, bool, ()) \
  X(mk_ResolutionProperty_Function, bool, ()) \
  X(mk_ResolutionProperty_DummyArity, const yResolveArity*, ()) \
  X(mk_ResolutionProperty_Arity, const yResolveArity*, (cursor* c, std::u16string_view digits)) \
  X(mk_ResolutionProperty_NoEllipsis, const yEllipsis*, ()) \
  X(mk_ResolutionProperty_Ellipsis, const yEllipsis*, (cursor* c)) \
  X(mk_ListTypeExpression, const yTypeExpression*, (cursor* c, const yTypeExpression* elementType)) \
  X(mk_List, const yTerm*, (cursor* c, List<const yTerm*> elements)) \
  X(mk_ListTail, const yTerm*, (cursor* c, List<const yTerm*> elements, const yTerm* tail)) \
  X(mk_findall, const yTerm*, (cursor* c, List<const yTerm*> terms, const yTerm* iterator)) \
  X(mk_Name, const yName*, (cursor* c, Symbol identity, std::u16string_view text)) \
  X(mk_Cursor, cursor*, (const syntax::inputSourceFile* file, packedCursor start, packedCursor end, CommentList pre, CommentList post)) \
  X(mk_Cursor_noComments, cursor*, (const syntax::inputSourceFile* file, packedCursor start, packedCursor end)) \
  X(mk_errorCursor, cursor*, (const syntax::inputSourceFile* file, packedCursor position)) \
  X(check_mustBeExpressionList, void, (List<const yTerm*> terms)) \
  X(mk_FinallyOrApplyTerm, const yTerm*, (cursor* c, List<const yTerm*> arguments)) \
  X(mk_TryCatchTerm, const yTerm*, (cursor* c, const yTerm* body, List<const yTryHandler*> handlers)) \
  X(mk_TryCatchHandler, const yTryHandler*, (cursor* c, const yTerm* exception, const yTerm* handler)) \
  X(mk_TryFinalHandler, const yTryHandler*, (cursor* c, const yTerm* finalPart)) \
  X(mk_TypeExpressionTerm, const yTerm*, (const yTypeExpression* type)) \
  X(mk_NamespaceDeclaration, const yUnit*, (cursor* c, List<const yName*> path)) \
  X(mk_OptionsCompilerDirective, const yCompilerDirective*, (const yTerm* options)) \
  X(mk_EntryGuardDeclaration, const yClauseHead*, (const yName* name, const yTerm* guard)) \
  X(scopeExpr2maybeNamespacedSimpleTypeName_checkNoParameters, const yTypeName*, (const yScopeExpr* scope)) \
  X(isCommentsOn, bool, ()) \
  X(mk_shortCursor, syntax::shortCursor, (const syntax::inputSourceFile* file, packedCursor start, packedCursor end)) \
  X(mk_comment, const syntax::comment*, (syntax::shortCursor where, std::u16string_view text, bool isBlock)) \
  X(addCommentList2cursor, void, (cursor* c, CommentList comments, bool toPreComments)) \
  X(addComment2cursor, void, (cursor* c, const syntax::comment* comment, bool toPreComments)) \
  X(getCommentList, CommentList, (cursor* c, bool preComments)) \
  X(clearCommentList, void, (cursor* c, bool preComments)) \
  X(getCursor_yScopeKind, cursor*, (const yScopeKind* kind)) \
  X(getCursor_yScopeExpr, cursor*, (const yScopeExpr* scope)) \
  X(getCursor_yDirectiveExternallySubject, cursor*, (const yDirectiveExternallySubject* subject)) \
  X(getCursor_yTerm, cursor*, (const yTerm* term)) \
  X(getCursor_yTypeExpression, cursor*, (const yTypeExpression* type)) \
  X(getCursor_yConditionalUnitExpression, cursor*, (const yConditionalUnitExpression* condition)) \
  X(getCursor_yUnit, cursor*, (const yUnit* unit)) \
  X(getCursor_yName, cursor*, (const yName* name)) \
  X(getCursor_yScopeExprOrFirstNamespaceName, cursor*, (const yScopeExpr* scope)) \
  X(getCursor_yFormalArgument, cursor*, (const yFormalArgument* argument)) \
  X(getCursor_yClause, cursor*, (const yClause* clause)) \
  X(mk_OrElseTerm, const yTerm*, (cursor* c, const yTerm* left, const yTerm* right))
// clang-format on

// The error routine of a parse: code, cursor, message text, extra text. It
// must return normally; an exception it raises passes through the parser.
using ParserErrorRoutine =
    std::function<void(uint32_t code, cursor* c, std::u16string_view message, std::u16string_view extra)>;

class yTreeBuilder_interface {
 public:
  explicit yTreeBuilder_interface(Arena& arena) : arena_(arena) {}
  virtual ~yTreeBuilder_interface() = default;

#define ZRK_X(name, result, params) virtual result name params = 0;
  ZRK_YTREE_BUILDER_OPERATIONS(ZRK_X)
#undef ZRK_X

  // The arena of the tree being built: lists handed to the operations live
  // there, since nodes keep them without copying.
  Arena& treeArena() { return arena_; }

 private:
  Arena& arena_;
};

// The operation names in method-table order.
inline constexpr std::string_view yTreeBuilderOperationNames[] = {
#define ZRK_X(name, result, params) #name,
    ZRK_YTREE_BUILDER_OPERATIONS(ZRK_X)
#undef ZRK_X
};

}  // namespace zrk::yTree
