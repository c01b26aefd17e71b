// The per-kind answers of type descriptors read from byte images of the
// descriptor layout: pointer values, direct fact values, sizes, names.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "runtime/kernel/tests/errorExpectation.h"
#include "runtime/support/descriptors/kindAnswers.h"
#include "runtime/support/descriptors/typeNames.h"
#include "runtime/support/tests/descriptorImage.h"

namespace ZRK::RunTime {
namespace {

using namespace descriptors;
using namespace testing;
using ZRK::Kernel::testing::raisedBy;
using enum TypeKind;

TEST(KindAnswers, OneRowPerKindInKindOrder) {
  ASSERT_EQ(kindAnswers.size(), 24u);
  for (uint32_t i = 0; i < kindAnswers.size(); ++i) EXPECT_EQ(static_cast<uint32_t>(kindAnswers[i].kind), i + 1);
  EXPECT_FALSE(answersOf(0));
  EXPECT_FALSE(answersOf(25));
  EXPECT_EQ(answersOf(24)->kind, functorlessUnionType);
}

TEST(KindAnswers, KindNames) {
  const struct {
    uint32_t kind;
    std::u16string_view name;
  } cases[] = {
      {1, u"stringType"},          {4, u"characterType"},         {11, u"anyType"},
      {12, u"0xc"},                {13, u"compoundType"},         {15, u"alignedFunctorlessType"},
      {17, u"classFactsDatabaseType"}, {22, u"factDbType"},       {23, u"0x17"},
      {24, u"functorlessUnionType"}, {0, u"0x0"},                 {255, u"0xff"},
  };
  for (const auto& c : cases) EXPECT_EQ(typeKindName(c.kind), c.name) << c.kind;
}

// Every field offset against the 32-bit layout the x86 build must match
// byte for byte; the host build widens words only.
TEST(DescriptorLayout, OffsetsOfTheThirtyTwoBitLayout) {
  // offset, words and halves before the field, its 32-bit offset
  const struct {
    size_t offset;
    size_t words;
    size_t halves;
    size_t thirtyTwoBit;
  } cases[] = {
      {typeHeader::kind, 1, 0, 4},
      {typeHeader::name, 2, 0, 8},
      {typeHeader::ownerScope, 3, 0, 12},
      {typeHeader::presenter, 4, 0, 16},
      {typeFields::numericSize, 5, 0, 20},
      {typeFields::numericMinimum, 6, 0, 24},
      {typeFields::numericMaximumWord, 7, 0, 28},
      {typeFields::numericMaximumWide, 6, 4, 32},
      {typeFields::packedConstantCount, 6, 0, 24},
      {typeFields::packedFunctorCount, 6, 1, 26},
      {typeFields::packedTable, 6, 2, 28},
      {typeFields::compoundCount, 6, 0, 24},
      {typeFields::compoundTable, 7, 0, 28},
      {typeFields::singleFunctor, 7, 0, 28},
      {typeFields::inlineElementCount, 6, 0, 24},
      {typeFields::listedCount, 5, 0, 20},
      {typeFields::listedTable, 6, 0, 24},
      {typeFields::unionCount, 5, 0, 20},
      {typeFields::unionTable, 5, 2, 24},
      {functorFields::name, 1, 0, 4},
      {functorFields::enumerationValue, 2, 0, 8},
      {functorFields::enumerationEnd, 2, 1, 10},
      {functorFields::arity, 2, 0, 8},
      {functorFields::pointerMap, 2, 1, 10},
      {functorFields::compoundArguments, 2, 4, 16},
      {functorFields::structureArguments, 2, 2, 12},
      {functorFields::alignedOffsetTable, 2, 2, 12},
      {functorFields::alignedArguments, 3, 2, 16},
      {functorFields::packedTagWord, 2, 4, 16},
      {functorFields::packedArguments, 2, 6, 20},
      {functorFields::factIndex, 2, 2, 12},
      {functorFields::factRepresentation, 2, 3, 14},
      {functorFields::factStorage, 2, 4, 16},
      {functorFields::factArguments, 3, 4, 20},
      {typeLibraryFields::descriptor, 1, 0, 4},
      {typeLibraryFields::arguments, 2, 0, 8},
      {scopeFields::name, 3, 0, 12},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(cases[i].offset, at(cases[i].words, cases[i].halves)) << i;
    EXPECT_EQ(cases[i].words * 4 + cases[i].halves * 2, cases[i].thirtyTwoBit) << i;
  }
}

// The answers that depend on the kind alone (and on the size field of the
// numeric kinds). direct[r - 1] is isDirectFactValue for representation r.
struct ValueCase {
  TypeKind kind;
  Word numericSize;
  bool pointerValue;
  bool direct[4];
  uint32_t domainSize;
  uint32_t fieldSize;
};
constexpr uint32_t W = wordSize;
const ValueCase valueCases[] = {
    {stringType, 0, true, {true, true, true, true}, W, W},
    {symbolType, 0, true, {true, true, true, true}, W, W},
    {string8Type, 0, true, {true, true, true, true}, W, W},
    {characterType, 0, false, {false, false, false, false}, 2, 2},
    {binaryType, 0, true, {true, true, true, true}, W, W},
    {pointerType, 0, true, {false, true, true, false}, W, W},
    {signedIntegralType, 1, false, {false, false, false, false}, 1, 1},
    {signedIntegralType, 4, false, {false, false, false, false}, 4, 4},
    {signedIntegralType, 8, true, {true, true, true, true}, 8, 8},
    {unsignedIntegralType, 2, false, {false, false, false, false}, 2, 2},
    {unsignedIntegralType, 8, true, {true, true, true, true}, 8, 8},
    {floatType, 4, false, {false, false, false, false}, 4, 4},
    {floatType, 8, true, {true, true, true, true}, 8, 8},
    {handleType, 0, false, {false, false, false, false}, W, W},
    {anyType, 0, true, {true, true, true, true}, 2 * W, W},
    {zarnikArrowType, 0, true, {true, true, true, true}, 2 * W, W},
    {othersArrowType, 0, true, {false, false, false, false}, W, W},
    {interfaceType, 0, true, {false, true, true, false}, W, W},
    {factDbType, 0, true, {true, true, true, true}, 2 * W, W},
};

TEST(TypeDescriptorView, AnswersOfValueKinds) {
  DescriptorImage image;
  for (const ValueCase& c : valueCases) {
    const typeLibrary* library = c.numericSize ? image.numeric(c.kind, c.numericSize) : image.simple(c.kind);
    TypeLibraryView view(library);
    TypeDescriptorView descriptor = view.descriptor();
    SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + "/" + std::to_string(c.numericSize));
    EXPECT_EQ(descriptor.isPointerValue(), c.pointerValue);
    for (uint16_t r = 1; r <= 4; ++r) EXPECT_EQ(descriptor.isDirectFactValue(r), c.direct[r - 1]) << r;
    EXPECT_EQ(descriptor.sizeOfDomain(view), c.domainSize);
    EXPECT_EQ(descriptor.alignedStructureArgumentSize(view), c.fieldSize);
  }
}

TEST(TypeDescriptorView, EnumerationsAfterTenByteFunctors) {
  DescriptorImage image;
  // Enumeration functors are a word, a word and a half long: records after
  // them start at addresses that are only even.
  const typeLibrary* colour = image.enumeration(u"colour", {u"red", u"green", u"blue"});
  TypeLibraryView view(colour);
  TypeDescriptorView descriptor = view.descriptor();
  EXPECT_EQ(reinterpret_cast<uintptr_t>(descriptor.address()) % 2, 0u);
  EXPECT_EQ(descriptor.functorCount(), 3u);
  EXPECT_EQ(std::u16string_view(descriptor.functorAt(2)->name()), u"blue");
  EXPECT_EQ(std::u16string_view(descriptor.functorAt(0)->name()), u"red");
  EXPECT_FALSE(descriptor.functorAt(3));
  EXPECT_FALSE(descriptor.isPointerValue());
  EXPECT_EQ(descriptor.sizeOfDomain(view), W);
  // The fixture writes them back to back, so some start off a word boundary.
  auto address = [&](uint32_t i) { return reinterpret_cast<uintptr_t>(descriptor.functorAt(i)->address()); };
  EXPECT_EQ(address(1) - address(0), functorFields::enumerationEnd);
  EXPECT_EQ(functorFields::enumerationEnd, wordSize == 4 ? 10u : 18u);
  EXPECT_TRUE(address(0) % wordSize || address(1) % wordSize || address(2) % wordSize);
}

// A compound functor: name, arity, map, index, 0, argument words.
const void* compoundFunctor(DescriptorImage& image, std::u16string_view name, uint16_t arity, uint16_t index) {
  const char16_t* n = image.text(name);
  const void* functor = image.record({w(0), p(n), h(arity), h(0xFFFF), h(index), h(0)});
  for (uint16_t i = 0; i < arity; ++i) image.record({w(0)});
  return functor;
}

// A functorless functor of the given arity whose arguments name words.
const void* structureFunctor(DescriptorImage& image, uint16_t arity, std::initializer_list<Word> words = {}) {
  const char16_t* n = image.text(u"s");
  const void* functor = image.record({w(0), p(n), h(arity), h(0)});
  for (Word word : words) image.record({w(word)});
  return functor;
}

TEST(TypeDescriptorView, DomainsWithFunctorsTakeTheirLargestTerm) {
  DescriptorImage image;
  const void* scope = image.scope(u"shapes");

  const void* f0 = compoundFunctor(image, u"none", 0, 0);
  const void* f3 = compoundFunctor(image, u"three", 3, 1);
  const void* f1 = compoundFunctor(image, u"one", 1, 2);
  const void* compound = image.type(compoundType, u"shape", scope, {w(0), w(3), p(f0), p(f3), p(f1)});

  // Packed: N = 2 non-constant functors (arity 2 with its index in the
  // block, arity 1 tagged), C = 1 constant.
  auto packedFunctor = [&](uint16_t arity, uint16_t tagWord) {
    const char16_t* n = image.text(u"pk");
    return image.record({w(0), p(n), h(arity), h(0), h(0), h(1), h(tagWord), h(0)});
  };
  const void* k2 = packedFunctor(2, 0x8000);
  const void* k1 = packedFunctor(1, 1);
  const void* k0 = packedFunctor(0, 0);
  const void* packed = image.type(packedCompoundType, u"packed", scope, {w(0), h(1), h(2), p(k2), p(k1), p(k0)});

  const void* s3 = structureFunctor(image, 3);
  const void* structure = image.type(functorlessType, u"point", scope, {w(0), w(4), p(s3)});

  const void* offsets = image.record({h(0), h(4), h(8), h(16)});
  const char16_t* an = image.text(u"a");
  const void* a3 = image.record({w(0), p(an), h(3), h(0), p(offsets), w(0), w(0), w(0)});
  const void* aligned = image.type(alignedFunctorlessType, u"aligned", scope, {w(0), w(8), p(a3)});

  const void* s2 = structureFunctor(image, 2);
  const void* alternative0 = image.type(functorlessType, u"alt0", scope, {w(0), w(4), p(s2)});
  const void* union2 = image.type(functorlessUnionType, u"either", scope, {h(2), h(0xFFFF), p(alternative0), p(structure)});

  auto facts = image.factDatabase(classFactsDatabaseType, u"facts", scope, {{u"a", 0, 1}, {u"b", 2, 3}});

  const struct {
    const void* descriptor;
    uint32_t functors;
    uint32_t domainSize;
    bool pointerValue;
  } cases[] = {
      {compound, 3, 4 * W, true},
      {packed, 3, 3 * W, true},
      {structure, 1, 3 * W, true},
      {aligned, 1, 16, true},
      {union2, 2, 2 * W, true},
      {facts.descriptor, 2, 3 * W, true},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    TypeDescriptorView descriptor(c.descriptor);
    TypeLibraryView view(image.library(c.descriptor));
    SCOPED_TRACE(i);
    EXPECT_EQ(descriptor.functorCount(), c.functors);
    EXPECT_EQ(descriptor.sizeOfDomain(view), c.domainSize);
    EXPECT_EQ(descriptor.isPointerValue(), c.pointerValue);
    EXPECT_EQ(descriptor.alignedStructureArgumentSize(view), W);
  }
  // A union's functor i is alternative i's functor.
  EXPECT_EQ(TypeDescriptorView(union2).functorAt(1)->address(), s3);
}

TEST(TypeDescriptorView, InlineFieldsTakeTheirElementsSize) {
  DescriptorImage image;
  // The inline functor's single argument word 7 names type argument 0.
  auto inlineOf = [&](const typeLibrary* element, Word count) {
    const void* functor = structureFunctor(image, 1, {7});
    const void* descriptor = image.type(inlineType, u"$inline_", image.builtIn(), {w(1), w(count), p(functor)});
    return image.library(descriptor, {element});
  };
  const void* point = image.type(functorlessType, u"point", image.builtIn(), {w(0), w(4), p(structureFunctor(image, 3))});
  const struct {
    const typeLibrary* library;
    uint32_t size;
  } cases[] = {
      {inlineOf(image.simple(stringType), 10), 20},
      {inlineOf(image.simple(string8Type), 7), 7},
      {inlineOf(image.simple(pointerType), 12), 12},
      {inlineOf(image.library(point), 5), 3 * W},
  };
  for (const auto& c : cases) {
    TypeLibraryView view(c.library);
    EXPECT_EQ(view.descriptor().alignedStructureArgumentSize(view), c.size);
    EXPECT_EQ(view.descriptor().sizeOfDomain(view), c.size);
    EXPECT_FALSE(view.descriptor().isPointerValue());
  }

  const typeLibrary* ofCharacters = inlineOf(image.simple(characterType), 4);
  TypeLibraryView view(ofCharacters);
  auto e = raisedBy([&] { view.descriptor().sizeOfDomain(view); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->code(), 321u);
  EXPECT_NE(e->description().find(u"): Not overloaded virtual function "
                                  u"'ZRK::RunTime::typeDescriptor::getSizeOfAlignedStructureInlinedArgument' "
                                  u"for type 'characterType'"),
            std::u16string::npos);
}

TEST(TypeDescriptorView, UnsupportedKindsRaise339) {
  DescriptorImage image;
  const struct {
    const typeLibrary* library;
    std::u16string_view description;
  } cases[] = {
      {image.simple(static_cast<TypeKind>(0)), u"Unsupport type descriptor '0x0'"},
      {image.simple(static_cast<TypeKind>(25)), u"Unsupport type descriptor '0x19'"},
      {image.numeric(signedIntegralType, 16), u"Unsupport type descriptor 'signedIntegralType'"},
      {image.numeric(floatType, 0), u"Unsupport type descriptor 'floatType'"},
  };
  for (const auto& c : cases) {
    TypeLibraryView view(c.library);
    auto e = raisedBy([&] { view.descriptor().sizeOfDomain(view); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code(), 339u);
    EXPECT_EQ(e->description(), c.description);
  }
  // A union whose alternative is no structure: here the union itself.
  const void* selfUnion = image.type(functorlessUnionType, u"loop", image.builtIn(), {h(1), h(0), w(0)});
  std::memcpy(const_cast<uint8_t*>(static_cast<const uint8_t*>(selfUnion)) + typeFields::unionTable, &selfUnion,
              sizeof selfUnion);
  TypeLibraryView loop(image.library(selfUnion));
  auto e = raisedBy([&] { loop.descriptor().sizeOfDomain(loop); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->description(), u"Unsupport type descriptor 'functorlessUnionType'");

  TypeLibraryView unknown(cases[1].library);
  EXPECT_EQ(raisedBy([&] { unknown.descriptor().isPointerValue(); })->code(), 339u);
}

TEST(TypeNames, QualifiedNames) {
  DescriptorImage image;
  const struct {
    std::u16string_view scope;
    std::u16string_view qualified;
  } cases[] = {
      {u"shapes", u"shapes::domain"},
      {u"list{Elem}", u"list::domain"},
      {u"map{K,{V}}", u"map{K,::domain"},
      {u"_builtIn", u"domain"},
      {u"_global", u"domain"},
      {u"@anonymous", u"domain"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    TypeDescriptorView descriptor(image.type(compoundType, u"domain", image.scope(cases[i].scope), {w(0), w(0)}));
    EXPECT_EQ(qualifiedTypeName(descriptor), cases[i].qualified) << i;
  }
}

}  // namespace
}  // namespace ZRK::RunTime
