// Universal values, the general conversion between types, and
// unification.
#include <gc/gc.h>
#include <gc/gc_inline.h>
#include <gc/gc_mark.h>

#include <gtest/gtest.h>

#include <cstring>

#include "runtime/kernel/collectedHeap.h"
#include "runtime/kernel/tests/errorExpectation.h"
#include "runtime/support/comparison/unification.h"
#include "runtime/support/descriptorBuilder/descriptorBuilder.h"
#include "runtime/support/descriptorBuilder/termBuilder.h"
#include "runtime/support/languageBoolean.h"
#include "runtime/support/tests/ownConventionFixtures.h"
#include "runtime/support/universal/universalValues.h"

namespace ZRK::RunTime {
namespace {

using namespace builder;
using ZRK::Kernel::testing::raisedBy;
using ZRK::Kernel::testing::raisedCode;
using enum TypeKind;

Term word(int32_t value) { return static_cast<uint32_t>(value); }
const anyTermValue* anyOf(Term t) { return reinterpret_cast<const anyTermValue*>(t); }

class UniversalValues : public ::testing::Test {
 protected:
  DescriptorBuilder image;
  const scopeDescriptor* main = image.scope(u"main");
  const typeLibrary* integer = image.integerLibrary();
  const typeLibrary* integer8 = image.integerLibrary(1);
  const typeLibrary* integer64 = image.integerLibrary(8);
  const typeLibrary* real = image.realLibrary();
  const typeLibrary* real32 = image.realLibrary(4);
  const typeLibrary* string = image.stringLibrary();
  const typeLibrary* symbol = image.library(image.simpleType(symbolType, u"symbol"));
  const typeLibrary* string8 = image.string8Library();
  const typeLibrary* pointer = image.pointerLibrary();
  const typeLibrary* any = image.anyLibrary();

