// The semantic-tree printer: type expressions, terms, literals, clauses and
// clause families of the semantic tree written as source-like text through
// a layout stream, for the compiler log, listings and the type texts of
// messages.
//
// Every interface operation is virtual, and wherever the printer prints a
// nested node it calls the operation on the object, so a variant that
// replaces one (eTreePP_noBox, eTreePP_type, eTreePP_internal) applies at
// every depth. Every term goes through the hook pp_eTerm_cb with the
// printer of its level (disjunction, conjunction, basic), so a variant
// sees each printed term and can write before and after it.
//
// Unbound type meta-variables print as their name, "$" and a print number
// given per name on first print and kept in the meta-variable (1 is not
// written: T$, T$2, ...); the numbering belongs to the run (its tree
// context) and starts again with resetPrintNumbers.
//
// Term references met in a clause print as <<<id>>>; the referenced terms
// follow the clause, each once per id, ids growing over the printer's life.
//
// Calling order: make the printer, call printing operations, then `nl` or
// `flush` before reading the output.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "compiler/eTree/eTree.h"
#include "foundation/format.h"
#include "foundation/ppStream.h"

namespace zrk::compiler {

namespace unit {
class eCompilationUnit;
}
class eScopeSupport;
class eMemberInfo;
class ePredicateInfo;

class eTreePP {
 public:
  // The printer of a term at one level, handed to the hook with the term.
  using eTerm_pp = void (eTreePP::*)(const eTerm*);
  // What a printer is made for: plain; type texts (a differing actual
  // calling convention is not shown); a unit's class implementations only
  // (otherwise plain).
  enum class form : uint8_t { plain, typeFormat, onlyImplementation };

  // A printer over a new layout stream with the defaults (160 columns,
  // four blanks) writing to sink.
  explicit eTreePP(ppStream::Sink sink, form f = form::plain);
  // A printer over the given stream, which must outlive it.
  explicit eTreePP(ppStream& stream, form f = form::plain);
  eTreePP(const eTreePP&) = delete;
  eTreePP& operator=(const eTreePP&) = delete;
  virtual ~eTreePP();

  // The layout stream; the printer never changes its settings.
  ppStream& stream() { return *stream_; }
  void write(std::u16string_view text) { stream_->write(text); }
  template <typename... Args>
  void writef(std::u16string_view fmt, const Args&... args) {
    stream_->write(format(fmt, args...));
  }
  void nl() { stream_->nl(); }
  void flush() { stream_->flush(); }
  bool isTypeFormat() const { return form_ == form::typeFormat; }
  bool isOnlyImplementation() const { return form_ == form::onlyImplementation; }

  // Units, scopes and member declarations: the scopes of the unit
  // (interfaces, class declarations, implementations, or the
  // implementations only; not the built-in class, the global class and
  // the object interface), each as source.
  virtual void pp_eCompilationUnit(const unit::eCompilationUnit& unit);
  virtual void pp_eScope(eScopeSupport& scope);
  virtual void pp_eMemberDeclaration(const eMemberDeclaration* member);
  // Type expressions.
  virtual void pp_eTypeExpression(const eTypeExpression* type);
  // The type inside a boxType: "box$(" type ")".
  virtual void pp_boxType(const eTypeExpression* type);
  virtual void pp_eTypeVariable(const eTypeVariable* variable);
  virtual void pp_eTypeName(const eTypeName* name);
  virtual void pp_eTypeMetaVariable(eTypeMetaVariableInfo* info, std::u16string_view name, uint32_t number);
  virtual void pp_eRange(const eRange* range);
  // Clauses.
  virtual void pp_eClauseFamily(List<const eClause*> clauses);
  virtual void pp_eClause(const eClause* clause);
  // Terms and literals.
  virtual void pp_eTerm(const eTerm* term);
  virtual void pp_eTerm_cb(eTerm_pp callback, const eTerm* term);
  virtual void pp_eLiteral(const eLiteral* literal);

  // Every meta-variable of the run printed from now on without a number
  // takes a new one, from 1 again per name.
  static void resetPrintNumbers(eTreeContext& ctx);

