// The declaration information of named constants (their value term as
// written, the value compile-time evaluation calculated for it, and the
// flags of their type check) and of reserved terms (the
// built-in names the compiler treats specially, with the special
// operation some of them stand for).
#pragma once

#include <optional>

#include "compiler/eTree/Calculate/termValue.h"
#include "compiler/eTree/DeclInfo/eMemberInfo.h"

namespace zrk::compiler {

class eConstantInfo : public eMemberInfo {
 public:
  // A class member of arity 0; its type is explicit unless it is the
  // default constant type.
  eConstantInfo(eTreeContext& ctx, const syntax::cursor& c, Symbol name, std::u16string_view originalName,
                eScope& ownScope, const eTypeExpression* type, const eTerm* valueTerm,
                List<attribute*> attributes = {});
  static eConstantInfo* _new(eTreeContext& ctx, const syntax::cursor& c, Symbol name,
                             std::u16string_view originalName, eScope& ownScope, const eTypeExpression* type,
                             const eTerm* valueTerm, List<attribute*> attributes = {}) {
    return ctx.create<eConstantInfo>(ctx, c, name, originalName, ownScope, type, valueTerm, attributes);
  }

  // The base external name followed by "$constant$".
  std::u16string _gen_GetExternalName() const override { return eMemberInfo::_gen_GetExternalName() + u"$constant$"; }

  const eTerm* _getValueTerm() const { return valueTerm_; }
  void setValueTerm(const eTerm* term) { valueTerm_ = term; }
  // The calculated value; null (fails) while none is stored.
  const termValue* _tryGetValue() const { return value_ ? &*value_ : nullptr; }
  // Once per constant (else the run time's error of a second determ fact).
  void setValue(termValue value);
  // Replaces a stored value (or stores the first).
  void resetValue(termValue value) { value_ = value; }
  bool isTypeChecked() const { return isTypeChecked_; }
  void isTypeChecked(bool value) { isTypeChecked_ = value; }
  bool isTypeDefinedExplicitly() const { return isTypeDefinedExplicitly_; }
  // The fact-database domain the value names (a type expression naming a
  // domain without type parameters that is a fact database); null
  // otherwise.
  eDomainInfo* _isFactDbRepresentation() const;

 private:
  const eTerm* valueTerm_;
  std::optional<termValue> value_;
  bool isTypeChecked_ = false;
  bool isTypeDefinedExplicitly_;
};

class eReservedTermInfo : public eMemberInfo {
 public:
  // A class member without attributes.
  eReservedTermInfo(eTreeContext& ctx, const syntax::cursor& c, int32_t arity, Symbol name,
                    std::u16string_view originalName, eScope& ownScope, const eTypeExpression* type)
      : eMemberInfo(ctx, c, arity, name, originalName, ownScope, type, eMemberKind::classMember) {}
  static eReservedTermInfo* _new(eTreeContext& ctx, const syntax::cursor& c, int32_t arity, Symbol name,
                                 std::u16string_view originalName, eScope& ownScope, const eTypeExpression* type) {
    return ctx.create<eReservedTermInfo>(ctx, c, arity, name, originalName, ownScope, type);
  }

  // A second one raises the run time's error of a second determ fact.
  void setSpeciallyHandledPredicates(basicTypes::specialPredicates operation);
  std::optional<basicTypes::specialPredicates> _tryGetSpeciallyHandledPredicates() const { return special_; }

 private:
  std::optional<basicTypes::specialPredicates> special_;
};

}  // namespace zrk::compiler
