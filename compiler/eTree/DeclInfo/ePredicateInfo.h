// The declaration information of predicates and constructors (and the
// base of property and fact information): constructor mode, type
// variables, link name and the built-in operation a run-time link name
// stands for, the original predicate a clone or local copy comes from,
// the program-point support predicate, and the flags the phases that
// transform predicates set.
#pragma once

#include <optional>
#include <string>

#include "compiler/compiler/target.h"
#include "compiler/eTree/DeclInfo/eMemberInfo.h"

namespace zrk::compiler {

class ePredicateInfo : public eMemberInfo {
 public:
  // constructor(IsDefault, declaration) or notConstructor (empty).
  struct constructorMode {
    bool isDefault = false;
    const eMemberDeclaration* declaration = nullptr;
  };

  // The general constructor: originalPredicateInfo is the object itself;
  // weak mode warnings when the type is an arrow type.
  ePredicateInfo(eTreeContext& ctx, const syntax::cursor& c, int32_t arity, Symbol name,
                 std::u16string_view originalName, eScope& ownScope, const eTypeExpression* type,
                 eMemberKind memberKind, List<attribute*> attributes = {});
  // A copy of the source's data (see _new_copy).
  ePredicateInfo(eTreeContext& ctx, const ePredicateInfo& source, const syntax::cursor& c);

  static ePredicateInfo* _new(eTreeContext& ctx, const syntax::cursor& c, int32_t arity, Symbol name,
                              std::u16string_view originalName, eScope& ownScope, const eTypeExpression* type,
                              eMemberKind memberKind, List<attribute*> attributes = {}) {
    return ctx.create<ePredicateInfo>(ctx, c, arity, name, originalName, ownScope, type, memberKind, attributes);
  }
  // A constructor declaration (an object member); the default constructor
  // when it has no arguments, is named "new" in any letter case and
  // belongs to a class.
  static ePredicateInfo* _new_constructor(eTreeContext& ctx, const syntax::cursor& c, int32_t arity, Symbol name,
                                          std::u16string_view originalName, eScope& ownScope,
                                          const eTypeExpression* type, List<attribute*> attributes);
  // The predicate of an anonymous predicate term: a class member, internal
  // for browsing.
  static ePredicateInfo* _new_anonymous(eTreeContext& ctx, const syntax::cursor& c, int32_t arity,
                                        std::u16string_view name, eScope& ownScope, const eTypeExpression* type);
  // A predicate derived from the original (its member kind, no attributes).
  static ePredicateInfo* _new_withOriginalInfo(eTreeContext& ctx, const syntax::cursor& c, int32_t arity,
                                               Symbol name, std::u16string_view originalName, eScope& ownScope,
                                               const eTypeExpression* type, ePredicateInfo& original);
  // A class predicate that stands for the built-in operation.
  static ePredicateInfo* _new_specialPredicate(eTreeContext& ctx, const syntax::cursor& c, int32_t arity,
                                               Symbol name, std::u16string_view originalName, eScope& ownScope,
                                               const eTypeExpression* type, basicTypes::specialPredicates special);
  // Copies through the source's getters, the link name as a new term; not
  // the function-to-predicate and external-resolution flags, nor the
  // predicates-from original.
  static ePredicateInfo* _new_copy(eTreeContext& ctx, const ePredicateInfo& source) {
    return ctx.create<ePredicateInfo>(ctx, source, source.getCursor());
  }
  static ePredicateInfo* _new_copyWithCursor(eTreeContext& ctx, const ePredicateInfo& source,
                                             const syntax::cursor& c) {
    return ctx.create<ePredicateInfo>(ctx, source, c);
  }

  // The base marking; a used predicate also marks the constant its link
  // name names, so that constant is not reported unused.
  void setUsed(isUsedState state) override;
  // No use check for a predicate that stands for a native constructor.
  bool needs_onUse() const override { return !nativeConstructorOpt_ && eMemberInfo::needs_onUse(); }
  // The base reset, then the original's when it is another object.
  void finish_compile1Source() override;

  List<const eTypeVariable*> typeVariables() const { return typeVariables_; }
  void typeVariables(List<const eTypeVariable*> value) { typeVariables_ = value; }

  // Null (fails) when none is set.
  const eTerm* _tryGetLinkName() const { return linkName_; }
  // noTerm is ignored; a second link name raises the run time's error of
  // a second determ fact.
  void setLinkName(const eTerm* term);
  // A link name whose text (a string literal, or a name of a string
  // constant) is that of a run-time routine with a built-in replacement
  // makes the predicate that built-in operation (texts compare
  // case-sensitively); a decorated name is left alone.
  void checkLinkName();
  // An unqualified name "decorated", "decoratedA" or "decoratedW" (any
  // letter case): the link name asks for the C-style decoration.
  static bool isDecoratedNamedTerm(const eTerm* term);
  // The type (normalized if it has been) is an apicall predicate type: its
  // arrow information is an API one declared stdcall.
  bool isApiCall() const;
  // Resolved from outside, or an API call: the predicate has no clauses of
  // its own.
  bool cannotHaveClause() const { return isResolvedExternally_ || isApiCall(); }

  // The copy a class implementation keeps of this interface predicate.
  ePredicateInfo* _mk_LocalCopyForInterfacePredicate(eScope& owner);
  void update_LocalInfoForInterfacePredicate(ePredicateInfo& localCopy) const;

  // Set at most once (a second raises the run time's error of a second
  // determ fact).
  void setPredicatesFromOriginalInfo(ePredicateInfo& original);
  ePredicateInfo* _tryGetPredicatesFromOriginalInfo() const { return predicatesFromOriginal_; }
  // The owner scope when it is an interface; null otherwise.
  eScope* _tryGetPredicateOwnerInterface() const { return ownScope().isInterface ? &ownScope() : nullptr; }

