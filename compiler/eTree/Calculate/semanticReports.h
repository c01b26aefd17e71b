// Diagnostics that several phases raise with the same wording and rules:
// the superfluous-conversion warning (with the rule that spares
// conversions between fixed-size and native-size integers of one
// signedness), the error for a property used in a flow it does not
// declare, and the error for an expression that must be constant.
#pragma once

#include <optional>

#include "compiler/eTree/TypeTools/typeKinds.h"
#include "compiler/eTree/eTree.h"

namespace zrk::compiler {
class eConversionInfo;
class eConstantInfo;
class ePropertyInfo;
}  // namespace zrk::compiler

namespace zrk::compiler::eTools {

// An explicit conversion not yet marked superfluous is marked so, and
// warned about (656 at its cursor, the target's text) when the types call
// for it; a converted named constant adds a see-also at its value term.
// The constant, when given, is the one whose value the converted term is.
void reportSuperfluousConversion(eTreeContext& ctx, eConversionInfo& info, const eTypeExpression* target,
                                 const eTypeExpression* source, eConstantInfo* constant = nullptr);
// Needed unless both are basic types the kinds' rule spares; always needed
// without a source type (null).
bool isSuperfluousWarningNeeded(eTreeContext& ctx, const eTypeExpression* target, const eTypeExpression* source);
bool isSuperfluousWarningNeeded_basicTypes(eTypeTools::typeKind target, eTypeTools::typeKind source);

// "The property '%' is read-only" (a read-only property) or "... is
// write-only" (283) at the cursor, the property's text qualified by the
// scope written (null: none) or its own.
void reportUndeclaredPropertyByFlow(eTreeContext& ctx, const syntax::cursor& at, const eScope* scope,
                                    const ePropertyInfo& property);

// "Not a constant expression" (204) at the term's cursor, an error.
void reportNotConstantExpression_eTerm(eTreeContext& ctx, const eTerm* term);

}  // namespace zrk::compiler::eTools
