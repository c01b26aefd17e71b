// C-style link names of predicates that stand for functions of C
// libraries and of the Windows programming interface: on x86
// "_" + name + letter + "@" + the arguments' byte size, on x64 (where
// every convention is fastcall) name + letter. The letter picks the ANSI
// ("A") or wide ("W") variant from the predicate's own argument and
// return types: 8-bit text gives A, 16-bit text (strings, symbols,
// characters) W, both or none no letter. Structure arguments are looked
// into (each structure domain once, so recursive ones end); an inline
// 8-bit text field is a byte block, not text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "compiler/eTree/DeclInfo/ePredicateInfo.h"
#include "compiler/eTree/eTree.h"

namespace zrk::compiler::apiDecoration {

enum class decorationKind : uint8_t { decorationA = 1, decorationW, decorationAW, noDecoration };

// The structure functors being looked into, in entering order.
using functorsInProgress = std::vector<const eFunctorInfo*>;

// The letter of the predicate's types (normalized if they have been): "A",
// "W" or "". A type that is no predicate type is the internal error
// "%s: Unexpected predicate type: %s".
std::u16string _getDecorationSymbolByArguments(const ePredicateInfo& predicate);
decorationKind _getDecorationType(eTreeContext& ctx, const eTypeExpression* type, bool inlined,
                                  functorsInProgress& inProgress);
decorationKind _getDecorationType_ByList(eTreeContext& ctx, List<const eTypeExpression*> types,
                                         functorsInProgress& inProgress);
decorationKind _getDecorationByDescriptorKind(eTree::typeKind kind, bool inlined);
decorationKind _solveDecorationKind(decorationKind a, decorationKind b);
std::u16string _getDecorationSymbolByType(decorationKind kind);
// The letter a decorated link name asks for by its key (decorated,
// decoratedA, decoratedW in lower case); another key is the internal
// error "%s: Unknown decoration".
std::u16string _decoratedKindSuffix(const ePredicateInfo& predicate, Symbol key);
std::u16string _makeFirstLetterUpperCase(std::u16string_view name);
// The C-style name of the predicate's own name, first letter upper case.
std::u16string _gen_CStyleDecoration(const ePredicateInfo& predicate, std::u16string_view letter);
std::u16string _gen_CStyleDecoration2(const ePredicateInfo& predicate, std::u16string_view name,
                                      std::u16string_view letter);
// The arguments' bytes for the declared flows (an ellipsis one address
// more); internal errors "Unexpected predicate type %s" and "Unexpected
// flow pattern %s".
uint32_t _getParametersSize(eTreeContext& ctx, const eTypeExpression* type);

}  // namespace zrk::compiler::apiDecoration
