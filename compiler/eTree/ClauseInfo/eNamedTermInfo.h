// The information of names in terms. eNamedTermInfo heads member selectors
// (eSelector) and functor references (eFunctor): the declarations the name
// can denote, each with the type substitution it is seen under
// (declSubst), the declaration finally chosen, and the instances of the
// candidates that type analysis works with. eAnonymousPredicateTermInfo
// heads an anonymous predicate term: its generated name, its own clause
// information and variable environment, the terms it captures, and, once
// it is a closure, its predicate declaration.
#pragma once

#include <optional>
#include <span>

#include "compiler/eTree/Attribute/attribute.h"
#include "compiler/eTree/ClauseInfo/eTermInfo.h"
#include "compiler/eTree/ClauseInfo/variableEnvironment.h"
#include "compiler/eTree/actionEventSource.h"
#include "foundation/list.h"

namespace zrk::compiler {

class eNamedTermInfo : public eTermInfo {
 public:
  using eTermInfo::eTermInfo;
  static eNamedTermInfo* _new(eTreeContext& ctx, const syntax::cursor& c) { return ctx.create<eNamedTermInfo>(ctx, c); }
  // With the types and the chosen declaration.
  static eNamedTermInfo* _new(eTreeContext& ctx, const syntax::cursor& c, const eTypeExpression* type,
                              const eTypeExpression* contextType, const eMemberDeclaration* member);
  // Copies with the source's types, and without; the named-term data are
  // copied (not the instance cache).
  static eNamedTermInfo* _new_info(eTreeContext& ctx, const eNamedTermInfo& source);
  static eNamedTermInfo* _copyWithoutTypeInfo(eTreeContext& ctx, const eNamedTermInfo& source);

  // Copies the named-term data into the target, through its setters.
  void set_eNamedTermInfo(eNamedTermInfo& target) const;

  // --- Candidates ---
  // Stores the candidates; when one is a fact variable, the property
  // candidates are dropped.
  void declSubstList(List<const declSubst*> candidates);
  List<const declSubst*> declSubstList() const { return candidates_; }
  List<const eMemberDeclaration*> _getMemberDeclarationList() const;
  // Empties the cache, stores the list, and sets the candidates from it.
  void memberAndTypeInstanceList(List<const memberAndTypeInstance*> instances);
  // The cached instances; when none are, one per candidate is made and
  // cached: the member's type at this occurrence, instantiated by the
  // candidate's substitution (a fact's or fact variable's as it is), with
  // the types of its type variables' instances. Those types are kept only
  // for a member with type variables (a property: of its own or of its
  // predicate declaration); a fact keeps none.
  List<const memberAndTypeInstance*> memberAndTypeInstanceList();
  // The one candidate's substitution; else, with a declaration chosen, the
  // empty substitution; else the internal error "Not a unique typeSubst".
  typeSubstitution* _getTypeSubstitution() const;

  // --- The chosen declaration ---
  const eMemberDeclaration* _tryGetMemberDeclaration() const { return member_; }
  // Internal error "MemberDeclaration hasn't been set" when none.
  const eMemberDeclaration* _getMemberDeclaration() const;
  // Once (a second raises the run time's error of a second determ fact).
  void setMemberDeclaration(const eMemberDeclaration* member);
  // Then the member's on-use reactions with this as the place of use.
  void setMemberDeclaration_withCheck(const eMemberDeclaration* member);
  void resetMemberDeclaration(const eMemberDeclaration* member) { member_ = member; }
  void resetMemberDeclaration_withCheck(const eMemberDeclaration* member);
  // Replaces the declaration; the source's action takes the choice back:
  // the declaration and the variable types go.
  void resetMemberDeclaration(actionEventSource& undo, const eMemberDeclaration* member);

