// Round trips over generated terms of every kind: the text form, the
// binary form and the older image (for the kinds it has) each give an
// equal term back.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "runtime/support/binary/binaryTerms.h"
#include "runtime/support/comparison/termComparison.h"
#include "runtime/support/descriptorBuilder/descriptorBuilder.h"
#include "runtime/support/descriptorBuilder/termBuilder.h"
#include "runtime/support/descriptors/packedValues.h"
#include "runtime/support/descriptors/typeLibrary.h"
#include "runtime/support/descriptors/typeNames.h"
#include "runtime/support/image/imageForm.h"
#include "runtime/support/tests/descriptorTestSupport.h"
#include "runtime/support/text/string2Term.h"
#include "runtime/support/text/toString.h"

namespace ZRK::RunTime {
namespace {

using namespace builder;
using enum TypeKind;

// Aligned structure record(int16, int64, string): fields at 0, 8, 16.
constexpr uint16_t recordSize = static_cast<uint16_t>(16 + wordSize);

class RoundTrip : public ::testing::Test {
 protected:
  Term generate(const typeLibrary* type, int depth);
  // make(arguments) with generated arguments of the functor (at most
  // three, as the types below have).
  template <typename Make>
  Term withArguments(const functorDescriptor* functor, const typeLibrary* type, int depth, Make make) {
    Term a[3] = {};
    for (uint32_t i = 0; i < functor->arity(); ++i) a[i] = generate(functor->getArgumentTypeLibrary(type, i), depth + 1);
    switch (functor->arity()) {
      case 0: return make({});
      case 1: return make({a[0]});
      case 2: return make({a[0], a[1]});
      default: return make({a[0], a[1], a[2]});
    }
  }
  uint32_t below(uint32_t n) { return std::uniform_int_distribution<uint32_t>(0, n - 1)(random); }
  uint64_t bits() { return random(); }
  std::u16string someText() {
    static constexpr std::u16string_view pool = u"ab Z09\"\\\n\t\r'\u00e9\u20ac(){}[],.@$";
    std::u16string text;
    for (uint32_t n = below(8); n > 0; --n) text += pool[below(static_cast<uint32_t>(pool.size()))];
    return text;
  }
  bool equal(const typeLibrary* type, Term a, Term b) {
    return compareTerms(type, reinterpret_cast<void*>(a), reinterpret_cast<void*>(b)) == compareResult::equal;
  }

