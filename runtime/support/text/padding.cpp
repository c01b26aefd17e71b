#include "runtime/support/text/padding.h"

#include <algorithm>

namespace ZRK::RunTime::text {
namespace {

char16_t fillOf(const FormatDirective& d) { return d.zeroFill ? u'0' : u' '; }
size_t fillFor(const FormatDirective& d, size_t length) { return d.width > length ? d.width - length : 0; }

}  // namespace

void writePaddedNumber(ROutputStreamImpl* stream, std::u16string_view digits, bool negative,
                       const FormatDirective& directive, bool decimalKind) {
  size_t zeros = 0;
  if (decimalKind && directive.hasPrecision && directive.precision > digits.size())
    zeros = directive.precision - digits.size();
  size_t fill = fillFor(directive, (negative ? 1 : 0) + zeros + digits.size());
  if (directive.rightAligned) putRepeated(stream, fillOf(directive), fill);
  if (negative) putCharacter(stream, u'-');
  putRepeated(stream, u'0', zeros);
  putText(stream, digits);
  if (!directive.rightAligned) putRepeated(stream, fillOf(directive), fill);
}

void writePaddedText(ROutputStreamImpl* stream, std::u16string_view text, const FormatDirective& directive) {
  size_t fill = fillFor(directive, text.size());
  size_t limit = fill + text.size();
  if (directive.hasPrecision) limit = std::min<size_t>(limit, directive.precision);
  auto fillPart = [&] {
    size_t n = std::min(fill, limit);
    putRepeated(stream, fillOf(directive), n);
    limit -= n;
  };
  if (directive.rightAligned) fillPart();
  size_t n = std::min(text.size(), limit);
  putText(stream, text.substr(0, n));
  limit -= n;
  if (!directive.rightAligned) fillPart();
}

}  // namespace ZRK::RunTime::text
