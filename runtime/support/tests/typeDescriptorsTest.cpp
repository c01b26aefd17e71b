// Type descriptors read through their method tables: the classes and their
// validators, names, the answers per kind, packed values, presenters and
// the memory profiler's contexts of domains.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "runtime/kernel/tests/errorExpectation.h"
#include "runtime/support/descriptorBuilder/descriptorBuilder.h"
#include "runtime/support/descriptorBuilder/termBuilder.h"
#include "runtime/support/descriptors/descriptorClasses.h"
#include "runtime/support/descriptors/packedValues.h"
#include "runtime/support/descriptors/presenters.h"
#include "runtime/support/descriptors/typeNames.h"
#include "runtime/support/tests/descriptorTestSupport.h"
#include "runtime/support/tests/ownConventionFixtures.h"

namespace ZRK::RunTime {
namespace {

using namespace builder;
using namespace descriptors;
using ZRK::Kernel::testing::raisedBy;
using enum TypeKind;
using testing::ContextsBuilderFake;
using testing::OutputObjectFake;

constexpr uint32_t W = wordSize;

TEST(DescriptorClasses, OneTablePerClassAndValidators) {
  auto classes = descriptorClasses();
  ASSERT_EQ(classes.size(), 38u);
  EXPECT_STREQ(classes[0].name, "stringTypeDescriptor");
  EXPECT_STREQ(classes[28].name, "functorlessUnionTypeDescriptor");
  EXPECT_STREQ(classes[29].name, "compoundFunctorDescriptor");
  EXPECT_STREQ(classes[37].name, "scopeDescriptor");
  for (size_t i = 0; i < classes.size(); ++i) {
    SCOPED_TRACE(classes[i].name);
    EXPECT_EQ(*classes[i].variable, classes[i].methods) << "the exported variable holds the table";
    for (size_t j = 0; j < i; ++j) EXPECT_NE(classes[i].methods, classes[j].methods);
    EXPECT_EQ(isDescriptorMethodTable(classes[i].methods), i < 35);
    EXPECT_EQ(isTypeLibraryMethodTable(classes[i].methods), i == 35 || i == 36);
    EXPECT_EQ(isScopeMethodTable(classes[i].methods), i == 37);
  }
  int local = 0;
  EXPECT_FALSE(isDescriptorMethodTable(&local));
  EXPECT_FALSE(isDescriptorMethodTable(nullptr));
}

TEST(DescriptorClasses, TheCompilersChoiceByKindAndSize) {
  const struct {
    TypeKind kind;
    uint32_t size;
    const void* methods;
  } cases[] = {
      {signedIntegralType, 1, &integer8TypeDescriptorMethods},
      {signedIntegralType, 8, &integer64TypeDescriptorMethods},
      {unsignedIntegralType, 2, &unsigned16TypeDescriptorMethods},
      {floatType, 4, &real32TypeDescriptorMethods},
      {floatType, 2, nullptr},
      {signedIntegralType, 3, nullptr},
      {functorlessType, 0, &functorlessTypeDescriptorMethods},
      {alignedFunctorlessType, 0, &functorlessTypeDescriptorMethods},
      {objectFactsDatabaseType, 0, &factDatabaseTypeDescriptorMethods},
      {static_cast<TypeKind>(25), 0, nullptr},
  };
  for (const auto& c : cases) EXPECT_EQ(typeDescriptorClassOf(c.kind, c.size), c.methods) << static_cast<int>(c.kind);
  EXPECT_EQ(functorDescriptorClassOf(inlineType), &functorlessFunctorDescriptorMethods);
  EXPECT_EQ(functorDescriptorClassOf(stringType), nullptr);
}

TEST(TypeNames, KindNames) {
  const struct {
    uint32_t kind;
    std::u16string_view name;
  } cases[] = {
      {1, u"stringType"},    {4, u"characterType"},          {11, u"anyType"},    {12, u"0xc"},
      {13, u"compoundType"}, {15, u"alignedFunctorlessType"}, {22, u"factDbType"}, {23, u"0x17"},
      {24, u"functorlessUnionType"}, {0, u"0x0"},              {255, u"0xff"},
  };
  for (const auto& c : cases) EXPECT_EQ(typeKindName(c.kind), c.name) << c.kind;
}

TEST(TypeNames, QualifiedNames) {
  DescriptorBuilder b;
  const struct {
    const scopeDescriptor* scope;
    std::u16string_view qualified;
  } cases[] = {
      {b.scope(u"shapes"), u"shapes::domain"}, {b.scope(u"list{Elem}"), u"list::domain"},
      {b.scope(u"map{K,{V}}"), u"map{K,::domain"}, {b.builtIn(), u"domain"},
      {b.global(), u"domain"},                  {b.scope(u"@anonymous"), u"domain"},
  };
  for (const auto& c : cases) {
    const typeDescriptor* d = b.compoundType(u"domain", c.scope, {{u"f"}});
    EXPECT_EQ(qualifiedTypeName(d), c.qualified);
    EXPECT_EQ(b.library(d)->qualifiedTypeName(), c.qualified);
  }
}

TEST(TypeNames, TypeNamesWithArguments) {
  DescriptorBuilder b;
  const typeLibrary* integer = b.integerLibrary();
  const typeDescriptor* pair = b.compoundType(u"pair", b.scope(u"tuples{A,B}"),
                                              {{u"pair", {typeParameter(0), typeParameter(1)}}}, 2);
  const typeDescriptor* predicate = b.predicateType(zarnikArrowType, u"action", b.scope(u"ui"), 2u << 10);
  const struct {
    const typeLibrary* type;
    std::u16string_view text;
  } cases[] = {
      {integer, u"integer"},
      {b.listOf(integer), u"integer*"},
      {b.listOf(b.listOf(integer)), u"integer**"},
      {b.library(pair, {integer, b.stringLibrary()}), u"tuples::pair{integer,string}"},
      {b.library(pair, {b.listOf(integer), b.listOf(b.stringLibrary())}), u"tuples::pair{integer*,string*}"},
      {b.library(predicate, {integer, integer}), u"ui::action"},
  };
  for (const auto& c : cases) EXPECT_EQ(typeLibraryText(c.type), c.text);
}

// The answers that depend on the kind alone (and on the size of numbers).
// direct[r - 1] is isDirectFactValue for representation r.
struct ValueCase {
  const typeLibrary* type;
  bool pointerValue;
  bool direct[4];
  uint32_t domainSize;
  uint32_t fieldSize;
};

TEST(TypeDescriptors, AnswersOfValueKinds) {
  DescriptorBuilder b;
  auto simple = [&](TypeKind kind) { return b.library(b.simpleType(kind, u"t")); };
  const ValueCase cases[] = {
      {b.stringLibrary(), true, {true, true, true, true}, W, W},
      {simple(symbolType), true, {true, true, true, true}, W, W},
      {b.string8Library(), true, {true, true, true, true}, W, W},
      {b.characterLibrary(), false, {false, false, false, false}, 2, 2},
      {b.binaryLibrary(), true, {true, true, true, true}, W, W},
      {b.pointerLibrary(), true, {false, true, true, false}, W, W},
      {b.integerLibrary(1), false, {false, false, false, false}, 1, 1},
      {b.integerLibrary(4), false, {false, false, false, false}, 4, 4},
      {b.integerLibrary(8), true, {true, true, true, true}, 8, 8},
      {b.unsignedLibrary(2), false, {false, false, false, false}, 2, 2},
      {b.unsignedLibrary(8), true, {true, true, true, true}, 8, 8},
      {b.realLibrary(4), false, {false, false, false, false}, 4, 4},
      {b.realLibrary(8), true, {true, true, true, true}, 8, 8},
      {simple(handleType), false, {false, false, false, false}, W, W},
      {b.anyLibrary(), true, {true, true, true, true}, 2 * W, W},
      {b.library(b.predicateType(zarnikArrowType, u"p", nullptr, 0)), true, {true, true, true, true}, 2 * W, W},
      {b.library(b.predicateType(othersArrowType, u"p", nullptr, 0)), true, {false, false, false, false}, W, W},
      {b.library(b.interfaceType(u"i", b.scope(u"i", {.isInterface = true}))), true, {false, true, true, false}, W, W},
      {simple(factDbType), true, {true, true, true, true}, 2 * W, W},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const ValueCase& c = cases[i];
    const typeDescriptor* d = c.type->descriptor();
    SCOPED_TRACE(i);
    EXPECT_EQ(d->isPointerValue(), c.pointerValue);
    for (uint16_t r = 1; r <= 4; ++r) EXPECT_EQ(d->isDirectFactValue(r), c.direct[r - 1]) << r;
    EXPECT_EQ(d->sizeOfDomain(c.type), c.domainSize);
    EXPECT_EQ(d->alignedStructureArgumentSize(c.type), c.fieldSize);
    EXPECT_EQ(d->typeKind(), d->kindField());
    EXPECT_EQ(d->isAny(), d->kindField() == static_cast<uint32_t>(anyType));
    EXPECT_EQ(d->asNumeric() != nullptr, d->kindField() >= 7 && d->kindField() <= 9);
  }
  EXPECT_TRUE(b.integerLibrary(2)->descriptor()->asNumeric()->isSigned());
  EXPECT_FALSE(b.integerLibrary(2)->descriptor()->asNumeric()->isUnsigned());
  EXPECT_TRUE(b.unsignedLibrary(8)->descriptor()->asNumeric()->isUnsigned());
  EXPECT_FALSE(b.realLibrary(8)->descriptor()->asNumeric()->isSigned());
}

TEST(TypeDescriptors, DomainsWithFunctorsTakeTheirLargestTerm) {
  DescriptorBuilder b;
  const scopeDescriptor* scope = b.scope(u"shapes");
  const typeLibrary* integer = b.integerLibrary();
  auto args = [&](int n) { return std::vector<ArgumentType>(n, staticType(integer)); };
  const typeDescriptor* compound = b.compoundType(u"shape", scope, {{u"none"}, {u"three", args(3)}, {u"one", args(1)}});
  // Five non-constant functors: the fourth and fifth keep their index.
  const typeDescriptor* packed = b.packedType(
      u"packed", scope, {{u"a", args(1)}, {u"k"}, {u"b", args(2)}, {u"c", args(1)}, {u"d", args(2)}, {u"e", args(1)}});
  const typeDescriptor* structure = b.structureType(u"point", scope, {u"point", args(3)});
  const typeDescriptor* aligned = b.alignedStructureType(u"aligned", scope, {u"a", args(3)}, {0, 4, 8, 16});
  const typeDescriptor* pair = b.structureType(u"pair", scope, {u"pair", args(2)});
  const typeDescriptor* either = b.unionType(u"either", scope, {pair, structure});
  FactDatabase facts = b.factDatabase(classFactsDatabaseType, u"facts", scope, {{u"a", 0, 1}, {u"b", 2, 3}});
  const typeDescriptor* colour = b.enumerationType(u"colour", scope, {u"red", u"green"});

  const struct {
    const typeDescriptor* descriptor;
    uint32_t functors;
    uint32_t ownFunctors;
    uint32_t domainSize;
    bool pointerValue;
  } cases[] = {
      {compound, 3, 3, 4 * W, true},        {packed, 6, 6, 3 * W, true},   {structure, 1, 1, 3 * W, true},
      {aligned, 1, 1, 16, true},           {either, 2, 0, 2 * W, true},   {facts.descriptor, 2, 2, 3 * W, true},
      {colour, 2, 2, W, false},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    const typeLibrary* type = b.library(c.descriptor);
    SCOPED_TRACE(i);
    EXPECT_EQ(c.descriptor->functorCount(), c.functors);
    EXPECT_EQ(c.descriptor->ownFunctorCount(), c.ownFunctors);
    EXPECT_EQ(c.descriptor->sizeOfDomain(type), c.domainSize);
    EXPECT_EQ(c.descriptor->isPointerValue(), c.pointerValue);
    EXPECT_EQ(c.descriptor->alignedStructureArgumentSize(type), W);
    EXPECT_TRUE(c.descriptor->hasFunctors());
    EXPECT_EQ(type->methods(), &functor_typeLibraryMethods);
    EXPECT_EQ(c.descriptor->functorAt(c.functors), nullptr);
  }
  // A union's functor i is alternative i's functor; its terms have no
  // functor of their own.
  EXPECT_EQ(either->functorAt(1), structure->functorAt(0));
  EXPECT_TRUE(either->isAlternative(pair));
  EXPECT_FALSE(either->isAlternative(compound));
  auto e = raisedBy([&] { either->functorOfTerm(0); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->code(), 321u);
  EXPECT_NE(e->description().find(u"Not overloaded virtual function 'getFunctor_value' for type 'functorlessUnionType'"),
            std::u16string::npos);
  EXPECT_EQ(b.stringLibrary()->methods(), &typeLibraryMethods);
}

TEST(TypeDescriptors, EnumerationsFollowTheirFunctorsDirectly) {
  DescriptorBuilder b;
  const typeDescriptor* boolean = b.enumerationType(u"boolean", b.builtIn(), {u"false", u"true"});
  EXPECT_EQ(std::u16string_view(boolean->functorOfTerm(2)->functorName()), u"true");
  EXPECT_EQ(std::u16string_view(boolean->functorOfTerm(1)->functorName()), u"false");
  EXPECT_EQ(boolean->functorOfTerm(3), nullptr);
  // The ten-byte (eighteen on the 64-bit layout) functors lie back to back.
  auto address = [&](uint32_t i) { return reinterpret_cast<uintptr_t>(boolean->functorAt(i)); };
  EXPECT_EQ(address(1) - address(0), functorFields::enumerationEnd);
  EXPECT_EQ(functorFields::enumerationEnd, W == 4 ? 10u : 18u);
  EXPECT_TRUE(address(0) % W != 0 || address(1) % W != 0) << "one of them off a word boundary";
}

TEST(TypeDescriptors, InlineFieldsTakeTheirElementsSize) {
  DescriptorBuilder b;
  const typeDescriptor* point =
      b.structureType(u"point", nullptr, {u"point", std::vector<ArgumentType>(3, staticType(b.integerLibrary()))});
  const struct {
    const typeLibrary* element;
    uint32_t count;
    uint32_t size;
  } cases[] = {
      {b.stringLibrary(), 10, 20},
      {b.string8Library(), 7, 7},
      {b.pointerLibrary(), 12, 12},
      {b.library(point), 5, 3 * W},
  };
  for (const auto& c : cases) {
    const typeLibrary* type = b.library(b.inlineType(c.count), {c.element});
    const typeDescriptor* d = type->descriptor();
    EXPECT_EQ(d->alignedStructureArgumentSize(type), c.size);
    EXPECT_EQ(d->sizeOfDomain(type), c.size);
    EXPECT_FALSE(d->isPointerValue());
    EXPECT_EQ(d->asInline(), d);
  }
  const typeLibrary* ofCharacters = b.library(b.inlineType(4), {b.characterLibrary()});
  auto e = raisedBy([&] { ofCharacters->descriptor()->sizeOfDomain(ofCharacters); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->code(), 321u);
  EXPECT_NE(e->description().find(u"): Not overloaded virtual function "
                                  u"'ZRK::RunTime::typeDescriptor::getSizeOfAlignedStructureInlinedArgument' "
                                  u"for type 'characterType'"),
            std::u16string::npos);
}

TEST(TypeDescriptors, NumericSizesNoClassHasRaise339) {
  DescriptorBuilder b;
  auto* d = const_cast<typeDescriptor*>(b.integerLibrary()->descriptor());
  writeField<Word>(d, typeFields::numericSize, 16);
  const typeLibrary* type = b.library(d);
  auto e = raisedBy([&] { d->sizeOfDomain(type); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->code(), 339u);
  EXPECT_EQ(e->description(), u"Unsupport type descriptor 'signedIntegralType'");
  EXPECT_EQ(raisedBy([&] { d->isPointerValue(); })->code(), 339u);
}

TEST(TypeDescriptors, UnionsOfOtherThanStructuresRaise339) {
  DescriptorBuilder b;
  const typeDescriptor* loop = b.unionType(u"loop", nullptr, {b.stringLibrary()->descriptor()});
  auto e = raisedBy([&] { loop->sizeOfDomain(b.library(loop)); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->description(), u"Unsupport type descriptor 'stringType'");
}

TEST(TypeDescriptors, SlotsAClassDoesNotProvideRaiseTheirName) {
  DescriptorBuilder b;
  const typeDescriptor* colour = b.enumerationType(u"colour", nullptr, {u"red", u"green"});
  const functorDescriptor* red = colour->functorAt(0);
  auto e = raisedBy([&] { red->methods()->toBinaryStream(red, nullptr, 1, b.library(colour), 0); });
  ASSERT_TRUE(e);
  EXPECT_NE(e->description().find(u"Not overloaded virtual function 'ZRK::RunTime::functorDescriptor::toBinaryStream'"),
            std::u16string::npos);
  const typeDescriptor* field = b.inlineType(4);
  const typeLibrary* inlineString = b.library(field, {b.stringLibrary()});
  descriptors::Term out;
  e = raisedBy([&] { field->methods()->fromBinaryStream(field, nullptr, inlineString, true, &out); });
  ASSERT_TRUE(e);
  EXPECT_NE(e->description().find(u"'inlineTypeDescriptor::fromBinaryStream' for type"), std::u16string::npos);
}

// Packed values: constants 1 .. C, compared unsigned; the rest are tagged
// addresses.
TEST(PackedValues, ConstantsAndTaggedAddresses) {
  DescriptorBuilder b;
  const typeLibrary* integer = b.integerLibrary();
  // N = 2 non-constant functors, C = 3 constants, declared interleaved.
  const typeDescriptor* d = b.packedType(u"p", nullptr,
                                         {{u"k1"}, {u"f", {staticType(integer)}}, {u"k2"}, {u"g", {staticType(integer)}}, {u"k3"}});
  ASSERT_EQ(d->packedFunctorCount(), 2u);
  ASSERT_EQ(d->packedConstantCount(), 3u);
  auto name = [&](Term v) { return std::u16string_view(d->functorOfTerm(v)->functorName()); };
  EXPECT_EQ(name(1), u"k1");
  EXPECT_EQ(name(3), u"k3") << "C is the last constant";
  EXPECT_EQ(d->functorOfTerm(3)->functorNumber(), 5u);
  EXPECT_TRUE(isPackedConstant(d, 3));
  EXPECT_FALSE(isPackedConstant(d, 4)) << "C + 1 is an address";
  EXPECT_EQ(name(4), u"f") << "tag 0";
  EXPECT_EQ(name(5), u"g") << "tag 1";
  // An address at or above 0x80000000 is no constant.
  EXPECT_FALSE(isPackedConstant(d, 0x80000004u));
  EXPECT_EQ(name(0x80000004u), u"f");
  EXPECT_EQ(name(static_cast<Term>(-3)), u"g") << "all ones but the tag";
  EXPECT_EQ(d->functorOfTerm(0), nullptr);
  EXPECT_FALSE(d->isPointerValueArg(3));
  EXPECT_TRUE(d->isPointerValueArg(4));
  EXPECT_TRUE(d->isPointerValue());
}

TEST(PackedValues, TagThreeWithFourAndWithFiveNonConstantFunctors) {
  DescriptorBuilder b;
  const typeLibrary* integer = b.integerLibrary();
  Functor one{u"", {staticType(integer)}};
  auto functor = [&](std::u16string_view name) { return Functor{name, one.arguments}; };
  const typeLibrary* four = b.library(b.packedType(u"four", nullptr, {functor(u"a"), functor(u"b"), functor(u"c"), functor(u"d")}));
  const typeLibrary* five =
      b.library(b.packedType(u"five", nullptr, {functor(u"a"), functor(u"b"), functor(u"c"), functor(u"d"), functor(u"e")}));
  // Exactly four: the fourth has tag 3 and its argument in word 0.
  Term d4 = packedTerm(four, 3, {42});
  EXPECT_EQ(d4 & 3, 3u);
  EXPECT_EQ(std::u16string_view(four->descriptor()->functorOfTerm(d4)->functorName()), u"d");
  EXPECT_EQ(four->descriptor()->functorAt(3)->termSize(), W);
  EXPECT_EQ(four->descriptor()->functorAt(3)->getNthArgument(d4, four, 0), 42u);
  // Five: tag 3 for the fourth and fifth, whose blocks start with the index.
  for (uint32_t index : {3u, 4u}) {
    Term v = packedTerm(five, index, {7});
    const functorDescriptor* f = five->descriptor()->functorOfTerm(v);
    EXPECT_EQ(v & 3, 3u);
    EXPECT_EQ(f, five->descriptor()->functorAt(index));
    EXPECT_TRUE(f->keepsFunctorNumber());
    EXPECT_EQ(f->termSize(), 2 * W);
    EXPECT_EQ(f->argumentOffset(0), W);
    EXPECT_EQ(f->getNthArgument(v, five, 0), 7u);
    EXPECT_EQ(readWord(packedBlock(v), 0), index);
  }
  EXPECT_FALSE(five->descriptor()->functorAt(2)->keepsFunctorNumber());
  EXPECT_EQ(five->descriptor()->functorOfTerm(packedTerm(five, 2, {1})), five->descriptor()->functorAt(2));
}

// Presenters write through an output object of the language.
TEST(Presenters, DefaultPresenters) {
  DescriptorBuilder b;
  const scopeDescriptor* scope = b.scope(u"shapes");
  const typeLibrary* integer = b.integerLibrary();
  const typeLibrary* shape = b.library(b.compoundType(u"shape", scope, {{u"circle", {staticType(integer)}}, {u"none"}}));
  const typeLibrary* colour = b.library(b.enumerationType(u"colour", scope, {u"red", u"green"}));
  const typeLibrary* empty = b.library(b.structureType(u"empty", scope, {u"empty"}));
  const typeLibrary* point =
      b.library(b.structureType(u"point", scope, {u"point", {staticType(integer), staticType(integer)}}));
  const typeLibrary* list = b.listOf(integer);
  const typeLibrary* bytes = b.library(b.inlineType(3), {b.pointerLibrary()});
  const uint8_t block[3] = {0x0A, 0xFF, 0x10};
  const struct {
    const typeLibrary* type;
    Term term;
    std::u16string_view text;
  } cases[] = {
      {shape, 0, u"<NULL>"},
      {shape, compoundTerm(shape, 1), u"none"},
      {shape, compoundTerm(shape, 0, {5}), u"circle(5)"},
      {colour, 2, u"green()"},
      {empty, structureTerm(empty, {}), u"empty()"},
      {point, structureTerm(point, {1, 2}), u"point(1,2)"},
      {list, listTerm({1, 2, 3}), u"[1,2,3]"},
      {list, 1, u"[]"},
      {b.stringLibrary(), 0, u"<NULL>"},
      {b.stringLibrary(), stringTerm(u"text"), u"text"},
      {integer, 0, u"0"},
      {b.anyLibrary(), anyTerm(integer, 7), u"@any(ptr,7)"},
      {bytes, reinterpret_cast<Term>(block), u"0AFF10"},
  };
  for (const auto& c : cases) {
    OutputObjectFake output;
    c.type->getPresenter()(c.type, output.object(), c.term);
    EXPECT_EQ(output.text, c.text);
  }
}

// A presenter field from 1 to 0xFFFF calls a method of the presented
// object: byte offset field >> 4, convention field & 0xF.
struct PresentedObject {
  const void* const* methods;
};
std::u16string presented;
void presentC(const void* object, const void*) { presented = u"c:" + std::u16string(object ? u"object" : u""); }
void ZRK_STDCALL presentStandard(const void*, const void*) { presented = u"stdcall"; }

TEST(Presenters, VirtualPresenters) {
  DescriptorBuilder b;
  const void* methods[4] = {nullptr, reinterpret_cast<const void*>(presentC), reinterpret_cast<const void*>(presentStandard),
                            testing::ownConventionRoutine(2)};
  PresentedObject object{methods};
  auto type = [&](Word presenter) {
    return b.library(b.simpleType(pointerType, u"viewed", nullptr, presenter));
  };
  OutputObjectFake output;
  std::vector<uintptr_t> ownWords;
  const struct {
    Word field;
    std::u16string_view result;
  } cases[] = {{1 * W << 4 | 2, u"c:object"}, {2 * W << 4 | 3, u"stdcall"}};
  for (const auto& c : cases) {
    presented.clear();
    const typeLibrary* t = type(c.field);
    EXPECT_EQ(t->getPresenter(), presenters::virtualPresenter);
    t->getPresenter()(t, output.object(), reinterpret_cast<Term>(&object));
    EXPECT_EQ(presented, c.result);
  }
  testing::setOwnConventionRecorder([&](const uintptr_t* words, size_t count) { ownWords.assign(words, words + count); });
  const typeLibrary* own = type(3 * W << 4 | 1);
  own->getPresenter()(own, output.object(), reinterpret_cast<Term>(&object));
  EXPECT_EQ(ownWords, (std::vector<uintptr_t>{reinterpret_cast<uintptr_t>(&object), reinterpret_cast<uintptr_t>(output.object())}));

  for (Word convention : {4, 5, 7}) {
    const typeLibrary* t = type(1 * W << 4 | convention);
    auto e = raisedBy([&] { t->getPresenter()(t, output.object(), reinterpret_cast<Term>(&object)); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->description(), u"wrapVirtualPresenter: Unknown calling convention");
  }
  const typeLibrary* none = type(0);
  auto e = raisedBy([&] { presenters::virtualPresenter(none, output.object(), reinterpret_cast<Term>(&object)); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->description(), u"wrapVirtualPresenter: Presenter is not defined");
  // Above 0xFFFF the field is the presenting routine itself.
  Presenter routine = presenters::any;
  EXPECT_EQ(type(reinterpret_cast<Word>(routine))->getPresenter(), routine);
}

TEST(RegisterDomain, TermsAndFactsBecomeProfileContexts) {
  DescriptorBuilder b;
  const scopeDescriptor* generic = b.scope(u"cache{K,V}", {.line = 12, .column = 3});
  const scopeDescriptor* builtIn = b.builtIn();
  const typeDescriptor* compound = b.compoundType(u"entry", generic, {{u"e"}});
  const typeDescriptor* packed = b.packedType(u"tree", builtIn, {{u"leaf"}});
  FactDatabase facts = b.factDatabase(objectFactsDatabaseType, u"db", generic, {{u"size", 1, 3}, {u"hits", 1, 3}});
  ContextsBuilderFake fake;
  for (const typeDescriptor* d : {compound, packed, facts.descriptor, b.stringLibrary()->descriptor()})
    d->methods()->registerDomain(d, u"module.dll", &fake.builder);
  ASSERT_EQ(fake.calls.size(), 4u);
  EXPECT_EQ(fake.calls[0], u"term|cache|12:3|entry|module.dll");
  EXPECT_EQ(fake.calls[1].substr(0, 8), u"term|::|") << "a pseudo scope";
  EXPECT_TRUE(fake.calls[1].ends_with(u"|tree|module.dll"));
  EXPECT_EQ(fake.calls[2], u"fact|1|size|12:3|cache::db|module.dll");
  EXPECT_EQ(fake.calls[3], u"fact|1|hits|12:3|cache::db|module.dll");
  EXPECT_EQ(fake.keys[0], reinterpret_cast<uintptr_t>(compound));
  EXPECT_EQ(fake.keys[2], reinterpret_cast<uintptr_t>(facts.facts[0]));
}

}  // namespace
}  // namespace ZRK::RunTime