  bool isDefaultConstructor() const { return constructorMode_ && constructorMode_->isDefault; }
  bool isConstructor() const { return constructorMode_.has_value(); }
  const std::optional<constructorMode>& constructorModeOf() const { return constructorMode_; }
  void constructorModeOf(std::optional<constructorMode> value) { constructorMode_ = value; }
  bool isAnonymous() const { return isAnonymous_; }
  const eMemberDeclaration* nativeConstructorOpt() const { return nativeConstructorOpt_; }
  void nativeConstructorOpt(const eMemberDeclaration* value) { nativeConstructorOpt_ = value; }
  ePropertyInfo* implementationOfPropertyOpt() const { return implementationOfProperty_; }
  void implementationOfPropertyOpt(ePropertyInfo* value) { implementationOfProperty_ = value; }
  eAnyflowInfo* isClonedViaAnyFlow() const { return isClonedViaAnyFlow_; }
  void isClonedViaAnyFlow(eAnyflowInfo* value) { isClonedViaAnyFlow_ = value; }
  bool isStackCheckOnCallRequired() const { return isStackCheckOnCallRequired_; }
  void isStackCheckOnCallRequired(bool value) { isStackCheckOnCallRequired_ = value; }
  bool isFunctionToPredicate() const { return isFunctionToPredicate_; }
  void isFunctionToPredicate(bool value) { isFunctionToPredicate_ = value; }
  const std::optional<std::u16string>& fromComponentNameOpt() const { return fromComponentName_; }
  void fromComponentNameOpt(std::optional<std::u16string> value) { fromComponentName_ = std::move(value); }
  void isResolvedExternally(bool value) { isResolvedExternally_ = value; }
  std::optional<basicTypes::specialPredicates> speciallyHandledPredicateOpt() const { return special_; }
  bool weakModeWarnings() const { return weakModeWarnings_; }
  void weakModeWarnings(bool value) { weakModeWarnings_ = value; }
  ePredicateInfo& originalPredicateInfo() const { return *originalPredicateInfo_; }
  // The actual calling convention of the best-known type; a type that is
  // not an arrow type is an internal error.
  CallingConvention actualCallingConvention() const;
  const eMemberDeclaration* ppSupportPredicateOpt() const { return ppSupportPredicate_; }
  void ppSupportPredicateOpt(const eMemberDeclaration* value) { ppSupportPredicate_ = value; }
  ePredicateInfo* isImplicitProgramPointSupportPredicate() const { return supportedPredicate_; }
  void isImplicitProgramPointSupportPredicate(ePredicateInfo* value) { supportedPredicate_ = value; }
  const eMemberDeclaration* operatorInImplementationPredicate_opt() const { return operatorInImplementation_; }
  void operatorInImplementationPredicate_opt(const eMemberDeclaration* value) { operatorInImplementation_ = value; }
  // The support predicate of the operator in made for this collection
  // predicate (DeclInfo/generatedPredicates.h); null until made.
  const eMemberDeclaration* operatorInSupportPredicateTemplate() const { return operatorInTemplate_; }
  void operatorInSupportPredicateTemplate(const eMemberDeclaration* value) { operatorInTemplate_ = value; }
  bool isObjectPredicateConverted2classPredicate() const { return isObjectPredicateConverted_; }
  void isObjectPredicateConverted2classPredicate(bool value) { isObjectPredicateConverted_ = value; }

  // --- External names (DeclInfo/predicateExternalNames.cpp) ---
  // The link name in object files: computed on the first request and kept
  // for the run (a copy starts without it).
  std::u16string _gen_GetExternalName() const override;
  bool hasExternalName() const override;
  // The link name in 8-bit text; c311 and "ILLEGAL_NAME" when it has no
  // 8-bit form.
  virtual std::string externalName_ANSI() const;
  // The name an API predicate is looked up by in a DLL: without the
  // leading "_" and the "@<size>" of its C-style name.
  virtual std::string externalName_ForLoadingFromDLL() const;

  // The text of a link name: a string literal's text, or the text of the
  // constant a resolved name refers to (followed through constants that
  // name constants); empty for any other term, and for a chain of
  // constants that comes back to one already followed.
  static std::optional<std::u16string> _tryLinkName2string(const eTerm* term);

 private:
  List<const eTypeVariable*> typeVariables_;
  std::optional<constructorMode> constructorMode_;
  const eMemberDeclaration* nativeConstructorOpt_ = nullptr;
  bool isAnonymous_ = false;
  ePropertyInfo* implementationOfProperty_ = nullptr;
  eAnyflowInfo* isClonedViaAnyFlow_ = nullptr;
  bool isStackCheckOnCallRequired_ = true;
  bool isFunctionToPredicate_ = false;
  std::optional<std::u16string> fromComponentName_;
  bool isResolvedExternally_ = false;
  std::optional<basicTypes::specialPredicates> special_;
  bool weakModeWarnings_;
  ePredicateInfo* originalPredicateInfo_;
  const eMemberDeclaration* ppSupportPredicate_ = nullptr;
  ePredicateInfo* supportedPredicate_ = nullptr;
  const eMemberDeclaration* operatorInImplementation_ = nullptr;
  const eMemberDeclaration* operatorInTemplate_ = nullptr;
  bool isObjectPredicateConverted_ = false;
  ePredicateInfo* predicatesFromOriginal_ = nullptr;
  const eTerm* linkName_ = nullptr;
  mutable std::optional<std::u16string> externalName_det_;
};

}  // namespace zrk::compiler
