// The values of integral, real and binary literals, read by the run time's
// text-to-term conversion as the program would read them.
#include <algorithm>
#include <cstring>

#include "compiler/compiler/compilation.h"
#include "compiler/y2eTranslator/Terms/y2eTerms.h"
#include "compiler/y2eTranslator/yTreeCheckerReport.h"
#include "foundation/format.h"
#include "runtime/support/text/string2Term.h"

namespace zrk::compiler::y2eTranslator {

using namespace yTree;
using yTreeChecker::reportError;

namespace {

// Significant characters a real literal may have.
constexpr size_t maximumDigits = 16;

void numericOverflow(translation& t, std::u16string_view text, const syntax::cursor* at) {
  reportError(t.c, at, MessageKind::numericOverflow, {std::u16string(text)});
}

// The term of the type that the text is; c302 when the text is none.
std::optional<ZRK::RunTime::descriptors::Term> readOrReport(translation& t, const ZRK::RunTime::typeLibrary* type,
                                                            std::u16string_view text, const syntax::cursor* at) {
  auto read = ZRK::RunTime::tryTermFromString(type, text);
  if (!read) numericOverflow(t, text, at);
  return read;
}

}  // namespace

basicTypes::compileTimeInt_ex mk_IntegralValue(translation& t, std::u16string_view text, const syntax::cursor* at) {
  if (std::optional<uint64_t> read = t.c.scalarTypes.tryUnsigned64(text)) return {*read, false};
  numericOverflow(t, text, at);
  return {0, false};
}

int32_t mk_IntegralValue32(translation& t, std::u16string_view text, const syntax::cursor* at) {
  auto read = readOrReport(t, t.c.scalarTypes.integerLibrary(4), text, at);
  return read ? static_cast<int32_t>(static_cast<uint32_t>(*read)) : 0;
}

double mk_FloatValue(translation& t, std::u16string_view text, const syntax::cursor* at) {
  auto read = readOrReport(t, t.c.scalarTypes.realLibrary(8), text, at);
  if (!read) return 0.0;
  // An eight-byte value is read into a cell of its own.
  double value;
  std::memcpy(&value, reinterpret_cast<const void*>(*read), sizeof value);
  checkStringForMaximumDigits(t, text, at);
  return value;
}

void checkStringForMaximumDigits(translation& t, std::u16string_view text, const syntax::cursor* at) {
  size_t point = text.find(u'.');
  if (point == std::u16string_view::npos || text.find(u'.', point + 1) != std::u16string_view::npos) return;
  std::u16string_view rest = text.substr(point + 1);
  if (rest.empty()) return;
  // The fraction ends at the exponent, which only a lower-case "e" starts.
  size_t fraction = std::min(rest.find(u'e'), rest.size());
  size_t digits = point + fraction;
  if (digits <= maximumDigits) return;
  t.c.messages.warning(
      basicTypes::_getShortCursor(at),
      message(MessageKind::manyDigits, {format(u"%u", unsigned(digits)), format(u"%u", unsigned(maximumDigits))}));
}

bool isOnlyIntegralConstant(List<const yTerm*> elements) {
  for (const yTerm* element : elements) {
    auto* literal = element->as<yTerm::literal>();
    if (!literal || !literal->value->as<yLiteral::integral>()) return false;
  }
  return true;
}

std::vector<uint8_t> termList2binary(translation& t, List<const yTerm*> elements) {
  std::vector<uint8_t> bytes;
  for (const yTerm* element : elements) {
    bytes.push_back(0);
    auto* literal = element->as<yTerm::literal>();
    auto* integral = literal ? literal->value->as<yLiteral::integral>() : nullptr;
    if (!integral) continue;
    int32_t value = mk_IntegralValue32(t, integral->text, integral->cursor);
    if (value >= 0 && value <= 255)
      bytes.back() = static_cast<uint8_t>(value);
    else
      reportError(t.c, integral->cursor, MessageKind::literalRange,
                  {std::u16string(integral->text), std::u16string(u"[ 0 .. 255 ]"), std::u16string(u"$byte")});
  }
  return bytes;
}

}  // namespace zrk::compiler::y2eTranslator
