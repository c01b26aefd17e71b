// The attributes without arguments that mark a declaration for a later
// phase: "sealed" and "nodefaultconstructor" on scopes; "used", "union",
// "explicittag" and "programpoint" on members. Each checks where it
// stands and answers its kind test while not erroneous; "used" marks the
// member used when calculated, "programpoint" asks the owner scope for the
// member's program-point support predicate.
#pragma once

#include "compiler/eTree/Attribute/attribute.h"

namespace zrk::compiler {

class sealedAttribute : public attribute {
 public:
  using attribute::attribute;
  std::u16string name() const override { return u"sealed"; }
  bool isSealed() const override { return !errorFlag(); }
  // An interface.
  bool isLegalScopeAttribute(const eScope& scope) const override { return scope.isInterface; }
  // c191 when illegal; then calculated.
  void initialSemanticScope(eScope& scope) override;
};

class noDefaultConstructorAttribute : public attribute {
 public:
  using attribute::attribute;
  std::u16string name() const override { return u"nodefaultconstructor"; }
  bool isNoDefaultConstructor() const override { return !errorFlag(); }
  // A class declaration with a construction type.
  bool isLegalScopeAttribute(const eScope& scope) const override {
    return scope._isClassDeclaration() && scope.constructsObjects;
  }
  void initialSemanticScope(eScope& scope) override;
};

class usedEntityAttribute : public attribute {
 public:
  using attribute::attribute;
  std::u16string name() const override { return u"used"; }
  bool isUsed() const override { return !errorFlag(); }
  // Marks the member used; legal on every member.
  void onCalculate(const eMemberDeclaration* member) override;
};

class functorlessUnionAttribute : public attribute {
 public:
  using attribute::attribute;
  std::u16string name() const override { return u"union"; }
  bool isFunctorlessUnion() const override { return !errorFlag(); }
  // A compound domain of at least two alternatives, not enumerated, not a
  // fact database, without type parameters.
  bool isLegalMemberAttribute(const eMemberDeclaration* member) const override;
  // When illegal: c191, and a domain is no union.
  void initialSemanticMember(const eMemberDeclaration* member) override;
};

class explicitTagAttribute : public attribute {
 public:
  using attribute::attribute;
  std::u16string name() const override { return u"explicittag"; }
  // A domain of at least two alternatives, neither enumerated, functorless,
  // a union nor a fact database.
  bool isLegalMemberAttribute(const eMemberDeclaration* member) const override;
};

class programPointAttribute : public attribute {
 public:
  using attribute::attribute;
  std::u16string name() const override { return u"programpoint"; }
  bool isProgramPoint() const override { return !errorFlag(); }
  // A predicate or constructor.
  bool isLegalMemberAttribute(const eMemberDeclaration* member) const override;
  // Illegal: c191. An apicall predicate: c230 at the member. Otherwise
  // the owner scope is asked for the support predicate.
  void initialSemanticMember(const eMemberDeclaration* member) override;
};

}  // namespace zrk::compiler