 protected:
  using K = ppStream::kind;
  void start(K kind, bool indent = false) { stream_->start_explicit(kind, indent); }
  void stop() { stream_->stop(); }
  // The terms separated by ", ", each with pp_eTerm.
  void lpp_Arguments(List<const eTerm*> terms);
  // The types separated by ", ", each with pp_eTypeExpression.
  void lpp_eTypeExpression_list(List<const eTypeExpression*> types);
  void lpp_eLocation(const eLocation* location);
  void lpp_eFunctor(const eFunctor* functor);

 private:
  // Units, scopes and members.
  void lpp_eScopeExpr_list(std::u16string_view keyword, const std::vector<const eScopeExpr*>& scopes);
  void lpp_scopeAttributes(const eScopeSupport& scope);
  void lpp_eResolution_list(const std::vector<const eResolution*>& resolutions);
  void lpp_eMemberDeclaration2(const eMemberDeclaration* member);
  void lpp_eTypeOpt(const eTypeExpression* type);
  void pp_MemberAttributes(const eMemberInfo& info);
  void pp_AdditionalPredicateOrPropertyInfo(const ePredicateInfo& info);
  // Types.
  void pp_eTypeNameOpt(std::optional<const eTypeName*> name);
  void lpp_scopeName_eTypeNameInfo(const eTypeName* name);
  void lpp_eScopeExpr(const eScopeExpr* scope);
  void q_typeArgumentList(List<const eTypeExpression*> types);
  void lpp_arrowType(const eTypeExpression::arrowType* arrow);
  void lpp_arrowArguments(const eTypeExpression::arrowType* arrow, List<const eTypeExpression*> types);
  void lpp_returnType(const eTypeExpression::arrowType* arrow);
  void lpp_callingConventionInfo(const eArrowTypeInfo& info);
  void lpp_eTypeAttributes(const eTypeAttributes* attributes);
  // Literals and functors.
  void pp_compileTimeFloat(double value);
  void lpp_FunctorList(List<const eMemberDeclaration*> functors);
  // Terms by level.
  void lpp_eTermOr1(const eTerm* term);
  void lpp_eTermAnd1(const eTerm* term);
  void lpp_eTermBasic1(const eTerm* term);
  void lpp_eTermAnd2(const eTerm* term);
  void lpp_eTermBasic2(const eTerm* term);
  void lpp_condition(const eTerm* term);
  // The members of a disjunction joined by "or", those of a conjunction
  // by "and", each member printed by the given operation.
  void lpp_condition_or(const eTerm* term, eTerm_pp member);
  void lpp_condition_and(const eTerm* term, eTerm_pp member);
  void lpp_paranthesized(const eTerm* term);
  void lpp_eTermOpt(std::u16string_view prefix, const eTerm* term);
  void lpp_ListInner(const eTerm* head, const eTerm* tail);
  void q_ifThenElse(const eTerm::ifThenElseTerm* term);
  void q_else(const eTerm* otherwise);
  void q_condition(const eTerm* term);
  void lpp_commonCase(const eTerm::commonCase* term);
  void lpp_eMatch(const eMatch* match);
  void lpp_locationBinding(const eTerm::bind* term);
  void lpp_anonymousPredicate(const eTerm::anonymousPredicateTerm* term);
  void lpp_termReference(eTermReferenceInfo* reference);
  // Clauses.
  void lpp_MonitorEntryGuardIfAny(List<const eClause*> clauses);
  void lpp_eClause2(const eClause* clause);
  void lpp_eClauseExBody(const eClause* clause);
  void lpp_eClauseHead(const eClause* clause);
  void lpp_TermRef();

  struct termReferenceEntry {
    uint32_t id;
    eTermReferenceInfo* reference;
    uint32_t count;
  };

  form form_;
  std::unique_ptr<ppStream> own_;
  ppStream* stream_;
  std::vector<termReferenceEntry> termReferences_;  // pending, in the order last met
  uint32_t nextId_ = 1;
};

}  // namespace zrk::compiler