  // The conversion's result, or nothing when it failed.
  std::optional<Word> converted(const typeLibrary* target, const typeLibrary* source, Term value, uint32_t flags = 0) {
    Word out = 0;
    if (!generalConversion(target, source, value, flags, false, &out)) return std::nullopt;
    return out;
  }
};

TEST_F(UniversalValues, BoxingKeepsTypeAndValue) {
  const anyTermValue* five = toAny(integer, 5);
  EXPECT_EQ(five->type, integer);
  EXPECT_EQ(five->value, 5u);
  EXPECT_NE(GC_get_kind_and_size(five, nullptr), GC_I_NORMAL) << "only the type library is scanned";
  Term text = stringTerm(u"t");
  const anyTermValue* boxed = toAny(string, text);
  EXPECT_EQ(boxed->value, text);
  EXPECT_EQ(GC_get_kind_and_size(boxed, nullptr), GC_I_NORMAL) << "a reference is scanned";
  // An any is not boxed twice.
  EXPECT_EQ(toAny(any, reinterpret_cast<Term>(five)), five);
}

TEST_F(UniversalValues, TextsAndSymbols) {
  Term a = stringTerm(u"name"), b = stringTerm(u"name");
  auto first = converted(symbol, string, a), second = converted(symbol, string, b);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(*first, *second) << "equal strings give the identical symbol";
  EXPECT_EQ(std::u16string_view(reinterpret_cast<const char16_t*>(*first)), u"name");
  EXPECT_EQ(converted(string, symbol, *first), *first) << "not copied";
  EXPECT_EQ(converted(pointer, symbol, *first), *first);
  EXPECT_EQ(converted(string, string, a), a);

  Term eight = string8Term("x");
  EXPECT_EQ(converted(string8, string8, eight), eight);
  EXPECT_EQ(converted(pointer, string8, eight), eight);
  EXPECT_FALSE(converted(string, string8, eight));
  auto e = raisedBy([&] {
    Word out;
    generalConversion(string, string8, eight, 0, true, &out);
  });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->code(), 332u);
  EXPECT_EQ(e->description(), u"The value '\"x\"' of type 'string8' cannot be converted to type 'string'");
}

TEST_F(UniversalValues, UnboxingIntoAType) {
  Word out = 0;
  ASSERT_TRUE(any2Term(real, toAny(integer, word(-3)), &out, true));
  double value;
  std::memcpy(&value, reinterpret_cast<const void*>(out), 8);
  EXPECT_EQ(value, -3.0) << "into a new 8-byte cell";

  ASSERT_TRUE(any2Term(integer64, toAny(integer, word(-3)), &out, true));
  int64_t wide;
  std::memcpy(&wide, reinterpret_cast<const void*>(out), 8);
  EXPECT_EQ(wide, -3);

  ASSERT_TRUE(any2Term(integer, toAny(integer64, integer64Term(1 << 20)), &out, true));
  EXPECT_EQ(static_cast<int32_t>(out), 1 << 20) << "an 8-byte source through its reference";

  ASSERT_TRUE(any2Term(real32, toAny(real, real64Term(0.5)), &out, true));
  EXPECT_EQ(std::bit_cast<float>(static_cast<uint32_t>(out)), 0.5f);

  auto e = raisedBy([&] { any2Term(string, toAny(integer, 5), &out, true); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->code(), 332u);
  EXPECT_EQ(e->description(), u"The value '5' of type 'integer' cannot be converted to type 'string'");
  EXPECT_FALSE(any2Term(string, toAny(integer, 5), &out, false));
  EXPECT_FALSE(any2Term(integer, toAny(real, real64Term(1.0)), &out, false)) << "reals go to reals only";

  // Into `any`: the universal value itself, or the one inside an any.
  const anyTermValue* inner = toAny(string, stringTerm(u"s"));
  ASSERT_TRUE(any2Term(any, inner, &out, true));
  EXPECT_EQ(out, reinterpret_cast<Word>(inner));
  const anyTermValue* outer = anyOf(anyTerm(any, reinterpret_cast<Term>(inner)));
  ASSERT_TRUE(any2Term(any, outer, &out, true));
  EXPECT_EQ(out, reinterpret_cast<Word>(inner));
  ASSERT_TRUE(any2Term(any, toAny(integer, 1), &out, true));
}

TEST_F(UniversalValues, TryUnboxingTurnsErrorsIntoFailure) {
  Word out = 0x55;
  EXPECT_EQ(raisedCode([&] { any2Term(integer8, toAny(integer, 300), &out, true); }), 302u);
  EXPECT_FALSE(tryAny2Term(integer8, toAny(integer, 300), &out));
  EXPECT_FALSE(tryAny2Term(string, toAny(integer, 300), &out));
  EXPECT_EQ(out, 0x55u) << "nothing stored";
  ASSERT_TRUE(tryAny2Term(integer8, toAny(integer, word(-100)), &out));
  EXPECT_EQ(static_cast<int8_t>(out), -100);
}

TEST_F(UniversalValues, PredicatesConvertWhateverTheirTypeParameterCount) {
  // bytes 8, calling convention 3, 2 arguments; then with 2 type
  // parameters; then with 3 arguments.
  uint32_t details = 8 | 3 << 16 | 2u << 23;
  const typeLibrary* plain = image.library(image.predicateType(othersArrowType, u"p", main, details));
  const typeLibrary* generic = image.library(image.predicateType(othersArrowType, u"g", main, details | 2 << 10));
  const typeLibrary* other = image.library(image.predicateType(othersArrowType, u"q", main, 12 | 3 << 16 | 3u << 23));
  const typeLibrary* own = image.library(image.predicateType(zarnikArrowType, u"o", main, details));
  EXPECT_EQ(converted(generic, plain, 0x4000), 0x4000u);
  EXPECT_FALSE(converted(other, plain, 0x4000));
  EXPECT_FALSE(converted(own, plain, 0x4000)) << "another kind";
}

TEST_F(UniversalValues, TermsConvertToTheirOwnTypeAndUnions) {
  const typeLibrary* point = image.library(image.structureType(u"point", main, {u"point", {staticType(integer)}}));
  const typeDescriptor* size = image.structureType(u"size", main, {u"size", {staticType(integer)}});
  const typeLibrary* either = image.library(image.unionType(u"either", main, {point->descriptor(), size}));
  const typeLibrary* colour = image.library(image.enumerationType(u"colour", main, {u"red"}));
  const typeLibrary* list = image.listOf(integer);
  Term p = structureTerm(point, {1});
  EXPECT_EQ(converted(point, point, p), p);
  EXPECT_EQ(converted(either, point, p), p) << "a union listing the structure";
  EXPECT_EQ(converted(point, either, p), p) << "a union to one of its alternatives";
  EXPECT_FALSE(converted(image.library(size), point, p));
  EXPECT_EQ(converted(image.listOf(integer), list, 1), 1u) << "equal type libraries";
  EXPECT_FALSE(converted(image.listOf(string), list, 1));
  EXPECT_FALSE(converted(integer, colour, 1));
  EXPECT_EQ(converted(image.characterLibrary(), image.characterLibrary(), u'c'), u'c');
  EXPECT_FALSE(converted(integer, image.characterLibrary(), u'c'));
  Term bytes = binaryTerm({});
  EXPECT_EQ(converted(image.library(image.binaryType(u"binaryNonAtomic", false)), image.binaryLibrary(), bytes), bytes);
}

TEST_F(UniversalValues, ObjectsConvertByTheirInterfaces) {
  const scopeDescriptor* readable = image.scope(u"readable", {.isInterface = true});
  const scopeDescriptor* writable = image.scope(u"writable", {.isInterface = true});
  const scopeDescriptor* generic = image.scope(u"store{T}", {.isInterface = true, .typeParameters = 1});
  ObjectClass file = image.objectClass(u"file", 8);
  const void* table = image.viewMethodTable(file.scope, 0, image.viewTable({{readable, 0}}));
  const void* object = &table;
  auto objectType = [&](const scopeDescriptor* s) { return image.library(image.interfaceType(s->nameField(), s)); };
  Term reference = reinterpret_cast<Term>(object);
  EXPECT_EQ(converted(objectType(readable), objectType(readable), reference), reference);
  EXPECT_EQ(converted(pointer, objectType(readable), reference), reference);
  EXPECT_EQ(converted(objectType(writable), objectType(readable), 0), 0u) << "null converts to null";
  EXPECT_FALSE(converted(objectType(writable), objectType(readable), reference));
  Word out;
  EXPECT_EQ(raisedCode([&] { generalConversion(objectType(writable), objectType(readable), reference, 0, true, &out); }),
            306u);
  EXPECT_EQ(raisedCode([&] { generalConversion(objectType(generic), objectType(readable), reference, 0, true, &out); }),
            332u)
      << "a generic interface is checked for its entry first";
}

TEST(Unification, EqualTermsMatchByContent) {
  DescriptorBuilder image;
  EXPECT_TRUE(unify(image.stringLibrary(), stringTerm(u"same"), stringTerm(u"same")));
  EXPECT_FALSE(unify(image.stringLibrary(), stringTerm(u"a"), stringTerm(u"b")));
  MustUnify(image.integerLibrary(), reinterpret_cast<void*>(4), reinterpret_cast<void*>(4));
}

TEST(Unification, MustUnifyRaises333WithBothTexts) {
  DescriptorBuilder image;
  const typeLibrary* integer = image.integerLibrary();
  auto e = raisedBy([&] { MustUnify(integer, reinterpret_cast<void*>(1), reinterpret_cast<void*>(2)); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->code(), 333u);
  EXPECT_EQ(e->description(), u"The term '1' cannot be matched with the term '2'");
  e = raisedBy([&] {
    Error_TermsCannotBeMatched2(image.stringLibrary(), reinterpret_cast<void*>(stringTerm(u"x")), u"anything");
  });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->description(), u"The term '\"x\"' cannot be matched with the term 'anything'");
}

// What compiled code calls: a failed match fails to the newest backtrack
// point (x86 build) or is the empty result (host build); either way without
// allocating.
TEST(Unification, AFailedMatchFailsAndAllocatesNothing) {
  DescriptorBuilder image;
  const typeLibrary* shape = image.library(image.compoundType(
      u"shape", nullptr, {{u"circle", {staticType(image.integerLibrary()), staticType(image.stringLibrary())}}}));
  Term a = compoundTerm(shape, 0, {1, stringTerm(u"x")}), b = compoundTerm(shape, 0, {1, stringTerm(u"y")});
  size_t before = GC_get_total_bytes();
#if defined(ZRK_X86)
  struct Match {
    const typeLibrary* type;
    Term a, b;
  } match{shape, a, b};
  auto body = [](void* m) {
    auto* match = static_cast<Match*>(m);
    Unify(match->type, reinterpret_cast<void*>(match->a), reinterpret_cast<void*>(match->b));
  };
  EXPECT_EQ(runUnderBacktrackPoint(body, &match), 1) << "failed into the backtrack point";
  match.b = a;
  EXPECT_EQ(runUnderBacktrackPoint(body, &match), 0);
#else
  EXPECT_FALSE(unify(shape, a, b));
  EXPECT_TRUE(unify(shape, a, a));
#endif
  EXPECT_EQ(GC_get_total_bytes(), before);
}

#if defined(ZRK_X86)
// The exported conversions fail to the newest backtrack point.
TEST_F(UniversalValues, ExportedConversionsFail) {
  struct Conversion {
    const typeLibrary* target;
    const typeLibrary* source;
    Term value;
    Word out;
  } c{string, string8, string8Term("x"), 0};
  auto general = [](void* p) {
    auto* c = static_cast<Conversion*>(p);
    generalConversionOrFail(c->target, c->source, reinterpret_cast<void*>(c->value), 0, languageFalse, &c->out);
  };
  EXPECT_EQ(runUnderBacktrackPoint(general, &c), 1);
  c.target = pointer;
  EXPECT_EQ(runUnderBacktrackPoint(general, &c), 0);
  EXPECT_EQ(c.out, c.value);
  c.target = string;
  EXPECT_EQ(raisedCode([&] {
              generalConversionOrFail(c.target, c.source, reinterpret_cast<void*>(c.value), 0, languageTrue, &c.out);
            }),
            332u);

  c = {integer8, integer, reinterpret_cast<Term>(toAny(integer, 300)), 0};
  auto tryUnbox = [](void* p) {
    auto* c = static_cast<Conversion*>(p);
    tryAny2TermOrFail(c->target, reinterpret_cast<const anyTermValue*>(c->value), &c->out);
  };
  EXPECT_EQ(runUnderBacktrackPoint(tryUnbox, &c), 1);
  EXPECT_EQ(raisedCode([&] { any2TermExport(c.target, reinterpret_cast<const anyTermValue*>(c.value), &c.out); }),
            302u);
}
#endif

}  // namespace
}  // namespace ZRK::RunTime
