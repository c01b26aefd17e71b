// sizeOfTerm and AllocListElementByTypeP through the type descriptors.
#include <gc/gc.h>
#include <gc/gc_inline.h>
#include <gc/gc_mark.h>

#include <gtest/gtest.h>

#include "runtime/kernel/collectedHeap.h"
#include "runtime/support/smallTermServices.h"
#include "runtime/support/descriptorBuilder/descriptorBuilder.h"

namespace ZRK::RunTime {
namespace {

using namespace builder;
using enum TypeKind;

TEST(TypeTermServices, SizeOfTerm) {
  DescriptorBuilder image;
  const typeLibrary* string = image.stringLibrary();
  const typeLibrary* symbol = image.library(image.simpleType(symbolType, u"symbol"));
  const typeLibrary* string8 = image.string8Library();
  const typeLibrary* binary = image.binaryLibrary();
  unsigned char* empty = ZRK::Kernel::CreateBinary(0, true);
  unsigned char* five = ZRK::Kernel::CreateBinary(5, true);
  int32_t number = -7;
  const struct {
    const typeLibrary* type;
    const void* term;
    uint32_t size;
  } cases[] = {
      {string, u"", 2},
      {string, u"abc", 8},
      {symbol, u"ab", 6},
      {string8, "", 1},
      {string8, "ab", 3},
      {binary, empty, 4},
      {binary, five, 9},
      {image.integerLibrary(), &number, 4},
      {image.realLibrary(8), &number, 8},
      {image.characterLibrary(), &number, 2},
      {image.anyLibrary(), &number, 2 * wordSize},
      {image.library(image.enumerationType(u"boolean", nullptr, {u"false", u"true"})), &number, wordSize},
  };
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(sizeOfTerm(cases[i].type, const_cast<void*>(cases[i].term)), cases[i].size) << i;
}

// The collector's kind of a block: scanned as a whole, or not.
int kindOf(const void* block) { return GC_get_kind_and_size(block, nullptr); }

TEST(TypeTermServices, ListCellsScanTheirHeadOnlyForPointerValues) {
  DescriptorBuilder image;
  const struct {
    const typeLibrary* element;
    bool headScanned;
  } cases[] = {
      {image.stringLibrary(), true},
      {image.binaryLibrary(), true},
      {image.integerLibrary(8), true},
      {image.realLibrary(8), true},
      {image.anyLibrary(), true},
      {image.characterLibrary(), false},
      {image.library(image.simpleType(handleType, u"handle")), false},
      {image.integerLibrary(), false},
      {image.realLibrary(4), false},
      {image.library(image.enumerationType(u"boolean", nullptr, {u"false", u"true"})), false},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    ZRK::Kernel::ListCell* cell = AllocListElementByTypeP(cases[i].element);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(kindOf(cell) == GC_I_NORMAL, cases[i].headScanned) << i;
    EXPECT_NE(kindOf(cell), GC_I_PTRFREE) << "the tail is always scanned " << i;
  }
}

}  // namespace
}  // namespace ZRK::RunTime
