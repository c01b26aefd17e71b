// Functor descriptors, type libraries and scope descriptors.
#include <gc/gc.h>
#include <gc/gc_inline.h>
#include <gc/gc_mark.h>

#include <gtest/gtest.h>

#include "runtime/kernel/tests/errorExpectation.h"
#include "runtime/support/descriptorBuilder/descriptorBuilder.h"
#include "runtime/support/descriptorBuilder/termBuilder.h"
#include "runtime/support/descriptors/descriptorClasses.h"
#include "runtime/support/tests/ownConventionFixtures.h"

namespace ZRK::RunTime {
namespace {

using namespace builder;
using namespace descriptors;
using ZRK::Kernel::testing::raisedBy;
using enum TypeKind;

constexpr uint32_t W = wordSize;

TEST(ArgumentLibraries, WordsNameTheDomainAndItsArguments) {
  DescriptorBuilder b;
  const typeLibrary* integer = b.integerLibrary();
  const typeLibrary* string = b.stringLibrary();
  const typeDescriptor* pair = b.compoundType(u"pair", nullptr, {{u"p", {typeParameter(0), typeParameter(1)}}}, 2);
  const typeLibrary* domain = b.library(pair, {integer, string});
  EXPECT_EQ(resolveArgumentLibrary(domain, 3), domain);
  EXPECT_EQ(resolveArgumentLibrary(domain, 7), integer);
  EXPECT_EQ(resolveArgumentLibrary(domain, 11), string);
  EXPECT_EQ(typeParameter(0).word, 7u);
  EXPECT_EQ(typeParameter(1).word, 11u);
  EXPECT_EQ(resolveArgumentLibrary(domain, staticType(string).word), string);
  EXPECT_EQ(pair->functorAt(0)->getArgumentTypeLibrary(domain, 1), string);
}

TEST(ArgumentLibraries, GenericInstancesAreBuiltOnEveryCall) {
  DescriptorBuilder b;
  const typeLibrary* integer = b.integerLibrary();
  const typeDescriptor* box = b.compoundType(u"box", nullptr, {{u"box", {typeParameter(0)}}}, 1);
  const typeDescriptor* nothing = b.compoundType(u"nothing", nullptr, {{u"none"}});
  const typeLibrary* domain = b.library(box, {integer});
  // {box, argument 0 of the domain} in both forms.
  for (bool single : {true, false}) {
    ArgumentType word = b.instance(box, {typeParameter(0)}, single);
    EXPECT_EQ(word.word & 3, single ? 1u : 2u);
    const typeLibrary* first = resolveArgumentLibrary(domain, word.word);
    const typeLibrary* second = resolveArgumentLibrary(domain, word.word);
    EXPECT_NE(first, second) << "nothing is cached";
    EXPECT_EQ(first->descriptor(), box);
    EXPECT_EQ(first->typeArgument(0), integer);
    EXPECT_EQ(first->methods(), &functor_typeLibraryMethods);
    EXPECT_TRUE(typeLibraryEquals(first, second));
    EXPECT_TRUE(typeLibraryEquals(first, domain));
  }
  // A generic instance without type parameters: tag 2, k = 0, 12 bytes on
  // the 32-bit layout (3 words).
  const typeLibrary* empty = resolveArgumentLibrary(domain, b.instance(nothing, {}).word);
  EXPECT_EQ(empty->descriptor(), nothing);
  EXPECT_EQ(typeLibraryBytes(0), 3 * W);
  EXPECT_EQ(typeLibraryBytes(1), 3 * W);
  EXPECT_EQ(typeLibraryBytes(2), 4 * W);
  EXPECT_EQ(GC_size(empty), GC_size(GC_MALLOC(3 * W)));
  EXPECT_FALSE(typeLibraryEquals(domain, b.library(box, {b.stringLibrary()})));
}

TEST(FunctorDescriptors, LayoutsOfTerms) {
  DescriptorBuilder b;
  const typeLibrary* integer = b.integerLibrary();
  const typeLibrary* string = b.stringLibrary();
  std::vector<ArgumentType> three(3, staticType(integer));
  const typeDescriptor* compound = b.compoundType(u"c", nullptr, {{u"none"}, {u"f", three}});
  const typeDescriptor* structure = b.structureType(u"s", nullptr, {u"s", three});
  const typeDescriptor* aligned =
      b.alignedStructureType(u"a", nullptr, {u"a", {staticType(b.integerLibrary(1)), staticType(string)}}, {0, W, 2 * W});
  FactDatabase facts = b.factDatabase(classFactsDatabaseType, u"db", nullptr, {{u"fact", 2, 4}});
  const typeDescriptor* packed = b.packedType(u"p", nullptr, {{u"k"}, {u"g", three}});
  const typeDescriptor* colour = b.enumerationType(u"colour", nullptr, {u"red", u"green", u"blue"});
  const struct {
    const functorDescriptor* functor;
    uint32_t arity, number, index, termSize, offset1;
    bool keepsNumber;
  } cases[] = {
      {compound->functorAt(1), 3, 2, 1, 4 * W, 2 * W, true},
      {structure->functorAt(0), 3, 0, 0, 3 * W, W, false},
      {aligned->functorAt(0), 2, 0, 0, 2 * W, W, false},
      {facts.facts[0], 2, 1, 0, 3 * W, 2 * W, true},
      {packed->functorAt(0), 3, 2, 0, 3 * W, W, false},
      {packed->functorAt(1), 0, 1, 1, W, 0, false},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(c.functor->arity(), c.arity);
    EXPECT_EQ(c.functor->functorNumber(), c.number);
    EXPECT_EQ(c.functor->functorIndex(), c.index);
    EXPECT_EQ(c.functor->termSize(), c.termSize);
    EXPECT_EQ(c.functor->argumentOffset(1), c.offset1);
    EXPECT_EQ(c.functor->keepsFunctorNumber(), c.keepsNumber);
  }
  // A constant is its own argument.
  EXPECT_EQ(packed->functorAt(1)->getNthArgument(1, b.library(packed), 0), 1u);
  // Enumeration functors: arity 0, number value + 1, term size a word.
  const functorDescriptor* blue = colour->functorAt(2);
  EXPECT_EQ(blue->arity(), 0u);
  EXPECT_EQ(blue->functorNumber(), 3u);
  EXPECT_EQ(blue->functorIndex(), 2u);
  EXPECT_EQ(blue->termSize(), W);
  auto e = raisedBy([&] { blue->getArgumentTypeLibrary(b.library(colour), 0); });
  ASSERT_TRUE(e);
  EXPECT_NE(e->description().find(u"): Not overloaded virtual function "
                                  u"'ZRK::RunTime::functorDescriptor::getArgumentTypeLibrary'"),
            std::u16string::npos);
  EXPECT_EQ(e->description().find(u"for type"), std::u16string::npos);
  EXPECT_TRUE(raisedBy([&] { blue->getNthArgument(1, b.library(colour), 0); }));
}

TEST(FunctorDescriptors, AlignedFieldsByValueOrByAddress) {
  DescriptorBuilder b;
  const typeLibrary* small = b.integerLibrary(2);
  const typeLibrary* wide = b.integerLibrary(8);
  const typeLibrary* string = b.stringLibrary();
  const typeLibrary* text = b.library(b.inlineType(4), {string});
  const typeLibrary* record = b.library(b.alignedStructureType(
      u"r", nullptr, {u"r", {staticType(small), staticType(wide), staticType(string), staticType(text)}},
      {0, 8, 16, 16 + W, 24 + W}));
  alignas(8) uint8_t block[24 + 8 + 8] = {};
  const int16_t minusTwo = -2;
  const int64_t big = int64_t{1} << 40;
  const char16_t* hello = u"hi";
  std::memcpy(block, &minusTwo, 2);
  std::memcpy(block + 8, &big, 8);
  std::memcpy(block + 16, &hello, W);
  const functorDescriptor* r = record->descriptor()->functorAt(0);
  auto term = reinterpret_cast<Term>(block);
  EXPECT_EQ(static_cast<int16_t>(r->getNthArgument(term, record, 0)), -2);
  EXPECT_EQ(r->getNthArgument(term, record, 1), reinterpret_cast<Term>(block + 8)) << "8 bytes: its address";
  EXPECT_EQ(r->getNthArgument(term, record, 2), reinterpret_cast<Term>(hello));
  EXPECT_EQ(r->getNthArgument(term, record, 3), reinterpret_cast<Term>(block + 16 + W)) << "inline: its address";
  EXPECT_EQ(r->termSize(), 24 + W);
}

// Maps of new terms: computed bits from the arguments' types, or the
// descriptor's map when a pointer lies beyond word 9.
TEST(FunctorDescriptors, PointerMapsOfNewTerms) {
  DescriptorBuilder b;
  const typeLibrary* integer = b.integerLibrary();
  const typeLibrary* string = b.stringLibrary();
  auto arguments = [&](size_t count, std::initializer_list<size_t> pointers) {
    std::vector<ArgumentType> words(count, staticType(integer));
    for (size_t p : pointers) words[p] = staticType(string);
    return words;
  };
  const typeDescriptor* three = b.compoundType(u"c", nullptr, {{u"f", arguments(3, {0, 1, 2}), 0x1234}});
  const typeDescriptor* nine = b.compoundType(u"c", nullptr, {{u"f", arguments(10, {9}), 0x1234}});
  const typeDescriptor* eight = b.compoundType(u"c", nullptr, {{u"f", arguments(10, {8}), 0x1234}});
  const typeDescriptor* structure9 = b.structureType(u"s", nullptr, {u"s", arguments(11, {9}), 0x1234});
  const typeDescriptor* structure10 = b.structureType(u"s", nullptr, {u"s", arguments(11, {10}), 0x1234});
  const typeDescriptor* numbers = b.compoundType(u"c", nullptr, {{u"f", arguments(2, {}), 0x1234}});
  const struct {
    const typeDescriptor* domain;
    Word computed;
  } cases[] = {
      {three, 0b1110}, {nine, 0x1234}, {eight, 1u << 9}, {structure9, 1u << 9}, {structure10, 0x1234}, {numbers, 0},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const functorDescriptor* f = cases[i].domain->functorAt(0);
    const typeLibrary* type = b.library(cases[i].domain);
    EXPECT_EQ(termPointerMap(f, type, true), cases[i].computed) << i;
    EXPECT_EQ(termPointerMap(f, type, false), 0x1234u) << i;
    void* block = f->allocateTerm(type, true);
    EXPECT_EQ(GC_size(block) >= f->termSize(), true);
    EXPECT_EQ(readWord(block, 0), 0u) << "new blocks are zero";
  }
  // Map 0: a pointer-free block.
  EXPECT_EQ(GC_get_kind_and_size(numbers->functorAt(0)->allocateTerm(b.library(numbers), true), nullptr), GC_I_PTRFREE);
}

TEST(TypeLibraries, OperationsForwardToTheDescriptor) {
  DescriptorBuilder b;
  const typeLibrary* integer = b.integerLibrary();
  const typeLibrary* list = b.listOf(integer);
  EXPECT_EQ(list->typeKind(), static_cast<uint32_t>(packedCompoundType));
  EXPECT_EQ(std::u16string_view(list->typeName()), u"*");
  EXPECT_EQ(std::u16string_view(list->qualifiedTypeName()), u"*");
  EXPECT_EQ(list->typeParameterCount(), 1u);
  EXPECT_EQ(list->typeArgument(0), integer);
  EXPECT_EQ(list->compare(1, 1), compareResult::equal);
  const auto* functorMethods = static_cast<const FunctorTypeLibraryMethods*>(list->methods());
  EXPECT_EQ(functorMethods->functorCount(list), 2u);
  EXPECT_EQ(functorMethods->functorAt(list, 1), list->descriptor()->functorAt(1));
  EXPECT_EQ(functorMethods->functorOfTerm(list, 1), list->descriptor()->functorAt(1));
  EXPECT_EQ(functorMethods->tryFunctorTypeLibrary(list), list);
  EXPECT_TRUE(list->methods()->checkPointerValue(list, listTerm({1})));
  StackTypeLibrary onStack(integer->descriptor());
  EXPECT_EQ(onStack.get()->descriptor(), integer->descriptor());
  EXPECT_EQ(onStack.get()->methods(), &typeLibraryMethods);
}

#if defined(ZRK_X86)
// Compiled code meets the failure of the two failing operations at its
// newest backtrack point.
TEST(TypeLibraries, FailingOperationsFailToTheBacktrackPoint) {
  DescriptorBuilder b;
  static const typeLibrary* integer;
  static const typeLibrary* list;
  integer = b.integerLibrary();
  list = b.listOf(integer);
  auto failed = [](void (*body)(void*)) { return runUnderBacktrackPoint(body, nullptr); };
  EXPECT_EQ(failed([](void*) { integer->methods()->tryFunctorTypeLibrary(integer); }), 1);
  EXPECT_EQ(failed([](void*) { integer->methods()->checkPointerValue(integer, 5); }), 1);
  EXPECT_EQ(failed([](void*) { list->methods()->checkPointerValue(list, 1); }), 1) << "a constant is no block";
  EXPECT_EQ(failed([](void*) { list->methods()->tryFunctorTypeLibrary(list); }), 0);
}
#else
TEST(TypeLibraries, FailingOperationsAnswerNullAndFalse) {
  DescriptorBuilder b;
  const typeLibrary* integer = b.integerLibrary();
  EXPECT_EQ(integer->methods()->tryFunctorTypeLibrary(integer), nullptr);
  EXPECT_FALSE(integer->methods()->checkPointerValue(integer, 5));
  EXPECT_FALSE(b.listOf(integer)->methods()->checkPointerValue(b.listOf(integer), 1));
}
#endif

TEST(ScopeDescriptors, KindsAndNames) {
  DescriptorBuilder b;
  const typeDescriptor* construction = b.interfaceType(u"shape", b.scope(u"shape", {.isInterface = true}));
  ObjectClass provider = b.objectClass(u"circle{T}", 8, 0, false, construction, {.typeParameters = 1});
  // A class with a construction type is an object provider even with the
  // interface flag set.
  auto* flagged = const_cast<scopeDescriptor*>(provider.scope);
  writeField<uint16_t>(flagged, scopeFields::interfaceFlag, 1);
  EXPECT_EQ(provider.scope->scopeKind(), ScopeKind::objectProviderScope);
  EXPECT_EQ(b.scope(u"i", {.isInterface = true})->scopeKind(), ScopeKind::interfaceScope);
  EXPECT_EQ(b.scope(u"module")->scopeKind(), ScopeKind::moduleScope);
  EXPECT_EQ(provider.scope->typeParameterCount(), 1u);
  EXPECT_EQ(std::u16string_view(provider.scope->scopeName()), u"circle{T}");
  EXPECT_EQ(provider.scope->nameBeforeParameters(), u"circle");
  EXPECT_EQ(b.builtIn()->declarationCursor()->packedCursor, static_cast<uintptr_t>(-1));
  EXPECT_EQ(b.builtIn()->declarationCursor()->fileName, nullptr);
}

// The builder's import-slot form: word 0 holds the address of a slot that
// holds the address of the class's exported variable.
TEST(DescriptorBuilderForms, ImportSlots) {
  DescriptorBuilder b(MethodTableForm::importSlot);
  const typeDescriptor* d = b.compoundType(u"c", nullptr, {{u"f"}});
  const typeLibrary* type = b.library(d);
  auto throughSlot = [](const void* record) {
    auto slot = reinterpret_cast<void* const* const*>(readWord(record, 0));
    return **slot;
  };
  EXPECT_FALSE(isDescriptorMethodTable(reinterpret_cast<const void*>(readWord(d, 0))));
  EXPECT_EQ(throughSlot(d), &compoundTypeDescriptorMethods);
  EXPECT_EQ(throughSlot(readPointer<void>(d, typeFields::compoundTable)), &compoundFunctorDescriptorMethods);
  EXPECT_EQ(throughSlot(type), &functor_typeLibraryMethods);
  EXPECT_EQ(throughSlot(b.builtIn()), &scopeDescriptorMethods);
  EXPECT_EQ(readWord(d, 0), readWord(b.compoundType(u"other", nullptr, {{u"g"}}), 0)) << "one slot per class";
}

}  // namespace
}  // namespace ZRK::RunTime
