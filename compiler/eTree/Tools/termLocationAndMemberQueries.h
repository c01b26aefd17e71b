// The shape of list values in the semantic tree: a list cell is an
// application of the name "|" to head and tail, the empty list an
// application of the name "[]" to no arguments (the scope of the name is
// not looked at).
#pragma once

#include <optional>
#include <utility>

#include "compiler/eTree/eTree.h"

namespace zrk::compiler::eTools {

// The head and tail of a list cell; empty for any other term ("|" applied
// to one or three arguments included).
std::optional<std::pair<const eTerm*, const eTerm*>> isConsCell(const eTerm* term);
// Whether the term is the empty list ("[]" applied to arguments is not).
bool isNilCell(const eTerm* term);

}  // namespace zrk::compiler::eTools
