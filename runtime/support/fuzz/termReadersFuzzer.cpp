// libFuzzer target for the term readers: string2Term, binary2Term,
// binary6x2Term and consultDatabase over a few descriptor shapes, in the
// raising and the try form. The first input byte picks the reader and the
// shape; the rest is the text (UTF-16) or the binary. A numbered run-time
// error is an accepted outcome (and the try form must then fail too); a
// crash, a hang, unbounded recursion or an out-of-bounds read is a finding.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "runtime/kernel/runTimeError.h"
#include "runtime/support/binary/binaryTerms.h"
#include "runtime/support/descriptorBuilder/descriptorBuilder.h"
#include "runtime/support/descriptorBuilder/termBuilder.h"
#include "runtime/support/facts/databaseText.h"
#include "runtime/support/facts/factDatabases.h"
#include "runtime/support/image/imageForm.h"
#include "runtime/support/moduleRecords.h"
#include "runtime/support/text/string2Term.h"

namespace {

using namespace ZRK::RunTime;
using namespace ZRK::RunTime::builder;

// The shapes every input reads, made once; the module that lists the
// libraries "any" values may name stays registered.
struct Shapes {
  Shapes() {
    auto* pairs = static_cast<dicofdic*>(ZRK::Kernel::AllocUncollectableHeap(3 * sizeof(dicofdic)));
    pairs[0] = {1, image.table({})};
    pairs[1] = {4, image.table({integer, string, shape})};
    pairs[2] = {-2, nullptr};
    recordModuleDictionary(&moduleHandle, true, pairs);
  }
  DescriptorBuilder image;
  int moduleHandle = 0;
  const scopeDescriptor* scope = image.scope(u"fuzz");
  const typeLibrary* integer = image.integerLibrary();
  const typeLibrary* string = image.stringLibrary();
  const typeLibrary* shape = image.library(image.compoundType(
      u"shape", scope,
      {{u"none"},
       {u"circle", {staticType(image.realLibrary()), staticType(image.binaryLibrary())}},
       {u"label", {staticType(string), domainItself()}}}));
  const typeLibrary* token = image.library(image.packedType(
      u"token", scope,
      {{u"a", {staticType(integer)}}, {u"k1"}, {u"b", {staticType(image.string8Library())}},
       {u"c", {staticType(image.characterLibrary())}}, {u"d", {domainItself()}}, {u"k2"}}));
  const typeLibrary* record = image.library(image.alignedStructureType(
      u"record", scope,
      {u"record", {staticType(image.integerLibrary(2)), staticType(image.integerLibrary(8)), staticType(string)}},
      {0, 8, 16, static_cast<uint16_t>(16 + wordSize)}));
  std::vector<const typeLibrary*> all{integer,
                                      string,
                                      shape,
                                      token,
                                      image.listOf(shape),
                                      record,
                                      image.anyLibrary(),
                                      image.library(image.enumerationType(u"colour", scope, {u"red", u"green"}))};
  FactDatabase facts = image.factDatabase(
      TypeKind::classFactsDatabaseType, u"facts", scope,
      {{u"item", 2, 4, 0, {staticType(integer), staticType(shape)}}, {u"tick", 0, 4}, {u"best", 1, 3, 0, {staticType(string)}}});
};

Shapes& shapes() {
  static Shapes s;
  return s;
}

std::u16string unitsOf(std::span<const uint8_t> bytes) {
  std::u16string text;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) text.push_back(static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8));
  return text;
}

// The raising read; true when it returned a term.
template <typename Read>
bool raisingRead(Read read) {
  try {
    read();
    return true;
  } catch (const ZRK::Kernel::RunTimeErrorException&) {
    return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  Shapes& s = shapes();
  std::span<const uint8_t> input(data + 1, size - 1);
  const typeLibrary* type = s.all[(data[0] >> 2) % s.all.size()];
  switch (data[0] % 4) {
    case 0: {
      std::u16string text = unitsOf(input);
      bool read = raisingRead([&] { termFromString(type, text); });
      if (read != tryTermFromString(type, text).has_value()) std::abort();
      break;
    }
    case 1: {
      const auto* binary = reinterpret_cast<const unsigned char*>(binaryTerm(input));
      bool read = raisingRead([&] { binaryToTerm(type, binary); });
      if (read != tryBinaryToTerm(type, binary).has_value()) std::abort();
      break;
    }
    case 2: {
      const auto* binary = reinterpret_cast<const unsigned char*>(binaryTerm(input));
      raisingRead([&] { binary6xToTerm(type, binary); });
      break;
    }
    case 3: {
      factDbValue database{s.facts.library, nullptr};
      std::u16string text = unitsOf(input);
      raisingRead([&] { string2Database(&database, text.c_str()); });
      RetractFactDataBaseWCTS(&database);
      break;
    }
  }
  return 0;
}