  // --- Properties ---
  bool isCalledViaThunk() const { return isCalledViaThunk_; }
  void isCalledViaThunk(bool value) { isCalledViaThunk_ = value; }
  bool isFactVariableOrPropertyAssign() const { return isFactVariableOrPropertyAssign_; }
  void isFactVariableOrPropertyAssign(bool value) { isFactVariableOrPropertyAssign_ = value; }
  bool isAccessToFactSubTermWithoutFunctor() const { return isAccessToFactSubTermWithoutFunctor_; }
  void isAccessToFactSubTermWithoutFunctor(bool value) { isAccessToFactSubTermWithoutFunctor_ = value; }
  List<const eTypeExpression*> variableTypes() const { return variableTypes_; }
  void variableTypes(List<const eTypeExpression*> value) { variableTypes_ = value; }
  const eMemberDeclaration* savedOriginalMemberDeclarationOpt() const { return savedOriginalMember_; }
  void savedOriginalMemberDeclarationOpt(const eMemberDeclaration* value) { savedOriginalMember_ = value; }
  const eTypeExpression* distributedPropertyContextTypeOpt() const { return distributedPropertyContextType_; }
  void distributedPropertyContextTypeOpt(const eTypeExpression* value) { distributedPropertyContextType_ = value; }

 private:
  static void unbindListener(void* object, actionEventSource& source);
  const memberAndTypeInstance* instanceOf(const declSubst& candidate);

  List<const declSubst*> candidates_;
  const eMemberDeclaration* member_ = nullptr;
  std::optional<List<const memberAndTypeInstance*>> instances_;
  bool isCalledViaThunk_ = false;
  bool isFactVariableOrPropertyAssign_ = false;
  bool isAccessToFactSubTermWithoutFunctor_ = false;
  List<const eTypeExpression*> variableTypes_;
  const eMemberDeclaration* savedOriginalMember_ = nullptr;
  const eTypeExpression* distributedPropertyContextType_ = nullptr;
};

class eAnonymousPredicateTermInfo : public eNamedTermInfo {
 public:
  // Its own clause information at the cursor and that clause's empty
  // environment; the name interned.
  eAnonymousPredicateTermInfo(eTreeContext& ctx, const syntax::cursor& c, std::u16string_view name);
  static eAnonymousPredicateTermInfo* _new(eTreeContext& ctx, const syntax::cursor& c, std::u16string_view name) {
    return ctx.create<eAnonymousPredicateTermInfo>(ctx, c, name);
  }
  // Copies (with the source's types, and without): a copy of the source's
  // clause information with a new empty environment, the name, and for a
  // closure its declaration, captured terms and "This".
  static eAnonymousPredicateTermInfo* _new_info(eTreeContext& ctx, const eAnonymousPredicateTermInfo& source);
  static eAnonymousPredicateTermInfo* _copyWithoutTypeInfo(eTreeContext& ctx,
                                                           const eAnonymousPredicateTermInfo& source);
  // The copy the two above make.
  eAnonymousPredicateTermInfo(eTreeContext& ctx, const eAnonymousPredicateTermInfo& source, bool withTypes);

  Symbol predicateName() const { return predicateName_; }
  void predicateName(Symbol value) { predicateName_ = value; }
  const variableEnvironment& captureVariableEnvironment() const { return environment_; }
  void captureVariableEnvironment(variableEnvironment value) { environment_ = std::move(value); }
  eClauseInfo& clauseInfo() const { return *clauseInfo_; }

  // The declaration made when the anonymous predicate becomes a closure;
  // reading it before raises the run time's error of a single fact
  // without value (329).
  const eMemberDeclaration* predicateDeclaration() const;
  void predicateDeclaration(const eMemberDeclaration* declaration) { predicateDeclaration_ = declaration; }
  // The predicate declaration is set.
  bool isClosure() const { return predicateDeclaration_ != nullptr; }
  // The captured terms of the enclosing clause, in the order added.
  List<const eTerm*> capturedTerms() const { return captured_; }
  // Replaces the captured terms by the list's.
  void capturedTerms(List<const eTerm*> terms) { captured_ = terms; }
  void addCaptured(const eTerm* term);
  // Once (a second raises the run time's error of a second determ fact).
  void setThisVarInfo(variableInfo* variable);
  variableInfo* _tryGetThisVarInfo() const { return thisVariable_; }

 private:
  Symbol predicateName_;
  eClauseInfo* clauseInfo_;
  variableEnvironment environment_;
  const eMemberDeclaration* predicateDeclaration_ = nullptr;
  List<const eTerm*> captured_;
  variableInfo* thisVariable_ = nullptr;
};

}  // namespace zrk::compiler
