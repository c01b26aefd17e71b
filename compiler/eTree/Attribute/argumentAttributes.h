// The attributes of one argument of a predicate type: the base class with
// the argument's number (counted from 1 as declared), the flow attributes
// "in" and "out", "byval" (a structure passed by value to a foreign
// predicate), the user attribute of an argument, and "formatstring"
// ("inline" is inlineArgumentAttribute.h).
// The predicate type's information keeps them, in argument order.
#pragma once

#include <cstdint>
#include <optional>

#include "compiler/eTree/Attribute/attribute.h"

namespace zrk::compiler {

class argumentAttribute : public attribute {
 public:
  argumentAttribute(eTreeContext& ctx, uint32_t argumentNumber, const eTerm* term)
      : attribute(ctx, term), argumentNumber_(argumentNumber) {}

  uint32_t argumentNumber() const { return argumentNumber_; }
  // The flow the attribute fixes; null (fails) when it fixes none.
  virtual const eFlow* _tryGetFlow() const { return nullptr; }
  // When the attribute makes the argument inline: its size in type
  // elements, or none when it gives no size; empty (fails) otherwise:
  // only the inline attribute answers.
  virtual std::optional<std::optional<uint32_t>> _tryGetInlineSizeOpt() const { return std::nullopt; }
  // The type of this argument in the member's best-known type (an arrow
  // type with an argument list), at its position in the current list;
  // null when there is none.
  const eTypeExpression* _tryGetArgumentType_byMember(const eMemberDeclaration* member) const;
  // The check of one call's argument terms against the called member's
  // type; nothing by default.
  virtual void onGenerateUse_Arguments(const eTypeExpression* memberType, List<const eTerm*> arguments);

 private:
  uint32_t argumentNumber_;
};

class userArgumentAttribute : public argumentAttribute {
 public:
  using argumentAttribute::argumentAttribute;
  static userArgumentAttribute* _new(eTreeContext& ctx, uint32_t argumentNumber, const eTerm* term) {
    return ctx.create<userArgumentAttribute>(ctx, argumentNumber, term);
  }
  std::u16string name() const override { return u"userArgumentAttribute"; }
  bool isUserAttribute() const override { return true; }
  std::u16string _toMessage() const override;
  void initialSemanticMember(const eMemberDeclaration*) override { unknownAttributeSemantic(); }
  void initialSemanticScope(eScope&) override { unknownAttributeSemantic(); }
};

class flowArgumentAttribute : public argumentAttribute {
 public:
  flowArgumentAttribute(eTreeContext& ctx, uint32_t argumentNumber, const eTerm* term, bool isInput);
  static flowArgumentAttribute* _new_input(eTreeContext& ctx, uint32_t argumentNumber, const eTerm* term) {
    return ctx.create<flowArgumentAttribute>(ctx, argumentNumber, term, true);
  }
  static flowArgumentAttribute* _new_output(eTreeContext& ctx, uint32_t argumentNumber, const eTerm* term) {
    return ctx.create<flowArgumentAttribute>(ctx, argumentNumber, term, false);
  }

  // "in" or "out".
  std::u16string name() const override;
  // The flow while not erroneous.
  const eFlow* _tryGetFlow() const override { return errorFlag() ? nullptr : flow_; }
  // A predicate, a constructor or a predicate domain.
  bool isLegalMemberAttribute(const eMemberDeclaration* member) const override;
  // A duplicate, or the other flow on the same argument, is reported.
  void checkConfilictAndMaybeSetLinkToRelatedAttribute(attribute& other) override;

 private:
  const eFlow* flow_;
};

class byValueArgumentAttribute : public argumentAttribute {
 public:
  using argumentAttribute::argumentAttribute;
  static byValueArgumentAttribute* _new(eTreeContext& ctx, uint32_t argumentNumber, const eTerm* term) {
    return ctx.create<byValueArgumentAttribute>(ctx, argumentNumber, term);
  }
  std::u16string name() const override { return u"byval"; }
  // A predicate, constructor or predicate domain of a foreign calling
  // convention.
  bool isLegalMemberAttribute(const eMemberDeclaration* member) const override;
  // Legality (c191), then the argument's type must be a declared
  // functorless domain or union without parameters (c191 and a see-also
  // at the type; else the type name is marked by value), then the
  // argument must be input (c200).
  void onCalculate(const eMemberDeclaration* member) override;
  // x64: a structure of a size other than 1, 2, 4 or 8 bytes is not
  // passed by value after all (the mark goes, silently).
  void postSemantic(const eMemberDeclaration* member, attribute* related) override;

 private:
  void checkAndMarkType(const eTypeExpression* type);
  void checkFlow(const eMemberDeclaration* member);
};

// The format argument of a predicate with an ellipsis: a string literal
// passed in it is checked against the values passed through the ellipsis
// (formatStringScanner.h); findings are warnings (c801, c802).
class formatStringAttribute : public argumentAttribute {
 public:
  using argumentAttribute::argumentAttribute;
  static formatStringAttribute* _new(eTreeContext& ctx, uint32_t argumentNumber, const eTerm* term) {
    return ctx.create<formatStringAttribute>(ctx, argumentNumber, term);
  }
  std::u16string name() const override { return u"formatstring"; }
  // A predicate, constructor or predicate domain whose type has an
  // ellipsis.
  bool isLegalMemberAttribute(const eMemberDeclaration* member) const override;
  // The call's format argument, when a string literal, against the values
  // after the declared arguments: in the language's own and the stdcall
  // convention each value follows its type library, in the others each
  // term is a value. Passing on the caller's own ellipsis is not checked.
  void onGenerateUse_Arguments(const eTypeExpression* memberType, List<const eTerm*> arguments) override;
};

namespace attributes {
// The attributes of the list that belong to the argument, in list order.
List<argumentAttribute*> getAttributes_byArgumentNumber(eTreeContext& ctx, uint32_t argumentNumber,
                                                        List<argumentAttribute*> list);
}  // namespace attributes

}  // namespace zrk::compiler
