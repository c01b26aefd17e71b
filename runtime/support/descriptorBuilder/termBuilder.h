// Terms made from C++ for the run time's term services: blocks and values
// on the collected heap laid out as compiled code lays them out (the
// descriptors decide), under the descriptors of a DescriptorBuilder or of a
// module. Keep the terms where the collector sees them (the stack,
// collected memory, roots).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "runtime/support/descriptors/methodTables.h"
#include "runtime/support/streams/ellipsis.h"

namespace ZRK::RunTime::builder {

using descriptors::Term;

// A compound term {functor number, arguments} of functor index (from 0).
Term compoundTerm(const typeLibrary* domain, uint32_t functorIndex, std::initializer_list<Term> arguments = {});
// A packed term of the functor at a table index: a constant's value, or
// its block's address with the functor's tag (the index in word 0 when
// the functor keeps it there).
Term packedTerm(const typeLibrary* domain, uint32_t tableIndex, std::initializer_list<Term> arguments = {});
// A structure's block of argument words (kind 14).
Term structureTerm(const typeLibrary* domain, std::initializer_list<Term> arguments);
// A list of the elements: cells {head, tail} ending in 1.
Term listTerm(std::span<const Term> elements);
inline Term listTerm(std::initializer_list<Term> elements) { return listTerm(std::span(elements.begin(), elements.size())); }
// Texts and binaries as new heap copies.
Term stringTerm(std::u16string_view text);
Term string8Term(std::string_view text);
Term binaryTerm(std::span<const uint8_t> bytes);
// Numbers of 8 bytes live in a cell of their own; a real32 is its bits.
Term integer64Term(int64_t value);
Term unsigned64Term(uint64_t value);
Term real64Term(double value);
Term real32Term(float value);
// A universal value {type library, value}.
Term anyTerm(const typeLibrary* type, Term value);

// A variable-argument block of the arguments, as compiled code passes it
// for "...".
struct EllipsisArgument {
  const typeLibrary* type;
  Term value;
};
const rEllipsisArguments* ellipsisArguments(std::span<const EllipsisArgument> arguments);
inline const rEllipsisArguments* ellipsisArguments(std::initializer_list<EllipsisArgument> arguments) {
  return ellipsisArguments(std::span(arguments.begin(), arguments.size()));
}

}  // namespace ZRK::RunTime::builder
