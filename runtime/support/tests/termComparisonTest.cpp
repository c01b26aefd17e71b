// The order of terms, kind by kind, as one table; universal values; list
// membership and the entries of the language's own convention.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "runtime/kernel/collectedHeap.h"
#include "runtime/support/comparison/anyComparison.h"
#include "runtime/support/comparison/listMembership.h"
#include "runtime/support/comparison/termComparison.h"
#include "runtime/support/descriptorBuilder/descriptorBuilder.h"
#include "runtime/support/descriptorBuilder/termBuilder.h"
#include "runtime/support/ownConventionCall.h"
#include "runtime/support/tests/ownConventionFixtures.h"

namespace ZRK::RunTime {
namespace {

using namespace builder;
using enum descriptors::TypeKind;
using enum compareResult;

constexpr int32_t W = static_cast<int32_t>(wordSize);

const char* resultName(compareResult r) { return r == less ? "less" : r == equal ? "equal" : "greater"; }

compareResult reversed(compareResult r) { return r == less ? greater : r == greater ? less : equal; }

struct Case {
  const char* what;
  const typeLibrary* type;
  Term a;
  Term b;
  compareResult expected;
};

// Every case both ways: b against a gives the reverse.
void check(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    EXPECT_EQ(resultName(c.type->compare(c.a, c.b)), resultName(c.expected)) << c.what;
    EXPECT_EQ(resultName(c.type->compare(c.b, c.a)), resultName(reversed(c.expected))) << c.what << " (reversed)";
  }
}

Term word(int64_t value) { return static_cast<Term>(value); }

TEST(TermComparison, SimpleKinds) {
  DescriptorBuilder b;
  const typeLibrary* string = b.stringLibrary();
  const typeLibrary* symbol = b.library(b.simpleType(symbolType, u"symbol"));
  const typeLibrary* string8 = b.string8Library();
  const typeLibrary* binary = b.binaryLibrary();
  const uint8_t ff[] = {0xFF}, zeros[] = {0, 0}, ab[] = {1, 2}, ac[] = {1, 3};
  double nan = std::numeric_limits<double>::quiet_NaN();
  const typeLibrary* colour = b.library(b.enumerationType(u"colour", nullptr, {u"red", u"green"}));
  check({
      {"abc < abd", string, stringTerm(u"abc"), stringTerm(u"abd"), less},
      {"ab < abc", string, stringTerm(u"ab"), stringTerm(u"abc"), less},
      {"empty < a", string, stringTerm(u""), stringTerm(u"a"), less},
      {"equal texts", string, stringTerm(u"same"), stringTerm(u"same"), equal},
      {"units unsigned", string, stringTerm(u"\xFFFF"), stringTerm(u"a"), greater},
      {"null first", string, 0, stringTerm(u""), less},
      {"symbols by text", symbol, stringTerm(u"x"), stringTerm(u"x"), equal},
      {"string8 0x80 > 0x7F", string8, string8Term("\x80"), string8Term("\x7F"), greater},
      {"string8 prefix", string8, string8Term("ab"), string8Term("abc"), less},
      {"char", b.characterLibrary(), u'a', u'b', less},
      {"binary length first", binary, binaryTerm(ff), binaryTerm(zeros), less},
      {"binary bytes", binary, binaryTerm(ab), binaryTerm(ac), less},
      {"binary empty", binary, binaryTerm({}), binaryTerm(ff), less},
      {"NaN and 1.0", b.realLibrary(8), real64Term(nan), real64Term(1.0), equal},
      {"real64", b.realLibrary(8), real64Term(-1.0), real64Term(0.5), less},
      {"real32", b.realLibrary(4), real32Term(2.5f), real32Term(1.5f), greater},
      {"real32 NaN", b.realLibrary(4), real32Term(std::nanf("")), real32Term(1.0f), equal},
      {"int8 -1 < 0", b.integerLibrary(1), word(0xFF), 0, less},
      {"int8 narrowed", b.integerLibrary(1), word(0x17F), word(0x80), greater},
      {"int16 narrowed", b.integerLibrary(2), word(0x1FFFF), 0, less},
      {"int32", b.integerLibrary(4), word(static_cast<uint32_t>(-5)), 3, less},
      {"int64", b.integerLibrary(8), integer64Term(-(int64_t{1} << 40)), integer64Term(1), less},
      {"unsigned8 255 > 0", b.unsignedLibrary(1), 255, 0, greater},
      {"unsigned32", b.unsignedLibrary(4), word(0xFFFFFFFF), 1, greater},
      {"unsigned64", b.unsignedLibrary(8), unsigned64Term(UINT64_MAX), unsigned64Term(0), greater},
      {"pointer", b.pointerLibrary(), 0x1000, 0x2000, less},
      {"enumeration", colour, 1, 2, less},
  });
}

TEST(TermComparison, TermsWithFunctors) {
  DescriptorBuilder b;
  const typeLibrary* integer = b.integerLibrary();
  const typeLibrary* string = b.stringLibrary();
  // Compound f/1 before g/0.
  const typeLibrary* fg = b.library(b.compoundType(u"fg", nullptr, {{u"f", {staticType(integer)}}, {u"g"}}));
  const typeLibrary* list = b.listOf(integer);
  const typeLibrary* packed = b.library(b.packedType(
      u"p", nullptr, {{u"k1"}, {u"f", {staticType(integer)}}, {u"k2"}, {u"g", {staticType(string), staticType(integer)}}}));
  const typeLibrary* point = b.library(b.structureType(u"point", nullptr, {u"point", {staticType(integer), staticType(integer)}}));
  const typeLibrary* wide = b.integerLibrary(8);
  const typeLibrary* record = b.library(
      b.alignedStructureType(u"record", nullptr, {u"record", {staticType(b.integerLibrary(2)), staticType(wide)}}, {0, 8, 16}));
  alignas(8) uint8_t r1[16] = {}, r2[16] = {};
  const int16_t one = 1;
  const int64_t small = 5, large = int64_t{1} << 40;
  std::memcpy(r1, &one, 2);
  std::memcpy(r2, &one, 2);
  std::memcpy(r1 + 8, &large, 8);
  std::memcpy(r2 + 8, &small, 8);
  const typeLibrary* text = b.library(b.inlineType(4), {string});
  const char16_t t1[4] = {u'a', u'b', 0, u'x'}, t2[4] = {u'a', u'b', 0, u'y'}, t3[4] = {u'a', u'c', 0, 0};
  const typeLibrary* bytes = b.library(b.inlineType(3), {b.pointerLibrary()});
  const uint8_t p1[3] = {1, 2, 3}, p2[3] = {1, 2, 4};
  const typeDescriptor* pair = b.structureType(u"pair", nullptr, {u"pair", {staticType(integer), staticType(integer)}});
  const typeLibrary* either = b.library(b.unionType(u"either", nullptr, {pair}));
  const Word u1[2] = {1, 0x80}, u2[2] = {1, 0x7F};
  const typeLibrary* action = b.library(b.predicateType(zarnikArrowType, u"action", nullptr, 0));
  const Word a1[2] = {10, 20}, a2[2] = {10, 30};
  auto address = [](const void* p) { return reinterpret_cast<Term>(p); };
  check({
      {"f(...) < g", fg, compoundTerm(fg, 0, {99}), compoundTerm(fg, 1), less},
      {"f(1) < f(2)", fg, compoundTerm(fg, 0, {1}), compoundTerm(fg, 0, {2}), less},
      {"f(3) = f(3)", fg, compoundTerm(fg, 0, {3}), compoundTerm(fg, 0, {3}), equal},
      {"[1,2] < [1,2,0]", list, listTerm({1, 2}), listTerm({1, 2, 0}), less},
      {"[1,3] > [1,2,5]", list, listTerm({1, 3}), listTerm({1, 2, 5}), greater},
      {"[] < [0]", list, 1, listTerm({0}), less},
      {"[1,2] = [1,2]", list, listTerm({1, 2}), listTerm({1, 2}), equal},
      {"constants by declaration", packed, 1, 2, less},
      {"k1 < f(...)", packed, 1, packedTerm(packed, 0, {7}), less},
      {"f(...) < k2", packed, packedTerm(packed, 0, {7}), 2, less},
      {"g by arguments", packed, packedTerm(packed, 1, {stringTerm(u"a"), 2}), packedTerm(packed, 1, {stringTerm(u"a"), 1}),
       greater},
      {"point(1,2) < point(1,3)", point, structureTerm(point, {1, 2}), structureTerm(point, {1, 3}), less},
      {"aligned 8-byte field by address", record, address(r1), address(r2), greater},
      {"inline strings stop at the terminator", text, address(t1), address(t2), equal},
      {"inline strings", text, address(t1), address(t3), less},
      {"inline bytes", bytes, address(p1), address(p2), less},
      {"union bytes", either, address(u1), address(u2), greater},
      {"predicate words", action, address(a1), address(a2), less},
  });
}

TEST(TermComparison, DeepTermsNestedThroughTheirLastArgument) {
  DescriptorBuilder b;
  const typeDescriptor* chain =
      b.compoundType(u"chain", nullptr, {{u"end"}, {u"link", {staticType(b.integerLibrary()), domainItself()}}});
  const typeLibrary* type = b.library(chain);
  constexpr int depth = 200000;
  auto make = [&](Term last) {
    Term t = compoundTerm(type, 0);
    for (int i = 0; i < depth; ++i) t = compoundTerm(type, 1, {static_cast<Term>(i == 0 ? last : 1), t});
    return t;
  };
  Term a = make(1), b2 = make(1), c = make(2);
  EXPECT_EQ(type->compare(a, b2), equal);
  EXPECT_EQ(type->compare(a, c), less);
}

TEST(TermComparison, Objects) {
  DescriptorBuilder b;
  const typeLibrary* shape = b.library(b.interfaceType(u"shape", b.scope(u"shape", {.isInterface = true})));
  auto* object = static_cast<Word*>(ZRK::Kernel::AllocHeap(4 * wordSize));
  auto* other = static_cast<Word*>(ZRK::Kernel::AllocHeap(4 * wordSize));
  auto view = [](Word* o, int i) { return reinterpret_cast<Term>(o + i); };
  EXPECT_EQ(shape->compare(view(object, 0), view(object, 2)), equal) << "two views of one object";
  EXPECT_NE(shape->compare(view(object, 0), view(other, 0)), equal);
  EXPECT_EQ(shape->compare(view(object, 0), view(other, 0)), reversed(shape->compare(view(other, 0), view(object, 0))));
  EXPECT_EQ(shape->compare(0, view(object, 0)), less);
}

TEST(TermComparison, UniversalValues) {
  DescriptorBuilder b;
  const typeLibrary* any = b.anyLibrary();
  const typeLibrary* int32 = b.integerLibrary();
  const typeLibrary* int8 = b.integerLibrary(1);
  const typeLibrary* int64 = b.integerLibrary(8);
  const typeLibrary* unsigned32 = b.unsignedLibrary();
  const typeLibrary* real64 = b.realLibrary(8);
  const typeLibrary* real32 = b.realLibrary(4);
  const typeLibrary* string = b.stringLibrary();
  const typeDescriptor* box = b.compoundType(u"box", nullptr, {{u"box", {typeParameter(0)}}}, 1);
  const typeLibrary* boxOfInt = b.library(box, {int32});
  const typeLibrary* boxOfString = b.library(box, {string});
  const typeLibrary* someType = b.library(b.structureType(u"_someType", nullptr, {u"_someType"}));
  const typeLibrary* point = b.library(b.structureType(u"point", nullptr, {u"point"}));
  check({
      {"int32 5 = real64 5.0", any, anyTerm(int32, 5), anyTerm(real64, real64Term(5.0)), equal},
      {"int32 -1 < unsigned32 0", any, anyTerm(int32, word(static_cast<uint32_t>(-1))), anyTerm(unsigned32, 0), less},
      {"string before int32", any, anyTerm(string, stringTerm(u"z")), anyTerm(int32, 1), less},
      {"int8 -1 = int64 -1", any, anyTerm(int8, 0xFF), anyTerm(int64, integer64Term(-1)), equal},
      {"int8 -2 < int32 1", any, anyTerm(int8, 0xFE), anyTerm(int32, 1), less},
      {"real32 1.5 < real64 2", any, anyTerm(real32, real32Term(1.5f)), anyTerm(real64, real64Term(2.0)), less},
      {"int32 3 > real32 2.5", any, anyTerm(int32, 3), anyTerm(real32, real32Term(2.5f)), greater},
      {"strings by value", any, anyTerm(string, stringTerm(u"a")), anyTerm(string, stringTerm(u"b")), less},
      {"one generic by its arguments", any, anyTerm(boxOfInt, compoundTerm(boxOfInt, 0, {1})),
       anyTerm(boxOfInt, compoundTerm(boxOfInt, 0, {2})), less},
      {"_someType first of its kind", any, anyTerm(someType, 0), anyTerm(point, 0), less},
      {"null first", any, 0, anyTerm(int32, 0), less},
  });
  // Instances of one generic with different arguments: by the arguments'
  // kinds (string 1 before integer 7).
  EXPECT_EQ(any->compare(anyTerm(boxOfString, 0), anyTerm(boxOfInt, 0)), less);
  comparison::CommonType common = comparison::compareValueTypes(boxOfInt, b.library(box, {int32}), true);
  EXPECT_EQ(common.result, equal);
  EXPECT_EQ(common.type->descriptor(), box);
  EXPECT_EQ(common.type->typeArgument(0), int32);
  common = comparison::compareValueTypes(int32, unsigned32, true);
  EXPECT_EQ(common.type, nullptr);
  EXPECT_EQ(common.size, 8u);
}

TEST(TermComparison, TypeStructures) {
  DescriptorBuilder b;
  const typeLibrary* int32 = b.integerLibrary();
  const typeLibrary* string = b.stringLibrary();
  EXPECT_EQ(compareTypeLibraryStructures(string, int32), less);
  EXPECT_EQ(compareTypeLibraryStructures(b.listOf(int32), b.listOf(int32)), equal);
  EXPECT_EQ(compareTypeLibraryStructures(b.listOf(string), b.listOf(int32)), less);
  const typeDescriptor* box = b.compoundType(u"box", nullptr, {{u"box"}}, 1);
  EXPECT_EQ(compareTypeLibraryStructures(b.library(box, {int32}), b.library(b.compoundType(u"c", nullptr, {{u"c"}}))),
            greater) << "more type parameters";
}

TEST(ExportedComparisons, WithoutTypeLibraries) {
  EXPECT_EQ(Comparison_I64(-1, 0), less);
  EXPECT_EQ(Comparison_U64(~uint64_t{0}, 0), greater);
  EXPECT_EQ(Comparison_I64(INT64_MIN, INT64_MIN), equal);
  DescriptorBuilder b;
  const typeLibrary* string = b.stringLibrary();
  EXPECT_EQ(compareTerms(string, reinterpret_cast<void*>(stringTerm(u"a")), reinterpret_cast<void*>(stringTerm(u"b"))),
            less);
  const uint8_t one[] = {1};
  EXPECT_EQ(Comparison(reinterpret_cast<const unsigned char*>(binaryTerm(one)), nullptr), greater);
}

TEST(ListMembership, MembersCompareEqual) {
  DescriptorBuilder b;
  const typeLibrary* string = b.stringLibrary();
  Term list = listTerm({stringTerm(u"a"), stringTerm(u"b")});
  auto cells = reinterpret_cast<const ZRK::Kernel::ListCell*>(list);
  EXPECT_TRUE(isListMember(string, stringTerm(u"b"), cells));
  EXPECT_FALSE(isListMember(string, stringTerm(u"c"), cells));
  EXPECT_FALSE(isListMember(string, stringTerm(u"a"), ZRK::Kernel::emptyList));
}

#if defined(ZRK_X86)
// The entries of the language's own convention.
struct MemberCall {
  const typeLibrary* type;
  Term element;
  Term list;
};

TEST(ListMembership, OwnConventionEntries) {
  DescriptorBuilder b;
  static MemberCall call;
  call = {b.integerLibrary(), 2, listTerm({1, 2, 3})};
  auto member = [](void* c) {
    const auto* m = static_cast<const MemberCall*>(c);
    const uintptr_t words[] = {reinterpret_cast<uintptr_t>(m->type), m->element, m->list};
    callOwnConvention(reinterpret_cast<const void*>(zrkRun_isListMember_zarnik), words, 3);
  };
  EXPECT_EQ(runUnderBacktrackPoint(member, &call), 0) << "2 is a member";
  call.element = 4;
  EXPECT_EQ(runUnderBacktrackPoint(member, &call), 1) << "4 is none";
  call.list = 1;
  EXPECT_EQ(runUnderBacktrackPoint(member, &call), 1) << "nil fails";

  uintptr_t solutions[8] = {};
  collectSolutions(reinterpret_cast<const void*>(zrkRun_getListMember_nd_zarnik_opt), listTerm({'a', 'b'}), solutions);
  EXPECT_EQ(solutions[0], 2u);
  EXPECT_EQ(solutions[1], uintptr_t{'a'});
  EXPECT_EQ(solutions[2], uintptr_t{'b'});
  uintptr_t none[4] = {};
  collectSolutions(reinterpret_cast<const void*>(zrkRun_getListMember_nd_zarnik_opt), 1, none);
  EXPECT_EQ(none[0], 0u);

  compareResult result{};
  const uintptr_t words[] = {reinterpret_cast<uintptr_t>(b.integerLibrary(1)), 0xFF, 0,
                             reinterpret_cast<uintptr_t>(&result)};
  callOwnConvention(reinterpret_cast<const void*>(zrkRun_CompareTerms_Zarnik), words, 4);
  EXPECT_EQ(result, less);
}
#endif

}  // namespace
}  // namespace ZRK::RunTime
