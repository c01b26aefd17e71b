// The syntax tree printer: a syntax tree, or any node of it, written back
// as source text through a layout stream. Keywords and punctuation are
// written by the printer, names and literals as the tree keeps them, the
// comments of the tree's cursors where they stood; lines and indentation
// come from the layout scopes, not from the source's line structure.
//
// Every printing operation is virtual and every call between them goes
// through the object (also the element writers of lists), so a derived
// printer can replace the printing of any one domain. None fails; none
// raises of its own (the string and character forms come from the run
// time's text writer, which allocates on the collected heap: the printing
// thread must be known to the collector, as for parsing).
//
// Calling order: make the printer, call printing operations, then `nl` or
// `flush` before reading the output; pp_ySyntaxTree flushes by itself.
#pragma once

#include <memory>
#include <string_view>

#include "compiler/parser/yTree.h"
#include "foundation/ppStream.h"

namespace zrk {

class yTreePP {
 public:
  // A printer over a new layout stream with the default settings (160
  // columns, four blanks) writing to sink.
  explicit yTreePP(ppStream::Sink sink);
  // A printer over the given stream, which must outlive it.
  explicit yTreePP(ppStream& stream);
  virtual ~yTreePP();

  // The inner stream; the printer never changes its settings.
  ppStream& stream() { return *stream_; }
  void write(std::u16string_view text) { stream_->write(text); }
  void nl() { stream_->nl(); }
  void flush() { stream_->flush(); }

  // Whole trees, units, directives and scope headers.
  virtual void pp_ySyntaxTree(const yTree::ySyntaxTree* tree);
  virtual void pp_yUnit_list(List<const yTree::yUnit*> units);
  virtual void pp_yUnit(const yTree::yUnit* unit);
  virtual void pp_yCompilerDirective(const yTree::yCompilerDirective* directive);
  virtual void pp_yDirectiveExternallySubject(const yTree::yDirectiveExternallySubject* subject);
  virtual void pp_yConditionalUnitExpression(const yTree::yConditionalUnitExpression* condition);
  virtual void pp_yScopeKind(const yTree::yScopeKind* kind);
  virtual void pp_yScopeKind_begin(const yTree::yScopeKind* kind);
  virtual void pp_yScopeKind_end(const yTree::yScopeKind* kind);
  virtual void pp_yNameSpace(List<const yTree::yName*> path);
  virtual void pp_yScopeExpr(const yTree::yScopeExpr* scope);
  virtual void pp_yName(const yTree::yName* name);
  virtual void pp_yScopeBody(List<const yTree::ySection*> sections);
  virtual void pp_ySection(const yTree::ySection* section);
  virtual void pp_yScopeQualifier(const yTree::yScopeQualifier* qualifier);
  // Resolutions and delegations.
  virtual void pp_yPredicateResolution(const yTree::yPredicateResolution* resolution);
  virtual void pp_yPredicateResolutionProperties(const yTree::yPredicateResolutionProperties* properties);
  virtual void pp_yEllipsis(const yTree::yEllipsis* ellipsis);
  virtual void pp_yResolveArity(const yTree::yResolveArity* arity);
  virtual void pp_yResolution(const yTree::yResolution* resolution);
  virtual void pp_yDelegation(const yTree::yDelegation* delegation);
  virtual void pp_ySectionName(const yTree::ySectionName* name);
  // Declarations.
  virtual void pp_yConstantDeclaration(const yTree::yConstantDeclaration* constant);
  virtual void pp_yPredicateDeclaration(const yTree::yPredicateDeclaration* predicate);
  virtual void pp_yFormalArgument(const yTree::yFormalArgument* argument);
  virtual void pp_yParameterName(const yTree::yParameterName* name);
  virtual void pp_yReturnValue(const yTree::yReturnValue* value);
  virtual void pp_yPredicateProperty(const yTree::yPredicateProperty* property);
  virtual void pp_yModeWithCursor(const yTree::yModeWithCursor* mode);
  virtual void pp_yFactModeWithCursor(const yTree::yModeWithCursor* mode);
  virtual void pp_yFlowPatternItem(const yTree::yFlowPatternItem* item);
  virtual void pp_yFlowPattern(List<const yTree::yFlow*> flows);
  virtual void pp_yFlow(const yTree::yFlow* flow);
  virtual void pp_yListFlowTail(const yTree::yListFlowTail* tail);
  virtual void pp_yCallingConvention(const yTree::yCallingConvention* convention);
  virtual void pp_yFactDeclaration(const yTree::yFactDeclaration* fact);
  virtual void pp_yPropertyDeclaration(const yTree::yPropertyDeclaration* property);
  // Clauses.
  virtual void pp_yClause(const yTree::yClause* clause);
  virtual void pp_yEndClause(const yTree::yEndClause* end);
  virtual void pp_yClauseHead(const yTree::yClauseHead* head);
  // Domains and types.
  virtual void pp_yDomainDeclaration(const yTree::yDomainDeclaration* domain);
  virtual void pp_yDomainName(const yTree::yDomainName* name);
  virtual void pp_yDomainDefinition(const yTree::yDomainDefinition* definition);
  virtual void pp_yFunctorDeclaration(const yTree::yFunctorDeclaration* functor);
  virtual void pp_yTypeExpression(const yTree::yTypeExpression* type);
  virtual void pp_yNumericProperty(std::u16string_view keyword, const yTree::yNumericProperty* property);
  virtual void pp_yTypeName(const yTree::yTypeName* name);
  virtual void pp_yRange(const yTree::yRange* range);
  // Terms.
  virtual void pp_yTerm(const yTree::yTerm* term);
  virtual void pp_yTryHandler(const yTree::yTryHandler* handler);
  virtual void pp_yLiteral(const yTree::yLiteral* literal);
  virtual void pp_yVariable(const yTree::yVariable* variable);
  // Comments.
  virtual void pp_comment(const syntax::comment* comment);
  virtual void pp_preComments(const syntax::cursor* at);
  virtual void pp_postComments(const syntax::cursor* at);