  DescriptorBuilder image;
  std::mt19937_64 random{20261217};
  const scopeDescriptor* scope = image.scope(u"kinds");
  const typeLibrary* integer = image.integerLibrary();
  const typeLibrary* string = image.stringLibrary();
  const typeLibrary* shape = image.library(image.compoundType(
      u"shape", scope,
      {{u"none"},
       {u"circle", {staticType(integer), staticType(image.realLibrary(8))}},
       {u"label", {staticType(string), domainItself()}},
       {u"pair", {domainItself(), domainItself()}}}));
  const typeLibrary* token = image.library(image.packedType(
      u"token", scope,
      {{u"a", {staticType(integer)}}, {u"k1"}, {u"b", {staticType(string)}}, {u"c", {staticType(image.characterLibrary())}},
       {u"d", {staticType(image.unsignedLibrary(2))}}, {u"e", {domainItself(), staticType(image.integerLibrary(1))}},
       {u"k2"}}));
  const typeLibrary* point = image.library(
      image.structureType(u"point", scope, {u"point", {staticType(integer), staticType(image.string8Library())}}));
  const typeLibrary* record = image.library(image.alignedStructureType(
      u"record", scope,
      {u"record", {staticType(image.integerLibrary(2)), staticType(image.integerLibrary(8)), staticType(string)}},
      {0, 8, 16, recordSize}));
  const typeDescriptor* twoWords =
      image.structureType(u"two", scope, {u"two", {staticType(integer), staticType(integer)}}, 0, 0);
  const typeLibrary* either = image.library(image.unionType(u"either", scope, {twoWords}, 0));
  const typeLibrary* colour = image.library(image.enumerationType(u"colour", scope, {u"red", u"green", u"blue"}));
  const typeLibrary* action = image.library(image.predicateType(zarnikArrowType, u"action", scope, 0));
  const typeLibrary* database = image.library(image.simpleType(factDbType, u"factDB", scope));
  testing::ListedLibraries listed{image, {integer, string, shape}};
};

Term RoundTrip::generate(const typeLibrary* type, int depth) {
  const typeDescriptor* d = type->descriptor();
  switch (static_cast<TypeKind>(d->kindField())) {
    case signedIntegralType:
    case unsignedIntegralType: {
      uint32_t size = d->numericSize();
      uint64_t value = bits();
      if (size == 8)
        return d->kindField() == static_cast<uint32_t>(signedIntegralType) ? integer64Term(static_cast<int64_t>(value))
                                                                            : unsigned64Term(value);
      value &= (uint64_t{1} << (8 * size)) - 1;
      if (d->kindField() == static_cast<uint32_t>(signedIntegralType) && (value >> (8 * size - 1)) != 0)
        value |= ~uint64_t{0} << (8 * size);
      return static_cast<Term>(value);
    }
    case floatType: {
      // Eighths: exact in the writer's fifteen digits.
      double value = static_cast<int32_t>(bits()) / 8.0;
      return d->numericSize() == 8 ? real64Term(value) : real32Term(static_cast<float>(static_cast<int16_t>(value)));
    }
    case characterType: return u"a'\"\\\n\u00e9\u4e2d"[below(7)];
    case stringType:
    case symbolType: return stringTerm(someText());
    case string8Type: return string8Term(std::string("text 8-bit").substr(below(10)));
    case binaryType: {
      std::vector<uint8_t> bytes(below(6));
      for (uint8_t& b : bytes) b = static_cast<uint8_t>(bits());
      return binaryTerm(bytes);
    }
    case pointerType: return static_cast<Term>(bits());
    case enumericType: return 1 + below(d->functorCount());
    case compoundType: {
      uint32_t index = depth >= 4 ? 0 : below(d->functorCount());
      return withArguments(d->functorAt(index), type, depth,
                           [&](std::initializer_list<Term> a) { return compoundTerm(type, index, a); });
    }
    case packedCompoundType: {
      if (descriptors::isListDomain(d)) {
        std::vector<Term> elements(depth >= 4 ? 0 : below(4));
        for (Term& e : elements) e = generate(d->functorAt(0)->getArgumentTypeLibrary(type, 0), depth + 1);
        return listTerm(elements);
      }
      // Table index: the non-constant functors, then the constants; the
      // recursive e (index 4) only while shallow.
      uint32_t index = below(d->functorCount());
      if (depth >= 4 && index == 4) index = 5;
      return withArguments(d->functorAt(index), type, depth,
                           [&](std::initializer_list<Term> a) { return packedTerm(type, index, a); });
    }
    case functorlessType: {
      return withArguments(d->functorAt(0), type, depth,
                           [&](std::initializer_list<Term> a) { return structureTerm(type, a); });
    }
    case alignedFunctorlessType: {
      auto* block = static_cast<uint8_t*>(ZRK::Kernel::AllocHeap(recordSize));
      auto small = static_cast<int16_t>(bits());
      auto wide = static_cast<int64_t>(bits());
      Term text = stringTerm(someText());
      std::memcpy(block, &small, 2);
      std::memcpy(block + 8, &wide, 8);
      std::memcpy(block + 16, &text, wordSize);
      return reinterpret_cast<Term>(block);
    }
    case functorlessUnionType: {
      auto* block = static_cast<Word*>(ZRK::Kernel::AllocHeap(2 * wordSize));
      block[0] = static_cast<uint32_t>(bits());
      block[1] = static_cast<uint32_t>(bits());
      return reinterpret_cast<Term>(block);
    }
    case anyType: {
      const typeLibrary* types[] = {integer, string, shape};
      const typeLibrary* inner = types[below(3)];
      return anyTerm(inner, generate(inner, depth + 1));
    }
    case zarnikArrowType:
    case factDbType: {
      auto* block = static_cast<Word*>(ZRK::Kernel::AllocHeap(2 * wordSize));
      block[0] = static_cast<Word>(bits());
      block[1] = static_cast<Word>(bits());
      return reinterpret_cast<Term>(block);
    }
    default:
      ADD_FAILURE() << "no generator for kind " << d->kindField();
      return 0;
  }
}

TEST_F(RoundTrip, EveryFormGivesAnEqualTermBack) {
  const struct {
    const typeLibrary* type;
    bool hasImage;
  } types[] = {
      {image.integerLibrary(1), true},  {image.integerLibrary(2), true},   {integer, true},
      {image.integerLibrary(8), true},  {image.unsignedLibrary(1), true},  {image.unsignedLibrary(2), true},
      {image.unsignedLibrary(4), true}, {image.unsignedLibrary(8), true},  {image.realLibrary(4), true},
      {image.realLibrary(8), true},     {image.characterLibrary(), true},  {string, true},
      {image.library(image.simpleType(symbolType, u"symbol")), true},      {image.string8Library(), true},
      {image.binaryLibrary(), true},    {image.pointerLibrary(), true},    {colour, true},
      {shape, true},                    {token, true},                     {image.listOf(shape), true},
      {image.listOf(image.listOf(integer)), true},                         {point, true},
      {record, true},                   {either, false},                   {image.anyLibrary(), false},
      {action, true},                   {database, true},
  };
  for (const auto& t : types) {
    std::u16string name = descriptors::typeLibraryText(t.type);
    SCOPED_TRACE(std::string(name.begin(), name.end()));
    for (int i = 0; i < 60; ++i) {
      Term term = generate(t.type, 0);
      std::u16string text = termToString(t.type, term);
      SCOPED_TRACE(std::string(text.begin(), text.end()));
      EXPECT_TRUE(equal(t.type, term, termFromString(t.type, text))) << "text";
      EXPECT_TRUE(equal(t.type, term, binaryToTerm(t.type, termToBinary(t.type, term)))) << "binary";
      if (t.hasImage) {
        EXPECT_TRUE(equal(t.type, term, binary6xToTerm(t.type, termToBinary6x(t.type, term)))) << "image";
      }
    }
  }
}

}  // namespace
}  // namespace ZRK::RunTime
