// The attributes whose argument names a predicate that implements a
// service of a domain or an interface: "debugwriter" and "presenter" (the
// debugger's text and presentation of a value), "in_test" and
// "in_iterate" (the predicates behind the operator in).
//
// The base takes the single name argument, records what the attribute
// stands on (set by the initial semantics), links the name in the scope,
// keeps only the candidates its subclass accepts and insists on exactly
// one. The subclasses give the acceptance test and the report for the
// case that no candidate is left, and what a successful link records.
#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "compiler/api/basicTypes.h"
#include "compiler/eTree/Attribute/attribute.h"

namespace zrk::compiler {

class eDomainInfo;
class eInterfaceDefinition;

class nameReferenceAttributeSupport : public attribute {
 public:
  // What the attribute stands on: a domain declaration, an interface, or
  // not (yet) known (both null).
  struct attributeOwner {
    eDomainInfo* domain = nullptr;
    const eMemberDeclaration::domain* domainDeclaration = nullptr;
    eInterfaceDefinition* interfaceDefinition = nullptr;
  };
  // Accepts one candidate of the linked name.
  using candidateFilter = bool (nameReferenceAttributeSupport::*)(const declSubst* candidate);
  // Reports that no candidate was accepted.
  using failureReport = void (nameReferenceAttributeSupport::*)();

  // The argument is taken at once: c191 when the term is not name(Name).
  nameReferenceAttributeSupport(eTreeContext& ctx, const eTerm* term, attributeContext context);

  attributeContext attributeContextOf() const { return context_; }
  const attributeOwner& owner() const { return owner_; }
  // The name argument (linked once linking ran); noTerm when the term was
  // not name(Name).
  const eTerm* argumentTerm() const { return argumentTerm_; }

  // The text of the attribute term.
  std::u16string _toMessage() const override;
  // Only on the context's kind of declaration, which becomes the owner;
  // c191 on anything else.
  void initialSemanticMember(const eMemberDeclaration* member) override;
  void initialSemanticScope(eScope& scope) override;
  // A domain declaration; an interface.
  bool isLegalMemberAttribute(const eMemberDeclaration* member) const override;
  bool isLegalScopeAttribute(const eScope& scope) const override;

  // The predicate the name is linked to; null (fails) when it is not
  // linked to one.
  const eMemberDeclaration* _tryGetImplementationPredicate() const;
  // The internal error "Implementation predicate is not set" when none.
  const eMemberDeclaration* _mustGetImplementationPredicate() const;
  // Links the name (once): c319 for a synonym domain; the candidates the
  // filter accepts replace the name's candidates; none: the report and a
  // see-also at each candidate; several: c217 with a see-also at each.
  void sem_linkAttributeArgumentsEx(const linkProcedure& link, eScope& scope, candidateFilter filter,
                                    failureReport report);

 protected:
  // The declaration's member information when it is a predicate; null
  // otherwise.
  static class ePredicateInfo* predicateOf(const declSubst* candidate);
  // The owner's domain: the domain itself, or the domain of the owning
  // interface; null while the owner is not known.
  eDomainInfo* _tryGetAttribute_owner_domain() const;
  // The message text of the owner domain; "" when the owner is no domain.
  std::u16string ownerDomainText() const;

 private:
  attributeContext context_;
  attributeOwner owner_;
  const eTerm* argumentTerm_;
};

class debugWriterAttribute : public nameReferenceAttributeSupport {
 public:
  using nameReferenceAttributeSupport::nameReferenceAttributeSupport;
  static debugWriterAttribute* _new(eTreeContext& ctx, const eTerm* term, attributeContext context) {
    return ctx.create<debugWriterAttribute>(ctx, term, context);
  }
  std::u16string name() const override { return u"debugwriter"; }
  // A class procedure of the domain's value returning a string, or an
  // object procedure of the interface without arguments returning one;
  // it is marked used and becomes the domain's debug writer.
  void sem_linkAttributeArguments(const linkProcedure& link, eScope& scope) override;