 private:
  using K = ppStream::kind;
  void start(K kind, bool indent = false) { stream_->start_explicit(kind, indent); }
  void stop() { stream_->stop(); }
  // Writes the elements of list with writer, separator between them.
  template <class T, class Writer>
  void join(List<T> list, std::u16string_view separator, Writer writer) {
    stream_->writeSeparated(list, separator, writer);
  }

  // Shared pieces.
  void qq_preComments_nl(const syntax::cursor* at);
  void pp_commentList(List<const syntax::comment*> comments);
  void commentsOnly_yName(const yTree::yName* name);
  void pp_yNameSpaceTail(List<const yTree::yName*> path);
  void pp_yNameSpaceSlash(List<const yTree::yName*> path);
  void q_typeArgumentList(List<const yTree::yTypeExpression*> arguments);
  void q_attributes(List<const yTree::yTerm*> attributes);

  // Units, sections, declarations.
  void q_conditionalUnit(const yTree::yConditionalUnitExpression* condition, List<const yTree::yUnit*> thenUnits,
                         List<const yTree::yUnit*> elseUnits);
  void q_conditionalUnitElse(List<const yTree::yUnit*> units);
  void q_keywordTerm(std::u16string_view keyword, const yTree::yTerm* term);
  void q_scopeBodyRest(List<const yTree::ySection*> sections, std::u16string_view end);
  template <class T, class Writer>
  void q_QS(const syntax::cursor* at, std::u16string_view qualifier, std::u16string_view keyword,
            std::u16string_view separator, List<T> list, Writer writer);
  std::u16string_view _getQualifier_ySection(const yTree::ySectionQualifier* qualifier);
  void fromResolution(const syntax::cursor* at, std::u16string_view keyword, const yTree::yScopeExpr* scope,
                      List<const yTree::yPredicateResolution*> resolutions);
  void q_conditionalBlock(const yTree::yTerm* condition, List<const yTree::ySection*> thenSections,
                          List<const yTree::ySection*> elseSections);
  void q_conditionalBlockElse(List<const yTree::ySection*> sections);
  void q_SQ(const syntax::cursor* at, std::u16string_view keyword, List<const yTree::yScopeExpr*> scopes);
  void q_declaration_start(const syntax::cursor* at, K kind);
  void q_declaration_end(const syntax::cursor* at);
  void q_formalArgumentList(List<const yTree::yFormalArgument*> arguments);
  void q_linkname(const yTree::yTerm* linkName);
  void q_mode(const yTree::yModeWithCursor* mode, bool isFact);
  void pp_yClauseExBody(const yTree::yClauseHead* head, const yTree::yTerm* value);

  // Types and terms.
  void q_typeApplication(const yTree::yTypeExpression* type, List<const yTree::yFormalArgument*> arguments);
  void q_numericDomain(const syntax::cursor* at, const yTree::yTypeName* typeName, std::u16string_view keyword,
                       const yTree::yNumericProperty* property);
  void pp_yTerm_or(const yTree::yTerm* term);
  void pp_yTerm_and(const yTree::yTerm* term);
  void pp_yTerm_operator(const yTree::yTerm* term);
  void pp_yTerm_operator(const yTree::yTerm* term, unsigned minimum, bool inOperator);
  void pp_yTerm_noOp(const yTree::yTerm* term, bool inOperator);
  void q_parrenthesisTerm(const yTree::yTerm* term);
  void q_termApplication(const yTree::yTerm* term, const yTree::yTerm* functor, List<const yTree::yTerm*> arguments);
  void q_tail(const yTree::yTerm* tail);
  void q_findall2(const yTree::yTerm* element, const yTree::yTerm* goal);
  void q_condition(const yTree::yTerm* term);
  void q_condition_or(const yTree::yTerm* term);
  void q_condition_and(const yTree::yTerm* term);
  void q_ifThenElse(const yTree::yTerm* condition, const yTree::yTerm* then, const yTree::yTerm* otherwise,
                    bool inOperator);
  void q_else(const yTree::yTerm* otherwise, bool inOperator);
  void q_try(const yTree::yTerm* body, List<const yTree::yTryHandler*> handlers);
  // Terms in the places where the grammar takes a formula (clause bodies,
  // branches, loop and handler bodies): there a statement (try, foreach)
  // may stand bare; anywhere else it is put in parentheses.
  void pp_formula(const yTree::yTerm* term);
  bool isStatementPlace(const yTree::yTerm* term) const { return term == statementTerm_; }
  template <class Body>
  void q_statement(const yTree::yTerm* term, Body body);

  bool inFormula_ = false;                    // the pp_yTerm being printed is a formula
  const yTree::yTerm* statementTerm_ = nullptr;  // the conjunct last met at a formula's level

  std::unique_ptr<ppStream> own_;
  ppStream* stream_;
};

}  // namespace zrk
