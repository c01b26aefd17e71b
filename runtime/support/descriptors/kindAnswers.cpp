#include "runtime/support/descriptors/kindAnswers.h"

namespace ZRK::RunTime::descriptors {

namespace {
using enum TypeKind;
using enum FunctorTable;
using enum PointerValue;
using enum DirectFactValue;
using enum Size;
using enum InlinedSize;
using enum TermSize;
}  // namespace

// Kinds 12 and 23 have no name of their own in the run time's messages.
const std::array<KindAnswers, typeKindCount> kindAnswers{{
    // kind, name, functors, pointer value, direct fact value, domain size, field size, inlined size, term size
    {stringType, u"stringType", none, yes, asPointerValue, word, word, twoPerElement, utf16Text},
    {symbolType, u"symbolType", none, yes, asPointerValue, word, word, twoPerElement, utf16Text},
    {string8Type, u"string8Type", none, yes, asPointerValue, word, word, onePerElement, text8},
    {characterType, u"characterType", none, no, asPointerValue, character, character, notOverloaded, domainSize},
    {binaryType, u"binaryType", none, yes, asPointerValue, word, word, notOverloaded, binary},
    {pointerType, u"pointerType", none, yes, erroneousOrDeterm, word, word, onePerElement, domainSize},
    {signedIntegralType, u"signedIntegralType", none, aboveFourBytes, asPointerValue, numericSize, numericSize,
     notOverloaded, domainSize},
    {unsignedIntegralType, u"unsignedIntegralType", none, aboveFourBytes, asPointerValue, numericSize, numericSize,
     notOverloaded, domainSize},
    {floatType, u"floatType", none, aboveFourBytes, asPointerValue, numericSize, numericSize, notOverloaded,
     domainSize},
    {handleType, u"handleType", none, no, never, word, word, onePerElement, domainSize},
    {anyType, u"anyType", none, yes, asPointerValue, twoWords, word, notOverloaded, domainSize},
    {packedCompoundType, nullptr, packed, yes, asPointerValue, largestFunctorTerm, word, notOverloaded, domainSize},
    {compoundType, u"compoundType", compound, yes, asPointerValue, largestFunctorTerm, word, notOverloaded,
     domainSize},
    {functorlessType, u"functorlessType", structure, yes, asPointerValue, largestFunctorTerm, word,
     singleFunctorTerm, domainSize},
    {alignedFunctorlessType, u"alignedFunctorlessType", alignedStructure, yes, asPointerValue, largestFunctorTerm,
     word, singleFunctorTerm, domainSize},
    {enumericType, u"enumericType", enumeration, no, asPointerValue, word, word, notOverloaded, domainSize},
    {classFactsDatabaseType, u"classFactsDatabaseType", factDatabase, yes, asPointerValue, largestFunctorTerm, word,
     notOverloaded, domainSize},
    {objectFactsDatabaseType, u"objectFactsDatabaseType", factDatabase, yes, asPointerValue, largestFunctorTerm,
     word, notOverloaded, domainSize},
    {zarnikArrowType, u"zarnikArrowType", none, yes, always, twoWords, word, onePerElement, domainSize},
    {othersArrowType, u"othersArrowType", none, yes, never, word, word, onePerElement, domainSize},
    {interfaceType, u"interfaceType", none, yes, erroneousOrDeterm, word, word, onePerElement, domainSize},
    {factDbType, u"factDbType", none, yes, asPointerValue, twoWords, word, notOverloaded, domainSize},
    {inlineType, nullptr, inlineElement, no, asPointerValue, inlineField, inlineField, singleFunctorTerm,
     domainSize},
    {functorlessUnionType, u"functorlessUnionType", unionAlternatives, yes, asPointerValue, alternativeZeroTerm,
     word, alternativeZeroFunctor, domainSize},
}};

std::optional<KindAnswers> answersOf(uint32_t kind) {
  if (kind == 0 || kind > kindAnswers.size()) return std::nullopt;
  return kindAnswers[kind - 1];
}

}  // namespace ZRK::RunTime::descriptors
