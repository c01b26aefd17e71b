// "inline" and "inline(Size)" on an argument of a structure's or union's
// functor: the argument is stored inside the term. A string, 8-bit string
// or pointer takes a block of Size elements (16-bit characters for a
// string, bytes otherwise), which it must be given; a structure or union
// is stored as itself and takes no size. The attribute checks where it
// stands, evaluates and checks the size once the names in it are linked,
// and answers the size to the functor's layout; an erroneous attribute
// answers nothing, so its argument is laid out as an ordinary one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "compiler/eTree/Attribute/argumentAttributes.h"

namespace zrk::compiler {

class inlineArgumentAttribute : public argumentAttribute {
 public:
  // size: the single argument, or null when written without one.
  inlineArgumentAttribute(eTreeContext& ctx, uint32_t argumentNumber, const eTerm* term, const eTerm* size)
      : argumentAttribute(ctx, argumentNumber, term), sizeTermOpt_(size) {}
  static inlineArgumentAttribute* _new(eTreeContext& ctx, uint32_t argumentNumber, const eTerm* term,
                                       const eTerm* size) {
    return ctx.create<inlineArgumentAttribute>(ctx, argumentNumber, term, size);
  }
  std::u16string name() const override { return u"inline"; }
  // The size term as written, or linked; null when none.
  const eTerm* sizeTerm() const { return sizeTermOpt_; }
  // The size in elements once calculated.
  std::optional<uint32_t> sizeValueOpt() const { return sizeValueOpt_; }

  // Empty when erroneous; otherwise the calculated size (none: the size
  // of the type).
  std::optional<std::optional<uint32_t>> _tryGetInlineSizeOpt() const override;
  // An argument of a functor (not a fact's) of a structure or union
  // domain without type parameters.
  bool isLegalMemberAttribute(const eMemberDeclaration* member) const override;
  // The size term is replaced by its linked form.
  void sem_linkAttributeArguments(const linkProcedure& link, eScope& scope) override;
  // Legality (c191), the size (c204 not constant, c202 not integral, c156
  // outside 0 .. 4294967295 or a byte size past the layout's 32-bit
  // offsets), then the argument's type: c191 when it cannot be inlined,
  // c200 without a size where one is needed, c156 for a size smaller than
  // one element or given to a structure.
  void onCalculate(const eMemberDeclaration* member) override;
  // "inline(16)" once calculated, "inline(<term>)" before, else "inline".
  std::u16string _toMessage() const override;

 private:
  void calculateSizeTerm_ifAny(const eTypeExpression* type);
  void validateSizeValue(const eTerm* value, const eTypeExpression* type);
  void checkInlinedArgumentType(const eTypeExpression* type);
  void checkSizeOpt(const eTypeExpression* type);
  bool isLegalSize_forType(uint32_t size, const eTypeExpression* type) const;
  void unexpectedOrIllegalSizeValue(const std::u16string& size, const eTypeExpression* type, bool asError);

  std::optional<uint32_t> sizeValueOpt_;
  const eTerm* sizeTermOpt_;
};

}  // namespace zrk::compiler
