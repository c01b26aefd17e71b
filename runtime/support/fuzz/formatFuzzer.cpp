// libFuzzer target for formatted output: format2String with a format made
// of directive pieces and an argument list of every kind that formats,
// both picked by the input bytes. A result, 312 (a kind the type does not
// take) or 314 (a wrong argument count) is an accepted outcome; a crash,
// an out-of-bounds access or any other error is a finding. Widths and
// precisions get at most three digits, so that no output is larger than
// a few thousand characters.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "runtime/kernel/runTimeError.h"
#include "runtime/support/descriptorBuilder/descriptorBuilder.h"
#include "runtime/support/descriptorBuilder/termBuilder.h"
#include "runtime/support/streams/formattedWrites.h"

namespace {

using namespace ZRK::RunTime;
using namespace ZRK::RunTime::builder;

// The pieces a format is made of.
const char16_t* const pieces[] = {
    u"%", u"%%", u"-", u"0", u".", u"1", u"2", u"5", u"9", u" ", u"ab", u",",
    u"B", u"D", u"O", u"P", u"R", u"U", u"X", u"c", u"d", u"e", u"f", u"g", u"o", u"s", u"u", u"x",
};

bool isDigitPiece(const char16_t* piece) { return piece[0] >= u'0' && piece[0] <= u'9' && piece[1] == 0; }

// The descriptors every input uses, made once.
struct Types {
  DescriptorBuilder image;
  const scopeDescriptor* scope = image.scope(u"fuzz");
  std::vector<const typeLibrary*> all{
      image.integerLibrary(1), image.integerLibrary(2), image.integerLibrary(), image.integerLibrary(8),
      image.unsignedLibrary(1), image.unsignedLibrary(), image.unsignedLibrary(8), image.realLibrary(4),
      image.realLibrary(), image.stringLibrary(), image.string8Library(), image.characterLibrary(),
      image.pointerLibrary(), image.binaryLibrary(), image.anyLibrary(), image.listOf(image.integerLibrary()),
      image.library(image.compoundType(u"shape", scope, {{u"circle", {staticType(image.realLibrary())}}, {u"none"}})),
      image.library(image.enumerationType(u"colour", scope, {u"red", u"green"})),
      image.library(image.predicateType(TypeKind::othersArrowType, u"callback", scope, 3 << 16))};
  const typeLibrary* shape = all[16];
};

Types& types() {
  static Types t;
  return t;
}

// A value of the type made from the seed.
Term valueOf(const typeLibrary* type, uint64_t seed) {
  Types& t = types();
  int64_t number = static_cast<int64_t>(seed * 0x9E3779B97F4A7C15ull) >> (seed % 60);
  double real = static_cast<double>(number) / static_cast<double>((seed % 7) + 1) * (seed % 3 == 0 ? 1e-300 : 1e10);
  switch (static_cast<TypeKind>(type->typeKind())) {
    case TypeKind::signedIntegralType:
    case TypeKind::unsignedIntegralType:
      return type->descriptor()->numericSize() == 8 ? integer64Term(number) : static_cast<Term>(number);
    case TypeKind::floatType:
      return type->descriptor()->numericSize() == 8 ? real64Term(real) : real32Term(static_cast<float>(real));
    case TypeKind::stringType: return stringTerm(std::u16string(seed % 40, static_cast<char16_t>(u'a' + seed % 26)));
    case TypeKind::string8Type: return string8Term(std::string(seed % 40, static_cast<char>(0x20 + seed % 0x70)));
    case TypeKind::characterType: return static_cast<char16_t>(seed);
    case TypeKind::binaryType: return binaryTerm(std::vector<uint8_t>(seed % 10, static_cast<uint8_t>(seed)));
    case TypeKind::anyType: return anyTerm(t.all[2], static_cast<Term>(number));
    case TypeKind::packedCompoundType: return listTerm({1, 2, static_cast<Term>(seed)});
    case TypeKind::compoundType:
      return seed % 2 ? compoundTerm(t.shape, 0, {real64Term(real)}) : compoundTerm(t.shape, 1);
    case TypeKind::enumericType: return 1 + seed % 2;
    default: return static_cast<Term>(seed);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  Types& t = types();
  // The first byte splits the input: the format's pieces, then the
  // arguments (type and seed from two bytes each).
  size_t split = 1 + data[0] % (size - 1);
  std::u16string format;
  int digits = 0;
  for (size_t i = 1; i < split; ++i) {
    const char16_t* piece = pieces[data[i] % std::size(pieces)];
    digits = isDigitPiece(piece) ? digits + 1 : 0;
    if (digits > 3) continue;
    format += piece;
  }
  std::vector<EllipsisArgument> arguments;
  for (size_t i = split; i + 1 < size; i += 2) {
    const typeLibrary* type = t.all[data[i] % t.all.size()];
    arguments.push_back({type, valueOf(type, data[i + 1] * 0x10001ull + i)});
  }
  try {
    const char16_t* text = format2String(format.c_str(), ellipsisArguments(std::span(arguments)));
    if (text == nullptr) std::abort();
  } catch (const ZRK::Kernel::RunTimeErrorException& e) {
    if (e.code() != 312 && e.code() != 314) std::abort();
  }
  return 0;
}
