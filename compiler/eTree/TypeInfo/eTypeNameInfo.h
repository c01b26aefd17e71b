// The information of a type name (eTypeName): the domain declaration the
// name is bound to once semantic analysis resolves it, the substitution of
// type variables that applies to the named type, and whether the type is
// used by value.
#pragma once

#include "compiler/eTree/eBaseInfo.h"
#include "compiler/eTree/eTree.h"

namespace zrk::compiler {

class eTypeNameInfo : public eBaseInfo {
 public:
  // Not declared, no parameters, the empty substitution, not by value.
  eTypeNameInfo(eTreeContext& ctx, const syntax::cursor& c);

  static eTypeNameInfo* _new(eTreeContext& ctx, const syntax::cursor& c) { return ctx.create<eTypeNameInfo>(ctx, c); }
  // The other's cursor, declaration, substitution and by-value flag.
  static eTypeNameInfo* _new_info(eTreeContext& ctx, const eTypeNameInfo& other);

  // The declared domain; reading it while the name is not declared raises
  // the run time's error of a single fact without value (329).
  eDomainInfo* domainInfo() const;
  // The declared domain's type parameters (empty when none or undeclared).
  List<const eTypeVariable*> parameters() const { return parameters_; }
  typeSubstitution* getTypeSubstitution() const { return typeSubstitution_; }
  void setTypeSubstitution(typeSubstitution* substitution) { typeSubstitution_ = substitution; }

  // Binds the name to a domain declaration; any other member raises
  // "Only domain declarations allowed: %".
  void setDeclaration(const eMemberDeclaration* member);
  // The declaration domain(domain, parameters); null while undeclared.
  const eMemberDeclaration* _tryGetDeclaration() const;
  bool isDeclared() const { return domainInfo_ != nullptr; }
  // For a name declared as a synonym domain that is not erroneous: its
  // defining type under this name's substitution, the domain's parameters
  // replaced by the arguments. Null otherwise.
  const eTypeExpression* _tryUnfoldSynonymTypeName(List<const eTypeExpression*> arguments) const;

  bool isByValue() const { return isByValue_; }
  void isByValue(bool value) { isByValue_ = value; }

 private:
  eDomainInfo* domainInfo_ = nullptr;
  List<const eTypeVariable*> parameters_;
  typeSubstitution* typeSubstitution_;
  bool isByValue_ = false;
};

}  // namespace zrk::compiler
