// What each type kind answers to the questions the term services ask of a
// descriptor without looking at a value: which functor table it lists, do
// its values hold pointers, is a fact value of it stored directly, and how
// many bytes its values take. One row per kind, in kind order; the
// descriptor views (typeDescriptorView.h) walk these rules.
#pragma once

#include <array>
#include <optional>

#include "runtime/support/descriptors/typeKinds.h"

namespace ZRK::RunTime::descriptors {

// The functor descriptors a kind lists, and so their class.
enum class FunctorTable {
  none,
  packed,             // N non-constant, then C constant packed functors
  compound,           // compound functors
  structure,          // the single functorless functor
  alignedStructure,   // the single aligned functorless functor
  enumeration,        // 10-byte enumeration functors
  factDatabase,       // fact functors
  inlineElement,      // the single functorless functor naming the element type
  unionAlternatives,  // structure descriptors; functor i is alternative i's
};

// Do values hold pointers (held through an address)?
enum class PointerValue { yes, no, aboveFourBytes };

// Does a fact of a representation kind hold a value of the type itself
// (a word that is never 0) rather than the address of a copy?
enum class DirectFactValue { asPointerValue, erroneousOrDeterm, never, always };

// Bytes of a value: as the domain's value, or as a field of an aligned
// structure.
enum class Size { word, twoWords, character, numericSize, largestFunctorTerm, alternativeZeroTerm, inlineField };

// Bytes of an inline field of n elements of the type.
enum class InlinedSize { notOverloaded, twoPerElement, onePerElement, singleFunctorTerm, alternativeZeroFunctor };

// Bytes of one term: the domain's size, or measured from the value.
enum class TermSize { domainSize, utf16Text, text8, binary };

struct KindAnswers {
  TypeKind kind;
  const char16_t* name;  // null: printed as its number
  FunctorTable functors;
  PointerValue pointerValue;
  DirectFactValue directFactValue;
  Size domainSize;
  Size fieldSize;
  InlinedSize inlinedSize;
  TermSize termSize;
};

extern const std::array<KindAnswers, typeKindCount> kindAnswers;

// The row of a kind word; empty for a number outside the kinds.
std::optional<KindAnswers> answersOf(uint32_t kind);

}  // namespace ZRK::RunTime::descriptors
