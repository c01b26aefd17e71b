// The checks that a literal lies in the range of the numeric type it
// stands for, with the shared out-of-range report (224: the value, the
// range's image, the type, and a see-also at a program's own domain), and
// the element checks of binary literals (bytes). The checks report through
// the message manager and never fail; the range tests themselves are
// TypeTools/literalRanges.h.
#pragma once

#include <string>

#include "compiler/eTree/DeclInfo/eDomainInfo.h"
#include "compiler/eTree/eTree.h"

namespace zrk::compiler::eTypeTools {

// The numeric properties of the built-in byte type and its name.
struct byteProperties {
  const eDomainInfo::numericProperties* properties;
  std::u16string name;
};

// "[ low .. high ]".
std::u16string _getRangeImage(const eDomainInfo::numericProperties& properties);
// 224 at the cursor for the value's text, with the range of the numeric
// type and the type's text; then the see-also. A type that is not numeric
// is the internal error of getNumericTypeProperties.
void error_ValueIsOutOfRange(eTreeContext& ctx, const syntax::cursor& at, const eTypeExpression* type,
                             std::u16string_view valueText);
void error_ValueIsOutOfRange_ByProperties(eTreeContext& ctx, const syntax::cursor& at,
                                          const eDomainInfo::numericProperties& properties,
                                          std::u16string_view typeText, std::u16string_view valueText);
// A see-also at the declaration of the domain the type names, when that
// domain is not the built-in class's.
void seeAlsoTypeDeclaration_IfNeed(eTreeContext& ctx, const eTypeExpression* type);

// Reports a literal that does not fit the type: integral and (not special)
// float literals by the numeric check, binary literals element by element
// whatever the type; other kinds are not checked.
void check_eLiteral_IsInRange(eTreeContext& ctx, const syntax::cursor& at, const eTypeExpression* type,
                              const eLiteral* literal);
// A float literal for an integral type: 504 ("real", "integer"); else 224
// when out of the numeric type's range; nothing for a type not numeric.
void check_NumericLiteral_IsInRange(eTreeContext& ctx, const syntax::cursor& at, const eTypeExpression* type,
                                    const eLiteral* literal);

byteProperties _mk_ByteProperties(eTreeContext& ctx);
// Each element at its own cursor; a bad one is reported and the walk goes
// on.
void checkBinaryElementAll(eTreeContext& ctx, const byteProperties& bytes, List<const eTerm*> elements);
// A literal element must be a byte; a named constant's value is followed;
// a name of any other member is 204.
void checkBinaryElement(eTreeContext& ctx, const byteProperties& bytes, const eTerm* element, const syntax::cursor& at);

}  // namespace zrk::compiler::eTypeTools
