// The small domains every compiler phase shares, the predefined cursor of
// source-less items, the cursor span and containment routines, and the
// classification of built-in operations.
#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/syntaxCursor.h"

namespace zrk {

// The predicate modes of the reflection enumeration, stored as index + 1.
enum class predicateMode : uint8_t {
  pm_erroneous = 1, pm_failure, pm_procedure, pm_determ, pm_multi, pm_nondeterm
};

#define ZRK_SPECIAL_PREDICATES(X) \
  X(failPredicate, "fail") X(succeedPredicate, "succeed") X(errorExitPredicate, "errorExit") \
  X(eqPredicate, "=") X(nePredicate, "<>") X(ltPredicate, "<") X(lePredicate, "<=") \
  X(gtPredicate, ">") X(gePredicate, ">=") X(plusPredicate, "+") X(minusPredicate, "-") \
  X(unaryMinusPredicate, "-") X(mulPredicate, "*") X(powPredicate, "^") \
  X(realDivPredicate, "/") X(intDivPredicate, "div") X(quotPredicate, "quot") \
  X(modPredicate, "mod") X(remPredicate, "rem") X(toStringPredicate, "toString") \
  X(toBinaryPredicate, "toBinary") X(toTermPredicate, "toTerm") \
  X(tryToTermPredicate, "tryToTerm") X(sizeOfPredicate, "sizeof") \
  X(sizeOfDomainPredicate, "sizeofdomain") X(retractFactDbPredicate, "retractFactDB") \
  X(isErroneousPredicate, "isErroneous") X(comparePredicate, "compare") \
  X(toAnyPredicate, "toAny") X(mustUnifyPredicate, "==") X(bitAndPredicate, "bitAnd") \
  X(bitOrPredicate, "bitOr") X(bitXorPredicate, "bitXor") X(bitNotPredicate, "bitNot") \
  X(bitLeftPredicate, "bitLeft") X(bitRightPredicate, "bitRight") \
  X(inPredicate_test, "in") X(inPredicate_iterate, "in")

namespace basicTypes {

// Enumerations are stored as their position plus one.
enum class specialPredicates : uint8_t {
  zrk_firstBeforeSpecialPredicates = 0,
#define ZRK_X(name, text) name,
  ZRK_SPECIAL_PREDICATES(ZRK_X)
#undef ZRK_X
};
inline constexpr int specialPredicatesCount = 38;

enum class continuedMode : uint8_t {
  cm_Continued = 1, cm_FailureCall, cm_ErroneousCall, cm_TailCall, cm_FinalCall, cm_FinalCallKeepFrame
};
enum class unifyOperationKind : uint8_t {
  unifyAs_String = 1, unifyAs_String8, unifyAs_Binary, unifyAs_Unsigned, unifyAs_Signed, unifyAs_Real
};
enum class predicateOrFunction : uint8_t { predicateKind = 1, functionKind };
enum class dictionaryKind : uint8_t {
  dictionaryKind_scopes = 1, dictionaryKind_symbols, dictionaryKind_domains, dictionaryKind_typeLibraries
};

// The 64 bits are read as integer64 when isSigned, else as unsigned64.
struct compileTimeInt_ex {
  uint64_t value;
  bool isSigned;
};

using argumentNumber = int32_t;  // 1 .. 2147483647
using bitSizeType = uint32_t;
using standardAllocationDescriptorNumber = uint16_t;
using byte = uint8_t;
using word = uint16_t;
using dword = uint32_t;
using qword = uint64_t;
using size = uint32_t;
using codeOffset = uint32_t;
using codeSize = uint32_t;
using vTableIndex = uint32_t;

// Line 1048575, column 0: the position of items that have no source.
inline constexpr syntax::packedCursor predefinedPosition = 0xFFFFF000u;

// The short form of the predefined cursor: no source file, both positions
// at predefinedPosition.
inline constexpr syntax::shortCursor predefinedShortCursor{nullptr, predefinedPosition, predefinedPosition};

// The one shared cursor without a source file, at predefinedPosition, with
// empty comment lists.
syntax::cursor* _createPredefinedCursor();
// Succeed when the start position is predefinedPosition.
bool isPredefinedCursor(const syntax::cursor* c);
bool isPredefinedCursor(const syntax::shortCursor& c);
syntax::shortCursor _getShortCursor(const syntax::cursor* c);
syntax::cursor* _createCursor(Arena& arena, const syntax::inputSourceFile* file, syntax::packedCursor start,
                              syntax::packedCursor end, List<const syntax::comment*> pre,
                              List<const syntax::comment*> post);
// The cursor spanning both. A null file on either side gives the other
// cursor unchanged; cursors of two different files raise
// "basicTypes::fromToCursor" with the text
// "FROM cursor file '%s' differs from TO cursor file '%s'".
syntax::cursor* _fromToCursor(Arena& arena, syntax::cursor* from, syntax::cursor* to);
syntax::cursor* _mk_FromToCursor(Arena& arena, const syntax::inputSourceFile* file, syntax::packedCursor start1,
                                 syntax::packedCursor end1, syntax::packedCursor start2,
                                 syntax::packedCursor end2, List<const syntax::comment*> pre,
                                 List<const syntax::comment*> post);
bool isInsideShortCursor(const syntax::shortCursor& a, const syntax::shortCursor& b);
bool isInsideCursor(const syntax::cursor* a, const syntax::cursor* b);

std::u16string_view _predicateMode2String(predicateMode mode);
bool isBitOperation(specialPredicates p);
bool isEqOrNeRelationOperation(specialPredicates p);
bool isRelationOperation(specialPredicates p);
bool isArithmeticOperation(specialPredicates p);
bool isOperation(specialPredicates p);
bool isDivisionLikeOperatrion(specialPredicates p);
std::u16string_view _specialPredicates2string(specialPredicates p);
bool isStandardAllocationDescriptor(standardAllocationDescriptorNumber n);

}  // namespace basicTypes
}  // namespace zrk