 private:
  bool maybeDebugWriterImplementationPredicate(const declSubst* candidate);
  void error_undeclaredImplementationPredicate();
};

class presenterAttribute : public nameReferenceAttributeSupport {
 public:
  using nameReferenceAttributeSupport::nameReferenceAttributeSupport;
  static presenterAttribute* _new(eTreeContext& ctx, const eTerm* term, attributeContext context) {
    return ctx.create<presenterAttribute>(ctx, term, context);
  }
  std::u16string name() const override { return u"presenter"; }
  // A procedure taking an output stream and, for a domain, the value: it
  // is marked used and becomes the domain's presenter; a class presenter
  // of a domain asks its scope for a wrap presenter.
  void sem_linkAttributeArguments(const linkProcedure& link, eScope& scope) override;

 private:
  bool maybePresenterPredicate(const declSubst* candidate);
  bool looksLikeDomainPresenter(const ePredicateInfo& predicate, List<const eTypeExpression*> arguments);
  bool looksLikeInterfacePresenter(const ePredicateInfo& predicate, List<const eTypeExpression*> arguments);
  bool isValidDomainTypeArgument(const eTypeExpression* type) const;
  bool isOutputStreamInterfaceCompatibleType(const eTypeExpression* type, eScope& from);
  bool isOutputStreamInterfaceOrSupportsIt(const eScope& scope, eScope& from);
  void error_undeclaredImplementationPredicate();
};

// The test form ("in_test") or the iterate form ("in_iterate").
class operatorInSupportAttribute : public nameReferenceAttributeSupport {
 public:
  operatorInSupportAttribute(eTreeContext& ctx, const eTerm* term, attributeContext context, bool isTest);
  static operatorInSupportAttribute* _new_test(eTreeContext& ctx, const eTerm* term, attributeContext context) {
    return ctx.create<operatorInSupportAttribute>(ctx, term, context, true);
  }
  static operatorInSupportAttribute* _new_iterate(eTreeContext& ctx, const eTerm* term, attributeContext context) {
    return ctx.create<operatorInSupportAttribute>(ctx, term, context, false);
  }
  std::u16string name() const override;
  basicTypes::specialPredicates operatorInKind() const { return operatorInKind_; }
  // The other operator-in attribute of the same list, once paired.
  attribute* relatedOperatorInSupportAttribute() const { return related_; }

  // The base check; then the first of an in_test and an in_iterate of one
  // list records the second.
  void checkConfilictAndMaybeSetLinkToRelatedAttribute(attribute& other) override;
  // The kind and context of an operator-in attribute.
  std::optional<std::pair<basicTypes::specialPredicates, attributeContext>> isSpecialPredicateInContext()
      const override;
  // Links the name and registers the predicate with the scope.
  void sem_linkAttributeArguments(const linkProcedure& link, eScope& scope) override;
  // Hands this attribute's predicate to the paired attribute's check.
  void sem_checkRelatedAttribute() override;
  // With the paired attribute's predicate: both must agree on the type of
  // the collection's elements (c317).
  void postSemantic(const eMemberDeclaration* member, attribute* related) override;

 private:
  bool maybeOperatorInImplementationPredicate(const declSubst* candidate);
  void error_undeclaredImplementationPredicate();
  // The number of arguments the form takes in this context.
  uint32_t expectedArity() const;

  basicTypes::specialPredicates operatorInKind_;
  attribute* related_ = nullptr;
};

namespace attributes {
// The type of a collection's elements in the predicate that implements
// the form of the operator in, in the context; null when it has none.
const eTypeExpression* _tryGetCollectionElementType(const ePredicateInfo& predicate,
                                                    basicTypes::specialPredicates kind,
                                                    attribute::attributeContext context);
}  // namespace attributes

}  // namespace zrk::compiler
